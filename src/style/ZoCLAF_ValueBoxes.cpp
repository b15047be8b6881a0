/*
 * Paints five slider looks drawn as value boxes, each through drawRotarySlider. These ignore the
 * position, size and angle arguments and work from the slider's own size, value text and colours.
 * Each reads the slider's "fade" property (default 0) and scales the alpha of its hover layer or
 * arrows with it. strokeFitted skips the stroke when that colour comes out transparent. Numbox2,
 * Barbox and StepSizebox compute their boxes in static helpers that take only width and height.
 * StepSizebox also keeps sixteen numerals loaded once in its constructor.
 */
#include "style/ZoCLAF_ValueBoxes.h"

#include "resources/ZoIconData.h"
#include "style/ZoFont.h"
#include "style/ZoStyleRules.h"

namespace
{
    const juce::Identifier fadeKey ("fade");
    const juce::Colour disabledIcon { 0xff51565e };
    const juce::Colour disabledText { 0xff464646 };

    // A slider without the property reads as 0, which is the at-rest state.
    double fadeOf (const juce::Slider& s)
    {
        return ZoStyle::readNumber (s, fadeKey, 0.0);
    }

    juce::Colour textColourOf (const juce::Slider& s)
    {
        return s.findColour (juce::Slider::textBoxTextColourId);
    }

    juce::Path upDownArrows()
    {
        return ZoStyle::loadIcon (ZoIconData::svgUpDown, ZoIconData::svgUpDownSize);
    }

    // A fully transparent colour draws nothing: the hover layers at rest are skipped.
    void strokeFitted (juce::Graphics& g, juce::Path shape, juce::Rectangle<float> box,
                       juce::Colour colour, const juce::PathStrokeType& stroke)
    {
        // The shape arrives as a copy, so fitting it never changes the caller's path. A refused
        // fit also skips the stroke.
        if (colour.isTransparent() || ! ZoStyle::fitIntoBox (shape, box))
            return;

        g.setColour (colour);
        g.strokePath (shape, stroke);
    }

    juce::Rectangle<float> boundsOf (const juce::Component& c)
    {
        return c.getLocalBounds().toFloat();
    }
}

//==============================================================================
ZoCLAF_Numbox2::~ZoCLAF_Numbox2() = default;

ZoCLAF_Numbox2::Layout ZoCLAF_Numbox2::getLayout (float width, float height) noexcept
{
    // For 60 x 30: r = (0.5, 0.5, 59, 29), and 2 comes off the left. Arrows take the right 16 at
    // full height, then the text loses 4 top and bottom. This leaves text (2.5, 4.5, 41, 21) and
    // arrows (47.5, 6.5, 12, 14).
    auto r = ZoStyle::nonNegative ({ 0.0f, 0.0f, width, height }).reduced (0.5f);
    r.removeFromLeft (2.0f);
    auto arrows = r.removeFromRight (16.0f);
    r.removeFromTop (4.0f);
    r.removeFromBottom (4.0f);

    arrows.removeFromLeft (4.0f);
    arrows.removeFromBottom (3.0f);
    arrows.removeFromTop (6.0f);
    arrows.removeFromBottom (6.0f);
    return { r, arrows };
}

// Steps down from valuePoints by 0.25 until the line fits or 8 is reached; 8 is returned even when
// it still does not fit. Width is measured from the first glyph's left to the last glyph's right
// of the trimmed text, and empty text fits at once. Every step lays the line out again, so long
// shrinks cost more.
float ZoCLAF_Numbox2::valuePointHeight (const juce::String& text, float width)
{
    // The fitted text keeps a line whole while its width squeezed to 0.9 is below the area's.
    const auto fits = [&] (float points)
    {
        juce::GlyphArrangement line;
        line.addLineOfText (ZoFont::withPointHeight ("Regular", points), text.trim(), 0.0f, 0.0f);
        const auto n = line.getNumGlyphs();
        return n == 0 || (line.getGlyph (n - 1).getRight() - line.getGlyph (0).getLeft()) * 0.9f < width;
    };

    constexpr float smallest = 8.0f, step = 0.25f;
    auto points = valuePoints;

    while (points > smallest && ! fits (points))
        points -= step;

    return points;
}

void ZoCLAF_Numbox2::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    // A disabled box draws nothing at all.
    if (! slider.isEnabled())
        return;

    const auto layout = getLayout ((float) slider.getWidth(), (float) slider.getHeight());
    const auto ink = textColourOf (slider);
    const auto text = slider.getTextFromValue (slider.getValue());

    drawText3 (g, text, "Regular", layout.text, valuePointHeight (text, layout.text.getWidth()),
               ink.withAlpha ((juce::uint8) 0xcc), juce::Justification::centredBottom);

    strokeFitted (g, upDownArrows(), layout.arrows,
                  ZoStyle::withAlphaClamped (ink, 0.3 + 0.63 * fadeOf (slider)), ZoStyle::curvedStroke());
}

//==============================================================================
ZoCLAF_Dirbox::~ZoCLAF_Dirbox() = default;

int ZoCLAF_Dirbox::directionForValue (double value) noexcept
{
    // Directions outside 0 to 5 after truncToInt become -1, which is passed as it stands to
    // loadDirectionIcon and isDirectionIconStroked.
    const auto direction = ZoStyle::truncToInt (value);
    return direction >= 0 && direction <= 5 ? direction : -1;
}

void ZoCLAF_Dirbox::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    const auto w = (float) slider.getWidth();
    const auto h = (float) slider.getHeight();

    // The hover layer (transparent at rest, when it is not drawn).
    if (const auto hover = ZoStyle::withAlphaClamped (juce::Colours::white, 0.08 * fadeOf (slider)); ! hover.isTransparent())
    {
        g.setColour (hover);
        g.fillRoundedRectangle (boundsOf (slider), 2.0f);
    }

    const auto direction = directionForValue (slider.getValue());
    auto icon = ZoStyle::loadDirectionIcon (direction);

    // A 20 x 16 box centred in the slider. A refused fit leaves only the hover layer.
    if (! ZoStyle::fitIntoBox (icon, ZoStyle::centredBox (w, h, 20.0f, 16.0f)))
        return;

    // Unlike Numbox2, a disabled direction box still shows its icon, in a fixed grey.
    g.setColour (slider.isEnabled() ? textColourOf (slider) : disabledIcon);

    // Whether the icon is outlined or filled depends on the direction.
    if (ZoStyle::isDirectionIconStroked (direction))
        g.strokePath (icon, ZoStyle::roundStroke());
    else
        g.fillPath (icon);
}

//==============================================================================
ZoCLAF_Barbox::~ZoCLAF_Barbox() = default;

// For 100 x 30: 2 comes off the top and bottom and 24 off each side, giving text (24, 2, 52, 26),
// centred on the button. The arrows are (80, 2, 20, 26) reduced by 3 to (83, 5, 14, 20).
ZoCLAF_Barbox::Layout ZoCLAF_Barbox::getLayout (float width, float height) noexcept
{
    auto r = ZoStyle::nonNegative ({ 0.0f, 0.0f, width, height });
    r.removeFromTop (2.0f);
    r.removeFromBottom (2.0f);
    auto arrows = r.removeFromRight (24.0f);
    r.removeFromLeft (24.0f);

    arrows.removeFromLeft (4.0f);
    return { r, arrows.reduced (3.0f) };
}

void ZoCLAF_Barbox::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    // The background is painted even when disabled; the text and arrows are not.
    g.setColour (slider.findColour (juce::Slider::backgroundColourId));
    g.fillRoundedRectangle (boundsOf (slider), 2.0f);

    if (! slider.isEnabled())
        return;

    const auto layout = getLayout ((float) slider.getWidth(), (float) slider.getHeight());
    const auto ink = textColourOf (slider);

    drawText3 (g, slider.getTextFromValue (slider.getValue()), "Regular", layout.text, 13.0f, ink,
               juce::Justification::centred);

    strokeFitted (g, upDownArrows(), layout.arrows,
                  ZoStyle::withAlphaClamped (ink, 0.8 * fadeOf (slider)), ZoStyle::curvedStroke());
}

//==============================================================================
ZoCLAF_StepSizebox::ZoCLAF_StepSizebox()
{
    for (int i = 0; i < (int) numberPaths.size(); ++i)
        numberPaths[(size_t) i] = ZoStyle::loadNumeral (i + 1);
}

ZoCLAF_StepSizebox::~ZoCLAF_StepSizebox() = default;

int ZoCLAF_StepSizebox::numeralForText (const juce::String& sliderText) noexcept
{
    // Held to 1 to 16, so numeral index numeralForText - 1 is always 0 to 15.
    return juce::jlimit (1, 16, ZoStyle::leadingInt (sliderText));
}

juce::Rectangle<float> ZoCLAF_StepSizebox::getNumberBox (float width, float height, int count, float boxHeight) noexcept
{
    auto r = ZoStyle::nonNegative ({ 0.0f, 0.0f, width, height });
    r.removeFromTop (10.0f);
    r.removeFromBottom (10.0f);

    // 28 wide for 1 and 11, otherwise 30, starting 15 left of centre. For 40 x 60 and boxHeight 20
    // the box is (5, 20, 30, 20), centred between the 10-unit arrow bands.
    const auto boxWidth = (count == 1 || count == 11) ? 28.0f : 30.0f;
    const auto h = juce::jmax (0.0f, boxHeight);
    return { width * 0.5f - 15.0f, r.getCentreY() - h * 0.5f, boxWidth, h };
}

void ZoCLAF_StepSizebox::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    const auto w = (float) slider.getWidth();
    const auto h = (float) slider.getHeight();
    const auto ink = textColourOf (slider);
    const auto text = slider.getTextFromValue (slider.getValue());
    const auto count = ZoStyle::leadingInt (text);

    // The numeral is clamped, but count is the raw number. Text reading 0 draws the numeral 1 in a
    // 30-wide box.
    auto numeral = numberPaths[(size_t) numeralForText (text) - 1];

    if (ZoStyle::fitIntoBox (numeral, getNumberBox (w, h, count, glyphBoxHeight)))
    {
        // The numeral at alpha 0xcc, or a fixed grey when disabled.
        g.setColour (slider.isEnabled() ? ink.withAlpha ((juce::uint8) 0xcc) : disabledIcon);
        g.fillPath (numeral);
    }

    // The arrows show only while the box fades (they are transparent at rest).
    const auto arrowColour = ZoStyle::withAlphaClamped (ink, fadeOf (slider));

    if (arrowColour.isTransparent())
        return;

    // Each arrow sits in the inner half of a 10-unit band: the up arrow in (0, 5, w, 5) and the
    // down arrow in (0, h - 10, w, 5).
    auto r = ZoStyle::nonNegative ({ 0.0f, 0.0f, w, h });
    auto top = r.removeFromTop (10.0f);
    auto bottom = r.removeFromBottom (10.0f);
    top.removeFromTop (5.0f);
    bottom.removeFromBottom (5.0f);

    // Both arrows go into one path for a single stroke. An arrow whose fit is refused is left out
    // alone.
    juce::Path arrows;
    auto up = ZoStyle::loadIcon (ZoIconData::svgArwUp, ZoIconData::svgArwUpSize);
    auto down = ZoStyle::loadIcon (ZoIconData::svgArwDwn, ZoIconData::svgArwDwnSize);

    if (ZoStyle::fitIntoBox (up, top))
        arrows.addPath (up);

    if (ZoStyle::fitIntoBox (down, bottom))
        arrows.addPath (down);

    g.setColour (arrowColour);
    g.strokePath (arrows, ZoStyle::curvedStroke());
}

//==============================================================================
ZoCLAF_CtrlBoxCc::~ZoCLAF_CtrlBoxCc() = default;

void ZoCLAF_CtrlBoxCc::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    const auto enabled = slider.isEnabled();
    const auto colour = enabled ? textColourOf (slider) : disabledText;

    auto r = boundsOf (slider);
    // The value text takes everything left of an 18-wide arrow column.
    auto arrows = r.removeFromRight (18.0f);

    // The text is drawn even when disabled, in a fixed grey.
    drawText3 (g, slider.getTextFromValue (slider.getValue()), "Light", r, 18.0f, colour, juce::Justification::centred);

    if (! enabled)
        return;

    // The arrows fit into the column less 1 on the left and 9.5 on the right: 7.5 wide, full
    // height.
    arrows.removeFromLeft (1.0f);
    arrows.removeFromRight (9.5f);
    strokeFitted (g, upDownArrows(), arrows, ZoStyle::withAlphaClamped (colour, fadeOf (slider)), ZoStyle::curvedStroke());
}
