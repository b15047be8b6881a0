#include "X11Input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <memory>

namespace X11Input
{
namespace
{
    struct DisplayCloser
    {
        void operator() (Display* d) const { XCloseDisplay (d); }
    };

    using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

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

    void move (Display* d, int x, int y)
    {
        XTestFakeMotionEvent (d, DefaultScreen (d), x, y, CurrentTime);
        XSync (d, False);
    }
}

bool available()
{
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
    XTestFakeButtonEvent (display.get(), 1, True, CurrentTime);
    XSync (display.get(), False);
    XTestFakeButtonEvent (display.get(), 1, False, CurrentTime);
    XSync (display.get(), False);
    return true;
}
}
