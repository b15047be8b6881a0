/*
 * Checks the value-box styles: the number and bar boxes, the step-count, direction and controller
 * boxes, and how the controller box chooses its label. Static layout and choice helpers are
 * checked against exact numbers, including how they clamp out-of-range, negative and unparsable
 * input. The painted checks build a TestSlider with a range, value and size, set "fade", "prmid"
 * and the enabled state, and paint it with the style. They then measure ink against a ground
 * colour. "fade" is the hover level that scales the arrows' alpha, from 0 at rest to 1.
 */
#include "StyleTestSupport.h"

#include "style/ZoCLAF_CtrlBox.h"
#include "style/ZoCLAF_ValueBoxes.h"
#include "style/ZoFont.h"
#include "style/ZoNumberLabels.h"

using namespace StyleTestSupport;

namespace
{
    // Slider properties read by the styles: the hover fade level and the parameter id that picks
    // the controller box's label table.
    const juce::Identifier fade ("fade");
    const juce::Identifier prmid ("prmid");
    const juce::Colour ground = juce::Colours::black;
}

//==============================================================================
TEST (ZoCLAF_ValueBoxGeometry, StripsAreCutFromTheBoxAndNeverGoNegative)
{
    using R = juce::Rectangle<float>;

    // Numbox: the text strip is the width less 19 (60 - 19 = 41), inset 2.5 from the left and 4.5
    // from the top; the arrows are a 12 x 14 strip at the right.
    const auto numbox = ZoCLAF_Numbox2::getLayout (60.0f, 30.0f);
    EXPECT_EQ (numbox.text, R (2.5f, 4.5f, 41.0f, 21.0f));
    EXPECT_EQ (numbox.arrows, R (47.5f, 6.5f, 12.0f, 14.0f));

    // Barbox: the text is inset 24 on each side, so 100 - 48 = 52 wide; the arrows are 14 square
    // and end 3 from the right edge (83 + 14 = 97).
    const auto barbox = ZoCLAF_Barbox::getLayout (100.0f, 24.0f);
    EXPECT_EQ (barbox.text, R (24.0f, 2.0f, 52.0f, 20.0f));
    EXPECT_EQ (barbox.arrows, R (83.0f, 5.0f, 14.0f, 14.0f));

    // Narrower than the strips: the text areas are empty, nothing is negative.
    for (const auto& layout : { ZoCLAF_Numbox2::getLayout (10.0f, 6.0f), ZoCLAF_Numbox2::getLayout (-5.0f, -5.0f) })
    {
        // For 10 x 6 and for -5 x -5 the layout clamps sizes at zero instead of giving negative
        // widths or heights.
        EXPECT_TRUE (layout.text.isEmpty());
        EXPECT_GE (layout.text.getWidth(), 0.0f);
        EXPECT_GE (layout.arrows.getHeight(), 0.0f);
    }

    // At width 30 the text gets no width (30 - 48 is negative), but the arrow strip keeps its 14
    // units.
    const auto narrowBar = ZoCLAF_Barbox::getLayout (30.0f, 24.0f);
    EXPECT_EQ (narrowBar.text.getWidth(), 0.0f);
    EXPECT_EQ (narrowBar.arrows.getWidth(), 14.0f);
}

TEST (ZoCLAF_ValueBoxGeometry, StepCountShowsTheNearestNumeralInABoxCentredBetweenTheArrows)
{
    struct Case { juce::String text; int numeral; };
    // The numeral is held to 1..16: empty or non-positive text gives 1, 17 gives 16, and "12
    // steps" reads the leading number.
    const Case cases[] = { { "0", 1 }, { "1", 1 }, { "8", 8 }, { "16", 16 }, { "17", 16 }, { "-3", 1 }, { "", 1 }, { "12 steps", 12 } };

    for (const auto& c : cases)
        EXPECT_EQ (ZoCLAF_StepSizebox::numeralForText (c.text), c.numeral) << "'" << c.text << "'";

    using R = juce::Rectangle<float>;
    // The box is centred vertically, (50 - 13) / 2 = 18.5, starting 5 in and 30 wide.
    EXPECT_EQ (ZoCLAF_StepSizebox::getNumberBox (40.0f, 50.0f, 8, 13.0f), R (5.0f, 18.5f, 30.0f, 13.0f));
    // Numerals 1 and 11 get a 28-wide box, which moves their centre one unit left.
    EXPECT_EQ (ZoCLAF_StepSizebox::getNumberBox (40.0f, 50.0f, 1, 13.0f), R (5.0f, 18.5f, 28.0f, 13.0f));
    EXPECT_EQ (ZoCLAF_StepSizebox::getNumberBox (40.0f, 50.0f, 11, 13.0f), R (5.0f, 18.5f, 28.0f, 13.0f));
    // A negative text height gives a zero-high box, not a negative one.
    EXPECT_EQ (ZoCLAF_StepSizebox::getNumberBox (40.0f, 50.0f, 8, -2.0f).getHeight(), 0.0f);
}

TEST (ZoCLAF_ValueBoxGeometry, DirectionIsTheValueCutTowardsZero)
{
    struct Case { double value; int direction; };
    // Values that truncate towards zero into 0..5 give that integer (5.99 gives 5, -0.5 gives 0);
    // 6, -1 and very large values give -1, for which the box draws nothing.
    const Case cases[] = { { 0.0, 0 }, { 2.9, 2 }, { 5.0, 5 }, { 5.99, 5 }, { 6.0, -1 }, { -1.0, -1 }, { -0.5, 0 }, { 1.0e12, -1 } };

    for (const auto& c : cases)
        EXPECT_EQ (ZoCLAF_Dirbox::directionForValue (c.value), c.direction) << c.value;
}

//==============================================================================
using ZoCLAF_ValueBoxDrawing = StyleFixture;

// The menus' number boxes are narrow: a value that would not fit whole at 20 points is set
// smaller, never cut to "...", and one that fits keeps 20 points. Widths are those of the text
// areas of the lane and section menus' boxes (box width less 19).
TEST_F (ZoCLAF_ValueBoxDrawing, MenuBoxValuesShowWhole)
{
    // keeps20 says whether valuePointHeight should return valuePoints unchanged for this text at
    // this width.
    struct Case { const char* text; float boxWidth; bool keeps20; };
    const Case cases[] = {
        { "OFF", 53.0f, false },     // gate and hold default value
        { "100%", 64.0f, false },    // section density
        { "100", 52.0f, true },      // lane density
        { "C#1", 53.0f, false },     // pitch section default value
        { "C#0", 56.0f, true },      // pitch lane random low
        { "127", 52.0f, true },
        { "", 52.0f, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        // The text width of a 28-high numbox, which is the box width less 19.
        const auto width = ZoCLAF_Numbox2::getLayout (c.boxWidth, 28.0f).text.getWidth();
        const auto points = ZoCLAF_Numbox2::valuePointHeight (c.text, width);
        // Fewer points than valuePoints mean the text was set smaller to fit.
        EXPECT_EQ (points == ZoCLAF_Numbox2::valuePoints, c.keeps20) << points;
        // The size never drops below 12 points.
        EXPECT_GE (points, 12.0f);

        juce::GlyphArrangement drawn;
        // Lays the text out as drawing would: one line at the chosen size, squeezed horizontally
        // down to 0.9. If it still did not fit, it would be cut to an ellipsis and the glyphs
        // would differ from the text.
        drawn.addFittedText (ZoFont::withPointHeight ("Regular", points), c.text, 0.0f, 0.0f, width, 20.0f,
                             juce::Justification::centredBottom, 1, 0.9f);
        juce::String shown;

        for (int i = 0; i < drawn.getNumGlyphs(); ++i)
            shown << juce::String::charToString (drawn.getGlyph (i).getCharacter());

        // Spaces are ignored; every visible character of the value must be present.
        EXPECT_EQ (shown.removeCharacters (" "), juce::String (c.text));
    }
}

TEST_F (ZoCLAF_ValueBoxDrawing, DisabledBoxesDrawAsTheirStyleSays)
{
    juce::SharedResourcePointer<ZoCLAF_Numbox2> numbox;
    juce::SharedResourcePointer<ZoCLAF_Barbox> barbox;
    juce::SharedResourcePointer<ZoCLAF_CtrlBoxCc> ctrlBoxCc;

    TestSlider menuBox ({ 0.0, 100.0 }, 42.0, 60, 30);
    menuBox.enabled (false).with (fade, 1.0);
    // Disabled at full fade, the numbox draws nothing at all over the ground.
    EXPECT_TRUE (inkBounds (paintSlider (*numbox, menuBox.slider, false), ground, 0).isEmpty());

    // The export-length box keeps only its background.
    TestSlider bars ({ 1.0, 16.0 }, 4.0, 100, 24);
    bars.enabled (false).with (fade, 1.0);
    const auto barImage = paintSlider (*barbox, bars.slider, false);
    // The disabled bar box has no text or arrows: nothing inside it differs from the background.
    EXPECT_TRUE (inkBounds (barImage, { 2, 2, 96, 20 }, TestSlider::background, 0).isEmpty());
    EXPECT_EQ (barImage.getPixelAt (50, 12), TestSlider::background);

    // The never-installed box shows its text greyed and no arrows.
    TestSlider cc ({ 0.0, 100.0 }, 64.0, 70, 30);
    cc.enabled (false).with (fade, 1.0);
    const auto ccImage = paintSlider (*ctrlBoxCc, cc.slider, false, ground, 2.0f);
    // At 2x zoom: no arrows in the right 18 units of the 70-wide box.
    EXPECT_TRUE (inkBounds (ccImage, { 2 * 52, 0, 2 * 18, 60 }, ground).isEmpty());
    // The text is still drawn, in a fixed grey.
    EXPECT_TRUE (coloursMatch (strongestInk (ccImage, { 0, 0, 2 * 52, 60 }, ground), juce::Colour (0xff464646), 4));
}

TEST_F (ZoCLAF_ValueBoxDrawing, ArrowsFadeInWithTheHoverExceptTheMenuBoxesWhichStayFaint)
{
    juce::SharedResourcePointer<ZoCLAF_Numbox2> numbox;
    juce::SharedResourcePointer<ZoCLAF_Barbox> barbox;
    juce::SharedResourcePointer<ZoCLAF_StepSizebox> stepSize;

    // Each case gives a style, the slider's set-up, the arrow rectangle in units, the colour under
    // the arrows, and the arrows' alpha at rest and its gain per unit of fade.
    struct Case { const char* name; juce::LookAndFeel* style; juce::Range<double> range; double value;
                  juce::Point<int> size; juce::Rectangle<int> arrows; juce::Colour under; double alphaAtRest, alphaPerFade; };

    // The lane menu's arrows run from 0.3 at rest to 0.93 when hovered; the export-length and
    // step-count arrows are invisible at rest.
    const Case cases[] = {
        { "lane menu", &numbox.get(), { 0.0, 100.0 }, 42.0, { 60, 30 }, { 47, 6, 13, 15 }, ground, 0.3, 0.63 },
        { "export length", &barbox.get(), { 1.0, 16.0 }, 4.0, { 100, 24 }, { 83, 5, 14, 14 }, TestSlider::background, 0.0, 0.8 },
        { "step count", &stepSize.get(), { 1.0, 16.0 }, 4.0, { 40, 50 }, { 0, 0, 40, 10 }, ground, 0.0, 1.0 },
    };

    for (const auto& c : cases)
    {
        for (const auto level : { 0.0, 1.0 })
        {
            TestSlider box (c.range, c.value, c.size.x, c.size.y);
            box.with (fade, level);
            const auto image = paintSlider (*c.style, box.slider, false, ground, 4.0f);
            // The arrow rectangles are in units, so they are scaled by 4 like the image.
            const auto ink = strongestInk (image, c.arrows * 4, c.under);

            // The strongest arrow pixel is fully covered: its colour is the text colour at the
            // arrows' alpha over what lies beneath.
            const auto alpha = c.alphaAtRest + c.alphaPerFade * level;
            // With the alpha 0.3 + 0.63 x 1 = 0.93, the lane menu's arrow pixel is the text colour
            // at 0.93 over the ground.
            const auto expected = c.under.overlaidWith (TestSlider::text.withAlpha ((float) alpha));

            // At alpha zero there is nothing to colour-match, so the check is instead that the
            // arrow area holds no ink.
            if (alpha == 0.0)
                EXPECT_TRUE (inkBounds (image, c.arrows * 4, c.under, 0).isEmpty()) << c.name;
            else
                EXPECT_TRUE (coloursMatch (ink, expected, 6)) << c.name << " fade " << level;
        }
    }
}

TEST_F (ZoCLAF_ValueBoxDrawing, DirectionIconsAreCentredAndGreyWhenDisabled)
{
    juce::SharedResourcePointer<ZoCLAF_Dirbox> dirbox;

    // Values 6 and -1 give direction -1, and the box draws nothing.
    for (const auto value : { 6.0, -1.0 })
    {
        TestSlider box ({ -1.0, 6.0 }, value, 40, 24);
        EXPECT_TRUE (inkBounds (paintSlider (*dirbox, box.slider, false), ground, 0).isEmpty()) << value;
    }

    TestSlider forward ({ 0.0, 5.0 }, 0.0, 40, 24);
    const auto image = paintSlider (*dirbox, forward.slider, false, ground, 4.0f);
    // Ink over the whole 4x image; a centre at 80 pixels is x 20 in the 40-wide box.
    const auto ink = inkBounds (image, ground);
    EXPECT_NEAR (ink.getCentreX(), 80, 4);
    EXPECT_NEAR (ink.getWidth(), 80, 6);   // the 20 x 16 box, four times magnified

    // The arrow points right: its barbs are at the right.
    const auto right = inkBounds (image, { 80, 0, 80, 96 }, ground);
    // The ink in the right half is more than four times as tall as the ink in the left 15 units.
    EXPECT_GT (right.getHeight(), inkBounds (image, { 0, 0, 60, 96 }, ground).getHeight() * 4);

    TestSlider disabled ({ 0.0, 5.0 }, 4.0, 40, 24);
    disabled.enabled (false).with (fade, 1.0);
    const auto greyed = paintSlider (*dirbox, disabled.slider, false, ground, 4.0f);
    // The disabled background is white at alpha 20 over the ground, sampled at the left edge at
    // mid height.
    const auto faint = ground.overlaidWith (juce::Colours::white.withAlpha ((juce::uint8) 20));
    EXPECT_TRUE (coloursMatch (greyed.getPixelAt (2, 48), faint, 1));
    // The icon, searched 2 units in from the edges, is drawn in a fixed grey.
    EXPECT_TRUE (coloursMatch (strongestInk (greyed, greyed.getBounds().reduced (8), faint), juce::Colour (0xff51565e), 4));
}

TEST_F (ZoCLAF_ValueBoxDrawing, StepCountNumeralSitsOneUnitLeftForOneAndElevenAndGreysWhenDisabled)
{
    juce::SharedResourcePointer<ZoCLAF_StepSizebox> stepSize;

    const auto numeralCentre = [&] (double value)
    {
        TestSlider box ({ 0.0, 17.0 }, value, 40, 50);
        // Returns the numeral's horizontal centre in units, searched in unit rows 10..40, below
        // the arrows.
        return (float) inkBounds (paintSlider (*stepSize, box.slider, false, ground, 4.0f), { 0, 40, 160, 120 }, ground).getCentreX() / 4.0f;
    };

    // Numeral 11 is centred in a 28-wide box from x 5, so on 19; 12 in a 30-wide one, on 20.
    EXPECT_NEAR (numeralCentre (11.0), 19.0f, 0.5f);
    // 12 uses the 30-wide box from x 5, so its centre is on 5 + 15 = 20.
    EXPECT_NEAR (numeralCentre (12.0), 20.0f, 0.5f);

    TestSlider disabled ({ 0.0, 17.0 }, 8.0, 40, 50);
    disabled.enabled (false).with (fade, 1.0);
    const auto image = paintSlider (*stepSize, disabled.slider, false, ground, 4.0f);
    // The disabled numeral, in unit rows 15..35, is a fixed grey.
    EXPECT_TRUE (coloursMatch (strongestInk (image, { 0, 60, 160, 80 }, ground), juce::Colour (0xff51565e), 4));
    EXPECT_FALSE (inkBounds (image, { 0, 0, 160, 40 }, ground).isEmpty()) << "the arrows stay";
}

//==============================================================================
TEST (ZoCLAF_CtrlBoxRules, PrmidAndValueChooseTheTableAndEntry)
{
    using T = ZoCLAF_CtrlBox::Table;

    // box is the label box height that the choice sets.
    struct Case { int prmid; double value; T table; int index; float box; };
    // prmid 0 takes the clock table at the value truncated and held at 0 or above, in a 29-high
    // box. prmid 1 multiplies by 100, truncates and adds 100, held to 0..200: -0.005 gives -0.5,
    // which is cut to 0, giving 100. prmid 2 is the value times 100 held to 0..100; prmid 3 runs
    // from 1 at 0 to 127 at 1; prmid 4 adds 98; prmid 5 adds 88 and is held at 112. Any other id
    // chooses no table and a zero box.
    const Case cases[] = {
        { 0, 0.0, T::clock, 0, 29.0f }, { 0, 7.0, T::clock, 7, 29.0f }, { 0, 13.7, T::clock, 13, 29.0f },
        { 0, -2.0, T::clock, 0, 29.0f },
        { 1, -1.0, T::signedNumbers, 0, 26.0f },       // -100
        { 1, 0.999, T::signedNumbers, 199, 26.0f },    // +99: cut, not rounded
        { 1, -0.005, T::signedNumbers, 100, 26.0f },   // 0
        { 1, 5.0, T::signedNumbers, 200, 26.0f },
        { 2, 0.5, T::numbers, 50, 26.0f }, { 2, 1.5, T::numbers, 100, 26.0f }, { 2, -1.0, T::numbers, 0, 26.0f },
        { 3, 0.0, T::numbers, 1, 26.0f }, { 3, 1.0, T::numbers, 127, 26.0f }, { 3, -1.0, T::numbers, 0, 26.0f },
        { 4, 2.0, T::signedNumbers, 100, 26.0f }, { 4, 0.0, T::signedNumbers, 98, 26.0f }, { 4, 4.0, T::signedNumbers, 102, 26.0f },
        { 5, 12.0, T::signedNumbers, 100, 26.0f }, { 5, 0.0, T::signedNumbers, 88, 26.0f }, { 5, 24.0, T::signedNumbers, 112, 26.0f },
        { 5, 1.0e300, T::signedNumbers, 112, 26.0f },
        { -1, 3.0, T::none, 0, 0.0f }, { 6, 3.0, T::none, 0, 0.0f },
    };

    for (const auto& c : cases)
    {
        const auto choice = ZoCLAF_CtrlBox::chooseLabel (c.prmid, c.value);
        EXPECT_EQ (choice.table, c.table) << c.prmid << " " << c.value;
        EXPECT_EQ (choice.index, c.index) << c.prmid << " " << c.value;
        EXPECT_EQ (choice.boxHeight, c.box) << c.prmid << " " << c.value;
    }

    // labelText returns the chosen table's entry at the index; a default choice, whose table is
    // none, gives empty text.
    EXPECT_EQ (ZoCLAF_CtrlBox::labelText ({ T::clock, 13, 29.0f }), clkTxts[13]);
    EXPECT_EQ (ZoCLAF_CtrlBox::labelText ({ T::signedNumbers, 99, 26.0f }), swgTxts[99]);
    EXPECT_EQ (ZoCLAF_CtrlBox::labelText ({ T::numbers, 7, 26.0f }), numbTxts[7]);
    EXPECT_TRUE (ZoCLAF_CtrlBox::labelText ({}).isEmpty());
}

using ZoCLAF_CtrlBoxDrawing = StyleFixture;

TEST_F (ZoCLAF_CtrlBoxDrawing, LabelFillsItsBoxAndArrowsShowOnlyWhileHoveredAndEnabled)
{
    juce::SharedResourcePointer<ZoCLAF_CtrlBox> style;
    // The arrow strip covers units x 76..96 of the 96-wide box, over its full height, at 4x.
    const juce::Rectangle<int> arrowStrip (4 * 76, 0, 4 * 20, 4 * 40);

    struct Case { int prmid; double fadeLevel; bool enabled; bool arrows; juce::Colour ink; int labelHeight; };
    const Case cases[] = {
        { 0, 1.0, true, true, TestSlider::text, 29 },
        { 0, 0.0, true, false, TestSlider::text, 29 },
        { 4, 1.0, true, true, TestSlider::text, 26 },
        { 0, 1.0, false, false, juce::Colour (0xff464646), 29 },
    };

    for (const auto& c : cases)
    {
        TestSlider box ({ -100.0, 100.0 }, 2.0, 96, 40);
        // Disabled at full fade must still hide the arrows, so the enabled state is set along with
        // the other properties.
        box.with (prmid, c.prmid).with (fade, c.fadeLevel).enabled (c.enabled);
        const auto image = paintSlider (*style, box.slider, false, ground, 4.0f);

        EXPECT_EQ (inkBounds (image, arrowStrip, ground).isEmpty(), ! c.arrows) << c.prmid << c.fadeLevel << c.enabled;

        // A label outline scaled to fit: "1/3" is as tall as its box; "0" (octave 2) is the
        // height of a digit in a box of 26 high.
        const auto label = inkBounds (image, { 0, 0, 4 * 76, 4 * 40 }, ground);
        // Every label is centred on y 19.5 units.
        EXPECT_NEAR (label.getCentreY(), 4 * 19.5f, 4.0f);

        // Clock labels fill their 29-high box; the other tables' glyphs may be shorter than their
        // box, so for them only an upper bound, with 2 pixels of slack, is checked.
        if (c.prmid == 0)
            EXPECT_NEAR (label.getHeight(), 4 * c.labelHeight, 6);
        else
            EXPECT_LE (label.getHeight(), 4 * c.labelHeight + 2);

        EXPECT_TRUE (coloursMatch (strongestInk (image, label, ground), c.ink, 4));
    }
}

TEST_F (ZoCLAF_CtrlBoxDrawing, WithoutPrmidTheValueTextIsSetInsteadOfAnOutline)
{
    juce::SharedResourcePointer<ZoCLAF_CtrlBox> style;

    TestSlider box ({ 0.0, 13.0 }, 7.0, 96, 40);
    const auto withText = paintSlider (*style, box.slider, false, ground);

    const auto reference = paint (96, 40, ground, 1.0f, [&] (juce::Graphics& g)
    {
        // The reference is the slider's own value text, set with drawText3 in Light at 36 points
        // across the left 76 units, the area left of the arrows.
        ZoCLAF_Base::drawText3 (g, box.slider.getTextFromValue (7.0), "Light", { 0.0f, 0.0f, 76.0f, 40.0f }, 36.0f, TestSlider::text, juce::Justification::centred);
    });

    // Identical ink bounds show that, without "prmid", the box draws exactly this text.
    EXPECT_EQ (inkBounds (withText, ground), inkBounds (reference, ground));

    box.with (prmid, 0);
    // With prmid 0 the clock label outline is drawn instead, so the bounds differ.
    EXPECT_NE (inkBounds (paintSlider (*style, box.slider, false, ground), ground), inkBounds (reference, ground));
}
