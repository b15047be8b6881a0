/*
 * Paints six toggle-button looks. Each does all its drawing in drawButtonBackground and leaves
 * drawButtonText empty. Colours come from the button's TextButton colour ids through colourOf, and
 * options from the component properties "isgate", "istext" and "scale". ZoCLAF_StepGateButton2
 * alone keeps state: its constructor loads the hold arrow and sixteen numerals once. Each paint
 * then fetches, for the cell's size, a disc, a ring, fitted numerals and a stroked arrow from a
 * cache keyed by width, height and device scale, building them through makeCellShapes only when
 * that key is not yet held. The other looks load their icons on every paint.
 */
#include "style/ZoCLAF_ToggleButtons.h"

#include "resources/ZoIconData.h"
#include "style/ZoCellLook.h"
#include "style/ZoStyleRules.h"

#include <cmath>

namespace
{
    const juce::Identifier isGateKey ("isgate");
    const juce::Identifier isTextKey ("istext");
    const juce::Identifier scaleKey ("scale");

    // Looks the colour up through ZoStyle::findColour rather than the button's own findColour.
    juce::Colour colourOf (const juce::Button& b, int id)
    {
        return ZoStyle::findColour (b, id);
    }

    // Loads the chevron afresh on each call, so each caller fits, and may rotate, a path of its
    // own.
    juce::Path menuArrow()
    {
        return ZoStyle::loadIcon (ZoIconData::svgMenuArrow, ZoIconData::svgMenuArrowSize);
    }
}

//==============================================================================
ZoCLAF_StepGateButton2::ZoCLAF_StepGateButton2()
    : holdPath (ZoStyle::loadIcon (ZoIconData::svgDir2, ZoIconData::svgDir2Size))
{
    // numberPaths[i] holds the numeral for i + 1, so index 0 is 1 and index 15 is 16.
    for (int i = 0; i < (int) numberPaths.size(); ++i)
        numberPaths[(size_t) i] = ZoStyle::loadNumeral (i + 1);
}

ZoCLAF_StepGateButton2::~ZoCLAF_StepGateButton2() = default;

int ZoCLAF_StepGateButton2::numeralIndexForText (const juce::String& text) noexcept
{
    const auto n = ZoStyle::leadingInt (text);
    // "7" gives 6, "20" gives min(19, 15) = 15, and a number of 0 or less gives 0.
    return n <= 0 ? 0 : juce::jmin (n - 1, 15);
}

juce::Rectangle<float> ZoCLAF_StepGateButton2::getNumberBox (float width, float height, int number, float boxHeight) noexcept
{
    const auto h = juce::jmax (0.0f, boxHeight);
    // Always starts 15 left of centre, so the 29-wide boxes sit half a unit left. For w = h = 40
    // and boxHeight 14 the box is (5, 13, 30, 14).
    return { width * 0.5f - 15.0f, height * 0.5f - h * 0.5f, (number == 1 || number == 11) ? 29.0f : 30.0f, h };
}

juce::Colour ZoCLAF_StepGateButton2::circleColour (juce::Colour buttonColour, double fade, bool enabled) noexcept
{
    // fade 0 gives alpha 0.65 and fade 1 gives 1.0; fades outside that range go through
    // withAlphaClamped.
    return enabled ? ZoStyle::withAlphaClamped (buttonColour, 0.65 + 0.35 * fade) : juce::Colour (0xff383b41);
}

juce::Path ZoCLAF_StepGateButton2::fittedNumeral (int index, int number, float width, float height) const
{
    // Copies the stored path, so fitting never alters numberPaths.
    auto numeral = numberPaths[(size_t) index];
    // An empty path when the fit is refused, so the caller's fillPath draws nothing.
    return ZoStyle::fitIntoBox (numeral, getNumberBox (width, height, number, glyphBoxHeight)) ? numeral : juce::Path();
}

ZoCLAF_StepGateButton2::CellShapes ZoCLAF_StepGateButton2::makeCellShapes (float w, float h, float deviceScale) const
{
    CellShapes shapes;
    // A 32 x 32 circle centred in the cell whatever its size.
    const auto circle = ZoStyle::centredBox (w, h, 32.0f, 32.0f);
    shapes.disc.addEllipse (circle);

    // Graphics::drawEllipse outlines a circle as this band between two circles, half a
    // point either side.
    shapes.ring.addEllipse (circle.expanded (0.5f));
    shapes.ring.addEllipse (circle.reduced (0.5f));
    // Even-odd filling leaves the inner circle empty, so fillPath paints only the one-unit band
    // between the two ellipses.
    shapes.ring.setUsingNonZeroWinding (false);

    // Entry i is numeral i fitted into the box for number i + 1, the same pairing
    // drawButtonBackground looks up for step numbers of 1 and above.
    for (int i = 0; i < (int) shapes.numerals.size(); ++i)
        shapes.numerals[(size_t) i] = fittedNumeral (i, i + 1, w, h);

    // As Graphics::strokePath strokes it at this device scale.
    auto arrow = holdPath;

    // The arrow is turned into a fillable outline here so that a paint only fills it from the
    // cache. If the fit is refused, shapes.arrow stays empty and nothing shows.
    if (ZoStyle::fitIntoBox (arrow, ZoStyle::centredBox (w, h, 20.0f, 16.0f)))
        ZoStyle::plainStroke().createStrokedPath (shapes.arrow, arrow, {}, deviceScale);

    return shapes;
}

void ZoCLAF_StepGateButton2::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    // The physical pixel scale is part of the key because the stroked arrow depends on it; moving
    // a window to a display of another scale builds a new entry.
    const auto deviceScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // The key holds the raw bits of each float, so sizes differing in any bit get separate
    // entries. The lambda runs only when the key is not already held, and the returned reference
    // is read within this call.
    const auto& shapes = cellShapes.get ({ CellCache::bitsOf (w), CellCache::bitsOf (h), CellCache::bitsOf (deviceScale) },
                                         [&] { return makeCellShapes (w, h, deviceScale); });
    const auto enabled = button.isEnabled();
    const auto look = ZoCellLook::of (button);

    g.setColour (look.background);
    // Fills the whole local bounds first, so the cell covers every pixel it owns.
    g.fillRect (button.getLocalBounds());

    const auto circle = circleColour (colourOf (button, juce::TextButton::buttonColourId), look.fade, enabled);
    g.setColour (circle);
    juce::Colour ink;

    // On draws the filled disc, with the on-text colour as ink. Off draws the ring, with the
    // circle colour as ink. Each uses a fixed dark ink when disabled.
    if (ZoStyle::isOn (button))
    {
        g.fillPath (shapes.disc);
        ink = enabled ? colourOf (button, juce::TextButton::textColourOnId) : juce::Colour (0xff1f2024);
    }
    else
    {
        g.fillPath (shapes.ring);
        ink = enabled ? circle : juce::Colour (0xff373a40);
    }

    g.setColour (ink);

    // Only "isgate" equal to 1 shows a number; any other value shows the cached hold arrow.
    if (ZoStyle::readInt (button, isGateKey, 0) != 1)
    {
        g.fillPath (shapes.arrow);
        return;
    }

    // A text that numbers no step (0, none) shows the first numeral in a box of its own.
    const auto text = button.getButtonText();
    const auto number = ZoStyle::leadingInt (text);
    const auto index = numeralIndexForText (text);

    // Numbers of 1 and up use the cached numeral; 17 and beyond draw index 15 in the box of 16.
    // Numbers of 0 or less fit numeral 0 afresh on each paint, in the 30-wide box that any number
    // other than 1 and 11 gets.
    if (number >= 1)
        g.fillPath (shapes.numerals[(size_t) index]);
    else
        g.fillPath (fittedNumeral (index, number, w, h));
}

void ZoCLAF_StepGateButton2::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

//==============================================================================
ZoCLAF_ScaleNoteButton::~ZoCLAF_ScaleNoteButton() = default;

void ZoCLAF_ScaleNoteButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                   bool highlighted, bool)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const auto on = ZoStyle::isOn (button);

    // The on or off button colour, brightened by 0.2 when on and 0.08 when off while hovered.
    auto fill = colourOf (button, on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId);

    if (highlighted)
        fill = fill.brighter (on ? 0.2f : 0.08f);

    g.setColour (fill);
    // The ellipse is inset one unit so its edge stays inside the bounds.
    g.fillEllipse (ZoStyle::nonNegative ({ 1.0f, 1.0f, w - 2.0f, h - 2.0f }));

    // Only "istext" equal to 1 adds the caption.
    if (ZoStyle::readInt (button, isTextKey, 0) != 1)
        return;

    // A 13-high line centred in the inset area: for h = 30, y = 1 + (28 - 13) / 2 = 8.5.
    drawText3 (g, button.getButtonText(), "Regular", { 1.0f, 1.0f + (h - 2.0f - 13.0f) * 0.5f, w - 2.0f, 13.0f }, 13.0f,
               colourOf (button, on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId),
               juce::Justification::centred);
}

void ZoCLAF_ScaleNoteButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

//==============================================================================
ZoCLAF_ScalePresetButton::~ZoCLAF_ScalePresetButton() = default;

void ZoCLAF_ScalePresetButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const auto down = ZoStyle::isDown (button);

    // While held down, a fixed faint white replaces the button colour.
    g.setColour (down ? juce::Colour (0x14ffffff) : colourOf (button, juce::TextButton::buttonColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 2.0f);

    const auto ink = colourOf (button, down ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    // a is the arrow column, at most 20 wide. The 8.5-square chevron is centred in it, so for w =
    // 100 it centres at x = 90.
    const auto a = juce::jmin (w, 20.0f);

    auto arrow = menuArrow();

    if (ZoStyle::fitIntoBox (arrow, juce::Rectangle<float> (8.5f, 8.5f).withCentre ({ w - a + a * 0.5f, h * 0.5f })))
    {
        g.setColour (ink);
        g.strokePath (arrow, ZoStyle::plainStroke());
    }

    // m is an 8-unit margin cut to r on narrow buttons, so the width r - m is never negative. For
    // w = 100, r = 80 and the text box is (8, 0, 72, h).
    const auto r = w - a;
    const auto m = juce::jmin (r, 8.0f);
    drawText3 (g, button.getButtonText(), "Regular", { m, 0.0f, r - m, h }, 13.0f, ink, juce::Justification::centred);
}

void ZoCLAF_ScalePresetButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

//==============================================================================
ZoCLAF_GlobalSettingButton::~ZoCLAF_GlobalSettingButton() = default;

void ZoCLAF_GlobalSettingButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const auto toggled = button.getToggleState();

    // Held down overrides both states. The same ink colours the chevron and the caption.
    const auto ink = ZoStyle::isDown (button)
                         ? juce::Colour (0xb2ffffff)
                         : colourOf (button, toggled ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId);

    // A 24-wide column at the right holds a 10 x 10 chevron, centred at x = w - 12 once w reaches
    // 24.
    const auto a = juce::jmin (w, 24.0f);
    const auto square = juce::Rectangle<float> (10.0f, 10.0f).withCentre ({ w - a + a * 0.5f, h * 0.5f });
    auto arrow = menuArrow();

    if (ZoStyle::fitIntoBox (arrow, square))
    {
        // The chevron points down; turned over it points up, while the settings are closed.
        if (! toggled)
            arrow.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::pi,
                                                                   square.getCentreX(), square.getCentreY()));

        g.setColour (ink);
        g.strokePath (arrow, ZoStyle::plainStroke());
    }

    const auto r = w - a;
    // The caption is fixed and ignores getButtonText. It is inset 4 from the left, or less on a
    // button narrower than 28.
    const auto m = juce::jmin (r, 4.0f);
    drawText3 (g, "Global Settings", "Regular", { m, 0.0f, r - m, h }, 13.0f, ink, juce::Justification::centredLeft);
}

void ZoCLAF_GlobalSettingButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

//==============================================================================
ZoCLAF_PowerButton::~ZoCLAF_PowerButton() = default;

void ZoCLAF_PowerButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool highlighted, bool)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();

    // Fills the whole component in the button colour in every state.
    g.fillAll (colourOf (button, juce::TextButton::buttonColourId));

    if (button.getButtonText() == "power")
    {
        // The box is reduced by 0.01 of the height on each side: 0.3 for h = 30.
        const auto box = ZoStyle::nonNegative (juce::Rectangle<float> (0.0f, 0.0f, w, h).reduced (0.01f * h));
        const auto s = (float) ZoStyle::readNumber (button, scaleKey, 1.0);
        auto icon = ZoStyle::loadIcon (ZoIconData::svgPower, ZoIconData::svgPowerSize);

        if (ZoStyle::fitIntoBox (icon, box))
        {
            // Scaled about the box centre after fitting, so a "scale" above 1 can draw past the
            // box and the bounds.
            icon.applyTransform (juce::AffineTransform::scale (s, s, box.getCentreX(), box.getCentreY()));
            // The on-text colour needs both on and enabled; anything else uses the off-text
            // colour.
            const auto lit = button.getToggleState() && button.isEnabled();
            g.setColour (colourOf (button, lit ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
            g.fillPath (icon);
        }
    }

    // A one-unit grey outline along the bounds while hovered, enabled or not.
    if (highlighted)
    {
        g.setColour (juce::Colour (0xffaaaaaa));
        g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, w, h), 1.0f);
    }
}

void ZoCLAF_PowerButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

//==============================================================================
ZoCLAF_StepGateButton::~ZoCLAF_StepGateButton() = default;

ZoCLAF_StepGateButton::Segments ZoCLAF_StepGateButton::getSegments (float width, float height) noexcept
{
    const auto h = juce::jmax (0.0f, height);
    // For h = 25, t = min(25, 12) = 12 and gap = 1, giving a top of (0, 0, w, 12) and a bottom of
    // (0, 13, w, 12). For h = 1, t = 0, gap = 1, and the bottom has height 0.
    const auto t = juce::jmin (h, std::trunc (h * 0.5f));
    const auto gap = juce::jmin (1.0f, h - t);
    return { { 0.0f, 0.0f, width, t }, { 0.0f, t + gap, width, h - t - gap } };
}

void ZoCLAF_StepGateButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    const auto segments = getSegments ((float) button.getWidth(), (float) button.getHeight());
    const auto bottomActive = button.getToggleState();

    bool topHovered = false, bottomHovered = false;

    if (button.isMouseOver())
    {
        // Integer halves. A mouse exactly on the middle row hovers neither segment.
        const auto middle = button.getHeight() / 2;
        const auto mouseY = button.getMouseXYRelative().y;
        topHovered = middle > mouseY;
        bottomHovered = middle < mouseY;
    }

    const auto paintSegment = [&] (juce::Rectangle<float> area, bool active, bool hovered, const char* word)
    {
        if (active)
            g.setColour (colourOf (button, juce::TextButton::buttonOnColourId));
        else
            g.setColour (juce::Colour (hovered ? 0xff3a3b3f : 0xff27282c));

        g.fillRoundedRectangle (area, 2.0f);
        drawText3 (g, word, "Regular", area, 13.0f,
                   colourOf (button, active ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId),
                   juce::Justification::centred);
    };

    // The top "Clock" segment is active while the toggle is off, and the bottom "Gate" segment
    // while it is on. Hover only changes the inactive segment's grey.
    paintSegment (segments.top, ! bottomActive, topHovered, "Clock");
    paintSegment (segments.bottom, bottomActive, bottomHovered, "Gate");
}

void ZoCLAF_StepGateButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
