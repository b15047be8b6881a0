/*
 * Tests the shared style helpers and the built-in icon data in two layers. The helpers read a
 * leading whole number from text, read properties through their text with defaults, truncate to
 * int, clamp an alpha, choose rounded corners from connected edges, and fit shapes into boxes.
 * Then icons from loadIcon and numerals from loadNumeral are checked for their native bounds, and
 * for how they fill when painted.
 */
#include "StyleTestSupport.h"

#include "resources/ZoIconData.h"
#include "style/ZoStyleRules.h"

#include <limits>

using namespace StyleTestSupport;

TEST (ZoStyleRules, WholeNumbersAreTheLeadingDigitsOfTheText)
{
    struct Case { juce::String text; int expected; };
    // Digits are read after optional spaces and a sign, and reading stops at the first non-digit.
    // So "1.9" gives 1 rather than 2, ".5" and "-" give 0, and "0x10" stops after its "0". Values
    // past int's range saturate to its limits.
    const Case cases[] = {
        { "1", 1 }, { "1.0", 1 }, { "1.9", 1 }, { "12ab", 12 }, { "  7", 7 }, { "+3", 3 }, { "-3", -3 },
        { "", 0 }, { "abc", 0 }, { ".5", 0 }, { "-", 0 }, { "0x10", 0 },
        { "99999999999", std::numeric_limits<int>::max() },
        { "-99999999999", std::numeric_limits<int>::min() },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ZoStyle::leadingInt (c.text), c.expected) << "'" << c.text << "'";
}

TEST (ZoStyleRules, PropertiesAreReadThroughTheirTextWithDefaultsWhenAbsent)
{
    juce::Component c;
    const juce::Identifier key ("k");

    // An absent key gives the default. A colour default is itself text parsed the same way, so "0"
    // is transparent black.
    EXPECT_EQ (ZoStyle::readInt (c, key, -1), -1);
    EXPECT_EQ (ZoStyle::readNumber (c, key, 0.25), 0.25);
    EXPECT_EQ (ZoStyle::readColour (c, key, "0xff616263"), juce::Colour (0xff616263));
    EXPECT_EQ (ZoStyle::readColour (c, key, "0"), juce::Colour (0x00000000));

    // A double set as 1.0 is still read back as the int 1, because the value is read through its
    // text.
    c.getProperties().set (key, 1.0);
    EXPECT_EQ (ZoStyle::readInt (c, key, 0), 1);

    c.getProperties().set (key, "0.75");
    EXPECT_DOUBLE_EQ (ZoStyle::readNumber (c, key, 0.0), 0.75);

    // Colours are hexadecimal ARGB text without prefix; other characters are skipped.
    c.getProperties().set (key, "ff27282c");
    // The text is read as eight hex digits in alpha, red, green, blue order.
    EXPECT_EQ (ZoStyle::readColour (c, key, "0"), juce::Colour (0xff27282c));
    c.getProperties().set (key, "none");
    EXPECT_EQ (ZoStyle::readColour (c, key, "0"), juce::Colour (0x0000000e)); // only the "e" is a digit
    c.getProperties().set (key, "xyz");
    // Text without a single hex digit gives a colour of 0.
    EXPECT_EQ (ZoStyle::readColour (c, key, "0").getARGB(), 0u);
}

TEST (ZoStyleRules, TruncationCutsTowardsZeroAndStaysInsideInt)
{
    // Truncation cuts toward zero, so -2.9 gives -2 and -0.5 gives 0.
    EXPECT_EQ (ZoStyle::truncToInt (2.9), 2);
    EXPECT_EQ (ZoStyle::truncToInt (-2.9), -2);
    EXPECT_EQ (ZoStyle::truncToInt (-0.5), 0);
    // Out-of-range doubles saturate to the int limits, and NaN gives 0.
    EXPECT_EQ (ZoStyle::truncToInt (1.0e300), std::numeric_limits<int>::max());
    EXPECT_EQ (ZoStyle::truncToInt (-1.0e300), std::numeric_limits<int>::min());
    EXPECT_EQ (ZoStyle::truncToInt (std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST (ZoStyleRules, AnAlphaGivenAsANumberIsClampedAndRounded)
{
    const juce::Colour base (0x12345678);

    struct Case { double alpha; juce::uint8 expected; };
    // Alpha is clamped to 0 to 1, scaled by 255 and rounded: 0.65 * 255 = 165.75 gives 166, 0.08 *
    // 255 = 20.4 gives 20, and 0.5 * 255 = 127.5 gives 128. NaN gives 0.
    const Case cases[] = {
        { 0.0, 0 }, { -1.0, 0 }, { 0.65, 166 }, { 1.0, 255 }, { 3.0, 255 }, { 0.08, 20 }, { 0.5, 128 },
        { std::numeric_limits<double>::quiet_NaN(), 0 },
    };

    for (const auto& c : cases)
    {
        const auto result = ZoStyle::withAlphaClamped (base, c.alpha);
        EXPECT_EQ (result.getAlpha(), c.expected) << c.alpha;
        // Only the alpha changes, and the red, green and blue channels of the base stay as they
        // were.
        EXPECT_EQ (result.withAlpha ((juce::uint8) 0xff), base.withAlpha ((juce::uint8) 0xff)) << c.alpha;
    }
}

TEST (ZoStyleRules, ACornerIsRoundedOnlyWhenNeitherOfItsEdgesIsJoined)
{
    using C = ZoStyle::Corners;

    struct Case { int flags; C expected; };
    const Case cases[] = {
        { 0, { true, true, true, true } },
        { 10, { true, false, false, false } },  // joined right and below: grid slot 1
        { 3, { false, false, false, false } },  // joined left and right
        { 9, { false, true, false, false } },   // left and below: slot 6
        { 6, { false, false, true, false } },   // right and above: slot 7
        { 5, { false, false, false, true } },   // left and above: slot 12
        { juce::Button::ConnectedOnRight, { true, false, true, false } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ZoStyle::cornersForConnectedEdges (c.flags), c.expected) << c.flags;
}

TEST (ZoStyleRules, AnEmptyBoxOrShapeIsNotFitted)
{
    auto shape = ZoStyle::loadIcon (ZoIconData::svgDice, ZoIconData::svgDiceSize);
    const auto native = shape.getBounds();

    // A box of zero width is refused, and the shape is left at its native bounds.
    EXPECT_FALSE (ZoStyle::fitIntoBox (shape, { 10.0f, 10.0f, 0.0f, 20.0f }));
    EXPECT_EQ (shape.getBounds(), native);

    juce::Path empty;
    EXPECT_FALSE (ZoStyle::fitIntoBox (empty, { 0.0f, 0.0f, 20.0f, 20.0f }));

    // Proportions kept and centred when fitted; mapped exactly when stretched.
    ASSERT_TRUE (ZoStyle::fitIntoBox (shape, { 0.0f, 0.0f, 40.0f, 20.0f }));
    // The 14 x 14 die fitted into 40 x 20 keeps its square, so it becomes 20 x 20 centred at x 20.
    // Stretching it instead makes it the full 40 wide.
    EXPECT_NEAR (shape.getBounds().getWidth(), 20.0f, 0.01f);
    EXPECT_NEAR (shape.getBounds().getCentreX(), 20.0f, 0.01f);
    ASSERT_TRUE (ZoStyle::stretchIntoBox (shape, { 0.0f, 0.0f, 40.0f, 20.0f }));
    EXPECT_NEAR (shape.getBounds().getWidth(), 40.0f, 0.01f);
}

//==============================================================================
TEST (ZoIconData, IconsHaveTheirNativeBounds)
{
    using namespace ZoIconData;

    // Each icon's bounds as parsed, compared within 0.06 units on every edge.
    struct Case { const char* name; const unsigned char* data; std::size_t size; juce::Rectangle<float> bounds; };
    const Case cases[] = {
        { "svgUpDown", svgUpDown, svgUpDownSize, { 5.0f, 3.0f, 10.0f, 14.0f } },
        { "svgArwUp", svgArwUp, svgArwUpSize, { 0.5f, 0.0f, 10.0f, 5.0f } },
        { "svgArwDwn", svgArwDwn, svgArwDwnSize, { 0.5f, 1.0f, 10.0f, 5.0f } },
        { "svgDir1", svgDir1, svgDir1Size, { 0.0f, 1.0f, 20.0f, 16.0f } },
        { "svgDir2", svgDir2, svgDir2Size, { 1.0f, 1.0f, 20.0f, 16.0f } },
        { "svgDir3", svgDir3, svgDir3Size, { 1.5f, 1.0f, 17.0f, 18.0f } },
        { "svgDir4", svgDir4, svgDir4Size, { 0.77f, 1.0f, 22.46f, 18.0f } },
        { "svgDir5", svgDir5, svgDir5Size, { 5.0f, 3.0f, 11.65f, 15.0f } },
        { "svgDir6", svgDir6, svgDir6Size, { 5.0f, 3.0f, 13.27f, 15.0f } },
        { "svgMenuArrow", svgMenuArrow, svgMenuArrowSize, { 1.0f, 1.0f, 14.0f, 6.0f } },
        { "arrowLeftSvgData", arrowLeftSvgData, arrowLeftSvgDataSize, { 1.0f, 1.0f, 6.0f, 14.0f } },
        { "arrowRightSvgData", arrowRightSvgData, arrowRightSvgDataSize, { 1.0f, 1.0f, 6.0f, 14.0f } },
        { "svgMenu", svgMenu, svgMenuSize, { 0.0f, 0.0f, 2.0f, 12.0f } },
        { "svgDice", svgDice, svgDiceSize, { 0.0f, 0.0f, 14.0f, 14.0f } },
        { "svgPen", svgPen, svgPenSize, { 0.0f, 0.0f, 16.6f, 15.5f } },
        { "svgClose", svgClose, svgCloseSize, { 0.0f, 0.0f, 10.2f, 10.2f } },
        { "svgLock", svgLock, svgLockSize, { 0.0f, 0.0f, 14.0f, 16.0f } },
        { "svgStpLck", svgStpLck, svgStpLckSize, { 0.0f, 0.0f, 14.0f, 16.0f } },
        { "svgGen", svgGen, svgGenSize, { 0.0f, 0.0f, 16.0f, 17.0f } },
    };

    for (const auto& c : cases)
    {
        const auto bounds = ZoStyle::loadIcon (c.data, c.size).getBounds();
        EXPECT_NEAR (bounds.getX(), c.bounds.getX(), 0.06f) << c.name;
        EXPECT_NEAR (bounds.getY(), c.bounds.getY(), 0.06f) << c.name;
        EXPECT_NEAR (bounds.getWidth(), c.bounds.getWidth(), 0.06f) << c.name;
        EXPECT_NEAR (bounds.getHeight(), c.bounds.getHeight(), 0.06f) << c.name;
    }
}

TEST (ZoIconData, NumeralsStandOnOneLineAndWidenWithTheirDigits)
{
    float widthOfOne = 0.0f;

    for (int n = 1; n <= 16; ++n)
    {
        // Each numeral begins at x 4 and is about 13 tall from y 3.2. A single digit from 2 to 9
        // is more than 1.5 times the width of "1", and a two-digit numeral more than twice that
        // width.
        const auto bounds = ZoStyle::loadNumeral (n).getBounds();
        EXPECT_NEAR (bounds.getX(), 4.0f, 0.01f) << n;
        EXPECT_NEAR (bounds.getY(), 3.2f, 0.4f) << n;
        EXPECT_NEAR (bounds.getHeight(), 13.0f, 0.4f) << n;

        if (n == 1)
            widthOfOne = bounds.getWidth();
        else if (n < 10)
            EXPECT_GT (bounds.getWidth(), widthOfOne * 1.5f) << n;
        else
            EXPECT_GT (bounds.getWidth(), 2.0f * widthOfOne) << n;
    }

    // Out of range: the nearest numeral.
    EXPECT_EQ (ZoStyle::loadNumeral (0).getBounds(), ZoStyle::loadNumeral (1).getBounds());
    // Numbers below 1 give the numeral 1, and numbers above 16 give the numeral 16.
    EXPECT_EQ (ZoStyle::loadNumeral (40).getBounds(), ZoStyle::loadNumeral (16).getBounds());
}

TEST (ZoIconData, FilledIconsKeepTheirHolesAndTheirOverlapsSolid)
{
    // Drawn 10 times magnified into 160 x 160.
    const auto render = [] (const unsigned char* data, std::size_t size)
    {
        // The icon is fitted into 160 x 160 and filled white on black, so a pixel's colour tells
        // whether that point is inside the filled shape.
        auto icon = ZoStyle::loadIcon (data, size);
        ZoStyle::fitIntoBox (icon, { 0.0f, 0.0f, 160.0f, 160.0f });
        return paint (160, 160, juce::Colours::black, 1.0f, [&] (juce::Graphics& g)
        {
            g.setColour (juce::Colours::white);
            g.fillPath (icon);
        });
    };

    // The information symbol: a disc with the i cut out of it.
    const auto info = render (ZoIconData::infoSvgData, ZoIconData::infoSvgDataSize);
    // The point on the i's stem must stay black, so the cut-out is a hole in the disc rather than
    // a second fill laid over it.
    EXPECT_EQ (info.getPixelAt (80, 80), juce::Colours::black);   // the stem of the i
    EXPECT_EQ (info.getPixelAt (40, 80), juce::Colours::white);   // the disc beside it

    // The die: the centre pip and the frame are ink, between them is not.
    const auto die = render (ZoIconData::svgDice, ZoIconData::svgDiceSize);
    EXPECT_EQ (die.getPixelAt (80, 80), juce::Colours::white);
    EXPECT_EQ (die.getPixelAt (4, 80), juce::Colours::white);
    // Between the die's frame and its centre pip, the inner outline must cut the fill away.
    EXPECT_EQ (die.getPixelAt (30, 80), juce::Colours::black);

    // The cross is solid where its bars meet.
    const auto cross = render (ZoIconData::svgCross, ZoIconData::svgCrossSize);
    // Where the cross's bars overlap, the fill must stay solid rather than cancel out.
    EXPECT_EQ (cross.getPixelAt (80, 80), juce::Colours::white);

    // The padlock's shackle joins its body without a gap.
    const auto padlock = render (ZoIconData::svgStpLck, ZoIconData::svgStpLckSize);
    // At (80, 120), where the shackle meets the body, the fill must be solid.
    EXPECT_EQ (padlock.getPixelAt (80, 120), juce::Colours::white);
}
