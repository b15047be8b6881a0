/*
 * Tests the modifier seam: how each platform's meaning turns raw keys into shift, alt, command and
 * menu, how scoped held keys nest and come back, and how an event's own buttons combine with
 * whatever keys a test holds.
 */
#include "widgets/ZoModifiers.h"

#include <gtest/gtest.h>

using ZoModifiers::Keys;
using ZoModifiers::Meaning;

namespace
{
    // Builds raw keys from flags and leaves leftButton untouched; a test that needs it sets it
    // afterwards.
    Keys keys (bool shift, bool alt, bool ctrl, bool cmd, bool right = false)
    {
        Keys k;
        k.shift = shift;
        k.alt = alt;
        k.ctrl = ctrl;
        k.cmd = cmd;
        k.rightButton = right;
        return k;
    }
}

TEST (ZoModifiers, EachPlatformReadsTheKeysItsOwnWay)
{
    // Each case gives, for one meaning, the interpreted shift, alt, cmd and menu expected. On
    // macOS Ctrl means menu; the Linux cases pass ctrl and cmd as a pair, which reads as cmd
    // without menu.
    struct Case { const char* what; Keys keys; Meaning meaning; bool shift, alt, cmd, menu; };

    //                                                       shift  alt    ctrl   cmd    right
    const Case cases[] = {
        { "macOS: the command key is Cmd",          keys (false, false, false, true),         Meaning::macOS, false, false, true,  false },
        { "macOS: Ctrl opens a menu",               keys (false, false, true,  false),        Meaning::macOS, false, false, false, true },
        { "macOS: the right button opens a menu",   keys (false, false, false, false, true),  Meaning::macOS, false, false, false, true },
        { "macOS: Shift with Cmd",                  keys (true,  false, false, true),         Meaning::macOS, true,  false, true,  false },
        { "Linux: Ctrl is Cmd and opens nothing",   keys (false, false, true,  true),         Meaning::linuxAndWindows, false, false, true, false },
        { "Linux: the right button opens a menu",   keys (false, false, false, false, true),  Meaning::linuxAndWindows, false, false, false, true },
        { "Linux: Shift with Ctrl",                 keys (true,  false, true,  true),         Meaning::linuxAndWindows, true, false, true, false },
        { "Linux: Alt alone",                       keys (false, true,  false, false),        Meaning::linuxAndWindows, false, true, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto held = ZoModifiers::interpret (c.keys, c.meaning);
        EXPECT_EQ (held.shift, c.shift);
        EXPECT_EQ (held.alt, c.alt);
        EXPECT_EQ (held.cmd, c.cmd);
        EXPECT_EQ (held.menu, c.menu);
    }

    // JUCE on Linux sets Ctrl and Cmd together.
    const auto fromJuce = Keys::from (juce::ModifierKeys (juce::ModifierKeys::ctrlModifier));
    // Both being set is why the Linux cases above always pass ctrl together with cmd.
    EXPECT_TRUE (fromJuce.ctrl && fromJuce.cmd);
}

TEST (ZoModifiers, TestsHoldKeysOfTheirOwnUntilTheyLetGo)
{
    {
        auto shiftAndLeft = keys (true, false, false, false);
        shiftAndLeft.leftButton = true;
        const ZoModifiers::ScopedHeld outer (shiftAndLeft);
        EXPECT_TRUE (ZoModifiers::now().shift);
        EXPECT_TRUE (ZoModifiers::now().leftButton);

        {
            // The inner keys replace the outer ones rather than adding to them: shift reads false
            // while it lives, and macOS Ctrl reads as menu.
            const ZoModifiers::ScopedHeld inner (keys (false, false, true, false), Meaning::macOS);
            EXPECT_FALSE (ZoModifiers::now().shift);
            EXPECT_TRUE (ZoModifiers::now().menu);
        }

        // Once the inner scope ends, the outer keys are back, so held keys nest like a stack.
        EXPECT_TRUE (ZoModifiers::now().shift);
    }

    // This expectation ties the suite to a Linux or Windows host.
    EXPECT_EQ (ZoModifiers::nativeMeaning(), Meaning::linuxAndWindows);
}

// A gesture's keys are its event's: the buttons and keys the event carries, whatever is held by
// the time it is handled. A test's held keys stand in for the event's keys (a Linux event cannot
// tell Cmd from Ctrl), never for its buttons.
TEST (ZoModifiers, AnEventCarriesItsOwnButtons)
{
    juce::Component c;
    const auto eventWith = [&c] (int flags)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, juce::ModifierKeys (flags),
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                 juce::MouseInputSource::defaultTiltY, &c, &c, now, {}, now, 1, false);
    };

    using K = juce::ModifierKeys;
    const auto rightWithShift = eventWith (K::rightButtonModifier | K::shiftModifier);
    const auto plainMiddle = eventWith (K::middleButtonModifier);

    const auto own = ZoModifiers::of (rightWithShift);
    // With no test keys held, the event alone supplies everything: the right button gives menu,
    // and shift comes from its own modifiers.
    EXPECT_TRUE (own.menu && own.rightButton && own.shift && own.anyButton());
    EXPECT_TRUE (ZoModifiers::of (plainMiddle).anyButton());
    // A key without a button counts as no button.
    EXPECT_FALSE (ZoModifiers::of (eventWith (K::shiftModifier)).anyButton());

    // The window system's buttons are up by now; the test holds Cmd on macOS.
    const ZoModifiers::ScopedHeld held (keys (false, false, false, true), Meaning::macOS);
    // Cmd on macOS is not a menu key.
    EXPECT_FALSE (ZoModifiers::now().menu);

    // The buttons still come from the event, so right still opens a menu, but the keys are the
    // held ones: cmd is set, and the event's shift is dropped.
    const auto read = ZoModifiers::of (rightWithShift);
    EXPECT_TRUE (read.menu && read.rightButton && read.cmd);
    EXPECT_FALSE (read.shift);
    // Held keys never supply a button, so an event without one reports none.
    EXPECT_FALSE (ZoModifiers::of (eventWith (0)).anyButton());
}
