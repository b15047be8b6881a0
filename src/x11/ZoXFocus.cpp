/*
 * Reads and moves the X keyboard focus for JUCE's peers through plain requests on JUCE's own
 * connection, each made under JUCE's X lock because another thread may read that connection. Each
 * public function first fetches JUCE's display, and most also the peer's window, and returns at
 * once when one is missing. hostTopLevel walks up the window tree with ancestorsOf and chooses a
 * window by WM_STATE. FocusReturn notes the focused window when it is made, and giveBack later
 * hands the focus to that window or to the fallback, but only when the focus has gone nowhere or
 * to a window of JUCE's.
 */
#include "x11/ZoXlib.h"

#include "x11/ZoXFocus.h"

#include <utility>
#include <vector>

namespace ZoXFocus
{
namespace
{
    using ZoXlib::jucesDisplay;
    using ZoXlib::windowOf;
    using ZoXlib::isJucesWindow;
    using ZoXlib::isViewable;

    ::Window focusedWindow (::Display* display)
    {
        ::Window focused = 0;
        int revertTo = 0;
        juce::X11Symbols::getInstance()->xGetInputFocus (display, &focused, &revertTo);
        return focused;
    }

    bool isNowhere (::Display* display, ::Window window)
    {
        return window == None || window == PointerRoot
            || window == juce::X11Symbols::getInstance()->xDefaultRootWindow (display);
    }

    // The windows above `window`, from its parent up to the one just below the root.
    std::vector<::Window> ancestorsOf (::Display* display, ::Window window)
    {
        auto* x = juce::X11Symbols::getInstance();
        std::vector<::Window> ancestors;

        for (auto w = window;;)
        {
            ::Window root = 0, parent = 0;
            ::Window* children = nullptr;
            unsigned int count = 0;

            // A failed query (the window, or one above it, gone) gives no ancestors at all, which
            // hostTopLevel takes for a window on the desktop.
            if (x->xQueryTree (display, w, &root, &parent, &children, &count) == 0)
                return {};

            // Only the parent is needed, so the list of children that Xlib allocated is freed at
            // every step.
            if (children != nullptr)
                x->xFree (children);

            // The walk ends at the root, so the last window pushed is the one whose parent is the
            // root.
            if (parent == 0 || parent == root)
                return ancestors;

            ancestors.push_back (parent);
            w = parent;
        }
    }

    bool hasWmState (::Display* display, ::Window window)
    {
        auto* x = juce::X11Symbols::getInstance();
        ::Atom type = 0;
        int format = 0;
        unsigned long items = 0, remaining = 0;
        unsigned char* data = nullptr;
        // Asked with only-if-exists, the atom is None when no client has named WM_STATE yet, and
        // then no window can carry it.
        const auto wmState = x->xInternAtom (display, "WM_STATE", True);

        if (wmState == None)
            return false;

        // Asks for zero bytes of the property, because only its presence matters; a type other
        // than None shows that it is there.
        const auto found = x->xGetWindowProperty (display, window, wmState, 0, 0, False, AnyPropertyType, &type,
                                                  &format, &items, &remaining, &data) == Success
                        && type != None;

        if (data != nullptr)
            x->xFree (data);

        return found;
    }
}

void keepClicksFromTakingFocus (juce::ComponentPeer& peer)
{
    auto* display = jucesDisplay();
    const auto window = windowOf (peer);

    if (display == nullptr || window == 0)
        return;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    auto* x = juce::X11Symbols::getInstance();
    // Format 32 data goes to Xlib as an array of long, hence unsigned long.
    const unsigned long firstMillisecond = 1;
    x->xChangeProperty (display, window, x->xInternAtom (display, "_NET_WM_USER_TIME", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*> (&firstMillisecond), 1);
    // Sends the property to the server now rather than with some later request.
    x->xFlush (display);
}

void focus (juce::ComponentPeer& peer)
{
    auto* display = jucesDisplay();
    const auto window = windowOf (peer);

    if (display == nullptr || window == 0)
        return;

    const juce::XWindowSystemUtilities::ScopedXLock lock;

    // The server refuses the focus to a window that is not viewable, so a hidden window is left
    // alone.
    if (isViewable (display, window))
        juce::X11Symbols::getInstance()->xSetInputFocus (display, window, RevertToParent, CurrentTime);
}

bool hasFocus (juce::ComponentPeer& peer)
{
    auto* display = jucesDisplay();

    if (display == nullptr)
        return false;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    // A peer without a window must not match: when the focus is None, focusedWindow gives 0 as
    // well.
    return windowOf (peer) != 0 && focusedWindow (display) == windowOf (peer);
}

void* hostTopLevel (juce::ComponentPeer& peer)
{
    auto* display = jucesDisplay();
    const auto window = windowOf (peer);

    if (display == nullptr || window == 0)
        return nullptr;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    const auto ancestors = ancestorsOf (display, window);

    // A window on the desktop: straight below the root, or in a window manager's frame.
    if (ancestors.empty() || hasWmState (display, window))
        return nullptr;

    // A window manager's frame holds the program's window, which carries WM_STATE.
    for (auto w = ancestors.rbegin(); w != ancestors.rend(); ++w)
        if (hasWmState (display, *w))
            return reinterpret_cast<void*> ((juce::pointer_sized_uint) *w);

    // With no WM_STATE above, this is the window just below the root. Example: window E inside H1,
    // inside H2, inside F below the root gives ancestors {H1, H2, F}; the loop tries F, then H2,
    // then H1 and returns the first that has WM_STATE, and with none it returns F here.
    return reinterpret_cast<void*> ((juce::pointer_sized_uint) ancestors.back());
}

// The fallback arrives as a native handle, the form hostTopLevel returns, and is kept as its X
// window number.
FocusReturn::FocusReturn (void* fallbackWindow)
    : fallback ((unsigned long) reinterpret_cast<juce::pointer_sized_uint> (fallbackWindow))
{
    auto* display = jucesDisplay();

    if (display == nullptr)
        return;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    const auto focused = focusedWindow (display);

    // The focus is remembered only when it sits on some other program's window.
    if (! isNowhere (display, focused) && ! isJucesWindow (focused))
        window = focused;
}

void FocusReturn::giveBack()
{
    auto* display = jucesDisplay();
    // Both values are cleared first, so a second giveBack does nothing.
    const auto target = std::exchange (window, 0ul);
    const auto otherwise = std::exchange (fallback, 0ul);

    if (display == nullptr || (target == 0 && otherwise == 0))
        return;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    const auto focused = focusedWindow (display);

    // Leaves the focus alone when it is already on the remembered window, or when it is on a
    // window that is neither nowhere nor ours.
    if (focused == target || ! (isNowhere (display, focused) || isJucesWindow (focused)))
        return;

    // Tries the remembered window first, then the fallback; an unset one is 0, which isViewable
    // rejects.
    for (const auto w : { target, otherwise })
    {
        if (isViewable (display, w))
        {
            juce::X11Symbols::getInstance()->xSetInputFocus (display, w, RevertToParent, CurrentTime);
            // Flushes so that the focus moves now instead of waiting for JUCE's next request.
            juce::X11Symbols::getInstance()->xFlush (display);
            return;
        }
    }
}
}
