/*
 * Checks the two pattern-button styles in two layers. First come their pure rules: which glyph a
 * button's text picks, the box that glyph is fitted into, and the fill colour for each state. Then
 * come painted images, built with the shared fixture's paintButton, inkBounds, coloursMatch and
 * strongestInk helpers, which check rounded grid corners, state colours and the number's
 * placement.
 */
#include "StyleTestSupport.h"

#include "style/ZoCLAF_PatternButtons.h"

using namespace StyleTestSupport;

namespace
{
    // The backdrop behind every painted button here, so pixels a style leaves unpainted read as
    // opaque black.
    const juce::Colour ground = juce::Colours::black;
}

TEST (ZoCLAF_PatternButtonRules, GlyphChoiceBoxesAndFill)
{
    struct Case { juce::String text; int glyph; };
    // The leading whole number picks the glyph: "13" and "99" stop at 12, "7th" reads as 7, and a
    // non-positive or non-numeric text gives 0.
    const Case cases[] = { { "1", 1 }, { "12", 12 }, { "13", 12 }, { "99", 12 }, { "-3", 0 }, { "x", 0 }, { "", 0 }, { "7th", 7 } };

    for (const auto& c : cases)
        EXPECT_EQ (ZoCLAF_PatternButton::glyphIndexForText (c.text), c.glyph) << "'" << c.text << "'";

    using R = juce::Rectangle<float>;
    // Both boxes are 13 tall and centred vertically, (30 - 13) / 2 = 8.5. Glyph 1 gets a box two
    // units narrower, so its centre falls at 14 instead of 15.
    EXPECT_EQ (ZoCLAF_PatternButton::getGlyphBox (1, 30.0f, 30.0f), R (0.0f, 8.5f, 28.0f, 13.0f));
    EXPECT_EQ (ZoCLAF_PatternButton::getGlyphBox (2, 30.0f, 30.0f), R (0.0f, 8.5f, 30.0f, 13.0f));
    // A button narrower than the box gives a box of zero width, not a negative one.
    EXPECT_EQ (ZoCLAF_PatternButton::getGlyphBox (11, 1.0f, 30.0f).getWidth(), 0.0f);

    // The second style centres a 16 x 16 box: (40 - 16) / 2 = 12. Glyph 10 gets 18 x 18 at 11, and
    // glyph 11 a box only 14 wide from x 12.
    EXPECT_EQ (ZoCLAF_PatternButton2::getGlyphBox (7, 40.0f, 40.0f), R (12.0f, 12.0f, 16.0f, 16.0f));
    EXPECT_EQ (ZoCLAF_PatternButton2::getGlyphBox (10, 40.0f, 40.0f), R (11.0f, 11.0f, 18.0f, 18.0f));
    EXPECT_EQ (ZoCLAF_PatternButton2::getGlyphBox (11, 40.0f, 40.0f), R (12.0f, 12.0f, 14.0f, 16.0f));
    // A cell too narrow for the box gives an empty box, so nothing is fitted.
    EXPECT_TRUE (ZoCLAF_PatternButton2::getGlyphBox (7, 20.0f, 40.0f).isEmpty());

    const juce::Colour on (0xff737fbc), off (0xff27282c);
    // The first flag picks the on or off colour. The second brightens it, by 0.05 when on and by
    // 0.08 when off.
    EXPECT_EQ (ZoCLAF_PatternButton::fillColour (true, false, on, off), on);
    EXPECT_EQ (ZoCLAF_PatternButton::fillColour (true, true, on, off), on.brighter (0.05f));
    EXPECT_EQ (ZoCLAF_PatternButton::fillColour (false, true, on, off), off.brighter (0.08f));
    EXPECT_EQ (ZoCLAF_PatternButton::fillColour (false, false, on, off), off);
}

using ZoCLAF_PatternButtonDrawing = StyleFixture;

// JUCE's edge flags are left 1, right 2, top 4 and bottom 8, so 10 joins right and bottom, leaving
// only the top-left corner rounded.
TEST_F (ZoCLAF_PatternButtonDrawing, GridCellsRoundOnlyTheirFreeCorners)
{
    juce::SharedResourcePointer<ZoCLAF_PatternButton> style;

    struct Case { int flags; bool topLeft, topRight, bottomLeft, bottomRight; };
    const Case cases[] = {
        { 10, true, false, false, false },
        { 3, false, false, false, false },
        { 5, false, false, false, true },
        { 0, true, true, true, true },
    };

    for (const auto& c : cases)
    {
        TestButton slot ("8", 36, 30);
        slot.button.setConnectedEdges (c.flags);
        const auto image = paintButton (*style, slot.button, false);
        // A corner pixel that no longer matches the off fill, within a tolerance of 8, has been
        // cut away by rounding and shows the backdrop.
        const auto cut = [&] (int x, int y) { return ! coloursMatch (image.getPixelAt (x, y), TestButton::off, 8); };

        EXPECT_EQ (cut (0, 0), c.topLeft) << c.flags;
        EXPECT_EQ (cut (35, 0), c.topRight) << c.flags;
        EXPECT_EQ (cut (0, 29), c.bottomLeft) << c.flags;
        EXPECT_EQ (cut (35, 29), c.bottomRight) << c.flags;
    }
}

TEST_F (ZoCLAF_PatternButtonDrawing, LitFillAndNumberColourByState)
{
    juce::SharedResourcePointer<ZoCLAF_PatternButton> grid;
    juce::SharedResourcePointer<ZoCLAF_PatternButton2> keys;

    struct Case { bool toggled, down, enabled; juce::Colour fill, number; };
    const Case cases[] = {
        { true, false, true, TestButton::on, TestButton::textOn },
        { false, true, true, TestButton::on, TestButton::textOn },
        { false, false, true, TestButton::off, juce::Colour (0xb2ffffff) },
        { true, false, false, TestButton::off, TestButton::textOn },   // on under a disabled panel
    };

    // Both styles must give the same fill and number colour for every state, so each case runs
    // once per style.
    for (auto* style : { static_cast<juce::LookAndFeel*> (&grid.get()), static_cast<juce::LookAndFeel*> (&keys.get()) })
    {
        for (const auto& c : cases)
        {
            TestButton slot ("2", 40, 40);
            slot.withState (c.toggled, c.down, c.enabled);
            const auto image = paintButton (*style, slot.button, false, ground, 4.0f);

            // Painted at 4x, so (80, 24) is the unit point (20, 6), above the number and inside
            // the fill.
            EXPECT_EQ (image.getPixelAt (4 * 20, 4 * 6), c.fill) << c.toggled << c.down << c.enabled;
            const auto number = inkBounds (image, { 4 * 8, 4 * 10, 4 * 24, 4 * 20 }, c.fill);
            ASSERT_FALSE (number.isEmpty());
            // The number colour may be translucent, so the darkest ink is compared with the number
            // laid over the fill, not with the raw colour.
            EXPECT_TRUE (coloursMatch (strongestInk (image, number, c.fill), c.fill.overlaidWith (c.number), 4));
        }
    }

    // A button of zero width must leave the backdrop untouched, checked with a tolerance of 0.
    TestButton flat ("3", 0, 30);
    EXPECT_TRUE (inkBounds (paintButton (*grid, flat.button, false), ground, 0).isEmpty());
    EXPECT_TRUE (inkBounds (paintButton (*keys, flat.button, false), ground, 0).isEmpty());
}

TEST_F (ZoCLAF_PatternButtonDrawing, NumberOneSitsOneUnitLeftOfTheCentre)
{
    juce::SharedResourcePointer<ZoCLAF_PatternButton> style;

    const auto numberCentre = [&] (const char* text)
    {
        TestButton slot (text, 30, 30);
        const auto image = paintButton (*style, slot.button, false, ground, 4.0f);
        // The ink's centre in the number's band is scaled back from 4x to units, so it can be
        // compared with the glyph boxes above.
        return (float) inkBounds (image, { 0, 4 * 7, 4 * 30, 4 * 16 }, TestButton::off).getCentreX() / 4.0f;
    };

    EXPECT_NEAR (numberCentre ("1"), 14.0f, 0.5f);
    EXPECT_NEAR (numberCentre ("2"), 15.0f, 0.5f);
}
