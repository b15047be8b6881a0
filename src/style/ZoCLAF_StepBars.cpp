/*
 * Each style draws from the slider's own width and height and ignores the geometry JUCE passes in;
 * only ZoCLAF_MSliderTp uses sliderPos. Every drawLinearSlider starts with paintBackground, which
 * fills the step and returns the bar colour to use. ZoCLAF_MSlider and ZoCLAF_MSliderTp may then
 * draw the value text as one path, filled twice by fillSplit under two clips. barState and
 * showsValue read the component properties, while proportion and barArea turn the value into
 * geometry that the other styles reuse.
 */
#include "style/ZoCLAF_StepBars.h"

#include "style/ZoCellLook.h"
#include "style/ZoFont.h"
#include "style/ZoStyleRules.h"

namespace
{
    const juce::Identifier mouseOverKey ("mouseover");
    const juce::Identifier mouseDownKey ("mousedown");
    const juce::Identifier isPlayKey ("isplay");
    const juce::Colour disabledBar { 0xff373a40 };

    bool isPlaying (const juce::Slider& s)
    {
        // A missing property reads as 0; only exactly 1 counts as playing.
        return ZoStyle::readInt (s, isPlayKey, 0) == 1;
    }

    // The step's background, then the bar colour.
    juce::Colour paintBackground (juce::Graphics& g, const juce::Slider& s, const ZoCellLook& look)
    {
        g.setColour (look.background);
        g.fillRect (s.getLocalBounds());
        // The background is filled even when the slider is disabled; only the returned bar colour
        // changes.
        return s.isEnabled() ? look.bar : disabledBar;
    }

    // The value text as one outline, fitted in one line into `area`.
    juce::Path valueTextOutline (juce::Slider& s, juce::Rectangle<float> area)
    {
        juce::GlyphArrangement glyphs;
        // Set on one line and squeezed horizontally to no less than 0.8 of its natural width to
        // fit.
        glyphs.addFittedText (ZoFont::withPointHeight ("Regular", 18.0f), s.getTextFromValue (s.getValue()),
                              area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                              juce::Justification::centredLeft, 1, 0.8f);
        juce::Path outline;
        glyphs.createPath (outline);
        return outline;
    }

    // Fills the outline in `lower` below the split and in `upper` above it.
    void fillSplit (juce::Graphics& g, const juce::Path& text, float width, float splitY, float height,
                    juce::Colour lower, juce::Colour upper)
    {
        {
            // Each fill gets its own saved state. reduceClipRegion only ever shrinks the clip, so
            // without the restore the upper fill would be clipped to the lower region and vanish.
            juce::Graphics::ScopedSaveState saved (g);
            // toNearestInt puts the seam on a whole pixel. jmax keeps the region empty rather than
            // negative when the split lies below the bottom.
            g.reduceClipRegion (juce::Rectangle<float> (0.0f, splitY, width, juce::jmax (0.0f, height - splitY)).toNearestInt());
            g.setColour (lower);
            g.fillPath (text);
        }

        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (juce::Rectangle<float> (0.0f, 0.0f, width, juce::jmax (0.0f, splitY)).toNearestInt());
        g.setColour (upper);
        g.fillPath (text);
    }
}

//==============================================================================
ZoCLAF_MSlider::~ZoCLAF_MSlider() = default;

int ZoCLAF_MSlider::barState (const juce::Slider& s)
{
    // Playing wins: a played bar takes index 2 even while hovered or disabled.
    if (isPlaying (s))
        return 2;

    return s.isEnabled() && ZoStyle::readInt (s, mouseOverKey, 0) == 1 ? 1 : 0;
}

bool ZoCLAF_MSlider::showsValue (const juce::Slider& s)
{
    return ZoStyle::readInt (s, mouseDownKey, 0) == 1 && s.isEnabled() && ZoStyle::readInt (s, mouseOverKey, 0) == 1;
}

float ZoCLAF_MSlider::proportion (const juce::Slider& s) noexcept
{
    const auto end = juce::jmax (s.getMaximum(), s.getMinimum());
    // The minimum is not subtracted, so the value is measured from 0. For a range of 0 to 127,
    // value 64 gives about 0.504; for a range of 20 to 100, value 20 gives 0.2.
    return (float) s.getValue() * (1.0f / (float) juce::jmax (end, 1.0));
}

juce::Rectangle<float> ZoCLAF_MSlider::barArea (float width, float height, float q) noexcept
{
    // At q 0 on a 100-high bar the height is 1 and the top 99, a line on the bottom edge. At q 0.3
    // the height is 30 and the top 70.
    const auto h = juce::jmax (q * height, 1.0f);
    const auto top = juce::jmin ((1.0f - q) * height, height - 1.0f);
    return { 0.0f, top, width, h };
}

void ZoCLAF_MSlider::drawLinearSlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                       juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto w = (float) slider.getWidth();
    const auto h = (float) slider.getHeight();
    const auto state = barState (slider);
    const auto barColour = paintBackground (g, slider, ZoCellLook::of (slider));

    using Bits = decltype (barOutlines);
    const auto bar = barArea (w, h, proportion (slider));
    // The key is the exact bits of the four floats, so only identical rectangles share an outline.
    // The lambda, which rounds the top corners only, runs just on a miss.
    const auto& outline = barOutlines.get ({ Bits::bitsOf (bar.getX()), Bits::bitsOf (bar.getY()),
                                             Bits::bitsOf (bar.getWidth()), Bits::bitsOf (bar.getHeight()) },
                                           [&] { return ZoStyle::roundedRectangle (bar, 2.0f, { true, true, false, false }); });
    g.setColour (barColour);
    g.fillPath (outline);

    if (! showsValue (slider))
        return;

    const auto text = valueTextOutline (slider, { 5.0f, 2.0f, juce::jmax (w - 26.0f, 0.0f),
                                                  juce::jmin (juce::jmax (h - 2.0f, 0.0f), 22.0f) });
    // The split is the bar's top. At h 100 and q 0.3, text below y 70 is drawn in the state colour
    // and the rest in the bar colour.
    fillSplit (g, text, w, h - bar.getHeight(), h, stateColours[(size_t) state], barColour);
}

//==============================================================================
ZoCLAF_MSliderTp::~ZoCLAF_MSliderTp() = default;

void ZoCLAF_MSliderTp::drawLinearSlider (juce::Graphics& g, int, int, int, int, float sliderPos, float, float,
                                         juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto w = (float) slider.getWidth();
    const auto h = (float) slider.getHeight();
    const auto state = ZoCLAF_MSlider::barState (slider);
    const auto barColour = paintBackground (g, slider, ZoCellLook::of (slider));
    const auto q = ZoCLAF_MSlider::proportion (slider);

    g.setColour (barColour);

    // The comparison is exact: only a value giving exactly 0.5, such as 63.5 of 127, draws the
    // middle line. At h 100, q 0.8 fills y 20 to 50 with rounded top corners, and q 0.2 fills y 50
    // to 80 with rounded bottom corners.
    if (q == 0.5f)
        g.fillRect (juce::Rectangle<float> (0.0f, h * 0.5f - 0.5f, w, 1.0f));
    else if (q > 0.5f)
        g.fillPath (ZoStyle::roundedRectangle ({ 0.0f, (1.0f - q) * h, w, (q - 0.5f) * h }, 2.0f, { true, true, false, false }));
    else
        g.fillPath (ZoStyle::roundedRectangle ({ 0.0f, h * 0.5f, w, (0.5f - q) * h }, 2.0f, { false, false, true, true }));

    if (! ZoCLAF_MSlider::showsValue (slider))
        return;

    const auto text = valueTextOutline (slider, ZoStyle::nonNegative ({ 5.0f, 2.0f, w - 27.0f, juce::jmin (h - 2.0f, 22.0f) }));
    // Here the split is JUCE's sliderPos, the value's pixel position, held at 0 or more.
    fillSplit (g, text, w, juce::jmax (sliderPos, 0.0f), h, stateColours[(size_t) state], barColour);
}

//==============================================================================
ZoCLAF_MSliderOct::ZoCLAF_MSliderOct()
{
    // The slot tops sit at 2, 15, 28, 41 and 54, so the column ends at 66.
    for (int i = 0; i < 5; ++i)
        slotPath.addRectangle (2.0f, 2.0f + 13.0f * (float) i, 52.0f, 12.0f);
}

ZoCLAF_MSliderOct::~ZoCLAF_MSliderOct() = default;

void ZoCLAF_MSliderOct::drawLinearSlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                          juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto enabled = slider.isEnabled();
    const auto look = ZoCellLook::of (slider);
    const auto thumb = look.bar;
    paintBackground (g, slider, look);

    // Only a bar colour whose alpha is exactly 0xb2 gets the 0x33 tint; any other alpha gets 0x1a.
    if (! enabled)
        g.setColour (juce::Colour (0x08ffffff));
    else
        g.setColour (juce::Colour (thumb.getAlpha() == 0xb2 ? 0x3390d08d : 0x1a90d08d));

    g.fillPath (slotPath);

    const auto slot = (double) ZoStyle::truncToInt (slider.getValue());
    // The value is first cut to a whole number. Value 4 gives a top of 2, the top slot; value 0
    // gives 54, the bottom one.
    const auto top = (float) (2.0 + 13.0 * (4.0 - slot));

    // A playing thumb keeps its colour but at alpha 0xcc.
    if (! enabled)
        g.setColour (disabledBar);
    else
        g.setColour (isPlaying (slider) ? thumb.withAlpha ((juce::uint8) 0xcc) : thumb);

    g.fillRoundedRectangle (2.0f, top, 52.0f, 12.0f, 1.0f);
}

//==============================================================================
ZoCLAF_MSliderPrb::~ZoCLAF_MSliderPrb() = default;

void ZoCLAF_MSliderPrb::drawLinearSlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                          juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto w = (float) slider.getWidth();
    const auto h = (float) slider.getHeight();
    const auto enabled = slider.isEnabled();
    const auto playing = isPlaying (slider);
    const auto look = ZoCellLook::of (slider);
    const auto thumb = look.bar;
    paintBackground (g, slider, look);

    // v is used as it stands, not as a proportion of the range.
    const auto v = (float) slider.getValue();
    const auto u = 1.0f - v;

    juce::Path up, down;
    // Take v 0.5 on a 40 by 40 bar. The up triangle's base runs from x 10 to 30 at y 19.5, with
    // its tip at y 10, and the down triangle mirrors it below y 20.5. The bases leave a 1-unit gap
    // at the middle.
    up.addTriangle (w * (1.0f - v) * 0.5f, h * 0.5f - 0.5f, w * (1.0f + v) * 0.5f, h * 0.5f - 0.5f, w * 0.5f, h * (1.0f - v) * 0.5f);
    down.addTriangle (w * (1.0f - u) * 0.5f, h * 0.5f + 0.5f, w * (1.0f + u) * 0.5f, h * 0.5f + 0.5f, w * 0.5f, h * 0.5f + u * h * 0.5f);

    const auto alpha = playing ? (juce::uint8) 0xcc : thumb.getAlpha();
    // Both stay at the disabled colour when the slider is disabled, since neither branch below
    // runs.
    juce::Colour upColour (disabledBar), downColour (disabledBar);

    // The comparison is exact; only a value of exactly 0.5 gives both triangles midColour.
    if (enabled && v == 0.5f)
    {
        upColour = downColour = midColour.withAlpha (alpha);
    }
    else if (enabled)
    {
        upColour = thumb.withAlpha (alpha);
        downColour = juce::Colour (0xffffe484).withAlpha (alpha);
    }

    g.setColour (upColour);
    g.fillPath (up);
    g.setColour (downColour);
    g.fillPath (down);
}

//==============================================================================
ZoCLAF_MSliderRcht::~ZoCLAF_MSliderRcht() = default;

juce::Array<juce::Rectangle<float>> ZoCLAF_MSliderRcht::getCells (float width, float height, double value)
{
    juce::Array<juce::Rectangle<float>> cells;
    const auto n = ZoStyle::truncToInt (value);

    // A count of width or more would make c zero or negative.
    if (n < 0 || (float) n >= width)
        return cells;

    // For width 50 and value 4: c = 46 / 5 = 9.2, and the cells start at x 0, 10.2, 20.4, 30.6 and
    // 40.8, with 1-wide gaps between them.
    const auto c = (width - (float) n) / (float) (n + 1);

    for (int i = 0; i <= n; ++i)
    {
        const auto x = (float) i * (c + 1.0f);
        // The last cell takes whatever width is left, so float rounding cannot leave a sliver
        // uncovered at the right.
        cells.add ({ x, 0.0f, i == n ? width - x : c, height });
    }

    return cells;
}

void ZoCLAF_MSliderRcht::drawLinearSlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                           juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto barColour = paintBackground (g, slider, ZoCellLook::of (slider));

    juce::Path cells;

    for (const auto& cell : getCells ((float) slider.getWidth(), (float) slider.getHeight(), slider.getValue()))
        cells.addRoundedRectangle (cell, 2.0f);

    g.setColour (barColour);
    g.fillPath (cells);
}
