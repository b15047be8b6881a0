#include "x11/ZoXlib.h"

#include "x11/ZoXGrab.h"

namespace ZoXGrab
{
namespace
{
    // The connection each grab was taken on; nullptr while none is held.
    ::Display* keyboardHeldOn = nullptr;
    ::Display* pointerHeldOn = nullptr;

    // A grab taken on a connection that JUCE has closed since went with it.
    bool stillOpen (::Display*& heldOn)
    {
        if (heldOn != nullptr && heldOn != ZoXlib::jucesDisplay())
            heldOn = nullptr;

        return heldOn != nullptr;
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

    keyboardHeldOn = display;
    return true;
}

void releaseKeyboard()
{
    const auto& xlib = ZoXlib::functions();

    if (! stillOpen (keyboardHeldOn) || xlib.ungrabKeyboard == nullptr)
        return;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    xlib.ungrabKeyboard (keyboardHeldOn, CurrentTime);
    juce::X11Symbols::getInstance()->xFlush (keyboardHeldOn);
    keyboardHeldOn = nullptr;
}

bool holdsKeyboard()
{
    return stillOpen (keyboardHeldOn);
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

    pointerHeldOn = display;
    return true;
}

void releasePointer()
{
    if (! stillOpen (pointerHeldOn))
        return;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    juce::X11Symbols::getInstance()->xUngrabPointer (pointerHeldOn, CurrentTime);
    juce::X11Symbols::getInstance()->xFlush (pointerHeldOn);
    pointerHeldOn = nullptr;
}

bool holdsPointer()
{
    return stillOpen (pointerHeldOn);
}
}
