/*
 * Makes plain fonts by typeface name, sized either by JUCE's ascent-plus-descent height or by
 * point height.
 */
#include "style/ZoFont.h"

namespace ZoFont
{
    juce::Font withPointHeight (const juce::String& typefaceName, float pointHeight)
    {
        return withHeight (typefaceName, 2.0f).withPointHeight (pointHeight);
    }

    juce::Font withHeight (const juce::String& typefaceName, float height)
    {
        return juce::Font (typefaceName, height, juce::Font::plain);
    }
}
