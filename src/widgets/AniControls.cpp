/*
 * Fading widgets that hold a ZoFade and, on each timer tick, advance it and write the level and
 * brightened colours into their component properties, where the styles read them back. Every timer
 * callback stops its timer once fade.finished() is true. The step slider instead keeps its bar
 * colour in its own cellLook.
 */
#include "widgets/AniControls.h"

#include "style/ZoStyleRules.h"

namespace
{
    const juce::Identifier fadeKey { "fade" };
}

//==============================================================================
float ZoFade::advance (float top) noexcept
{
    // Each call moves the fade on by 0.1. With top 1 and progress 0.3, fadeIn is 0.3 and fadeOut
    // 0.7; fadeDirection 1 returns the falling value.
    fadeProgress += 0.1f;
    const auto fadeIn = juce::jlimit (0.0f, top, fadeProgress);
    // fadeIn is capped at `top`, so the falling value never drops below 1 - top.
    const auto fadeOut = juce::jmax (1.0f - fadeIn, 0.0f);
    return fadeDirection == 1 ? fadeOut : fadeIn;
}

//==============================================================================
AniButton::AniButton()
{
    // Set at once so that styles read a level of 0 before the first tick.
    getProperties().set (fadeKey, 0.0);
}

void AniButton::enablementChanged()
{
    // Enabling or disabling cancels any running fade and restores the base colours, so a button
    // never stays stuck at a partly brightened colour.
    stopTimer();
    fade.fadeProgress = 0.0f;
    getProperties().set (fadeKey, 0.0);
    ZoStyle::setColour (*this, juce::TextButton::buttonOnColourId, baseOnColour);
    ZoStyle::setColour (*this, juce::TextButton::buttonColourId, baseColour);
}

void AniButton::timerCallback()
{
    if (fade.finished())
    {
        stopTimer();

        // A button clicked and then left comes back to rest when its fade-out ends.
        if (fade.fadeDirection == 1)
            setState (juce::Button::buttonNormal);

        return;
    }

    const auto level = fade.advance (1.0f);
    getProperties().set (fadeKey, (double) level);
    // For example, a level of 0.5 with fadeOnGain 0.4 gives brighter (0.2).
    ZoStyle::setColour (*this, juce::TextButton::buttonOnColourId, baseOnColour.brighter (level * fadeOnGain));
    ZoStyle::setColour (*this, juce::TextButton::buttonColourId, baseColour.brighter (level * fadeGain));
}

void AniButton::setFadingColours (juce::Colour on, juce::Colour off, juce::Colour textOff, juce::Colour textOn,
                                  float onGain, float offGain)
{
    ZoStyle::setColour (*this, juce::TextButton::buttonOnColourId, on);
    ZoStyle::setColour (*this, juce::TextButton::buttonColourId, off);
    ZoStyle::setColour (*this, juce::TextButton::textColourOffId, textOff);
    ZoStyle::setColour (*this, juce::TextButton::textColourOnId, textOn);
    // The base colours are what every later tick brightens from; the colours set above only show
    // until the next tick.
    baseOnColour = on;
    baseColour = off;
    fadeOnGain = onGain;
    fadeGain = offGain;
}

//==============================================================================
// None of these sliders shows a text box: made without one, it is not made and remade with
// every style and colour set up before the box is switched off.
AniSlider::AniSlider() : ZoHoverControl<juce::Slider> (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox)
{
    getProperties().set (fadeKey, 0.0);
}

void AniSlider::timerCallback()
{
    if (fade.finished())
    {
        stopTimer();
        return;
    }

    // Sliders fade within stepTop, not up to 1.
    const auto level = fade.advance (ZoFade::stepTop);
    getProperties().set (fadeKey, (double) level);
    ZoStyle::setColour (*this, juce::Slider::backgroundColourId, baseColour.brighter (level * fadeGain));
}

//==============================================================================
AniCombo::AniCombo() : ZoHoverControl<juce::ComboBox> (juce::String()) {}

void AniCombo::timerCallback()
{
    if (fade.finished())
    {
        stopTimer();
        return;
    }

    // Unlike the button and slider, the combo writes no "fade" property; only its background
    // colour follows the fade.
    ZoStyle::setColour (*this, juce::ComboBox::backgroundColourId, baseColour.brighter (fade.advance (ZoFade::stepTop) * fadeGain));
}

//==============================================================================
void AniStepSlider::setBarColour (juce::Colour colour)
{
    // Unlike ticked and heldBright, this also sets lookChanged and calls raiseActivity.
    cellLook.bar = colour;
    lookChanged = true;
    raiseActivity();
}

void AniStepSlider::ticked (float level)
{
    // The bar's alpha runs from 0.5 at level 0 to 0.7 at level 1.
    cellLook.bar = thumbColour.withAlpha (0.5f + 0.2f * level);
}

// A played bar never ticks, so its bar keeps the colour given here until the playhead leaves.
void AniStepSlider::heldBright (bool played)
{
    cellLook.bar = played ? thumbColour : thumbColour.withAlpha ((juce::uint8) 0xb2);
}
