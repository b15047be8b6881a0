#pragma once

#include "style/ZoCLAF_Base.h"
#include "style/ZoShapeCache.h"

#include <array>
#include <cstdint>

// The step bars of the value-lane editor and four variants that the editor keeps but never
// installs. Each draws the whole bar from its own size and reads its drawing state from the
// bar's component properties, "mouseover" and "mousedown" (whole numbers; 1 = highlighted,
// 1 = show the value) and "isplay" (1 = being played), and from its look (ZoCellLook): the
// step's background, and the bar colour, or 0xff373a40 while the bar or a parent is
// disabled. Each is shared through juce::SharedResourcePointer; message thread only.

// A bar rising from the bottom in proportion to the value. While a highlighted bar is pressed,
// its value text is drawn in two colours: dark (the base style's stateColours entry for the
// bar's state) where it lies on the bar, in the bar colour above it. The bars repaint many
// times a second while the playhead passes, so the outline of each bar rectangle is made once
// and drawn again from there.
class ZoCLAF_MSlider : public ZoCLAF_Base
{
public:
    ~ZoCLAF_MSlider() override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    // 2 playing, 1 highlighted (and enabled), 0 resting: the index into stateColours.
    static int barState (const juce::Slider&);

    // Whether the value text shows: pressed, highlighted and enabled.
    static bool showsValue (const juce::Slider&);

    // The value as a proportion of the range end, never dividing by less than 1: a range that
    // ends below 1 is not stretched to the full height.
    static float proportion (const juce::Slider&) noexcept;

    // The filled bar of a bar `width` x `height` at proportion q: at least 1 high, standing on
    // the bottom edge.
    static juce::Rectangle<float> barArea (float width, float height, float q) noexcept;

    // How many bar outlines are kept (for tests).
    std::size_t cachedBars() const noexcept { return barOutlines.size(); }

private:
    // A bar's outline, rounded at the top, by the bits of its rectangle (x, y, width, height).
    ZoShapeCache<std::array<std::uint32_t, 4>, juce::Path, 512> barOutlines;
};

// A bar either side of the middle line: up from the middle above half the range, down from it
// below; exactly half draws a 1-high line. The value text splits at the slider's position.
class ZoCLAF_MSliderTp : public ZoCLAF_Base
{
public:
    ~ZoCLAF_MSliderTp() override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
};

// A column of five octave slots with the value's slot lit (value 4 at the top, 0 at the
// bottom). Reads "isplay" and its look only and draws no text.
class ZoCLAF_MSliderOct : public ZoCLAF_Base
{
public:
    ZoCLAF_MSliderOct();
    ~ZoCLAF_MSliderOct() override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    // The five slots, 52 x 12, 13 apart, from (2, 2).
    juce::Path slotPath;
};

// Two triangles trading size with the value: one pointing up above the middle, one pointing
// down below it. Reads "isplay" and its look only and draws no text.
class ZoCLAF_MSliderPrb : public ZoCLAF_Base
{
public:
    ~ZoCLAF_MSliderPrb() override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    // The colour of both triangles at exactly half the range.
    const juce::Colour midColour { 0xfff6c481 };
};

// Value + 1 equal cells side by side, 1 apart. Reads its look only and draws no text.
class ZoCLAF_MSliderRcht : public ZoCLAF_Base
{
public:
    ~ZoCLAF_MSliderRcht() override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    // The cells for the value cut towards zero: none below 0, and none when they would have
    // no width (a count beyond the bar's width), so that an out-of-range value cannot make
    // the bar draw without end.
    static juce::Array<juce::Rectangle<float>> getCells (float width, float height, double value);
};
