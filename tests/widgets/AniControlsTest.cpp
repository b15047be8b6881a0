/*
 * Tests the hover fade of the Ani controls: buttons, sliders, combos, and the step cells and bars
 * of a lane editor. Each test drives a fade with `tick`. That helper calls `timerCallback` on a
 * general control and `fadeTick` on anything derived from `ZoCellLookHolder`. The level is read
 * back through `fadeOf` and compared with `expectedLevels`, an independent single-precision
 * reference. Expected colours are built with `brighter`. Beyond the level sequence, the tests
 * cover colours at full, half and zero fade, the playhead highlight of step cells, disabled
 * ancestors, enablement changes during a fade, and a button's state after a press it leaves.
 */
#include "widgets/AniControls.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

using WidgetTestSupport::mouseAt;

namespace
{
    // The property key under which general controls expose their fade level; `fadeOf` reads it,
    // and the disabled test compares it before and after a hover.
    const juce::Identifier fade { "fade" };

    // An independent reference: progress raised by 0.1 in single precision, held to the top,
    // complemented while fading out.
    std::vector<float> expectedLevels (float top, bool fadingOut)
    {
        std::vector<float> levels;
        // Kept as a float and raised by 0.1f, so it builds up the same rounding as a
        // single-precision fade. The assertions at the end of the first test show that ten
        // additions reach at least 1, so `top` alone decides the last entering value.
        float progress = 0.0f;

        for (int tick = 0; tick < 10; ++tick)
        {
            progress += 0.1f;
            const auto in = std::min (std::max (progress, 0.0f), top);
            // Fading out complements the clamped progress: the levels run 0.9, 0.8 and so on down
            // to 1 - top. With top 0.9999999f that last level stays just above zero.
            levels.push_back (fadingOut ? std::max (1.0f - in, 0.0f) : in);
        }

        return levels;
    }

    // The fade level a control hands its style: a step cell's look, a general control's property.
    double fadeOf (const juce::Component& c)
    {
        // The dynamic_cast separates step cells, which keep their level in the `cellLook` struct,
        // from every other component, whose level sits in its property set under `fade`.
        if (auto* cell = dynamic_cast<const ZoCellLookHolder*> (&c))
            return cell->cellLook.fade;

        return (double) c.getProperties()[fade];
    }

    juce::Colour backgroundOf (const ZoCellLookHolder& cell) { return cell.cellLook.background; }

    // One fade tick: a general control's timer, a step cell's tick of the editor's clock.
    template <typename Control>
    void tick (Control& control)
    {
        // Chosen at compile time, so the branch not taken never needs its member to exist on
        // `Control`.
        if constexpr (std::is_base_of_v<ZoCellLookHolder, Control>)
            control.fadeTick();
        else
            control.timerCallback();
    }

    juce::Colour brighter (juce::Colour c, float amount)
    {
        // Each channel keeps its distance from 255 divided by 1 + amount, then truncated by the
        // cast. For example, red 0x27 (39) with amount 0.045 gives 255 - 216 / 1.045 = 48.3, which
        // becomes 48. The same channel with 0.048 gives 48.9, which also becomes 48, so both gains
        // produce the same colour.
        const auto channel = [amount] (juce::uint8 v) { return (juce::uint8) (255 - (255 - v) / (1.0f + amount)); };
        return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
    }

    // Ticks until the fade stops by itself, collecting its level after each tick.
    template <typename Control>
    std::vector<float> runFade (Control& control, int maxTicks = 20)
    {
        std::vector<float> levels;

        // A level is recorded only if the control is still fading after the tick. A fade of ten
        // steps therefore yields ten levels, and the tick that ends it adds nothing.
        for (int n = 0; n < maxTicks && control.isFading(); ++n)
        {
            tick (control);

            if (control.isFading())
                levels.push_back ((float) fadeOf (control));
        }

        return levels;
    }
}

// Every class rises in ten 0.1 steps and is then held. AniButton clamps at 1, while the slider and
// both step controls clamp at 0.9999999f.
TEST (AniControls, TenValuesThenTheFadeStopsWithTheTopOfEachClass)
{
    struct Case { const char* name; float top; };

    AniButton button;
    AniSlider slider;
    AniStepButton stepButton;
    AniStepSlider stepSlider;

    auto check = [] (auto& control, float top, const char* name)
    {
        SCOPED_TRACE (name);

        // Enter runs before exit on the same control, so the fade-out starts from the level the
        // fade-in left, and the complemented reference matches.
        for (auto fadingOut : { false, true })
        {
            SCOPED_TRACE (fadingOut ? "exit" : "enter");

            if (fadingOut)
                control.mouseExit (mouseAt (control));
            else
                control.mouseEnter (mouseAt (control));

            ASSERT_TRUE (control.isFading());
            const auto levels = runFade (control);
            const auto expected = expectedLevels (top, fadingOut);
            ASSERT_EQ (levels.size(), expected.size());   // the eleventh tick stops the fade

            for (size_t i = 0; i < levels.size(); ++i)
                EXPECT_FLOAT_EQ (levels[i], expected[i]) << "tick " << i;

            EXPECT_FALSE (control.isFading());
        }
    };

    check (button, 1.0f, "AniButton");
    check (slider, 0.9999999f, "AniSlider");
    check (stepButton, 0.9999999f, "AniStepButton");
    check (stepSlider, 0.9999999f, "AniStepSlider");

    // The ends: an AniButton reaches exactly 1 and 0, the others stop just short of them.
    EXPECT_EQ (expectedLevels (1.0f, false).back(), 1.0f);
    EXPECT_EQ (expectedLevels (1.0f, true).back(), 0.0f);
    EXPECT_LT (expectedLevels (0.9999999f, false).back(), 1.0f);
    EXPECT_GT (expectedLevels (0.9999999f, true).back(), 0.0f);
}

TEST (AniControls, ButtonColoursFollowTheFadeAndComeBackExactly)
{
    AniButton button;
    button.baseColour = juce::Colour (0xff4d5159);
    button.baseOnColour = juce::Colour (0xff737fbc);
    button.fadeGain = 0.08f;
    button.fadeOnGain = 0.19f;

    button.mouseEnter (mouseAt (button));
    for (int i = 0; i < 10; ++i)
        button.timerCallback();

    EXPECT_EQ (fadeOf (button), 1.0);
    EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), brighter (juce::Colour (0xff4d5159), 0.08f));
    EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId), brighter (juce::Colour (0xff737fbc), 0.19f));

    // Half way out the amount is half the gain.
    button.mouseExit (mouseAt (button));
    // Five ticks out put the fade near 0.5. The expected colour uses the fade read back, not 0.5,
    // so float residue in the level cannot change the result.
    for (int i = 0; i < 5; ++i)
        button.timerCallback();

    EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId),
               brighter (juce::Colour (0xff4d5159), (float) fadeOf (button) * 0.08f));

    for (int i = 0; i < 5; ++i)
        button.timerCallback();

    EXPECT_EQ (fadeOf (button), 0.0);
    EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff4d5159));
}

// The slider and the combo fade only their background colour. The combo does so without storing a
// `fade` property, as the last check shows.
TEST (AniControls, SliderAndComboFadeTheirBackground)
{
    AniSlider slider;
    slider.baseColour = juce::Colour (0xff27282c);
    slider.fadeGain = 0.06f;
    AniCombo combo;
    combo.baseColour = juce::Colour (0xff27282c);
    combo.fadeGain = 0.5f;

    slider.mouseEnter (mouseAt (slider));
    combo.mouseEnter (mouseAt (combo));

    for (int i = 0; i < 10; ++i)
    {
        slider.timerCallback();
        combo.timerCallback();
    }

    // The slider tops out at 0.9999999f, so its brightening amount is that level times the gain;
    // the combo is expected to work the same way.
    EXPECT_EQ (slider.findColour (juce::Slider::backgroundColourId), brighter (juce::Colour (0xff27282c), 0.9999999f * 0.06f));
    EXPECT_EQ (combo.findColour (juce::ComboBox::backgroundColourId), brighter (juce::Colour (0xff27282c), 0.9999999f * 0.5f));
    EXPECT_FALSE (combo.getProperties().contains (fade));
}

// A fresh cell sits at fade 0 with the base background. `takeLookChange` reports a pending look
// change once and clears it, as the two calls after the fade-in show.
TEST (AniControls, FreshStepCellsAndTheirLooks)
{
    AniStepButton cell;
    EXPECT_EQ (fadeOf (cell), 0.0);
    EXPECT_EQ (backgroundOf (cell), juce::Colour (0xff27282c));
    EXPECT_FALSE (cell.takeLookChange());

    AniStepSlider bar;
    EXPECT_EQ (backgroundOf (bar), juce::Colour (0xff27282c));

    // A full hover gives the same colour with the gain 0.045 as with 0.048 (each channel is
    // truncated); half way the amount is half the gain.
    cell.mouseEnter (mouseAt (cell));
    EXPECT_FALSE (cell.takeLookChange());   // the fade takes its first step at the next tick

    for (int i = 0; i < 10; ++i)
        cell.fadeTick();

    EXPECT_TRUE (cell.takeLookChange());
    EXPECT_FALSE (cell.takeLookChange());
    EXPECT_EQ (backgroundOf (cell), brighter (juce::Colour (0xff27282c), 0.9999999f * 0.045f));
    EXPECT_EQ (backgroundOf (cell), brighter (juce::Colour (0xff27282c), 0.048f));

    // The tick that ends the fade changes nothing.
    cell.fadeTick();
    EXPECT_FALSE (cell.isFading());
    EXPECT_FALSE (cell.takeLookChange());
}

TEST (AniControls, PlayheadHighlightOfStepCells)
{
    // `played` uses a gain of 0.133. A cell released under the mouse shows `hoveredAfterPlay`,
    // with a gain of 0.048.
    const juce::Colour base (0xff27282c);
    const auto played = brighter (base, 0.133f);
    const auto hoveredAfterPlay = brighter (base, 0.048f);

    // A played cell ignores hover: only `hovered` changes.
    AniStepButton cell;
    cell.setTrigState (true);
    EXPECT_TRUE (cell.takeLookChange());
    EXPECT_EQ (fadeOf (cell), 1.0);
    EXPECT_EQ (backgroundOf (cell), played);
    cell.mouseEnter (mouseAt (cell));
    EXPECT_TRUE (cell.isHovered());
    EXPECT_FALSE (cell.isFading());
    cell.mouseExit (mouseAt (cell));
    EXPECT_FALSE (cell.isHovered());
    EXPECT_EQ (fadeOf (cell), 1.0);
    EXPECT_EQ (backgroundOf (cell), played);

    // Released under the mouse: full hover brightness at once, with the released gain.
    AniStepButton underMouse;
    // The hover comes before the trigger. Releasing the trigger then lands directly at full hover,
    // with no fade between the played look and the hovered look.
    underMouse.mouseEnter (mouseAt (underMouse));
    underMouse.setTrigState (true);
    underMouse.setTrigState (false);
    EXPECT_FALSE (underMouse.isFading());
    EXPECT_EQ (fadeOf (underMouse), 1.0);
    EXPECT_EQ (backgroundOf (underMouse), hoveredAfterPlay);

    // Released elsewhere: the played look holds until the first of ten ticks fading out from 0.9.
    AniStepButton elsewhere;
    elsewhere.setTrigState (true);
    elsewhere.setTrigState (false);
    ASSERT_TRUE (elsewhere.isFading());
    EXPECT_EQ (backgroundOf (elsewhere), played);
    elsewhere.fadeTick();
    EXPECT_FLOAT_EQ ((float) fadeOf (elsewhere), 1.0f - 0.1f);

    // The bar: the lane colour while played, alpha 0xb2 under the mouse after it.
    AniStepSlider bar;
    // While played, the bar takes the lane colour at full alpha. After a release under the mouse,
    // only its alpha drops to 0xb2.
    bar.thumbColour = juce::Colour (0xffddbefd);
    bar.setTrigState (true);
    EXPECT_EQ (bar.cellLook.bar, juce::Colour (0xffddbefd));
    EXPECT_EQ (backgroundOf (bar), played);
    bar.mouseEnter (mouseAt (bar));
    bar.setTrigState (false);
    EXPECT_EQ (bar.cellLook.bar, juce::Colour (0xb2ddbefd));
    EXPECT_EQ (backgroundOf (bar), hoveredAfterPlay);

    // Ticking bars: alpha 0.5 + 0.2 x fade.
    AniStepSlider ticking;
    ticking.thumbColour = juce::Colour (0xffddbefd);
    ticking.mouseEnter (mouseAt (ticking));
    for (int i = 0; i < 5; ++i)
        ticking.fadeTick();
    // After five ticks in, the fade is about 0.5, so the expected alpha is about 0.6. It is
    // computed from the read-back level rather than a constant.
    EXPECT_EQ (ticking.cellLook.bar, juce::Colour (0xffddbefd).withAlpha (0.5f + 0.2f * (float) fadeOf (ticking)));
}

// Every control sits under one parent, and only the parent is disabled. Enter and exit must then
// start nothing and change no stored level.
TEST (AniControls, DisabledControlsOrAncestorsStartNothing)
{
    juce::Component parent;
    AniButton button;
    AniSlider slider;
    AniCombo combo;
    AniStepButton cell;
    AniStepSlider bar;

    for (juce::Component* c : { (juce::Component*) &button, (juce::Component*) &slider, (juce::Component*) &combo,
                                (juce::Component*) &cell, (juce::Component*) &bar })
        parent.addAndMakeVisible (c);

    parent.setEnabled (false);

    for (juce::Component* c : { (juce::Component*) &button, (juce::Component*) &slider, (juce::Component*) &combo,
                                (juce::Component*) &cell, (juce::Component*) &bar })
    {
        // A copy of the property set is taken so the level before the hover can be compared with
        // the level after it.
        const auto before = c->getProperties();
        c->mouseEnter (mouseAt (*c));
        c->mouseExit (mouseAt (*c));
        EXPECT_EQ (c->getProperties()[fade], before[fade]);
    }

    EXPECT_FALSE (cell.takeLookChange() || bar.takeLookChange());

    EXPECT_FALSE (button.isFading());
    EXPECT_FALSE (slider.isFading());
    EXPECT_FALSE (combo.isFading());
    EXPECT_FALSE (cell.isFading() || cell.isHovered());
    EXPECT_FALSE (bar.isFading() || bar.isHovered());

    // A step cell hovered before it was disabled still lets go when the pointer leaves it.
    parent.setEnabled (true);
    cell.mouseEnter (mouseAt (cell));
    parent.setEnabled (false);
    cell.mouseExit (mouseAt (cell));
    EXPECT_FALSE (cell.isHovered());
    EXPECT_TRUE (cell.isFading());
    EXPECT_EQ (cell.fadeState().fadeDirection, 1);
}

TEST (AniControls, ButtonEnablementChangeEndsAFadeAtRest)
{
    for (auto disable : { true, false })
    {
        SCOPED_TRACE (disable ? "disabled mid-fade" : "enabled mid-fade");
        AniButton button;
        button.baseColour = juce::Colour (0xff0d0d0d);
        button.baseOnColour = juce::Colour (0xffd0d0d0);
        button.fadeGain = 0.09f;

        // In the "enabled mid-fade" case the button is disabled before the hover, so the four
        // ticks run on a control that started no fade. Enabling it must still leave the level, the
        // progress and both colours at rest.
        if (! disable)
            button.setEnabled (false);

        button.mouseEnter (mouseAt (button));
        for (int i = 0; i < 4; ++i)
            button.timerCallback();

        button.setEnabled (! disable);
        EXPECT_FALSE (button.isFading());
        EXPECT_EQ (fadeOf (button), 0.0);
        EXPECT_EQ (button.fadeState().fadeProgress, 0.0f);
        EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff0d0d0d));
        EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffd0d0d0));
    }
}

TEST (AniControls, ButtonLeftAfterAClickComesBackToNormal)
{
    AniButton button;
    button.mouseEnter (mouseAt (button));
    button.setState (juce::Button::buttonDown);
    button.mouseExit (mouseAt (button));

    // The pressed state holds through all ten fade-out ticks and returns to normal only on the
    // tick that stops the fade.
    for (int i = 0; i < 10; ++i)
        button.timerCallback();

    EXPECT_EQ (button.getState(), juce::Button::buttonDown);
    button.timerCallback();   // the eleventh tick ends the fade-out
    EXPECT_EQ (button.getState(), juce::Button::buttonNormal);
}
