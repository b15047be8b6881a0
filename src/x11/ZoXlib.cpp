/*
 * Loads the few Xlib functions that JUCE does not, and holds small helpers that map between peers,
 * windows and JUCE's connection.
 */
#include "x11/ZoXlib.h"

namespace ZoXlib
{
bool openLibrary (juce::DynamicLibrary& library)
{
    // JUCE opens the library under these names, in this order.
    return library.open ("libX11.so.6") || library.open ("libX11.so");
}

const Functions& functions()
{
    // Loaded once, on the first call; a failed open leaves every member null and is never retried.
    static const auto loaded = []
    {
        // Static, so the handle stays open and the loaded pointers stay valid after the lambda
        // returns.
        static juce::DynamicLibrary library;
        Functions f;

        if (! openLibrary (library))
            return f;

        auto load = [] (auto& member, const char* name)
        {
            // Each pointer is cast to its member's own type; a name the library lacks leaves that
            // member null.
            member = reinterpret_cast<std::remove_reference_t<decltype (member)>> (library.getFunction (name));
        };

        load (f.grabKeyboard, "XGrabKeyboard");
        load (f.ungrabKeyboard, "XUngrabKeyboard");
        load (f.setWireToError, "XESetWireToError");
        load (f.addExtension, "XAddExtension");
        load (f.setCloseDisplay, "XESetCloseDisplay");
        return f;
    }();

    return loaded;
}

::Display* jucesDisplay()
{
    auto* windows = juce::XWindowSystem::getInstanceWithoutCreating();
    return windows != nullptr ? windows->getDisplay() : nullptr;
}

::Window windowOf (juce::ComponentPeer& peer)
{
    return (::Window) reinterpret_cast<juce::pointer_sized_uint> (peer.getNativeHandle());
}

bool isJucesWindow (::Window window)
{
    // Checks every peer of JUCE in turn, counting down.
    for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
        if (windowOf (*juce::ComponentPeer::getPeer (i)) == window)
            return true;

    return false;
}

bool isViewable (::Display* display, ::Window window)
{
    XWindowAttributes attributes {};
    // Window 0 is never viewable; a failed attribute request returns 0 and counts as not viewable.
    return window != 0
        && juce::X11Symbols::getInstance()->xGetWindowAttributes (display, window, &attributes) != 0
        && attributes.map_state == IsViewable;
}
}
