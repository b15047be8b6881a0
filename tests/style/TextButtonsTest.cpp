/*
 * Tests the text-button styles in two layers. The plain TEST cases call the styles' static rules
 * directly, without painting: caption and fill colours by state, the reset-locks layout, and its
 * dot path. The StyleFixture cases paint TestButtons through each shared style, mostly at zoom 2,
 * and check sampled pixels and the strongest ink against the TestButton colours. At zoom 2, pixel
 * coordinates are twice the button's own units; for example, 2 * 42 is x 42 in the button.
 */
#include "StyleTestSupport.h"

#include "style/ZoCLAF_TextButtons.h"

using namespace StyleTestSupport;

namespace
{
    // ground is the black every image is cleared to. greyed is the caption colour a disabled,
    // untoggled button is expected to use.
    const juce::Colour ground = juce::Colours::black;
    const juce::Colour greyed { 0xff909090 };
}

TEST (ZoCLAF_TextButtonRules, CaptionAndFillColoursByState)
{
    const juce::Colour on (0xffc08040), off (0xff406080);

    // In these cases, a true first flag gives on whatever the second flag is. A false first flag
    // gives off when the second flag is true, and greyed when both are false.
    EXPECT_EQ (ZoCLAF_RndRstButton::captionColour (true, true, on, off), on);
    EXPECT_EQ (ZoCLAF_RndRstButton::captionColour (true, false, on, off), on);
    EXPECT_EQ (ZoCLAF_RndRstButton::captionColour (false, true, on, off), off);
    EXPECT_EQ (ZoCLAF_RndRstButton::captionColour (false, false, on, off), greyed);

    // The brightening depends on state: toggled and enabled brightens on by 0.2, untoggled
    // brightens off by 0.08, and toggled but disabled leaves on unchanged.
    EXPECT_EQ (ZoCLAF_StpLckButton::fillColour (true, true, on, off), on.brighter (0.2f));
    EXPECT_EQ (ZoCLAF_StpLckButton::fillColour (false, true, on, off), off.brighter (0.08f));
    EXPECT_EQ (ZoCLAF_StpLckButton::fillColour (true, false, on, off), on);
}

TEST (ZoCLAF_TextButtonRules, ResetLocksLayoutBetweenItsMargins)
{
    struct Case { float width; juce::Point<float> dot; juce::Rectangle<float> caption; };
    // The caption's right edge stays 38 in from the right edge: 54 + 8 = 62 = 100 - 38, and 54 +
    // 108 = 162 = 200 - 38. Below width 100, the dot moves left (40 at width 80, 38 at width 70)
    // and the caption shrinks to zero width rather than a negative one.
    const Case cases[] = {
        { 100.0f, { 42.0f, 13.0f }, { 54.0f, 0.0f, 8.0f, 26.0f } },
        { 80.0f, { 40.0f, 13.0f }, { 42.0f, 0.0f, 0.0f, 26.0f } },
        { 70.0f, { 38.0f, 13.0f }, { 38.0f, 0.0f, 0.0f, 26.0f } },
        { 200.0f, { 42.0f, 13.0f }, { 54.0f, 0.0f, 108.0f, 26.0f } },
    };

    for (const auto& c : cases)
    {
        // At height 26, the dot's y is 13, half the height.
        const auto layout = ZoCLAF_RstLocksButton::getLayout (c.width, 26.0f);
        EXPECT_EQ (layout.dotCentre, c.dot) << c.width;
        EXPECT_EQ (layout.caption, c.caption) << c.width;
    }

    // A disc of radius 4 as 126 points from the top, clockwise.
    const auto dot = ZoCLAF_RstLocksButton::makeDot ({ 10.0f, 10.0f });
    int points = 0;
    juce::Point<float> first, second;

    for (juce::Path::Iterator it (dot); it.next();)
    {
        // Only the points that start or extend the outline are counted. Other element types, such
        // as closePath, are skipped.
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
        {
            if (points == 0) first = { it.x1, it.y1 };
            if (points == 1) second = { it.x1, it.y1 };
            ++points;
        }
    }

    EXPECT_EQ (points, 126);
    // The first point is the centre moved up by the radius: 10 - 4 = 6.
    EXPECT_EQ (first, juce::Point<float> (10.0f, 6.0f));
    EXPECT_GT (second.x, first.x);
    // The bounds are 8 wide, the disc's diameter.
    EXPECT_NEAR (dot.getBounds().getWidth(), 8.0f, 0.01f);
}

//==============================================================================
using ZoCLAF_TextButtonDrawing = StyleFixture;

TEST_F (ZoCLAF_TextButtonDrawing, LaneMenuButtonsGreyTheirCaptionOrDotWhenDisabled)
{
    juce::SharedResourcePointer<ZoCLAF_RndRstButton> rndRst;
    juce::SharedResourcePointer<ZoCLAF_RstLocksButton> rstLocks;

    struct Case { bool toggled, enabled; juce::Colour fill, caption, dot; };
    // Only the untoggled, disabled case greys the fill's caption and dot. A toggled, disabled
    // button keeps its on colours.
    const Case cases[] = {
        { false, true, TestButton::off, TestButton::textOff, TestButton::textOff },
        { true, true, TestButton::on, TestButton::textOn, TestButton::textOn },
        { false, false, TestButton::off, greyed, greyed },
        { true, false, TestButton::on, TestButton::textOn, TestButton::textOn },
    };

    for (const auto& c : cases)
    {
        TestButton randomize ("Randomize", 100, 26);
        randomize.withState (c.toggled, false, c.enabled);
        const auto image = paintButton (*rndRst, randomize.button, false, ground, 2.0f);
        // Pixel (4, 26) is (2, 13) in button units, inside the left edge at mid-height, where only
        // fill is expected.
        EXPECT_TRUE (coloursMatch (image.getPixelAt (4, 26), c.fill, 1));
        // reduced (6) keeps the scan away from the edges. Measuring against the fill finds the
        // most covered caption pixel, and the tolerance of 4 allows for anti-aliasing.
        EXPECT_TRUE (coloursMatch (strongestInk (image, image.getBounds().reduced (6), c.fill), c.caption, 4)) << c.toggled << c.enabled;

        // The dot greys out when disabled, the caption keeps the text-off colour.
        TestButton locks ("Reset Locks", 200, 26);
        locks.withState (c.toggled, false, c.enabled);
        const auto locksImage = paintButton (*rstLocks, locks.button, false, ground, 2.0f);
        // Pixel (84, 26) is the dot centre (42, 13) that the layout gives for a 200-wide button.
        EXPECT_TRUE (coloursMatch (locksImage.getPixelAt (2 * 42, 2 * 13), c.dot, 2)) << c.toggled << c.enabled;
        // The region covers units 54..162 across and 1..25 down, which is the layout's caption box
        // at width 200, less one unit at the top and bottom.
        const auto captionInk = strongestInk (locksImage, { 2 * 54, 2, 2 * 108, 2 * 24 }, c.fill);
        EXPECT_TRUE (coloursMatch (captionInk, c.toggled ? TestButton::textOn : TestButton::textOff, 4)) << c.toggled << c.enabled;
    }
}

TEST_F (ZoCLAF_TextButtonDrawing, ClockGateCaptionColoursAreFixedAndOkCountsOnlyThePress)
{
    juce::SharedResourcePointer<ZoCLAF_ClkGateButton> clkGate;
    juce::SharedResourcePointer<ZoCLAF_OkButton> ok;

    // The untoggled, disabled combination is not tried here.
    for (const auto& [toggled, enabled] : { std::pair<bool, bool> { true, true }, { false, true }, { true, false } })
    {
        TestButton retrig ("Retrig", 80, 24);
        retrig.withState (toggled, false, enabled);
        const auto image = paintButton (*clkGate, retrig.button, false, ground, 2.0f);
        const auto fill = toggled ? TestButton::on : TestButton::off;
        // A toggled caption expects a fixed colour. An untoggled caption expects a translucent
        // white blended over the fill. Neither depends on enabled.
        const auto caption = toggled ? juce::Colour (0xff1a1b1e) : fill.overlaidWith (juce::Colour (0xa6ffffff));
        EXPECT_TRUE (coloursMatch (strongestInk (image, image.getBounds().reduced (8), fill), caption, 4)) << toggled << enabled;
    }

    // Toggled but not pressed: the off colours.
    TestButton okButton ("OK", 80, 26);
    // withState (true) means toggled, not down and enabled.
    okButton.withState (true);
    const auto okImage = paintButton (*ok, okButton.button, false, ground, 2.0f);
    EXPECT_TRUE (coloursMatch (strongestInk (okImage, okImage.getBounds().reduced (8), TestButton::off), TestButton::textOff, 4));
    const auto centred = inkBounds (okImage, okImage.getBounds().reduced (8), TestButton::off);
    // x 80 is the centre of the 160-pixel-wide image.
    EXPECT_NEAR (centred.getCentreX(), 80, 3);

    // Untoggled but held down, the button is expected to use the on colours.
    okButton.withState (false, true);
    const auto pressed = paintButton (*ok, okButton.button, false, ground, 2.0f);
    EXPECT_TRUE (coloursMatch (strongestInk (pressed, pressed.getBounds().reduced (8), TestButton::on), TestButton::textOn, 4));

    // "Cancel" starts at x 1, set from the left.
    TestButton cancel ("Cancel", 80, 26);
    const auto cancelImage = paintButton (*ok, cancel.button, false, ground, 2.0f);
    // Only the top and bottom are trimmed, so ink at the left edge is still seen. A limit of 2 * 3
    // allows up to x 3 in button units.
    const auto left = inkBounds (cancelImage, cancelImage.getBounds().reduced (0, 8), TestButton::off);
    EXPECT_LE (left.getX(), 2 * 3);
}

TEST_F (ZoCLAF_TextButtonDrawing, StepLockEllipseAndTheMenuBarLockToggle)
{
    juce::SharedResourcePointer<ZoCLAF_StpLckButton> stepLock;
    juce::SharedResourcePointer<ZoCLAF_StpLockButton> lockToggle;

    TestButton lock ({}, 20, 20);
    lock.withState (true, false, false);
    // With tolerance 0, any drawn pixel would count. Toggled and disabled, the style must leave
    // the image untouched.
    EXPECT_TRUE (inkBounds (paintButton (*stepLock, lock.button, true), ground, 0).isEmpty());

    lock.withState (true);
    const auto lit = paintButton (*stepLock, lock.button, true);
    // The centre pixel is the brightened on colour, and the corner stays ground, so the fill does
    // not reach the corners.
    EXPECT_EQ (lit.getPixelAt (10, 10), TestButton::on.brighter (0.2f));
    EXPECT_EQ (lit.getPixelAt (0, 0), ground);

    // 20 high: the 32-high band reaches past the button and fills it top to bottom.
    TestButton toggle ("lock", 40, 20);
    toggle.with ("svg", 1).withState (true);
    const auto on = paintButton (*lockToggle, toggle.button, false, ground, 2.0f);
    // The top and bottom rows of the 40-pixel-high image are band colour.
    EXPECT_EQ (on.getPixelAt (2, 0), TestButton::off);
    EXPECT_EQ (on.getPixelAt (2, 39), TestButton::off);
    // Everything that differs from the band is taken as the padlock. A height near 32 pixels is 16
    // button units.
    const auto padlock = inkBounds (on, TestButton::off);
    EXPECT_NEAR (padlock.getHeight(), 2 * 16, 2);
    EXPECT_TRUE (coloursMatch (strongestInk (on, padlock, TestButton::off), TestButton::textOn, 4));

    toggle.withState (false);
    const auto off = paintButton (*lockToggle, toggle.button, false, ground, 2.0f);
    // The padlock's region from the toggled image is reused, so both states are measured in the
    // same place.
    EXPECT_TRUE (coloursMatch (strongestInk (off, padlock, TestButton::off), juce::Colour (0xff505050), 4));

    // Without "svg": the caption from x 12, 0xb2ffffff whatever the state, even when disabled
    // and its band is gone.
    TestButton caption ("Step Lock", 120, 20);
    caption.withState (true, false, false);
    const auto text = paintButton (*lockToggle, caption.button, false, ground, 2.0f);
    const auto ink = inkBounds (text, ground);
    // 2 * 12 - 1 allows one pixel of anti-aliasing before x 12.
    EXPECT_GE (ink.getX(), 2 * 12 - 1);
    // The expected ink is the translucent white blended over ground, because the disabled button
    // has no band under it.
    EXPECT_TRUE (coloursMatch (strongestInk (text, ink, ground), ground.overlaidWith (juce::Colour (0xb2ffffff)), 4));
}
