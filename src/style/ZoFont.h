#pragma once

#include <juce_graphics/juce_graphics.h>

// Every font of the editor is made here, by typeface name, so that moving to JUCE 8's
// juce::FontOptions touches only these two functions. The name is resolved to a typeface
// through the default look-and-feel when the font is first used (see ZoCLAF_Base).
namespace ZoFont
{
    // A plain font of the named typeface whose size is given in points (the em size), not as
    // JUCE's ascent-plus-descent height.
    juce::Font withPointHeight (const juce::String& typefaceName, float pointHeight);

    // A plain font of the named typeface with JUCE's height (ascent plus descent).
    juce::Font withHeight (const juce::String& typefaceName, float height);
}
