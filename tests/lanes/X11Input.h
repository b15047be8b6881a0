#pragma once

#include <memory>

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

    // Presses the left button at (x1, y1), moves the pointer to (x2, y2) with the button held
    // and lets go there.
    bool dragFromTo (int x1, int y1, int x2, int y2);

    // A plain X window of another client, as a host makes the window it embeds a plug-in's
    // editor in: JUCE knows nothing of it. It is mapped at (x, y) of the screen while it lives.
    class HostWindow
    {
    public:
        HostWindow (int x, int y, int width, int height);
        ~HostWindow();

        // Whether the window was made (false without a display).
        bool isOpen() const;

        // The window's id, as a host hands it to a plug-in to attach its editor to.
        void* nativeHandle() const;

        // Takes the pointer for this window, as a host does for a menu or a drag of its own:
        // while held, the X server tells the editor's window no more where the pointer goes,
        // and on release it does only if the pointer is back over that window.
        bool grabPointer();
        void releasePointer();

        HostWindow (const HostWindow&) = delete;
        HostWindow& operator= (const HostWindow&) = delete;

    private:
        struct Impl;
        std::unique_ptr<Impl> impl;
    };
}
