#pragma once

// Real input on the X display, through the XTEST extension: the server itself moves the
// pointer and presses its buttons, so the events reach our windows the way a user's do. Kept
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
}
