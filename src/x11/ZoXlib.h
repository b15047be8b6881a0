#pragma once

// Every X11 call of the program lives in src/x11. This header opens that door for the folder's
// own sources: include it first in each of them, before any other header that includes JUCE.
//
// JUCE's X11 layer (its connection, and the Xlib functions it has loaded) is visible only with
// the switch below, set before JUCE's header is first included. JUCE loads Xlib at run time (a
// plug-in runs without a display, and without the library, as long as no window is opened);
// the few functions it does not load, ZoXlib loads from the same library the same way.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

namespace ZoXlib
{
    // Xlib's hook that turns an error from the wire into an XErrorEvent for one connection
    // (XESetWireToError): False drops the error, True passes it on to the process's handler.
    using WireToError = int (*) (::Display*, XErrorEvent*, void* wireError);

    // Xlib's hook that runs while a connection closes (XESetCloseDisplay).
    using CloseDisplay = int (*) (::Display*, XExtCodes*);

    struct Functions
    {
        int (*grabKeyboard) (::Display*, ::Window, int ownerEvents, int pointerMode, int keyboardMode, ::Time) = nullptr;
        int (*ungrabKeyboard) (::Display*, ::Time) = nullptr;
        WireToError (*setWireToError) (::Display*, int errorCode, WireToError) = nullptr;
        XExtCodes* (*addExtension) (::Display*) = nullptr;
        CloseDisplay (*setCloseDisplay) (::Display*, int extension, CloseDisplay) = nullptr;
    };

    // The functions, loaded on the first call from the library JUCE uses; a member is null when
    // it could not be loaded. The library stays loaded until the program unloads, or longer
    // where another handle of it stays open (openLibrary).
    const Functions& functions();

    // Opens the library JUCE uses, as JUCE opens it; false when it cannot be found. Code that
    // calls these functions while the program unloads (the handle that functions() keeps may be
    // closed by then: it goes in the order of the program's static objects) keeps a handle of
    // its own open until it is done.
    bool openLibrary (juce::DynamicLibrary&);

    // JUCE's connection to the display; nullptr when JUCE has none (no display, or no window
    // opened yet).
    ::Display* jucesDisplay();

    // The X window of a peer.
    ::Window windowOf (juce::ComponentPeer&);

    // Whether `window` is the window of one of JUCE's peers in this program.
    bool isJucesWindow (::Window window);

    // Whether `window` is viewable: mapped, and every window above it too. A request on a
    // window that has gone fails quietly (X errors on JUCE's connection are kept from the host:
    // ZoXErrorGuard) and counts as not viewable. The caller holds JUCE's X lock.
    bool isViewable (::Display*, ::Window window);
}
