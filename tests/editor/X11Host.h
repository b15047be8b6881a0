#pragma once

#include <memory>
#include <string>

// A host's side of the display for the editor tests: a plain X window of the test's own into
// which the editor goes as a host puts it (as a child window of the host's), clicks as a
// window manager lets them through, and typing, all through the X server (the XTEST
// extension). Kept apart because Xlib's macros clash with JUCE's and GoogleTest's names.
namespace X11Host
{
    // Whether there is a display that offers XTEST.
    bool available();

    // A mapped window at (x, y) on the screen, kept out of any window manager's hands so that
    // it stays where it was put; closed with the object.
    class Window
    {
    public:
        Window (int x, int y, int width, int height);
        ~Window();

        // The X window id as JUCE's addToDesktop takes a native parent; null when there is no
        // display.
        void* handle() const;

        struct Connection;

    private:
        std::unique_ptr<Connection> connection;
        unsigned long id = 0;
    };

    // Moves the pointer to (x, y) on the screen.
    bool moveTo (int x, int y);

    // A click at (x, y) on the screen as it reaches a program under a window manager that
    // gives the focus on click: the top-level window under the pointer (a host's frame, or a
    // dialog's own window) takes the keyboard focus first, then the press and release go
    // through to the window under the pointer. False when no display offers XTEST.
    bool clickAt (int x, int y);

    // Presses and releases the keys of `text` (lower-case letters and digits), one after the
    // other, wherever the keyboard focus is.
    bool type (const std::string& text);

    // Presses and releases one key by its X name ("Return", "Escape").
    bool pressKey (const char* keyName);
}
