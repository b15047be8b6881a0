#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// What the tests need of the X display directly, kept apart because Xlib's macros clash with
// JUCE's and GoogleTest's names.
namespace X11Support
{
    // A process that is not a JUCE application gets no forgiving X error handler from JUCE,
    // and the first X error (JUCE's window code raises some without a window manager) would
    // end it. Call before JUCE starts.
    void installForgivingErrorHandler();

    // The number of windows on the display that this process made (marked with its process
    // id, as JUCE marks its windows), counted through the whole tree from the root; -1 when
    // there is no display. Other programs on the same display do not count.
    int countWindows();

    // The pixels of an area of the screen as the display shows it, whichever windows lie
    // there, as 0xAARRGGBB (opaque), row by row; empty when there is no display.
    std::vector<std::uint32_t> grabScreen (int x, int y, int width, int height);

    // A plain X window of another client, as a host makes the window it embeds a plug-in's
    // editor in: JUCE knows nothing of it. Mapped at (x, y) of the screen while it lives, made
    // through a connection of its own and kept out of any window manager's hands, so that it
    // stays where it was put. Without a display it has no window (isOpen() is false).
    class HostWindow
    {
    public:
        HostWindow (int x, int y, int width, int height);
        ~HostWindow();

        bool isOpen() const noexcept { return window != 0; }

        // The window's id, as a host hands it to a plug-in to attach its editor to.
        void* nativeHandle() const noexcept { return reinterpret_cast<void*> (window); }

        // Takes the pointer for this window, as a host does for a menu or a drag of its own:
        // while held, the X server tells the editor's window no more where the pointer goes,
        // and on release it does only if the pointer is back over that window.
        bool grabPointer();
        void releasePointer();

        // Gives the window a new size, as a host resizes the window it embeds a view in.
        void resize (int width, int height);

        // The size of the window embedded in this one (the plug-in's content window) as the
        // X server has it; empty when there is none.
        std::pair<int, int> embeddedSize() const;

        HostWindow (const HostWindow&) = delete;
        HostWindow& operator= (const HostWindow&) = delete;

    private:
        void* display = nullptr;
        unsigned long window = 0;
    };
}
