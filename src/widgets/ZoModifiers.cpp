/*
 * Turns JUCE's modifier and button flags into the gestures' Held reading. Keys::from copies the
 * flags, and interpret maps them by Meaning. now() starts from the real-time state and of() from
 * the event's own mods. A held test pair, stored in one function-local static and saved and
 * restored by ScopedHeld, overrides both.
 */
#include "widgets/ZoModifiers.h"

namespace ZoModifiers
{
    namespace
    {
        // An empty optional means no test holds keys.
        std::optional<std::pair<Keys, Meaning>>& heldByTest()
        {
            static std::optional<std::pair<Keys, Meaning>> held;
            return held;
        }
    }

    Meaning nativeMeaning() noexcept
    {
       #if JUCE_MAC
        return Meaning::macOS;
       #else
        return Meaning::linuxAndWindows;
       #endif
    }

    Keys Keys::from (juce::ModifierKeys keys) noexcept
    {
        Keys k;
        k.shift = keys.isShiftDown();
        k.alt = keys.isAltDown();
        k.ctrl = keys.isCtrlDown();
        k.cmd = keys.isCommandDown();
        k.leftButton = keys.isLeftButtonDown();
        k.rightButton = keys.isRightButtonDown();
        k.middleButton = keys.isMiddleButtonDown();
        return k;
    }

    Held interpret (Keys keys, Meaning meaning) noexcept
    {
        Held held;
        held.shift = keys.shift;
        held.alt = keys.alt;
        held.leftButton = keys.leftButton;
        held.rightButton = keys.rightButton;
        held.middleButton = keys.middleButton;

        // Take Ctrl with the left button. On macOS this gives cmd false and menu true. On Linux
        // JUCE also sets cmd, so it gives cmd true and menu false.
        if (meaning == Meaning::macOS)
        {
            held.cmd = keys.cmd;
            held.menu = keys.ctrl || keys.rightButton;
        }
        else
        {
            held.cmd = keys.ctrl || keys.cmd;
            held.menu = keys.rightButton;
        }

        return held;
    }

    Held now()
    {
        // Test keys take precedence, and the real-time query is skipped.
        if (const auto& test = heldByTest())
            return interpret (test->first, test->second);

        return interpret (Keys::from (juce::ModifierKeys::getCurrentModifiersRealtime()), nativeMeaning());
    }

    Held of (const juce::MouseEvent& e)
    {
        const auto own = Keys::from (e.mods);

        if (const auto& test = heldByTest())
        {
            // Only the test's keys are used; the buttons always come from the event, whatever the
            // test pair holds.
            auto keys = test->first;
            keys.leftButton = own.leftButton;
            keys.rightButton = own.rightButton;
            keys.middleButton = own.middleButton;
            return interpret (keys, test->second);
        }

        return interpret (own, nativeMeaning());
    }

    ScopedHeld::ScopedHeld (Keys keys, Meaning meaning)
        : previous (heldByTest())
    {
        // The destructor restores the saved pair, so nested scopes unwind in reverse order.
        heldByTest() = std::make_pair (keys, meaning);
    }

    ScopedHeld::~ScopedHeld()
    {
        heldByTest() = previous;
    }
}
