#include "x11/ZoXlib.h"

#include "x11/ZoXGrab.h"

namespace ZoXGrab
{
namespace
{
    // The connection and the window each grab was taken on; no connection while none is held.
    struct Grab
    {
        ::Display* display = nullptr;
        ::Window window = 0;
    };

    Grab keyboard, pointer;

    // A grab taken on a connection that JUCE has closed since went with it. The server ends a
    // grab by itself once its window is no longer viewable (destroyed, unmapped, or inside a
    // window that was): such a grab is no longer ours either.
    bool stillHeld (Grab& grab)
    {
        if (grab.display != nullptr && grab.display != ZoXlib::jucesDisplay())
            grab = {};

        if (grab.display == nullptr)
            return false;

        const juce::XWindowSystemUtilities::ScopedXLock lock;

        if (! ZoXlib::isViewable (grab.display, grab.window))
            grab = {};

        return grab.display != nullptr;
    }
}

bool grabKeyboard (juce::ComponentPeer& peer)
{
    auto* display = ZoXlib::jucesDisplay();
    const auto& xlib = ZoXlib::functions();
    const auto window = ZoXlib::windowOf (peer);

    if (display == nullptr || window == 0 || xlib.grabKeyboard == nullptr)
        return false;

    const juce::XWindowSystemUtilities::ScopedXLock lock;

    if (xlib.grabKeyboard (display, window, True, GrabModeAsync, GrabModeAsync, CurrentTime) != GrabSuccess)
        return false;

    keyboard = { display, window };
    return true;
}

void releaseKeyboard()
{
    const auto& xlib = ZoXlib::functions();

    if (! stillHeld (keyboard) || xlib.ungrabKeyboard == nullptr)
        return;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    xlib.ungrabKeyboard (keyboard.display, CurrentTime);
    juce::X11Symbols::getInstance()->xFlush (keyboard.display);
    keyboard = {};
}

bool holdsKeyboard()
{
    return stillHeld (keyboard);
}

bool grabPointer (juce::ComponentPeer& peer)
{
    auto* display = ZoXlib::jucesDisplay();
    const auto window = ZoXlib::windowOf (peer);

    if (display == nullptr || window == 0)
        return false;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    const unsigned int events = ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask;

    if (juce::X11Symbols::getInstance()->xGrabPointer (display, window, True, events, GrabModeAsync, GrabModeAsync,
                                                        None, None, CurrentTime) != GrabSuccess)
        return false;

    pointer = { display, window };
    return true;
}

void releasePointer()
{
    if (! stillHeld (pointer))
        return;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    juce::X11Symbols::getInstance()->xUngrabPointer (pointer.display, CurrentTime);
    juce::X11Symbols::getInstance()->xFlush (pointer.display);
    pointer = {};
}

bool holdsPointer()
{
    return stillHeld (pointer);
}
}
