#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// The keys and mouse buttons held at the moment a gesture is handled, as the editor's gestures
// mean them: Shift, Alt, Cmd (the command key) and whether the press opens a menu.
//
// On macOS the command key is Cmd, and Ctrl or the right button opens a menu. On Linux (and
// Windows) JUCE reports Ctrl and Cmd as one key, which would make every Cmd gesture open a
// menu: there Cmd is the Ctrl key and only the right button opens a menu (Ctrl-click is just
// the macOS stand-in for a right click).
//
// A gesture reads its keys and buttons from its own mouse event (of): they are what was held
// when the window system made the event, however late it is handled. A click whose release
// comes before its press is handled (a busy host, a synthetic click) still presses the button
// it pressed. Only what runs outside any mouse event (a key change, a timer) asks for the keys
// held now, which are read in real time from the window system.
//
// A seam: a test cannot drive the window system's keys, so it holds keys of its own with
// ScopedHeld (and may pick either meaning).
namespace ZoModifiers
{
    enum class Meaning { macOS, linuxAndWindows };

    // This platform's meaning.
    Meaning nativeMeaning() noexcept;

    // The keys and buttons themselves. On Linux JUCE sets ctrl and cmd together.
    struct Keys
    {
        bool shift = false, alt = false, ctrl = false, cmd = false;
        bool leftButton = false, rightButton = false, middleButton = false;

        static Keys from (juce::ModifierKeys keys) noexcept;
    };

    struct Held
    {
        bool shift = false;
        bool alt = false;
        bool cmd = false;
        bool menu = false;          // a press that opens a menu rather than edits
        bool leftButton = false;
        bool rightButton = false;
        bool middleButton = false;

        bool anyButton() const noexcept { return leftButton || rightButton || middleButton; }
    };

    // The gestures' reading of a set of keys.
    Held interpret (Keys keys, Meaning meaning) noexcept;

    // What is held now: the window system's keys in this platform's meaning, unless a test
    // holds keys of its own.
    Held now();

    // What the event carries: its keys and buttons in this platform's meaning. While a test
    // holds keys, the event is read with the test's keys and meaning (an event made on Linux
    // cannot tell Cmd from Ctrl) but always with its own buttons.
    Held of (const juce::MouseEvent& e);

    // For tests: while one exists, now() reports these keys in the given meaning, and of()
    // reads every event with them (see of).
    struct ScopedHeld
    {
        explicit ScopedHeld (Keys keys, Meaning meaning = nativeMeaning());
        ~ScopedHeld();

        JUCE_DECLARE_NON_COPYABLE (ScopedHeld)

    private:
        std::optional<std::pair<Keys, Meaning>> previous;
    };
}
