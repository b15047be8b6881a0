#include "X11Host.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace X11Host
{
struct Window::Connection
{
    ::Display* display = nullptr;
};

namespace
{
    struct DisplayCloser
    {
        void operator() (::Display* d) const { XCloseDisplay (d); }
    };

    using DisplayPtr = std::unique_ptr<::Display, DisplayCloser>;

    DisplayPtr openWithXTest()
    {
        DisplayPtr display (XOpenDisplay (nullptr));

        if (display == nullptr)
            return nullptr;

        int event = 0, error = 0, major = 0, minor = 0;

        if (! XTestQueryExtension (display.get(), &event, &error, &major, &minor))
            return nullptr;

        return display;
    }

    bool tapKey (::Display* d, KeySym sym)
    {
        const auto code = XKeysymToKeycode (d, sym);

        if (sym == NoSymbol || code == 0)
            return false;

        XTestFakeKeyEvent (d, code, True, CurrentTime);
        XSync (d, False);
        XTestFakeKeyEvent (d, code, False, CurrentTime);
        XSync (d, False);
        return true;
    }
}

bool available()
{
    return openWithXTest() != nullptr;
}

Window::Window (int x, int y, int width, int height)
    : connection (std::make_unique<Connection>())
{
    connection->display = XOpenDisplay (nullptr);

    if (connection->display == nullptr)
        return;

    auto* d = connection->display;
    XSetWindowAttributes attributes {};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel (d, DefaultScreen (d));

    id = XCreateWindow (d, DefaultRootWindow (d), x, y, (unsigned int) width, (unsigned int) height, 0,
                        CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised (d, id);
    XSync (d, False);
}

Window::~Window()
{
    if (connection->display == nullptr)
        return;

    if (id != 0)
        XDestroyWindow (connection->display, id);

    XCloseDisplay (connection->display);
}

void* Window::handle() const
{
    return reinterpret_cast<void*> (id);
}

bool moveTo (int x, int y)
{
    auto display = openWithXTest();

    if (display == nullptr)
        return false;

    XTestFakeMotionEvent (display.get(), DefaultScreen (display.get()), x, y, CurrentTime);
    XSync (display.get(), False);
    return true;
}

bool clickAt (int x, int y)
{
    auto display = openWithXTest();

    if (display == nullptr)
        return false;

    auto* d = display.get();
    const auto root = DefaultRootWindow (d);

    // The root's child that holds the point is the top-level window there.
    ::Window topLevel = None;
    int rootX = 0, rootY = 0;
    XTranslateCoordinates (d, root, root, x, y, &rootX, &rootY, &topLevel);

    if (topLevel != None)
        XSetInputFocus (d, topLevel, RevertToPointerRoot, CurrentTime);

    XTestFakeMotionEvent (d, DefaultScreen (d), x, y, CurrentTime);
    XSync (d, False);
    XTestFakeButtonEvent (d, 1, True, CurrentTime);
    XSync (d, False);
    XTestFakeButtonEvent (d, 1, False, CurrentTime);
    XSync (d, False);
    return true;
}

bool type (const std::string& text)
{
    auto display = openWithXTest();

    if (display == nullptr)
        return false;

    for (const auto c : text)
        if (! tapKey (display.get(), XStringToKeysym (std::string (1, c).c_str())))
            return false;

    return true;
}

bool pressKey (const char* keyName)
{
    auto display = openWithXTest();
    return display != nullptr && tapKey (display.get(), XStringToKeysym (keyName));
}
}
