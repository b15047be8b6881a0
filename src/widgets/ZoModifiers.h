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
// A seam: the keys are read in real time from the window system, which a test cannot drive,
// so a test holds keys of its own with ScopedHeld (and may pick either meaning).
namespace ZoModifiers
{
    enum class Meaning { macOS, linuxAndWindows };

    // This platform's meaning.
    Meaning nativeMeaning() noexcept;

    // The keys and buttons themselves. On Linux JUCE sets ctrl and cmd together.
    struct Keys
    {
        bool shift = false, alt = false, ctrl = false, cmd = false;
        bool leftButton = false, rightButton = false;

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
    };

    // The gestures' reading of a set of keys.
    Held interpret (Keys keys, Meaning meaning) noexcept;

    // What is held now: the window system's keys in this platform's meaning, unless a test
    // holds keys of its own.
    Held now();

    // For tests: while one exists, now() reports these keys in the given meaning.
    struct ScopedHeld
    {
        explicit ScopedHeld (Keys keys, Meaning meaning = nativeMeaning());
        ~ScopedHeld();

        JUCE_DECLARE_NON_COPYABLE (ScopedHeld)

    private:
        std::optional<std::pair<Keys, Meaning>> previous;
    };
}
