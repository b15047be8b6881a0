/*
 * Each style paints the whole button from its colour ids and state in drawButtonBackground and
 * leaves drawButtonText empty. The exception is ZoCLAF_StpLockButton, which draws only its band in
 * the background and its caption or padlock in drawButtonText. Captions go through the base
 * style's drawText3 in the "Regular" face, at 13 points, or 16 for the step-lock caption. The
 * anonymous helpers supply the half-unit inset box shared by RndRst and RstLocks, the menu-bar
 * band and the local bounds. The static colour and layout helpers depend only on their arguments.
 */
#include "style/ZoCLAF_TextButtons.h"

#include "resources/ZoIconData.h"
#include "style/ZoStyleRules.h"

#include <cmath>

namespace
{
    const juce::Identifier svgKey ("svg");
    const juce::Colour greyedCaption { 0xff909090 };

    juce::Colour colourOf (const juce::Button& b, int id)
    {
        return b.findColour (id);
    }

    // The rounded box of the lane-menu buttons: half a unit in from the edges.
    void fillInsetBox (juce::Graphics& g, const juce::Button& b, bool lit)
    {
        g.setColour (colourOf (b, lit ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));
        // A 100 by 24 button gives 0.5, 0.5, 99, 23. nonNegative keeps a button under 1 unit from
        // yielding a negative box.
        g.fillRoundedRectangle (ZoStyle::nonNegative ({ 0.5f, 0.5f, (float) b.getWidth() - 1.0f, (float) b.getHeight() - 1.0f }), 2.0f);
    }

    juce::Rectangle<float> boundsOf (const juce::Button& b)
    {
        return b.getLocalBounds().toFloat();
    }

    // The 32-high band of the menu bar's buttons, centred vertically; 0x26ffffff while down.
    void fillBand (juce::Graphics& g, const juce::Button& b)
    {
        g.setColour (ZoStyle::isDown (b) ? juce::Colour (0x26ffffff) : colourOf (b, juce::TextButton::buttonColourId));
        // At 40 high the band runs from y 4 to 36. On a button under 32 high the band overhangs
        // its top and bottom.
        g.fillRoundedRectangle (0.0f, (float) b.getHeight() * 0.5f - 16.0f, (float) b.getWidth(), 32.0f, 2.0f);
    }
}

//==============================================================================
ZoCLAF_RndRstButton::~ZoCLAF_RndRstButton() = default;

juce::Colour ZoCLAF_RndRstButton::captionColour (bool lit, bool enabled, juce::Colour textOn, juce::Colour textOff) noexcept
{
    // Lit beats enabled: a disabled button that is on still gets text-on.
    if (lit)
        return textOn;

    return enabled ? textOff : greyedCaption;
}

void ZoCLAF_RndRstButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    const auto lit = ZoStyle::isOn (button);
    fillInsetBox (g, button, lit);

    // The caption is centred over the full bounds, not the half-unit inset box.
    drawText3 (g, button.getButtonText(), "Regular", boundsOf (button), 13.0f,
               captionColour (lit, button.isEnabled(), colourOf (button, juce::TextButton::textColourOnId),
                              colourOf (button, juce::TextButton::textColourOffId)),
               juce::Justification::centred);
}

void ZoCLAF_RndRstButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

//==============================================================================
ZoCLAF_RstLocksButton::~ZoCLAF_RstLocksButton() = default;

ZoCLAF_RstLocksButton::Layout ZoCLAF_RstLocksButton::getLayout (float width, float height) noexcept
{
    // Width 200 gives content 124, slot 8 and gap 8, so the dot sits at x 42 and the caption
    // starts at 54 and is 108 wide, ending 38 from the right. Width 80 gives slot 4 and gap 0: dot
    // at 40, caption 0 wide. Under 76 everything collapses to a dot at x 38.
    const auto content = juce::jmax (0.0f, width - 76.0f);
    const auto slot = juce::jmin (8.0f, content);
    const auto gap = juce::jmin (8.0f, content - slot);
    return { { 38.0f + slot * 0.5f, height * 0.5f }, { 38.0f + slot + gap, 0.0f, content - slot - gap, height } };
}

juce::Path ZoCLAF_RstLocksButton::makeDot (juce::Point<float> centre)
{
    juce::Path dot;
    // The last angle is 6.25, just short of 2 pi, and closeSubPath joins it back to the first
    // point.
    constexpr int points = 126; // a = 0, 0.05, ... while a < 2 pi

    for (int i = 0; i < points; ++i)
    {
        const auto a = 0.05f * (float) i;
        const juce::Point<float> p (centre.x + 4.0f * std::sin (a), centre.y - 4.0f * std::cos (a));

        if (i == 0)
            dot.startNewSubPath (p);
        else
            dot.lineTo (p);
    }

    dot.closeSubPath();
    return dot;
}

void ZoCLAF_RstLocksButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    const auto lit = ZoStyle::isOn (button);
    const auto textOn = colourOf (button, juce::TextButton::textColourOnId);
    const auto textOff = colourOf (button, juce::TextButton::textColourOffId);
    const auto layout = getLayout ((float) button.getWidth(), (float) button.getHeight());

    fillInsetBox (g, button, lit);

    g.setColour (ZoCLAF_RndRstButton::captionColour (lit, button.isEnabled(), textOn, textOff));
    g.fillPath (makeDot (layout.dotCentre));

    // The caption keeps the text-off colour when disabled; only the dot greys out.
    drawText3 (g, button.getButtonText(), "Regular", layout.caption, 13.0f, lit ? textOn : textOff,
               juce::Justification::centred);
}

void ZoCLAF_RstLocksButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

//==============================================================================
ZoCLAF_ClkGateButton::~ZoCLAF_ClkGateButton() = default;

void ZoCLAF_ClkGateButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    const auto lit = ZoStyle::isOn (button);

    // The colour ids are used only for the fill; both caption colours are fixed.
    g.setColour (colourOf (button, lit ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));
    g.fillRoundedRectangle (boundsOf (button), 2.0f);

    drawText3 (g, button.getButtonText(), "Regular", boundsOf (button), 13.0f,
               juce::Colour (lit ? 0xff1a1b1e : 0xa6ffffff), juce::Justification::centred);
}

void ZoCLAF_ClkGateButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

//==============================================================================
ZoCLAF_OkButton::~ZoCLAF_OkButton() = default;

void ZoCLAF_OkButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    // Only isDown is read, so a toggled-on OK or Cancel looks the same as an off one.
    const auto pressed = ZoStyle::isDown (button);
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();

    g.setColour (colourOf (button, pressed ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 3.0f);

    const auto text = button.getButtonText();
    // The match is exact and case-sensitive.
    const auto cancel = text == "Cancel";

    drawText3 (g, text, "Regular", cancel ? juce::Rectangle<float> (1.0f, 0.0f, w - 1.0f, h) : boundsOf (button), 13.0f,
               colourOf (button, pressed ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId),
               cancel ? juce::Justification::centredLeft : juce::Justification::centred);
}

void ZoCLAF_OkButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

//==============================================================================
ZoCLAF_StpLckButton::~ZoCLAF_StpLckButton() = default;

juce::Colour ZoCLAF_StpLckButton::fillColour (bool on, bool highlighted, juce::Colour onColour, juce::Colour offColour) noexcept
{
    const auto fill = on ? onColour : offColour;
    return highlighted ? fill.brighter (on ? 0.2f : 0.08f) : fill;
}

void ZoCLAF_StpLckButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                bool highlighted, bool)
{
    // A disabled button draws nothing at all. drawButtonText is empty too, so it leaves no mark.
    if (! button.isEnabled())
        return;

    g.setColour (fillColour (ZoStyle::isOn (button), highlighted, colourOf (button, juce::TextButton::buttonOnColourId),
                             colourOf (button, juce::TextButton::buttonColourId)));
    g.fillEllipse (boundsOf (button));
}

void ZoCLAF_StpLckButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

//==============================================================================
ZoCLAF_StpLockButton::~ZoCLAF_StpLockButton() = default;

void ZoCLAF_StpLockButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    // Only the band depends on enabled; drawButtonText still draws the caption or padlock on a
    // disabled button.
    if (button.isEnabled())
        fillBand (g, button);
}

void ZoCLAF_StpLockButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();

    // A missing "svg" property reads as 0 and selects the caption.
    if (ZoStyle::readInt (button, svgKey, 0) != 1)
    {
        // The caption is inset 12 on each side; nonNegative gives an empty box for buttons under
        // 24 wide.
        drawText3 (g, button.getButtonText(), "Regular", ZoStyle::nonNegative ({ 12.0f, 0.0f, w - 24.0f, h }), 16.0f,
                   juce::Colour (0xb2ffffff), juce::Justification::centredLeft);
        return;
    }

    // The icon is parsed from the embedded data on every paint.
    auto padlock = ZoStyle::loadIcon (ZoIconData::svgStpLck, ZoIconData::svgStpLckSize);

    // The 14 by 16 box is centred on the button, and the padlock is filled only when fitIntoBox
    // reports success.
    if (ZoStyle::fitIntoBox (padlock, { w * 0.5f - 7.0f, h * 0.5f - 8.0f, 14.0f, 16.0f }))
    {
        // This reads the raw toggle state, not ZoStyle::isOn as the other styles in this file do,
        // so holding the button down does not light the padlock.
        g.setColour (button.getToggleState() ? colourOf (button, juce::TextButton::textColourOnId) : juce::Colour (0xff505050));
        g.fillPath (padlock);
    }
}
