#pragma once

#include <functional>
#include <memory>
#include <string>

// Real input on the X display, through the XTEST extension: the server itself moves the
// pointer, presses its buttons and types, so the events reach our windows the way a user's do
// (a host's window for them to go through is X11Support::HostWindow). Kept
// apart because Xlib's macros clash with JUCE's and GoogleTest's names.
namespace X11Input
{
    // Whether there is a display that offers XTEST.
    bool available();

    // Moves the pointer to (x, y) on the screen and clicks the left button there; false when
    // no display offers XTEST.
    bool clickAt (int x, int y);

    // Moves the pointer to (x, y) without clicking.
    bool moveTo (int x, int y);

    // Presses the left button at (x1, y1), moves the pointer to (x2, y2) with the button held
    // and lets go there.
    bool dragFromTo (int x1, int y1, int x2, int y2);

    // The same drag in `steps` equal moves, with `between` (given the move's number, from 1)
    // run after each move while the button is still held.
    bool dragInSteps (int x1, int y1, int x2, int y2, int steps, const std::function<void (int)>& between);

    // The same drag pressed where the pointer already is, with no move before the press: the
    // press is the first the window under the pointer hears of it (after the pointer's entry,
    // when that window has just appeared there). `between` also runs after the press, given 0.
    bool dragFromPointerInSteps (int x2, int y2, int steps, const std::function<void (int)>& between);

    // One step of the mouse wheel at (x, y), up or down (X's buttons 4 and 5).
    bool wheelAt (int x, int y, bool up);

    // A click at (x, y) as it reaches a program under a window manager that gives the focus on
    // click: the top-level window under the pointer (a host's frame, or a dialog's own window)
    // takes the keyboard focus first, then the press and release go through to the window
    // under the pointer.
    bool clickTakingFocusAt (int x, int y);

    // Presses and releases the keys of `text` (lower-case letters and digits), one after the
    // other, wherever the keyboard focus is.
    bool type (const std::string& text);

    // Clicks the left button at (x, y) while the key of that X name ("Alt_L") is held: the
    // press and the release carry the key's modifier.
    bool clickWithKeyHeldAt (int x, int y, const char* keyName);

    // Presses and releases one key by its X name ("Return", "Escape").
    bool pressKey (const char* keyName);

    // Presses `button` (1 left, 3 right) at (x, y), holds it `holdMs` milliseconds as a hand
    // does, and lets go at the same place. The hold is spent in `wait` (given the hold's
    // length), which runs the program's message loop: the press is handled while the button is
    // still down, as with a user's click.
    bool pressHoldReleaseAt (int x, int y, int button, int holdMs, const std::function<void (int)>& wait);

    // Presses and releases `button` at (x, y) at once: both reach the X server before the
    // program handles either, as with `xdotool click` or in a host too busy to keep up.
    bool pressAndReleaseAt (int x, int y, int button);
}
