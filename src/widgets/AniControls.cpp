#include "widgets/AniControls.h"

// A control counts as enabled when it and every parent are: juce::Component::isEnabled looks up
// the chain.

namespace
{
    const juce::Identifier fadeKey { "fade" };
    const juce::Identifier bgcKey { "bgc" };

    // The step cells never reach full level or zero by ticking: their top is just below 1.
    constexpr float stepTop = 0.9999999f;
}

//==============================================================================
float ZoFade::advance (float top) noexcept
{
    fadeProgress += 0.1f;
    const auto fadeIn = juce::jlimit (0.0f, top, fadeProgress);
    const auto fadeOut = juce::jmax (1.0f - fadeIn, 0.0f);
    return fadeDirection == 1 ? fadeOut : fadeIn;
}

juce::Colour ZoFade::brightened (juce::Colour colour, float amount)
{
    return colour.brighter (amount);
}

juce::String ZoFade::colourText (juce::Colour colour)
{
    return juce::String::toHexString ((int) colour.getARGB());
}

//==============================================================================
AniButton::AniButton()
{
    getProperties().set (fadeKey, 0.0);
}

AniButton::~AniButton()
{
    stopTimer();
}

void AniButton::startFade (int direction)
{
    if (! isEnabled())
        return;

    fade.fadeDirection = direction;
    fade.fadeProgress = 0.0f;
    startTimerHz (theme->fadeRateHz);
}

void AniButton::mouseEnter (const juce::MouseEvent&) { startFade (0); }
void AniButton::mouseExit (const juce::MouseEvent&)  { startFade (1); }

void AniButton::enablementChanged()
{
    stopTimer();
    fade.fadeProgress = 0.0f;
    getProperties().set (fadeKey, 0.0);
    setColour (juce::TextButton::buttonOnColourId, baseOnColour);
    setColour (juce::TextButton::buttonColourId, baseColour);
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
    setColour (juce::TextButton::buttonOnColourId, ZoFade::brightened (baseOnColour, level * fadeOnGain));
    setColour (juce::TextButton::buttonColourId, ZoFade::brightened (baseColour, level * fadeGain));
}

//==============================================================================
AniSlider::AniSlider()
{
    getProperties().set (fadeKey, 0.0);
}

AniSlider::~AniSlider()
{
    stopTimer();
}

void AniSlider::startFade (int direction)
{
    if (! isEnabled())
        return;

    fade.fadeDirection = direction;
    fade.fadeProgress = 0.0f;
    startTimerHz (theme->fadeRateHz);
}

void AniSlider::mouseEnter (const juce::MouseEvent&) { startFade (0); }
void AniSlider::mouseExit (const juce::MouseEvent&)  { startFade (1); }

void AniSlider::timerCallback()
{
    if (fade.finished())
    {
        stopTimer();
        return;
    }

    const auto level = fade.advance (stepTop);
    getProperties().set (fadeKey, (double) level);
    setColour (juce::Slider::backgroundColourId, ZoFade::brightened (baseColour, level * fadeGain));
}

//==============================================================================
AniCombo::AniCombo() : juce::ComboBox (juce::String()) {}

AniCombo::~AniCombo()
{
    stopTimer();
}

void AniCombo::startFade (int direction)
{
    if (! isEnabled())
        return;

    fade.fadeDirection = direction;
    fade.fadeProgress = 0.0f;
    startTimerHz (theme->fadeRateHz);
}

void AniCombo::mouseEnter (const juce::MouseEvent&) { startFade (0); }
void AniCombo::mouseExit (const juce::MouseEvent&)  { startFade (1); }

void AniCombo::timerCallback()
{
    if (fade.finished())
    {
        stopTimer();
        return;
    }

    const auto level = fade.advance (stepTop);
    setColour (juce::ComboBox::backgroundColourId, ZoFade::brightened (baseColour, level * fadeGain));
}

//==============================================================================
AniStepButton::AniStepButton()
{
    getProperties().set (fadeKey, 0.0);
    getProperties().set (bgcKey, ZoFade::colourText (baseColour));
}

AniStepButton::~AniStepButton()
{
    stopTimer();
}

void AniStepButton::startFade (int direction)
{
    fade.fadeDirection = direction;
    fade.fadeProgress = 0.0f;
    startTimerHz (theme->fadeRateHz);
}

void AniStepButton::mouseEnter (const juce::MouseEvent&)
{
    if (! isEnabled() || hovered)
        return;

    hovered = true;

    // A played cell follows the playhead, not the mouse.
    if (! trigState)
        startFade (0);
}

void AniStepButton::mouseExit (const juce::MouseEvent&)
{
    if (! isEnabled() || ! hovered)
        return;

    hovered = false;

    if (! trigState)
        startFade (1);
}

void AniStepButton::writeFade (float level)
{
    getProperties().set (fadeKey, (double) level);
    getProperties().set (bgcKey, ZoFade::colourText (ZoFade::brightened (baseColour, level * fadeGain)));
}

void AniStepButton::timerCallback()
{
    if (fade.finished())
    {
        stopTimer();
        return;
    }

    writeFade (fade.advance (stepTop));
    repaint();
}

void AniStepButton::setTrigState (bool played)
{
    trigState = played;
    fadeGain = played ? playedGain : releasedGain;

    if (played || hovered)
    {
        // Full brightness at once: the played cell, or the cell under the mouse.
        stopTimer();
        writeFade (1.0f);
        repaint();
        return;
    }

    startFade (1);
}

//==============================================================================
AniStepSlider::AniStepSlider()
{
    getProperties().set (bgcKey, ZoFade::colourText (baseColour));
}

AniStepSlider::~AniStepSlider()
{
    stopTimer();
}

void AniStepSlider::startFade (int direction)
{
    fade.fadeDirection = direction;
    fade.fadeProgress = 0.0f;
    startTimerHz (theme->fadeRateHz);
}

void AniStepSlider::mouseEnter (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;

    if (hovered)
    {
        repaint();
        return;
    }

    hovered = true;

    if (! trigState)
        startFade (0);
}

void AniStepSlider::mouseExit (const juce::MouseEvent&)
{
    if (! isEnabled() || ! hovered)
        return;

    hovered = false;

    if (! trigState)
        startFade (1);
}

void AniStepSlider::writeFade (float level)
{
    getProperties().set (fadeKey, (double) level);
    getProperties().set (bgcKey, ZoFade::colourText (ZoFade::brightened (baseColour, level * fadeGain)));
}

void AniStepSlider::timerCallback()
{
    if (fade.finished())
    {
        stopTimer();
        return;
    }

    const auto level = fade.advance (stepTop);
    writeFade (level);
    setColour (juce::Slider::thumbColourId, thumbColour.withAlpha (0.5f + 0.2f * level));
}

void AniStepSlider::setTrigState (bool played)
{
    trigState = played;
    fadeGain = played ? AniStepButton::playedGain : AniStepButton::releasedGain;

    if (played)
    {
        stopTimer();
        writeFade (1.0f);
        setColour (juce::Slider::thumbColourId, thumbColour);
        return;
    }

    if (hovered)
    {
        stopTimer();
        writeFade (1.0f);
        setColour (juce::Slider::thumbColourId, thumbColour.withAlpha ((juce::uint8) 0xb2));
        return;
    }

    startFade (1);
}
