#pragma once

#include <cstdint>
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

    // A plain window on the display, mapped, made through a connection of its own, as a
    // host makes the window that a plug-in's view is embedded in. Without a display it has
    // no window (id() is 0).
    class HostWindow
    {
    public:
        HostWindow (int width, int height);
        ~HostWindow();

        unsigned long id() const noexcept { return window; }

        HostWindow (const HostWindow&) = delete;
        HostWindow& operator= (const HostWindow&) = delete;

    private:
        void* display = nullptr;
        unsigned long window = 0;
    };
}
