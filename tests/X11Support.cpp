#include "X11Support.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>

namespace X11Support
{
namespace
{
    int ignoreError (Display*, XErrorEvent*) { return 0; }

    bool ownedByThisProcess (Display* display, Window window, Atom pidAtom)
    {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, remaining = 0;
        unsigned char* data = nullptr;

        const auto found = XGetWindowProperty (display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                                               &items, &remaining, &data) == Success
                        && items == 1 && format == 32 && data != nullptr
                        && *reinterpret_cast<unsigned long*> (data) == (unsigned long) ::getpid();

        if (data != nullptr)
            XFree (data);

        return found;
    }

    int countBelow (Display* display, Window window, Atom pidAtom)
    {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;

        if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
            return 0;

        auto total = 0;

        for (unsigned int i = 0; i < count; ++i)
            total += (ownedByThisProcess (display, children[i], pidAtom) ? 1 : 0)
                   + countBelow (display, children[i], pidAtom);

        if (children != nullptr)
            XFree (children);

        return total;
    }
}

void installForgivingErrorHandler()
{
    XInitThreads();
    XSetErrorHandler (ignoreError);
}

int countWindows()
{
    Display* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return -1;

    XSync (display, False);
    const auto count = countBelow (display, DefaultRootWindow (display), XInternAtom (display, "_NET_WM_PID", False));
    XCloseDisplay (display);
    return count;
}

std::vector<std::uint32_t> grabScreen (int x, int y, int width, int height)
{
    std::vector<std::uint32_t> pixels;
    Display* display = XOpenDisplay (nullptr);

    if (display == nullptr || width <= 0 || height <= 0)
    {
        if (display != nullptr)
            XCloseDisplay (display);

        return pixels;
    }

    XSync (display, False);

    if (auto* image = XGetImage (display, DefaultRootWindow (display), x, y, (unsigned int) width,
                                 (unsigned int) height, AllPlanes, ZPixmap))
    {
        pixels.reserve ((size_t) width * (size_t) height);

        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                pixels.push_back (0xff000000u | (std::uint32_t) (XGetPixel (image, column, row) & 0xffffffu));

        XDestroyImage (image);
    }

    XCloseDisplay (display);
    return pixels;
}

HostWindow::HostWindow (int x, int y, int width, int height)
{
    auto* d = XOpenDisplay (nullptr);

    if (d == nullptr)
        return;

    display = d;
    XSetWindowAttributes attributes {};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel (d, DefaultScreen (d));
    attributes.event_mask = PointerMotionMask | EnterWindowMask | LeaveWindowMask;
    window = XCreateWindow (d, DefaultRootWindow (d), x, y, (unsigned int) width, (unsigned int) height, 0,
                            CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask,
                            &attributes);
    XMapRaised (d, window);
    XSync (d, False);
}

HostWindow::~HostWindow()
{
    if (display == nullptr)
        return;

    auto* d = static_cast<Display*> (display);
    releasePointer();

    if (window != 0)
        XDestroyWindow (d, window);

    XCloseDisplay (d);
}

bool HostWindow::grabPointer()
{
    if (! isOpen())
        return false;

    auto* d = static_cast<Display*> (display);
    const auto result = XGrabPointer (d, window, False, PointerMotionMask | ButtonPressMask | ButtonReleaseMask,
                                      GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    XSync (d, False);
    return result == GrabSuccess;
}

void HostWindow::releasePointer()
{
    if (! isOpen())
        return;

    auto* d = static_cast<Display*> (display);
    XUngrabPointer (d, CurrentTime);
    XSync (d, False);
}

void HostWindow::resize (int width, int height)
{
    if (! isOpen())
        return;

    auto* d = static_cast<Display*> (display);
    XResizeWindow (d, window, (unsigned int) width, (unsigned int) height);
    XSync (d, False);
}

std::pair<int, int> HostWindow::embeddedSize() const
{
    if (! isOpen())
        return {};

    auto* d = static_cast<Display*> (display);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::pair<int, int> size;

    XSync (d, False);

    if (XQueryTree (d, window, &root, &parent, &children, &count) != 0 && count > 0)
    {
        XWindowAttributes attributes {};

        if (XGetWindowAttributes (d, children[count - 1], &attributes) != 0)
            size = { attributes.width, attributes.height };
    }

    if (children != nullptr)
        XFree (children);

    return size;
}
}
