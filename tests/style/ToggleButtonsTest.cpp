/*
 * Pins down how the step-gate, MIDI-key, scale-note, global-setting and power toggle styles draw,
 * partly through their static geometry and colour helpers and partly by painting a test button
 * into an image and measuring its ink. Each painted check builds a TestButton, sets its toggle
 * state and properties such as "isgate", "bgc" and "fade", and passes it with the style to
 * paintButton, usually at four times magnification, so coordinates in the checks are unit
 * positions times four. Ink is found with inkBounds and strongestInk against a known ground
 * colour.
 */
#include "StyleTestSupport.h"

#include "style/ZoCLAF_MidiKeyButton.h"
#include "style/ZoCLAF_ToggleButtons.h"

using namespace StyleTestSupport;

namespace
{
    // Property names the styles read from the button; they must match the styles' spelling or the
    // properties have no effect.
    const juce::Identifier isGate ("isgate"), fade ("fade"), bgc ("bgc"), isText ("istext");
    // Background passed to paintButton; pixels that differ from it count as ink.
    const juce::Colour ground = juce::Colours::black;
}

TEST (ZoCLAF_StepGateButton2Rules, NumberChoiceBoxAndCircleAlpha)
{
    // Maps text to a numeral index.
    struct Case { juce::String text; int index; };
    // The index is the number less one, held to 0..15: "17" gives 15, while "0", "-4" and
    // unparsable "x" give 0, and "3.0" reads as 3, so index 2.
    const Case cases[] = { { "1", 0 }, { "7", 6 }, { "16", 15 }, { "17", 15 }, { "0", 0 }, { "-4", 0 }, { "x", 0 }, { "3.0", 2 } };

    for (const auto& c : cases)
        EXPECT_EQ (ZoCLAF_StepGateButton2::numeralIndexForText (c.text), c.index) << "'" << c.text << "'";

    using R = juce::Rectangle<float>;
    // The box is centred vertically, (40 - 13) / 2 = 13.5, starts 5 in and is 30 wide for most
    // numerals.
    EXPECT_EQ (ZoCLAF_StepGateButton2::getNumberBox (40.0f, 40.0f, 7, 13.0f), R (5.0f, 13.5f, 30.0f, 13.0f));
    // Numerals 1 and 11 get a box one unit narrower, 29, which moves their centre half a unit
    // left.
    EXPECT_EQ (ZoCLAF_StepGateButton2::getNumberBox (40.0f, 40.0f, 1, 13.0f), R (5.0f, 13.5f, 29.0f, 13.0f));
    EXPECT_EQ (ZoCLAF_StepGateButton2::getNumberBox (40.0f, 40.0f, 11, 13.0f), R (5.0f, 13.5f, 29.0f, 13.0f));

    const juce::Colour lane (0xffddbefd);
    // Circle alpha grows with the fade level: below full at 0, full at 1 and held at full for 5,
    // so levels above 1 do not overflow.
    EXPECT_EQ (ZoCLAF_StepGateButton2::circleColour (lane, 0.0, true).getAlpha(), 0xa6);
    EXPECT_EQ (ZoCLAF_StepGateButton2::circleColour (lane, 1.0, true).getAlpha(), 0xff);
    EXPECT_EQ (ZoCLAF_StepGateButton2::circleColour (lane, 5.0, true).getAlpha(), 0xff);
    // With the last argument false the lane colour is ignored and a fixed colour comes back.
    EXPECT_EQ (ZoCLAF_StepGateButton2::circleColour (lane, 1.0, false), juce::Colour (0xff383b41));
}

using ZoCLAF_ToggleButtonDrawing = StyleFixture;

TEST_F (ZoCLAF_ToggleButtonDrawing, StepCellBackgroundCircleAndInkByState)
{
    // SharedResourcePointer hands out one shared instance of the style for as long as any pointer
    // to it is alive.
    juce::SharedResourcePointer<ZoCLAF_StepGateButton2> style;
    const juce::Colour step (0xff27282c);

    // No "bgc": the cell's corner is left untouched; with one it is filled opaque.
    TestButton bare ("5", 40, 40);
    EXPECT_EQ (paintButton (*style, bare.button, false).getPixelAt (1, 1), ground);

    // For each combination of toggled and enabled: the colour expected inside the circle and the
    // ink of the numeral drawn over it.
    struct Case { bool toggled, enabled; juce::Colour circle, ink; };
    const Case cases[] = {
        { true, true, TestButton::off, TestButton::textOn },
        { true, false, juce::Colour (0xff383b41), juce::Colour (0xff1f2024) },
        { false, true, step, TestButton::off },
        { false, false, step, juce::Colour (0xff373a40) },
    };

    for (const auto& c : cases)
    {
        TestButton cell ("8", 40, 40);
        // "bgc" is a hex string equal to step, and "fade" is at full.
        cell.withState (c.toggled, false, c.enabled).with (isGate, 1).with (bgc, "ff27282c").with (fade, 1.0);
        const auto image = paintButton (*style, cell.button, false, ground, 4.0f);

        // Unit (0.5, 0.5), in the cell's corner outside the circle, shows exactly the "bgc"
        // colour.
        EXPECT_EQ (image.getPixelAt (2, 2), step);

        // Inside the circle, beside the number: filled when on, empty when off.
        EXPECT_TRUE (coloursMatch (image.getPixelAt (4 * 10, 4 * 20), c.circle, 2)) << c.toggled << c.enabled;

        // Searches units x 15..25, y 13..27, which covers the 13-high number box at y 13.5; ink is
        // whatever differs from the circle colour.
        const auto number = inkBounds (image, { 4 * 15, 4 * 13, 4 * 10, 4 * 14 }, c.circle);
        ASSERT_FALSE (number.isEmpty());
        // The pixel differing most from the circle is taken as fully covered by the glyph, so it
        // should match the expected ink within 4.
        EXPECT_TRUE (coloursMatch (strongestInk (image, number, c.circle), c.ink, 4)) << c.toggled << c.enabled;
    }
}

TEST_F (ZoCLAF_ToggleButtonDrawing, HoldCellShowsTheArrowWhateverItsText)
{
    juce::SharedResourcePointer<ZoCLAF_StepGateButton2> style;

    // Toggled on with no "isgate": the hold arrow is drawn in place of the text "12".
    TestButton hold ("12", 40, 40);
    hold.withState (true);
    const auto image = paintButton (*style, hold.button, false, ground, 4.0f);

    // The arrow is as wide as its 20-unit box; a numeral 12 would be 13 high and narrower.
    const auto circle = image.getPixelAt (4 * 8, 4 * 20);
    // The circle colour is sampled at unit (8, 20), left of the arrow; ink is searched in units x
    // 6..34, y 17..23.
    const auto arrow = inkBounds (image, { 4 * 6, 4 * 17, 4 * 28, 4 * 6 }, circle);
    EXPECT_NEAR (arrow.getWidth(), 4 * 20, 6);
    EXPECT_NEAR (arrow.getCentreX(), 4 * 20, 3);
}

TEST_F (ZoCLAF_ToggleButtonDrawing, MidiKeyButtonLeavesOutTheKeyboardWhenTooSmallAndGreysWhenDisabled)
{
    juce::SharedResourcePointer<ZoCLAF_MidiKeyButton> style;

    using R = juce::Rectangle<float>;
    // The icon box starts 5 in from the top left and is at most 14 square.
    EXPECT_EQ (ZoCLAF_MidiKeyButton::getIconBox (100.0f, 24.0f), R (5.0f, 5.0f, 14.0f, 14.0f));
    // At width 20 it narrows to 20 - 10 = 10.
    EXPECT_EQ (ZoCLAF_MidiKeyButton::getIconBox (20.0f, 24.0f), R (5.0f, 5.0f, 10.0f, 14.0f));
    // Height 10 leaves no room for the 14-high icon, so the box is empty.
    EXPECT_TRUE (ZoCLAF_MidiKeyButton::getIconBox (100.0f, 10.0f).isEmpty());

    // 10 high: no keyboard at its own 14-unit size spilling out of the button.
    TestButton flat ({}, 100, 10);
    const auto flatImage = paintButton (*style, flat.button, false, ground);
    EXPECT_TRUE (inkBounds (flatImage, { 1, 1, 22, 8 }, TestButton::off).isEmpty());

    TestButton key ({}, 100, 24);
    key.withState (true);
    const auto on = paintButton (*style, key.button, true, ground, 4.0f);
    // Toggled and highlighted, the fill is the on colour brightened by 0.06, sampled at unit (60,
    // 2), right of the icon.
    const auto fill = TestButton::on.brighter (0.06f);
    EXPECT_TRUE (coloursMatch (on.getPixelAt (4 * 60, 4 * 2), fill, 1));
    EXPECT_TRUE (coloursMatch (strongestInk (on, { 4 * 5, 4 * 5, 4 * 14, 4 * 14 }, fill), TestButton::textOn, 4));

    key.withState (true, false, false);
    const auto disabled = paintButton (*style, key.button, true, ground, 4.0f);
    // Disabled, though still toggled, the fill becomes a faint white over the ground and the icon
    // a stronger white over that fill.
    const auto greyFill = ground.overlaidWith (juce::Colour (0x0affffff));
    EXPECT_TRUE (coloursMatch (disabled.getPixelAt (4 * 60, 4 * 2), greyFill, 1));
    EXPECT_TRUE (coloursMatch (strongestInk (disabled, { 4 * 5, 4 * 5, 4 * 14, 4 * 14 }, greyFill),
                               greyFill.overlaidWith (juce::Colour (0x4cffffff)), 4));
}

TEST_F (ZoCLAF_ToggleButtonDrawing, ScaleNoteTextOnlyWithIstextAndGlobalSettingsChevronFlips)
{
    juce::SharedResourcePointer<ZoCLAF_ScaleNoteButton> note;
    juce::SharedResourcePointer<ZoCLAF_GlobalSettingButton> settings;

    TestButton key ("C#", 30, 30);
    // Without "istext" the scale-note style draws nothing in the middle, even though the button
    // has text.
    EXPECT_TRUE (inkBounds (paintButton (*note, key.button, false), { 8, 8, 14, 14 }, TestButton::off).isEmpty());
    key.with (isText, 1);
    const auto withText = paintButton (*note, key.button, false);
    const auto text = inkBounds (withText, { 2, 2, 26, 26 }, TestButton::off);
    ASSERT_FALSE (text.isEmpty());
    // The text is centred vertically in the 30-high button.
    EXPECT_NEAR (text.getCentreY(), 15, 2);

    // The chevron points up while closed and down while open; the caption is always the same.
    const auto chevronTip = [&] (bool toggled)
    {
        TestButton toggle ("anything", 140, 24);
        toggle.withState (toggled);
        const auto image = paintButton (*settings, toggle.button, false, ground, 4.0f);
        // The chevron sits in the rightmost 24 units of the 140-wide button.
        const juce::Rectangle<int> column (4 * 116, 0, 4 * 24, 4 * 24);
        const auto ink = inkBounds (image, column, ground);
        // Ink in the chevron's top two pixel rows; if it is narrower than half the whole chevron,
        // the tip is at the top and the chevron points up.
        const auto top = inkBounds (image, column.withHeight (ink.getY() + 2 - column.getY()), ground);
        // Also returns the caption's ink left of the chevron column, so the caption's position can
        // be compared between the two states.
        return std::make_pair (top.getWidth() < ink.getWidth() / 2, inkBounds (image, { 0, 0, 4 * 116, 4 * 24 }, ground));
    };

    const auto [upWhenClosed, closedCaption] = chevronTip (false);
    const auto [upWhenOpen, openCaption] = chevronTip (true);
    EXPECT_TRUE (upWhenClosed);
    EXPECT_FALSE (upWhenOpen);
    EXPECT_NEAR (closedCaption.getX(), openCaption.getX(), 1);
    EXPECT_NEAR (closedCaption.getRight(), openCaption.getRight(), 1);
}

TEST_F (ZoCLAF_ToggleButtonDrawing, PowerIconOnlyForItsTextAndTheClockGateSwitchSplitsInTwo)
{
    juce::SharedResourcePointer<ZoCLAF_PowerButton> power;

    TestButton other ("on", 30, 30);
    // Only the text "power" selects the icon; with any other text nothing is drawn.
    EXPECT_TRUE (inkBounds (paintButton (*power, other.button, false), TestButton::off, 0).isEmpty());

    TestButton symbol ("power", 30, 30);
    symbol.withState (true);
    const auto image = paintButton (*power, symbol.button, true);
    // The left edge at mid height shows a fixed outline colour when toggled and highlighted.
    EXPECT_EQ (image.getPixelAt (0, 15), juce::Colour (0xffaaaaaa));
    EXPECT_TRUE (coloursMatch (strongestInk (image, { 2, 2, 26, 26 }, TestButton::off), TestButton::textOn, 4));

    // A 41-high button splits into two 20-high segments with a one-unit gap: (41 - 1) / 2 = 20,
    // and the bottom one starts at 21.
    const auto segments = ZoCLAF_StepGateButton::getSegments (60.0f, 41.0f);
    EXPECT_EQ (segments.top, juce::Rectangle<float> (0.0f, 0.0f, 60.0f, 20.0f));
    EXPECT_EQ (segments.bottom, juce::Rectangle<float> (0.0f, 21.0f, 60.0f, 20.0f));
    // At height 1 the gap takes all the height, so the top segment is empty.
    EXPECT_TRUE (ZoCLAF_StepGateButton::getSegments (60.0f, 1.0f).top.isEmpty());
}
