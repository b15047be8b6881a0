/*
 * Tests the step-bar slider style and its variants in two layers. The pure rules come first: the
 * bar's proportion and area, its state and whether it shows its value text (both read from the
 * slider's "mouseover", "mousedown" and "isplay" properties), and the ratchet variant's cell
 * layout. Then the styles are painted through the fixture's paintSlider, covering the bar over its
 * "bgc" background, the two-coloured value text, and the two-sided and octave variants' own
 * shapes.
 */
#include "StyleTestSupport.h"

#include "style/ZoCLAF_StepBars.h"

using namespace StyleTestSupport;

namespace
{
    // The slider properties the bar style reads its state and background from.
    const juce::Identifier over ("mouseover"), down ("mousedown"), play ("isplay"), bgc ("bgc");
    const juce::Colour ground = juce::Colours::black;
    // The bar colour expected once the slider is disabled, whatever its thumb colour.
    const juce::Colour disabledBar { 0xff373a40 };
}

// The proportion is the value divided by the larger of the range's end and 1. For example, 63.5 /
// 127 = 0.5, a range ending at 0.5 still divides by 1, and a range ending at 0 turns -1 into -1.
TEST (ZoCLAF_MSliderRules, BarHeightIsTheValueOverARangeEndOfAtLeastOne)
{
    struct Case { juce::Range<double> range; double value; float q; };
    const Case cases[] = {
        { { 0.0, 1.0 }, 0.25, 0.25f },
        { { 0.0, 0.5 }, 0.5, 0.5f },     // a range ending below 1 is not stretched
        { { 0.0, 127.0 }, 63.5, 0.5f },
        { { -1.0, 0.0 }, -1.0, -1.0f },
    };

    for (const auto& c : cases)
    {
        TestSlider bar (c.range, c.value, 20, 100, true);
        EXPECT_FLOAT_EQ (ZoCLAF_MSlider::proportion (bar.slider), c.q) << c.range.getEnd() << " " << c.value;
    }

    using R = juce::Rectangle<float>;
    // The bar fills h * q from the bottom: 100 * 0.25 = 25 tall, with its top at 75. It is never
    // less than one unit tall, so 0 and negative proportions give the bottom row. It is not
    // clamped above, so 1.5 rises to -50.
    EXPECT_EQ (ZoCLAF_MSlider::barArea (20.0f, 100.0f, 0.25f), R (0.0f, 75.0f, 20.0f, 25.0f));
    EXPECT_EQ (ZoCLAF_MSlider::barArea (20.0f, 100.0f, 0.0f), R (0.0f, 99.0f, 20.0f, 1.0f));
    EXPECT_EQ (ZoCLAF_MSlider::barArea (20.0f, 100.0f, -0.5f), R (0.0f, 99.0f, 20.0f, 1.0f));
    EXPECT_EQ (ZoCLAF_MSlider::barArea (20.0f, 100.0f, 1.5f), R (0.0f, -50.0f, 20.0f, 150.0f));
}

// The state is 2 whenever "isplay" is set, even when disabled. Otherwise it is 1 when hovered and
// enabled, and 0 in every other case. The text shows only when the bar is enabled, hovered and
// pressed.
TEST (ZoCLAF_MSliderRules, StateAndValueTextFollowTheBarsProperties)
{
    struct Case { int mouseOver, mouseDown, isPlay; bool enabled; int state; bool text; };
    const Case cases[] = {
        { 0, 0, 0, true, 0, false },
        { 1, 0, 0, true, 1, false },   // hovered, not pressed: no text
        { 0, 1, 0, true, 0, false },   // pressed, not highlighted: no text
        { 1, 1, 0, true, 1, true },
        { 1, 1, 1, true, 2, true },
        { 0, 0, 1, false, 2, false },
        { 1, 1, 0, false, 0, false },  // disabled: never text
    };

    for (const auto& c : cases)
    {
        TestSlider bar ({ 0.0, 1.0 }, 0.5, 20, 100, true);
        bar.with (over, c.mouseOver).with (down, c.mouseDown).with (play, c.isPlay).enabled (c.enabled);
        EXPECT_EQ (ZoCLAF_MSlider::barState (bar.slider), c.state) << c.mouseOver << c.mouseDown << c.isPlay << c.enabled;
        EXPECT_EQ (ZoCLAF_MSlider::showsValue (bar.slider), c.text) << c.mouseOver << c.mouseDown << c.isPlay << c.enabled;
    }
}

// The cell count is the value truncated plus one. Cells are separated by one-unit gaps, so 103
// wide with 4 cells leaves (103 - 3) / 4 = 25 for each cell, with cells starting 26 apart.
TEST (ZoCLAF_MSliderRules, RatchetCellsShareTheWidthAndAreBoundedByIt)
{
    // A negative value gives no cells at all.
    EXPECT_TRUE (ZoCLAF_MSliderRcht::getCells (100.0f, 20.0f, -1.0).isEmpty());

    const auto one = ZoCLAF_MSliderRcht::getCells (100.0f, 20.0f, 0.0);
    ASSERT_EQ (one.size(), 1);
    EXPECT_EQ (one[0], juce::Rectangle<float> (0.0f, 0.0f, 100.0f, 20.0f));

    const auto four = ZoCLAF_MSliderRcht::getCells (103.0f, 20.0f, 3.9);
    ASSERT_EQ (four.size(), 4);

    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ (four[i].getX(), 26.0f * (float) i);
        EXPECT_FLOAT_EQ (four[i].getWidth(), 25.0f);
    }

    // A count beyond the bar's width would give cells of no width, and an absurd value would
    // never end: no cells at all.
    EXPECT_TRUE (ZoCLAF_MSliderRcht::getCells (100.0f, 20.0f, 100.0).isEmpty());
    // A count of 101 would need 100 gaps in a width of 100, so 100.0 gives none. At 99.0, the 100
    // cells still share the one unit left over.
    EXPECT_TRUE (ZoCLAF_MSliderRcht::getCells (100.0f, 20.0f, 1.0e12).isEmpty());
    EXPECT_EQ (ZoCLAF_MSliderRcht::getCells (100.0f, 20.0f, 99.0).size(), 100);
}

//==============================================================================
using ZoCLAF_StepBarDrawing = StyleFixture;

// Painted at 1x into a 20 x 100 bar. The row just above the bar's top shows the "bgc" colour, or
// the black backdrop when "bgc" is absent, and the rows from the top down to 99 show the bar
// colour.
TEST_F (ZoCLAF_StepBarDrawing, BarRisesFromTheStepBackgroundInTheThumbOrDisabledColour)
{
    juce::SharedResourcePointer<ZoCLAF_MSlider> style;

    struct Case { double value; bool enabled; const char* background; juce::Colour under; int barTop; juce::Colour bar; };
    const Case cases[] = {
        { 0.5, true, "ff27282c", juce::Colour (0xff27282c), 50, TestSlider::thumb },
        { 0.0, true, "ff27282c", juce::Colour (0xff27282c), 99, TestSlider::thumb },
        { 0.5, false, "ff27282c", juce::Colour (0xff27282c), 50, disabledBar },
        { 0.25, true, nullptr, ground, 75, TestSlider::thumb },   // no "bgc": nothing behind the bar
    };

    for (const auto& c : cases)
    {
        TestSlider bar ({ 0.0, 1.0 }, c.value, 20, 100, true);
        bar.enabled (c.enabled);

        if (c.background != nullptr)
            bar.with (bgc, c.background);

        const auto image = paintSlider (*style, bar.slider, true, ground);
        // This checks x 10, mid-bar, so the rounded top corners do not reach the pixel.
        EXPECT_EQ (image.getPixelAt (10, c.barTop - 1), c.under) << c.value;
        EXPECT_EQ (image.getPixelAt (10, c.barTop), c.bar) << c.value;
        EXPECT_EQ (image.getPixelAt (10, 99), c.bar) << c.value;
    }
}

// Hovered and pressed, the value text is split where the bar's top crosses it. The part below is
// drawn in the state's colour, and the part above in the bar's own colour.
TEST_F (ZoCLAF_StepBarDrawing, PressedValueTextIsDarkOnTheBarAndBarColouredAboveIt)
{
    juce::SharedResourcePointer<ZoCLAF_MSlider> style;
    const juce::Colour step (0xff27282c);

    // A bar of 60 x 24 whose top lies at y 12, halfway through the text band (2 to 24).
    TestSlider bar ({ 0.0, 1.0 }, 0.5, 60, 24, true);
    bar.with (bgc, "ff27282c").with (over, 1).with (down, 1);
    bar.slider.setNumDecimalPlacesToDisplay (0);
    const auto image = paintSlider (*style, bar.slider, true, ground, 4.0f);

    // Painted at 4x, the text over the bar is looked for below y 13 units, against the thumb
    // colour. The text above it is looked for in the top 12 units, against the step background.
    const auto textOnBar = inkBounds (image, { 4 * 3, 4 * 13, 4 * 54, 4 * 11 }, TestSlider::thumb);
    const auto textAbove = inkBounds (image, { 0, 0, 4 * 60, 4 * 12 }, step);
    ASSERT_FALSE (textOnBar.isEmpty());
    ASSERT_FALSE (textAbove.isEmpty());
    // The text starts at x 5 units, with one pixel allowed for antialiasing.
    EXPECT_GE (textOnBar.getX(), 4 * 5 - 1);
    // In the hovered state, 1, the text over the bar takes the state colour at index 1.
    EXPECT_TRUE (coloursMatch (strongestInk (image, textOnBar, TestSlider::thumb), style->stateColours[1], 4));
    EXPECT_TRUE (coloursMatch (strongestInk (image, textAbove, step), TestSlider::thumb, 4));

    // Playing, the text on the bar takes the playing state's colour.
    bar.with (play, 1);
    const auto playing = paintSlider (*style, bar.slider, true, ground, 4.0f);
    EXPECT_TRUE (coloursMatch (strongestInk (playing, textOnBar, TestSlider::thumb), style->stateColours[2], 4));

    // Not pressed: no text at all.
    bar.with (down, 0);
    // With "mousedown" cleared, showsValue is false, so not one pixel above the bar may differ
    // from the step background.
    EXPECT_TRUE (inkBounds (paintSlider (*style, bar.slider, true, ground, 4.0f), { 0, 0, 4 * 60, 4 * 12 }, step, 0).isEmpty());
}

TEST_F (ZoCLAF_StepBarDrawing, VariantsDrawTheirOwnShapes)
{
    // Two variants of the bar style, each drawing its own shape over the black backdrop.
    juce::SharedResourcePointer<ZoCLAF_MSliderTp> twoSided;
    juce::SharedResourcePointer<ZoCLAF_MSliderOct> octave;

    // Exactly half: only the one-unit middle line.
    TestSlider half ({ 0.0, 1.0 }, 0.5, 20, 100, true);
    const auto line = paintSlider (*twoSided, half.slider, true, ground);
    EXPECT_EQ (inkBounds (line, ground, 0), juce::Rectangle<int> (0, 49, 20, 2));   // 49.5 to 50.5

    TestSlider high ({ 0.0, 1.0 }, 0.75, 20, 100, true);
    // At 0.75 the two-sided bar runs from 25 up to the middle at 50, and at 0.25 it runs down from
    // 50 to 75.
    EXPECT_EQ (inkBounds (paintSlider (*twoSided, high.slider, true, ground), ground, 0), juce::Rectangle<int> (0, 25, 20, 25));

    TestSlider low ({ 0.0, 1.0 }, 0.25, 20, 100, true);
    EXPECT_EQ (inkBounds (paintSlider (*twoSided, low.slider, true, ground), ground, 0), juce::Rectangle<int> (0, 50, 20, 25));

    // The octave column lights the value's slot: 4 at the top, 0 at the bottom.
    for (const auto& [value, slotTop] : { std::pair<double, int> { 4.0, 2 }, { 0.0, 54 }, { 2.7, 28 } })
    {
        // The range 0 to 4 gives five slots 13 units apart in a 70 tall column, topping at 2, 15,
        // 28, 41 and 54. A value of 2.7 lights the slot for 2.
        TestSlider slots ({ 0.0, 4.0 }, value, 56, 70, true);
        const auto image = paintSlider (*octave, slots.slider, true, ground);
        EXPECT_EQ (image.getPixelAt (28, slotTop + 6), TestSlider::thumb) << value;
        // This checks a row six units into a different slot, which must stay unlit.
        EXPECT_NE (image.getPixelAt (28, (slotTop + 32) % 65 + 6), TestSlider::thumb) << value;
    }
}
