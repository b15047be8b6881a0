#include "X11Support.h"

#include <X11/Xlib.h>

namespace X11Support
{
namespace
{
    int ignoreError (Display*, XErrorEvent*) { return 0; }

    int countBelow (Display* display, Window window)
    {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;

        if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
            return 0;

        auto total = (int) count;

        for (unsigned int i = 0; i < count; ++i)
            total += countBelow (display, children[i]);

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
    const auto count = countBelow (display, DefaultRootWindow (display));
    XCloseDisplay (display);
    return count;
}
}
