#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The X keyboard focus around JUCE's windows on Linux: which window gets the keys that the
// X server delivers. A host embeds the editor's window in a window of its own; keys sent to
// our window never reach the host (JUCE passes on none that the editor leaves), so our windows
// take the X focus only when something of ours is to be typed into, and give it back after
// (ZoKeyboardHolder decides when). Every function does nothing (or answers "no") without
// JUCE's connection to a display. Message thread only.
//
// Every X11 call of the program lives in src/x11, beside this file.
namespace ZoXFocus
{
    // Clicks on the peer's window leave the X focus where it is. JUCE moves the X focus to its
    // window on every button press there, and again when a component that wants the keyboard
    // is clicked, with an XSetInputFocus stamped with the window's _NET_WM_USER_TIME (the time
    // of the user's last action in it), or "now" for a window without that property. This sets
    // the property to the server's first millisecond: the server ignores a focus change stamped
    // earlier than the last change (or, once its clock has run for more than 24 days, one it
    // takes for a time to come), so JUCE's changes come to nothing and only focus() moves the
    // focus to the window. JUCE still counts itself the foreground program after such a click,
    // so that its menus and call-out boxes stay open.
    void keepClicksFromTakingFocus (juce::ComponentPeer&);

    // Moves the X focus to the peer's window now, if that window is mapped; when the window
    // goes, the focus goes to its parent.
    void focus (juce::ComponentPeer&);

    // Whether the X focus is on the peer's window.
    bool hasFocus (juce::ComponentPeer&);

    // The host's top-level window around the peer's window, as a native handle: the highest
    // window above it that a window manager counts as a program's window (it has WM_STATE),
    // or, without a window manager, the window just below the root. nullptr for a window that
    // is itself on the desktop (no host around it).
    void* hostTopLevel (juce::ComponentPeer&);

    // The window that holds the X focus when this is made (nothing when the focus is nowhere
    // (none, the root, or the window under the pointer) or on a window of ours). giveBack() returns the focus to it
    // later, if it is still mapped, when the focus is by then on a window of JUCE's in this
    // process or nowhere; the user may have put it anywhere else in the meantime, and there it
    // stays. When the window remembered has gone (or there was none), the focus goes to `fallback`
    // instead, if that is given and mapped: never to a window of ours.
    class FocusReturn
    {
    public:
        explicit FocusReturn (void* fallbackWindow = nullptr);

        void giveBack();

        // The window remembered (0 for nothing).
        unsigned long remembered() const noexcept { return window; }

    private:
        unsigned long window = 0;
        unsigned long fallback = 0;
    };
}
