// JUCE's X11 layer (its connection, and the Xlib functions it has loaded) is visible only with
// this switch, before JUCE's header is first included.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "plugin/ZoXFocus.h"

#include <utility>

namespace ZoXFocus
{
namespace
{
    ::Display* jucesDisplay()
    {
        // Looks the connection up without making JUCE's windowing system; while none exists, each
        // function below does nothing or answers false or null.
        auto* windows = juce::XWindowSystem::getInstanceWithoutCreating();
        return windows != nullptr ? windows->getDisplay() : nullptr;
    }

    ::Window windowOf (juce::ComponentPeer& peer)
    {
        // The peer's native handle carries the X window id in a pointer; 0 means the peer has no
        // window.
        return (::Window) reinterpret_cast<juce::pointer_sized_uint> (peer.getNativeHandle());
    }

    // A request on a window that has gone fails quietly: X errors on JUCE's connection are
    // kept from the host (ZoXErrorGuard), and the reply says that it failed.
    bool isMapped (::Display* display, ::Window window)
    {
        // Only IsViewable passes: a window mapped under an unmapped ancestor cannot take the
        // focus.
        XWindowAttributes attributes {};
        return window != 0
            && juce::X11Symbols::getInstance()->xGetWindowAttributes (display, window, &attributes) != 0
            && attributes.map_state == IsViewable;
    }

    ::Window focusedWindow (::Display* display)
    {
        ::Window focused = 0;
        int revertTo = 0;
        juce::X11Symbols::getInstance()->xGetInputFocus (display, &focused, &revertTo);
        return focused;
    }

    bool isNowhere (::Display* display, ::Window window)
    {
        // None, PointerRoot and the root window all mean that no client window holds the keyboard
        // focus.
        return window == None || window == PointerRoot
            || window == juce::X11Symbols::getInstance()->xDefaultRootWindow (display);
    }

    bool isJucesWindow (::Window window)
    {
        // Every JUCE peer open in the process is checked.
        for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
            if (windowOf (*juce::ComponentPeer::getPeer (i)) == window)
                return true;

        return false;
    }
}

void keepClicksFromTakingFocus (juce::ComponentPeer& peer)
{
    auto* display = jucesDisplay();
    const auto window = windowOf (peer);

    if (display == nullptr || window == 0)
        return;

    // JUCE's window code uses the same connection, so these Xlib calls are made under JUCE's
    // display lock.
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    auto* x = juce::X11Symbols::getInstance();
    const unsigned long firstMillisecond = 1;
    // _NET_WM_USER_TIME, from the EWMH standard, tells the window manager when the user last acted
    // in this window; a time of 1 ms, older than any real input, gives it no claim to the focus.
    // The flush sends the change at once.
    x->xChangeProperty (display, window, x->xInternAtom (display, "_NET_WM_USER_TIME", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*> (&firstMillisecond), 1);
    x->xFlush (display);
}

void focus (juce::ComponentPeer& peer)
{
    auto* display = jucesDisplay();
    const auto window = windowOf (peer);

    if (display == nullptr || window == 0)
        return;

    const juce::XWindowSystemUtilities::ScopedXLock lock;

    // An unviewable window is left alone; RevertToParent hands the focus to the parent if the
    // window later becomes unviewable.
    if (isMapped (display, window))
        juce::X11Symbols::getInstance()->xSetInputFocus (display, window, RevertToParent, CurrentTime);
}

bool hasFocus (juce::ComponentPeer& peer)
{
    auto* display = jucesDisplay();

    if (display == nullptr)
        return false;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    // Only an exact match counts: the focus on a child of the peer's window answers false.
    return windowOf (peer) != 0 && focusedWindow (display) == windowOf (peer);
}

void* foreignParent (juce::ComponentPeer& peer)
{
    auto* display = jucesDisplay();
    const auto window = windowOf (peer);

    if (display == nullptr || window == 0)
        return nullptr;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    auto* x = juce::X11Symbols::getInstance();
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;

    // When the query fails (the window already gone), the answer is null.
    if (x->xQueryTree (display, window, &root, &parent, &children, &count) == 0)
        return nullptr;

    if (children != nullptr)
        x->xFree (children);

    // A window embedded in a host's window returns that window's id as a pointer; a top-level
    // window, whose parent is the root, returns null.
    return parent != root ? reinterpret_cast<void*> ((juce::pointer_sized_uint) parent) : nullptr;
}

FocusReturn::FocusReturn (void* fallbackWindow)
    : fallback ((unsigned long) reinterpret_cast<juce::pointer_sized_uint> (fallbackWindow))
{
    auto* display = jucesDisplay();

    if (display == nullptr)
        return;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    const auto focused = focusedWindow (display);

    if (! isNowhere (display, focused))
        window = focused;
}

void FocusReturn::giveBack()
{
    auto* display = jucesDisplay();
    // Both fields are cleared first, so a second call does nothing.
    const auto target = std::exchange (window, 0ul);
    const auto otherwise = std::exchange (fallback, 0ul);

    if (display == nullptr || (target == 0 && otherwise == 0))
        return;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    const auto focused = focusedWindow (display);

    // The focus moves only when it sits nowhere or on a JUCE window; if it is already on the
    // recorded window, or on another foreign window, it stays.
    if (focused == target || ! (isNowhere (display, focused) || isJucesWindow (focused)))
        return;

    // The recorded window is tried before the fallback; the first viewable one gets the focus, and
    // a 0 entry never passes isMapped.
    for (const auto w : { target, otherwise })
    {
        if (isMapped (display, w))
        {
            juce::X11Symbols::getInstance()->xSetInputFocus (display, w, RevertToParent, CurrentTime);
            juce::X11Symbols::getInstance()->xFlush (display);
            return;
        }
    }
}
}
