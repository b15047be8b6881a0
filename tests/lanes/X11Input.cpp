/*
 * Fakes pointer motion and left-button presses through the XTEST extension, and makes a bare X
 * window that can grab the pointer. Each free function opens its own connection through
 * openWithXTest, which yields null when there is no display or the server lacks XTEST, so callers
 * get false and the connection closes when its unique_ptr leaves scope. Every faked event is
 * followed by XSync, so the server has handled it before the call returns. HostWindow keeps its
 * connection and window in Impl for its whole life, and its destructor releases any grab before
 * destroying the window.
 */
#include "X11Input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace X11Input
{
namespace
{
    struct DisplayCloser
    {
        // Used as the unique_ptr deleter, so every early return closes the connection.
        void operator() (Display* d) const { XCloseDisplay (d); }
    };

    using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

    DisplayPtr openWithXTest()
    {
        DisplayPtr display (XOpenDisplay (nullptr));

        if (display == nullptr)
            return nullptr;

        // Only the call's signature needs these outputs; their values are never read.
        int event = 0, error = 0, major = 0, minor = 0;

        // Returning null here destroys the display pointer, which closes the connection.
        if (! XTestQueryExtension (display.get(), &event, &error, &major, &minor))
            return nullptr;

        return display;
    }

    void move (Display* d, int x, int y)
    {
        // CurrentTime makes the server apply the motion at once; coordinates are on the default
        // screen.
        XTestFakeMotionEvent (d, DefaultScreen (d), x, y, CurrentTime);
        // Waits until the server has processed the motion, so the pointer has moved before the
        // caller goes on.
        XSync (d, False);
    }
}

bool available()
{
    // Opens a connection only to probe it; it is closed again at once.
    return openWithXTest() != nullptr;
}

bool moveTo (int x, int y)
{
    auto display = openWithXTest();

    if (display == nullptr)
        return false;

    move (display.get(), x, y);
    return true;
}

bool clickAt (int x, int y)
{
    auto display = openWithXTest();

    if (display == nullptr)
        return false;

    move (display.get(), x, y);
    // Button 1 is the left button: a synced press and a synced release at the same spot make the
    // click.
    XTestFakeButtonEvent (display.get(), 1, True, CurrentTime);
    XSync (display.get(), False);
    XTestFakeButtonEvent (display.get(), 1, False, CurrentTime);
    XSync (display.get(), False);
    return true;
}

bool dragFromTo (int x1, int y1, int x2, int y2)
{
    auto display = openWithXTest();

    if (display == nullptr)
        return false;

    move (display.get(), x1, y1);
    XTestFakeButtonEvent (display.get(), 1, True, CurrentTime);
    XSync (display.get(), False);
    // A single motion event lies between press and release, so the receiver sees one jump, not
    // intermediate positions.
    move (display.get(), x2, y2);
    XTestFakeButtonEvent (display.get(), 1, False, CurrentTime);
    XSync (display.get(), False);
    return true;
}

//==============================================================================
struct HostWindow::Impl
{
    // Null when XOpenDisplay fails; the other members check this before touching the window.
    DisplayPtr display;
    // Stays 0 unless XCreateWindow ran, which isOpen relies on.
    Window window = 0;
};

HostWindow::HostWindow (int x, int y, int width, int height)
    : impl (std::make_unique<Impl>())
{
    impl->display.reset (XOpenDisplay (nullptr));

    if (impl->display == nullptr)
        return;

    auto* d = impl->display.get();
    XSetWindowAttributes attributes {};
    // Keeps the window manager from reparenting or decorating the window, so it lands exactly at
    // (x, y).
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel (d, DefaultScreen (d));
    attributes.event_mask = PointerMotionMask | EnterWindowMask | LeaveWindowMask;
    impl->window = XCreateWindow (d, DefaultRootWindow (d), x, y, (unsigned int) width, (unsigned int) height, 0,
                                  CopyFromParent, InputOutput, CopyFromParent,
                                  CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
    // Mapped and synced so the window is on screen before the constructor returns.
    XMapRaised (d, impl->window);
    XSync (d, False);
}

HostWindow::~HostWindow()
{
    if (impl->display == nullptr)
        return;

    // The grab is dropped before the window it belongs to is destroyed.
    releasePointer();
    XDestroyWindow (impl->display.get(), impl->window);
    XSync (impl->display.get(), False);
}

bool HostWindow::isOpen() const
{
    return impl->display != nullptr && impl->window != 0;
}

void* HostWindow::nativeHandle() const
{
    // The window is an integer XID, passed through as a pointer-sized handle.
    return reinterpret_cast<void*> (impl->window);
}

bool HostWindow::grabPointer()
{
    if (! isOpen())
        return false;

    // With owner_events False, every pointer event goes to this window; both async modes keep
    // events flowing during the grab.
    const auto result = XGrabPointer (impl->display.get(), impl->window, False,
                                      PointerMotionMask | ButtonPressMask | ButtonReleaseMask, GrabModeAsync,
                                      GrabModeAsync, None, None, CurrentTime);
    XSync (impl->display.get(), False);
    // Any other result, such as AlreadyGrabbed, counts as failure.
    return result == GrabSuccess;
}

void HostWindow::releasePointer()
{
    if (! isOpen())
        return;

    XUngrabPointer (impl->display.get(), CurrentTime);
    XSync (impl->display.get(), False);
}
}
