/*
 * Each public call opens its own display connection, checks that it offers XTEST, fakes pointer or
 * key events through it and closes it on return. There is no shared state between calls. XSync
 * after the events makes the server handle them before the call returns. Every call returns false
 * when no display offers XTEST or its arguments are refused, and true once the events are sent.
 */
#include "X11Input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace X11Input
{
namespace
{
    // Lets unique_ptr close the connection on every return path, including the early ones.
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

        // A display without XTEST counts as no display: the connection closes here, and the
        // callers return false.
        if (! XTestQueryExtension (display.get(), &event, &error, &major, &minor))
            return nullptr;

        return display;
    }

    void move (Display* d, int x, int y)
    {
        XTestFakeMotionEvent (d, DefaultScreen (d), x, y, CurrentTime);
        // XSync waits until the server has handled the motion, so a press sent next lands at the
        // new position.
        XSync (d, False);
    }

    bool tapKey (Display* d, KeySym sym)
    {
        const auto code = XKeysymToKeycode (d, sym);

        // XKeysymToKeycode gives 0 for a keysym that no key of the current keyboard map produces,
        // and such a key makes the call fail without sending anything.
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

namespace
{
    // Presses the left button, moves the pointer from (x1, y1) to (x2, y2) in `steps` equal
    // moves, running `between` after each (and after the press, given 0, when `fromPress`),
    // and lets go.
    void pressAndDrag (Display* d, int x1, int y1, int x2, int y2, int steps, const std::function<void (int)>& between,
                       bool fromPress = false)
    {
        XTestFakeButtonEvent (d, 1, True, CurrentTime);
        XSync (d, False);

        // With steps 4 from x 0 to 100, the moves go to 25, 50, 75 and 100, and the last one lands
        // exactly on (x2, y2). Step 0, taken only with fromPress, calls between without moving.
        for (int step = fromPress ? 0 : 1; step <= steps; ++step)
        {
            if (step > 0)
                move (d, x1 + (x2 - x1) * step / steps, y1 + (y2 - y1) * step / steps);

            if (between != nullptr)
                between (step);
        }

        XTestFakeButtonEvent (d, 1, False, CurrentTime);
        XSync (d, False);
    }
}

bool dragFromTo (int x1, int y1, int x2, int y2)
{
    auto display = openWithXTest();

    if (display == nullptr)
        return false;

    // The pointer goes to the start first, so the press lands at (x1, y1). A single step then
    // carries it to (x2, y2).
    move (display.get(), x1, y1);
    pressAndDrag (display.get(), x1, y1, x2, y2, 1, {});
    return true;
}

bool dragInSteps (int x1, int y1, int x2, int y2, int steps, const std::function<void (int)>& between)
{
    auto display = openWithXTest();

    // Fewer than one step is refused: the drag needs at least one move.
    if (display == nullptr || steps < 1)
        return false;

    move (display.get(), x1, y1);
    pressAndDrag (display.get(), x1, y1, x2, y2, steps, between);
    return true;
}

bool dragFromPointerInSteps (int x2, int y2, int steps, const std::function<void (int)>& between)
{
    auto display = openWithXTest();

    if (display == nullptr || steps < 1)
        return false;

    auto* d = display.get();
    Window root = None, child = None;
    int x1 = 0, y1 = 0, windowX = 0, windowY = 0;
    unsigned int mask = 0;

    // XQueryPointer fails when the pointer is on a screen other than the default root's. Otherwise
    // x1 and y1 are its root coordinates, which become the drag's start.
    if (! XQueryPointer (d, DefaultRootWindow (d), &root, &child, &x1, &y1, &windowX, &windowY, &mask))
        return false;

    // true: between runs once after the press, given 0, before any move.
    pressAndDrag (d, x1, y1, x2, y2, steps, between, true);
    return true;
}

bool wheelAt (int x, int y, bool up)
{
    auto display = openWithXTest();

    if (display == nullptr)
        return false;

    // A wheel step reaches X as a click of button 4 or 5, so a press and a release follow each
    // other with nothing between them.
    const auto button = up ? 4u : 5u;
    move (display.get(), x, y);
    XTestFakeButtonEvent (display.get(), button, True, CurrentTime);
    XSync (display.get(), False);
    XTestFakeButtonEvent (display.get(), button, False, CurrentTime);
    XSync (display.get(), False);
    return true;
}

bool clickTakingFocusAt (int x, int y)
{
    auto display = openWithXTest();

    if (display == nullptr)
        return false;

    auto* d = display.get();
    const auto root = DefaultRootWindow (d);

    // The root's child that holds the point is the top-level window there.
    Window topLevel = None;
    int rootX = 0, rootY = 0;
    XTranslateCoordinates (d, root, root, x, y, &rootX, &rootY, &topLevel);

    // When no top-level window covers the point, the focus is left as it is, and the click still
    // goes out.
    if (topLevel != None)
        XSetInputFocus (d, topLevel, RevertToPointerRoot, CurrentTime);

    move (d, x, y);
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

    // Each character is looked up as a keysym name of one character. A character that names no
    // keysym ends the typing there, after the keys before it have already been sent.
    for (const auto c : text)
        if (! tapKey (display.get(), XStringToKeysym (std::string (1, c).c_str())))
            return false;

    return true;
}

bool clickWithKeyHeldAt (int x, int y, const char* keyName)
{
    auto display = openWithXTest();

    if (display == nullptr)
        return false;

    const auto code = XKeysymToKeycode (display.get(), XStringToKeysym (keyName));

    if (code == 0)
        return false;

    auto* d = display.get();
    move (d, x, y);
    // The key goes down before the button and comes up after it, so both button events carry the
    // modifier. The single XSync at the end sends all four events together.
    XTestFakeKeyEvent (d, code, True, CurrentTime);
    XTestFakeButtonEvent (d, 1, True, CurrentTime);
    XTestFakeButtonEvent (d, 1, False, CurrentTime);
    XTestFakeKeyEvent (d, code, False, CurrentTime);
    XSync (d, False);
    return true;
}

bool pressKey (const char* keyName)
{
    auto display = openWithXTest();
    return display != nullptr && tapKey (display.get(), XStringToKeysym (keyName));
}

bool pressHoldReleaseAt (int x, int y, int button, int holdMs, const std::function<void (int)>& wait)
{
    auto display = openWithXTest();

    // X numbers its buttons from 1.
    if (display == nullptr || button < 1)
        return false;

    auto* d = display.get();
    move (d, x, y);
    XTestFakeButtonEvent (d, (unsigned int) button, True, CurrentTime);
    XSync (d, False);

    // With no wait, the release follows the press at once. pressAndReleaseAt relies on this.
    if (wait)
        wait (holdMs);

    XTestFakeButtonEvent (d, (unsigned int) button, False, CurrentTime);
    XSync (d, False);
    return true;
}

bool pressAndReleaseAt (int x, int y, int button)
{
    return pressHoldReleaseAt (x, y, button, 0, {});
}
}
