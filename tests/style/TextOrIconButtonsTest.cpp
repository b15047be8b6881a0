/*
 * Tests the styles whose buttons show an icon or text. The rules tests call
 * ZoCLAF_PresetButton::chooseIcon and the ZoCLAF_DirButton helpers directly, comparing the icon
 * data pointer and box chosen for each caption. The drawing tests set properties such as "svg" on
 * TestButtons, paint them through the shared styles, and check the band, where the ink falls and
 * its colour. Ink colours are expected as a translucent ink blended over whatever lies beneath it.
 */
#include "StyleTestSupport.h"

#include "resources/ZoIconData.h"
#include "style/ZoCLAF_TextOrIconButtons.h"

using namespace StyleTestSupport;

namespace
{
    // These are the property names set on the buttons under test.
    const juce::Identifier svg ("svg"), svgOnColour ("svgoncolor"), fontSize ("fontsize");
    const juce::Colour ground = juce::Colours::black;
    const juce::Colour menuInk { 0xb2ffffff };
}

TEST (ZoCLAF_PresetButtonRules, TheTextNamesTheIconAndItsBox)
{
    using R = juce::Rectangle<float>;

    struct Case { juce::String text; const unsigned char* data; R box; bool stroked; };
    // Every icon box with x above 0 is centred in the 40 x 24 button, for example 17 + 6 / 2 = 20
    // and 5 + 14 / 2 = 12. "Menu" and the empty text choose no icon, so matching is
    // case-sensitive.
    const Case cases[] = {
        { "<", ZoIconData::arrowLeftSvgData, { 17.0f, 5.0f, 6.0f, 14.0f }, true },
        { ">", ZoIconData::arrowRightSvgData, { 17.0f, 5.0f, 6.0f, 14.0f }, true },
        { "menu", ZoIconData::svgMenu, { 18.95f, 4.0f, 2.1f, 16.0f }, false },
        { "save", ZoIconData::saveSvgData, { 0.0f, 4.0f, 40.0f, 16.0f }, false },   // whole-number insets at h = 24
        { "heart", ZoIconData::heartSvgData, { 0.0f, 4.0f, 40.0f, 16.0f }, false },
        { "undo", ZoIconData::svgUndo, { 10.0f, 2.0f, 20.0f, 20.0f }, false },
        { "redo", ZoIconData::svgRedo, { 10.0f, 2.0f, 20.0f, 20.0f }, false },
        { "lock", ZoIconData::svgStpLck, { 0.0f, 7.0f, 40.0f, 10.0f }, false },
        { "Menu", nullptr, {}, false },
        { "", nullptr, {}, false },
    };

    for (const auto& c : cases)
    {
        const auto choice = ZoCLAF_PresetButton::chooseIcon (c.text, 40.0f, 24.0f);
        EXPECT_EQ (choice.data, c.data) << "'" << c.text << "'";

        // Cases without an icon check only the null data pointer.
        if (c.data == nullptr)
            continue;

        // x and width are compared with a margin because of fractional values like 18.95. y and
        // height are compared exactly.
        EXPECT_NEAR (choice.box.getX(), c.box.getX(), 1.0e-4f) << c.text;
        EXPECT_EQ (choice.box.getY(), c.box.getY()) << c.text;
        EXPECT_NEAR (choice.box.getWidth(), c.box.getWidth(), 1.0e-4f) << c.text;
        EXPECT_EQ (choice.box.getHeight(), c.box.getHeight()) << c.text;
        EXPECT_EQ (choice.stroked, c.stroked) << c.text;
    }
}

TEST (ZoCLAF_DirButtonRules, IconBoxesAndTheTextBox)
{
    using R = juce::Rectangle<float>;

    EXPECT_EQ (ZoCLAF_DirButton::chooseIcon ("x", 100.0f, 20.0f).box, R (4.0f, 4.0f, 92.0f, 12.0f));
    // A leading "?" narrows the box to 0.8 of the plain width: 92 * 0.8 = 73.6.
    EXPECT_EQ (ZoCLAF_DirButton::chooseIcon ("?1", 100.0f, 20.0f).box, R (4.0f, 4.0f, 73.6f, 12.0f));
    const auto keyBox = ZoCLAF_DirButton::chooseIcon ("key", 100.0f, 20.0f).box;
    // The inset is 1.8 on each side: 100 - 2 * 1.8 = 96.4, and 20 - 2 * 1.8 = 16.4.
    EXPECT_NEAR (keyBox.getX(), 1.8f, 1.0e-5f);
    EXPECT_NEAR (keyBox.getWidth(), 96.4f, 1.0e-4f);
    EXPECT_NEAR (keyBox.getHeight(), 16.4f, 1.0e-4f);
    EXPECT_EQ (ZoCLAF_DirButton::chooseIcon (">", 100.0f, 20.0f).data, ZoIconData::svgLeft);
    EXPECT_TRUE (ZoCLAF_DirButton::isMirrored (">"));
    // "Key" with a capital letter is not recognised, unlike "key".
    EXPECT_FALSE (ZoCLAF_DirButton::chooseIcon ("Key", 100.0f, 20.0f).exists());
    // The digit box is the lower-right quarter of a 40 x 20 button.
    EXPECT_EQ (ZoCLAF_DirButton::getDigitBox (40.0f, 20.0f), R (20.0f, 10.0f, 20.0f, 10.0f));

    // A narrow button: the boxes shrink to nothing rather than turn negative.
    const auto tiny = ZoCLAF_DirButton::chooseIcon ("x", 4.0f, 20.0f).box;
    // An inset of 4 on each side of a 4-wide button would give a width of -4. It is clamped to 0
    // instead.
    EXPECT_EQ (tiny.getWidth(), 0.0f);

    // The text is set in the button less 0.08 of its height on every side, so a height factor
    // of 1 gives a point height of 0.84 of the button height.
    const auto textBox = ZoCLAF_DirButton::getTextBox (100.0f, 25.0f);
    // 0.08 * 25 = 2 on each side leaves 21 in height. 21 * 0.65 = 13.65, which equals 0.546 * 25.
    EXPECT_EQ (textBox, R (2.0f, 2.0f, 96.0f, 21.0f));
    EXPECT_FLOAT_EQ (textBox.getHeight() * 0.65f, 0.546f * 25.0f);
}

//==============================================================================
using ZoCLAF_TextOrIconButtonDrawing = StyleFixture;

TEST_F (ZoCLAF_TextOrIconButtonDrawing, MenuBarBandIconAndTextInksByState)
{
    juce::SharedResourcePointer<ZoCLAF_PresetButton> style;

    // band says whether the off-colour band is expected under the content. icon chooses between a
    // centred icon and text from x 12. ink is the translucent colour expected over the band or the
    // ground.
    struct Case { juce::var svgValue; bool toggled, enabled; bool band; bool icon; juce::Colour ink; };
    const Case cases[] = {
        { 1, false, true, true, true, menuInk },
        { 1.0, false, true, true, true, menuInk },   // 1.0 reads as 1
        { 1, false, false, false, true, juce::Colour (0x33ffffff) },
        { 1, true, true, true, true, juce::Colour (0xff616263) },
        { 2, false, true, true, false, menuInk },    // 2 is text mode
        { 0, false, false, false, false, menuInk },  // disabled text keeps its ink
    };

    for (const auto& c : cases)
    {
        // A 40 x 40 button at zoom 2 gives an 80 x 80 image.
        TestButton b ("undo", 40, 40);
        b.withState (c.toggled, false, c.enabled).with (svg, c.svgValue);
        const auto image = paintButton (*style, b.button, false, ground, 2.0f);
        const auto under = c.band ? TestButton::off : ground;

        // Pixel (2, 40) is (1, 20) in button units, at mid-height, where the band shows when it is
        // drawn.
        EXPECT_EQ (image.getPixelAt (2, 2 * 20), under) << c.svgValue.toString() << c.toggled << c.enabled;
        EXPECT_EQ (image.getPixelAt (2, 2), ground) << "the band is 32 high";

        // The region is units 3, 6, 34, 28, scaled by 2.
        const juce::Rectangle<int> inside (2 * 3, 2 * 6, 2 * 34, 2 * 28);
        const auto ink = inkBounds (image, inside, under);
        ASSERT_FALSE (ink.isEmpty());

        if (c.icon)
            EXPECT_NEAR (ink.getCentreX(), 40, 4) << "the icon is centred";
        else
            EXPECT_GE (ink.getX(), 2 * 12 - 1) << "the text starts at x 12";

        EXPECT_TRUE (coloursMatch (strongestInk (image, ink, under), under.overlaidWith (c.ink), 4))
            << c.svgValue.toString() << c.toggled << c.enabled;
    }

    // A toggled icon whose "svgoncolor" holds no hexadecimal digit vanishes.
    TestButton clear ("undo", 40, 40);
    clear.withState (true).with (svg, 1).with (svgOnColour, "none!");
    // At zoom 1 the region needs no scaling. A tolerance of 10 ignores faint anti-aliasing.
    EXPECT_TRUE (inkBounds (paintButton (*style, clear.button, false), { 3, 6, 34, 28 }, TestButton::off, 10).isEmpty());

    TestButton unknown ("favourite", 40, 40);
    unknown.with (svg, 1);
    // Text the style does not know draws neither an icon nor text while "svg" is 1, even at
    // tolerance 0.
    EXPECT_TRUE (inkBounds (paintButton (*style, unknown.button, false), { 3, 6, 34, 28 }, TestButton::off, 0).isEmpty());

    TestButton pressed ("undo", 40, 40);
    pressed.withState (false, true).with (svg, 1);
    // Pixel (1, 20) is at the left edge, at mid-height.
    EXPECT_TRUE (coloursMatch (paintButton (*style, pressed.button, false).getPixelAt (1, 20),
                               ground.overlaidWith (juce::Colour (0x26ffffff)), 1));
}

TEST_F (ZoCLAF_TextOrIconButtonDrawing, BorderedButtonCornersHoverAndDisabledText)
{
    juce::SharedResourcePointer<ZoCLAF_DirButton> style;

    TestButton joined ("Left", 60, 30);
    // Connected on the right, the right-hand corners are square.
    joined.button.setConnectedEdges (juce::Button::ConnectedOnRight);
    joined.button.getProperties().set ("cornerfactor", 8.0);
    const auto image = paintButton (*style, joined.button, false);

    // Rounded on the left, square on the right.
    EXPECT_EQ (image.getPixelAt (1, 1), ground);
    EXPECT_EQ (image.getPixelAt (1, 28), ground);
    EXPECT_TRUE (coloursMatch (image.getPixelAt (58, 1), TestButton::off, 2));
    EXPECT_TRUE (coloursMatch (image.getPixelAt (58, 28), TestButton::off, 2));

    // Hovered: the border takes the button-on colour brightened.
    const auto hovered = paintButton (*style, joined.button, true);
    // Pixel (30, 0) is the middle of the top edge, where the border runs.
    EXPECT_TRUE (coloursMatch (hovered.getPixelAt (30, 0), TestButton::on.brighter (0.1f), 2));

    // Disabled and on: the off fill, no text, no hover border.
    TestButton disabled ("Text", 60, 30);
    disabled.withState (true, false, false);
    const auto greyed = paintButton (*style, disabled.button, true);
    // The region lies inside the border, where any pixel differing from the off fill at tolerance
    // 0 would count as text.
    EXPECT_TRUE (inkBounds (greyed, { 2, 2, 56, 26 }, TestButton::off, 0).isEmpty());

    // A button too small for its border draws nothing.
    TestButton dot ("x", 1, 30);
    // A width of 1 leaves no room inside the border.
    EXPECT_TRUE (inkBounds (paintButton (*style, dot.button, false), ground, 0).isEmpty());
}

TEST_F (ZoCLAF_TextOrIconButtonDrawing, QuestionIconsAddTheirDigitInTheLowerRightQuarter)
{
    juce::SharedResourcePointer<ZoCLAF_DirButton> style;

    TestButton plain ("?", 60, 40);
    plain.with (svg, 1);
    TestButton withDigit ("?2", 60, 40);
    withDigit.with (svg, 1);

    const auto dice = paintButton (*style, plain.button, false, ground, 2.0f);
    const auto question = paintButton (*style, withDigit.button, false, ground, 2.0f);

    // A "?" without a digit still draws its icon in the text-off colour.
    EXPECT_TRUE (coloursMatch (strongestInk (dice, dice.getBounds(), TestButton::off), TestButton::textOff, 4));
    // The region is the right-hand 10 units from x 50, over the lower half of the 40-unit height.
    const auto digit = inkBounds (question, { 2 * 50, 2 * 20, 2 * 10, 2 * 20 }, TestButton::off);
    ASSERT_FALSE (digit.isEmpty());
    EXPECT_GE (digit.getY(), 2 * 20);
}
