/*
 * Checks the icon-button styles in two ways. Their static layout and colour rules are called
 * directly with numbers. The styles themselves paint TestButtons into images, which are then
 * probed by pixel, ink bounds and strongest ink. Each drawing test gets its style through a
 * SharedResourcePointer and sets a button's state and its "fade" or "index" property before
 * painting. Painting at scale 4 makes each button unit four pixels, which is why probe coordinates
 * are written as 4 times a button coordinate.
 */
#include "StyleTestSupport.h"

#include "style/ZoCLAF_IconButtons.h"

using namespace StyleTestSupport;

namespace
{
    // The property keys the tests set on buttons: "fade" brightens squares and arrows, and "index"
    // picks which segment of the direction chooser a button is.
    const juce::Identifier fade ("fade"), indexKey ("index");
    const juce::Colour ground = juce::Colours::black;
}

TEST (ZoCLAF_IconButtonRules, SquaresCornersAndBoxes)
{
    using R = juce::Rectangle<float>;
    // The square always takes the width as its side and is centred vertically, so it can overhang.
    // Width 20 in height 40 gives y = (40 − 20) / 2 = 10, while width 40 in height 20 gives y =
    // −10.
    EXPECT_EQ (ZoCLAF_IconButton::getCentreSquare (20.0f, 40.0f), R (0.0f, 10.0f, 20.0f, 20.0f));
    EXPECT_EQ (ZoCLAF_IconButton::getCentreSquare (40.0f, 20.0f), R (0.0f, -10.0f, 40.0f, 40.0f));

    // An unlit square's colour follows the fade and vanishes entirely at fade 0; a lit one keeps
    // one colour whatever the fade.
    EXPECT_EQ (ZoCLAF_IconButton::squareColour (false, 1.0), juce::Colour (0x14ffffff));
    EXPECT_EQ (ZoCLAF_IconButton::squareColour (false, 0.0).getAlpha(), 0);
    EXPECT_EQ (ZoCLAF_IconButton::squareColour (true, 1.0), juce::Colour (0xff3b3f45));
    EXPECT_EQ (ZoCLAF_IconButton::squareColour (true, 0.0), juce::Colour (0xff3b3f45));

    using C = ZoStyle::Corners;
    // Index 0 and index 5 set opposite pairs of rounded corners and a middle index sets none. The
    // drawing test below shows 0 cut on its left and 5 on its right.
    EXPECT_EQ (ZoCLAF_DirSvgButton::cornersForIndex (0), (C { true, false, true, false }));
    EXPECT_EQ (ZoCLAF_DirSvgButton::cornersForIndex (5), (C { false, true, false, true }));
    EXPECT_EQ (ZoCLAF_DirSvgButton::cornersForIndex (3), (C { false, false, false, false }));

    // The icon box: the button less 0.28 of its height on every side, centred; the straight
    // arrows lose a little more, the question marks more still.
    const auto box = ZoCLAF_DirSvgButton::getIconBox (2, 50.0f, 25.0f);
    // Worked: 0.28 × height 25 = 7, so the box sits 7 in from each side and is 50 − 14 = 36 wide
    // and 25 − 14 = 11 high.
    EXPECT_EQ (box, R (7.0f, 7.0f, 36.0f, 11.0f));
    EXPECT_EQ (ZoCLAF_DirSvgButton::getIconBox (0, 50.0f, 25.0f), box.reduced (1.1f, 1.0f));
    EXPECT_EQ (ZoCLAF_DirSvgButton::getIconBox (5, 50.0f, 25.0f), box.reduced (1.5f));
    // With width 10 the inset of 7 exceeds half the width, so the box collapses to zero width yet
    // stays centred at x = 5.
    EXPECT_EQ (ZoCLAF_DirSvgButton::getIconBox (0, 10.0f, 25.0f).getWidth(), 0.0f);
    EXPECT_EQ (ZoCLAF_DirSvgButton::getIconBox (0, 10.0f, 25.0f).getCentreX(), 5.0f);
}

TEST (ZoCLAF_IconButtonRules, NudgeArrowColour)
{
    const juce::Colour on (0xffc08040), off (0xff406080);

    struct Case { bool lit, mouseOver; double fade; juce::Colour expected; };
    const Case cases[] = {
        { true, false, 0.0, on },
        { false, true, 0.0, on },
        { false, false, 0.0, off },
        { false, false, 0.5, off.brighter (0.55f) },
        { true, false, 1.0, off.brighter (1.1f) },   // the fade wins even when lit
    };

    // A non-zero fade wins and brightens the off colour by 1.1 × fade (0.5 gives 0.55, 1.0 gives
    // 1.1). Otherwise lit or hovered gives on, and neither gives off.
    for (const auto& c : cases)
        EXPECT_EQ (ZoCLAF_NudgeButton::arrowColour (c.lit, c.mouseOver, c.fade, on, off), c.expected) << c.lit << c.mouseOver << c.fade;
}

//==============================================================================
using ZoCLAF_IconButtonDrawing = StyleFixture;

TEST_F (ZoCLAF_IconButtonDrawing, IconButtonSquareAndIconColoursByState)
{
    juce::SharedResourcePointer<ZoCLAF_IconButton> style;

    struct Case { const char* text; bool toggled, down, enabled; double fadeLevel; juce::Colour square, icon; };
    const Case cases[] = {
        { "dice", false, false, true, 1.0, ground.overlaidWith (juce::Colour (0x14ffffff)), TestButton::off },
        { "dice", true, false, true, 1.0, juce::Colour (0xff3b3f45), TestButton::on },
        { "menu", false, true, true, 0.0, ground, TestButton::on },
        { "close", false, false, true, 1.0, ground, TestButton::off },
        { "lock", true, false, false, 0.0, ground, juce::Colour (0xff51565e) },
        { "pen", false, false, false, 0.0, ground, juce::Colour (0xff51565e) },
    };

    // Pixel (8, 48) is button point (2, 12), inside the square but left of the icon. The icon is
    // searched in the 18-unit box from (3, 3) and must be centred within one unit of x = 12. Only
    // "dice" shows a square: faded-in when untoggled, the fixed lit colour when toggled. Disabled
    // icons take one fixed colour.
    for (const auto& c : cases)
    {
        TestButton b (c.text, 24, 24);
        b.withState (c.toggled, c.down, c.enabled).with (fade, c.fadeLevel);
        const auto image = paintButton (*style, b.button, false, ground, 4.0f);

        EXPECT_TRUE (coloursMatch (image.getPixelAt (4 * 2, 4 * 12), c.square, 1)) << c.text << c.toggled << c.down << c.enabled;
        const auto icon = inkBounds (image, { 4 * 3, 4 * 3, 4 * 18, 4 * 18 }, c.square);
        ASSERT_FALSE (icon.isEmpty()) << c.text;
        EXPECT_TRUE (coloursMatch (strongestInk (image, icon, c.square), c.icon, 4)) << c.text << c.toggled << c.down << c.enabled;
        EXPECT_NEAR (icon.getCentreX(), 4 * 12, 4) << c.text;
    }

    // A text none of the cases use draws nothing at all, not even a square.
    TestButton other ("gear", 24, 24);
    EXPECT_TRUE (inkBounds (paintButton (*style, other.button, false), ground, 0).isEmpty());
}

TEST_F (ZoCLAF_IconButtonDrawing, IconMenuButtonIconFollowsTheToggleNotThePress)
{
    juce::SharedResourcePointer<ZoCLAF_IconMenuButton> style;

    struct Case { const char* text; bool toggled, down; juce::Colour icon; };
    const Case cases[] = {
        { "menu", false, true, TestButton::textOff },
        { "menu", true, false, TestButton::textOn },
        { "pen", false, false, TestButton::textOff },
    };

    // The icon colour tracks the toggle state only, so a press alone leaves it textOff. Strongest
    // ink is read after trimming 12 pixels, three button units at scale 4, from each edge.
    for (const auto& c : cases)
    {
        TestButton b (c.text, 28, 28);
        b.withState (c.toggled, c.down);
        const auto image = paintButton (*style, b.button, false, ground, 4.0f);
        EXPECT_TRUE (coloursMatch (strongestInk (image, image.getBounds().reduced (12), TestButton::off), c.icon, 4)) << c.text;
    }

    // "dice" draws the square, lit by the hover, and no icon.
    TestButton dice ("dice", 28, 28);
    dice.with (fade, 1.0);
    const auto image = paintButton (*style, dice.button, false);
    const auto lit = TestButton::off.overlaidWith (juce::Colour (0x14ffffff));
    // With tolerance 1 against the hover-lit square colour, finding no ink two pixels inside the
    // edge shows the square covers the whole interior uniformly.
    EXPECT_TRUE (inkBounds (image, image.getBounds().reduced (2), lit, 1).isEmpty());
}

TEST_F (ZoCLAF_IconButtonDrawing, DirectionSegmentRoundsOnlyTheChoosersEndsAndWashesWhenLit)
{
    juce::SharedResourcePointer<ZoCLAF_DirSvgButton> style;

    // A corner counts as cut when the corner pixel differs from TestButton::off by more than
    // tolerance 8.
    const auto cornerIsCut = [&] (int segment, bool right)
    {
        TestButton b ("0", 40, 26);
        b.with (indexKey, segment);
        const auto image = paintButton (*style, b.button, false);
        return ! coloursMatch (image.getPixelAt (right ? 39 : 0, 0), TestButton::off, 8);
    };

    EXPECT_TRUE (cornerIsCut (0, false));
    EXPECT_FALSE (cornerIsCut (0, true));
    EXPECT_TRUE (cornerIsCut (5, true));
    EXPECT_FALSE (cornerIsCut (5, false));
    EXPECT_FALSE (cornerIsCut (3, false));
    EXPECT_FALSE (cornerIsCut (3, true));

    // Text "0" is the right arrow, "1" the left: the barbs sit at the pointing end.
    const auto barbSide = [&] (const char* text)
    {
        TestButton b (text, 60, 40);
        const auto image = paintButton (*style, b.button, false, ground, 4.0f);
        const auto ink = inkBounds (image, image.getBounds().reduced (4 * 8), TestButton::off);
        // The arrow's ink is found inside an 8-unit margin. Its left and right quarters are then
        // measured apart, and the taller quarter is taken as the barb end.
        const auto left = inkBounds (image, ink.withWidth (ink.getWidth() / 4), TestButton::off).getHeight();
        const auto right = inkBounds (image, ink.withTrimmedLeft (3 * ink.getWidth() / 4), TestButton::off).getHeight();
        return right > left ? 1 : -1;
    };

    EXPECT_EQ (barbSide ("0"), 1);
    EXPECT_EQ (barbSide ("1"), -1);

    // A toggled middle segment is washed over the off colour, probed at (2, 13) near its left
    // edge.
    TestButton on ("2", 40, 26);
    on.withState (true);
    EXPECT_TRUE (coloursMatch (paintButton (*style, on.button, false).getPixelAt (2, 13),
                               TestButton::off.overlaidWith (juce::Colour (0x26ffffff)), 1));

    // Text "7" draws no ink inside the 4-pixel margin.
    TestButton unknown ("7", 40, 26);
    EXPECT_TRUE (inkBounds (paintButton (*style, unknown.button, false), { 4, 4, 32, 18 }, TestButton::off, 0).isEmpty());
}

TEST_F (ZoCLAF_IconButtonDrawing, GenerateIconTurnsWhiteWhileHeld)
{
    juce::SharedResourcePointer<ZoCLAF_GenButton> style;

    TestButton b ({}, 24, 24);
    const auto resting = paintButton (*style, b.button, false, ground, 4.0f);
    EXPECT_TRUE (coloursMatch (strongestInk (resting, resting.getBounds(), ground), TestButton::off, 4));
    // The resting icon is about 15 × 16 / 17 units wide, which is 4 × 15 × 16 / 17 ≈ 56.5 pixels
    // at scale 4, checked within 6.
    EXPECT_NEAR (inkBounds (resting, ground).getWidth(), 4 * 15 * 16 / 17, 6);

    // Held down without the toggle, the icon takes the overlay colour instead of TestButton::off.
    b.withState (false, true);
    const auto held = paintButton (*style, b.button, false, ground, 4.0f);
    EXPECT_TRUE (coloursMatch (strongestInk (held, held.getBounds(), ground), ground.overlaidWith (juce::Colour (0x80ffffff)), 4));
}
