#pragma once

#include <cstdint>
#include <string>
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

    // An X server started without -noreset (xvfb-run's way) resets as its last client leaves,
    // and a connection opened during the reset fails: a run that opened and closed a
    // connection before any other was open (a check for XTEST) would find its next one (a
    // host's window) refused, the more often the busier the machine. This keeps a connection
    // of its own open until the process ends, so the server never resets under a running test.
    // Call before any other connection is opened; nothing without a display.
    void keepServerFromResetting();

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

        // The button presses that reached this window itself (not a window embedded in it) since
        // the last call; as a host's own widgets there would have taken them.
        int takePresses();

        // Gives the window a new size, as a host resizes the window it embeds a view in.
        void resize (int width, int height);

        // Takes the window off the screen, or puts it back, as a host hides and shows the window
        // it embeds a view in (the embedded windows stay, but are no longer viewable).
        void setShown (bool shown);

        // Puts the window above every other window of the display, as a host raises the window
        // the user clicked.
        void raise();

        // Tells the window embedded in this one that it is embedded (XEMBED_EMBEDDED_NOTIFY), as
        // an XEmbed host's socket does: JUCE then reads its place on the screen.
        void notifyEmbedded();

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

// Added for the tests of the editor's X windows in a host's window (the keyboard focus, and a
// host that destroys its window around the editor's removal).
namespace X11Support
{
    // Counts every X error reported in this process, on any connection (JUCE's, a loaded
    // bundle's, the tests' own), from construction on; the handler that was installed before
    // is put back on destruction. One at a time.
    class XErrorCounter
    {
    public:
        XErrorCounter();
        ~XErrorCounter();

        int count() const;

        // "request <major>.<minor> error <code>" of each error, separated by commas.
        std::string describe() const;

        XErrorCounter (const XErrorCounter&) = delete;
        XErrorCounter& operator= (const XErrorCounter&) = delete;

    private:
        void* previous = nullptr;
    };

    // The window that holds the X keyboard focus (0 for none, 1 for "pointer root"), asked
    // through a connection of its own; 0 without a display.
    unsigned long inputFocusWindow();

    // Whether another client (a connection of its own) is granted both the pointer and the
    // keyboard grab now, as a host's menu asks for them; it lets go of them at once. False
    // while a grab of anyone else's is held, or without a display.
    bool anotherClientCanGrab();

    // Another client (a connection of its own) holding the keyboard grab while this lives, as a
    // program of the desktop can: the server refuses the keyboard to everyone else meanwhile.
    class OtherClientsKeyboardGrab
    {
    public:
        OtherClientsKeyboardGrab();
        ~OtherClientsKeyboardGrab();

        bool isHeld() const noexcept { return held; }

        OtherClientsKeyboardGrab (const OtherClientsKeyboardGrab&) = delete;
        OtherClientsKeyboardGrab& operator= (const OtherClientsKeyboardGrab&) = delete;

    private:
        void* display = nullptr;
        bool held = false;
    };

    // Makes the atoms that a window manager makes on a desktop (WM_STATE, the _NET_WM names
    // JUCE reads) and keeps them for the rest of the run. Without them, JUCE's window code asks
    // for properties by names that do not exist, and the X server answers each time with an
    // error (BadAtom) that no desktop shows. Call before the first window is made.
    void makeWindowManagerAtoms();

    // Moves another client's top-level window, as a window manager or a host moves one: every
    // client that watches the root window's children hears of it (ConfigureNotify).
    bool moveHostWindow (void* nativeHandle, int x, int y);
}

// Added for the test of the process's X error handler across a plug-in library's unloading.
namespace X11Support
{
    // Installs a handler of its own in front of the process's handler, as another module of a
    // host does: it counts each error and then passes it on to the handler it found. It stays
    // installed for the rest of the run (a module that keeps its handler). One per run.
    void installPassingOnErrorHandler();

    // The errors the handler above has seen.
    int errorsPassedOn();

    // Makes a request that fails (maps a window that does not exist) on a connection of its
    // own, and waits for the error; false without a display.
    bool raiseXError();
}

