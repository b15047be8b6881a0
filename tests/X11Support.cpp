/*
 * Test helpers that talk to the X server: a live display is the precondition, and they do nothing
 * useful without one. Most functions open a connection of their own, act and close it. HostWindow
 * and OtherClientsKeyboardGrab hold theirs for their lifetime, kept as a void* and cast back.
 * keepServerFromResetting and makeWindowManagerAtoms keep theirs for the whole run. Xlib's error
 * handler is process-wide: installForgivingErrorHandler, XErrorCounter and
 * installPassingOnErrorHandler each replace it. XErrorCounter puts back the handler it replaced,
 * and its records live in one function-static list that every counter shares. XSync before reading
 * the server's state makes this connection's earlier requests count.
 */
#include "X11Support.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <utility>

#include <unistd.h>

namespace X11Support
{
namespace
{
    // Returning 0 lets the program go on, where Xlib's default handler would end the process.
    int ignoreError (Display*, XErrorEvent*) { return 0; }

    // Reads one 32-bit CARDINAL item of the pid property. A window without it, or with another
    // type or another pid, counts as not this process's. Xlib hands back 32-bit items as longs,
    // hence the unsigned long read.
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

        // The data can be returned even when a later check fails, so it is freed whatever found
        // is.
        if (data != nullptr)
            XFree (data);

        return found;
    }

    // Counts, depth first, the descendants of window that carry this process's pid; window itself
    // is not counted. A window whose tree cannot be read adds 0.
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
    // XInitThreads has to be the first Xlib call in the process for its locking to cover every
    // connection. The handler it installs then covers every connection, JUCE's included.
    XInitThreads();
    XSetErrorHandler (ignoreError);
}

void keepServerFromResetting()
{
    // Held open for the whole run: the server resets when its last client goes, and most helpers
    // here close the connection they open.
    static Display* const kept = XOpenDisplay (nullptr);
    (void) kept;
}

int countWindows()
{
    // -1 tells a missing display apart from a count of 0.
    Display* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return -1;

    XSync (display, False);
    const auto count = countBelow (display, DefaultRootWindow (display), XInternAtom (display, "_NET_WM_PID", False));
    XCloseDisplay (display);
    return count;
}

// Returns width × height values, row after row from the top: a 2 by 3 grab gives 6, with (column,
// row) at row × width + column. Each value is the pixel's low 24 bits with the top byte set to
// 0xff. The result is empty without a display, for a size that is not positive, or when XGetImage
// fails.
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

// override_redirect keeps any window manager from framing or moving the window, so it appears
// exactly at (x, y). Selecting ButtonPressMask queues presses on this connection for takePresses.
// Without a display, display stays null and the other methods return early.
HostWindow::HostWindow (int x, int y, int width, int height)
{
    auto* d = XOpenDisplay (nullptr);

    if (d == nullptr)
        return;

    display = d;
    XSetWindowAttributes attributes {};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel (d, DefaultScreen (d));
    attributes.event_mask = PointerMotionMask | EnterWindowMask | LeaveWindowMask | ButtonPressMask;
    window = XCreateWindow (d, DefaultRootWindow (d), x, y, (unsigned int) width, (unsigned int) height, 0,
                            CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask,
                            &attributes);
    XMapRaised (d, window);
    // XSync makes the map take effect on the server before the constructor returns.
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
    // While the grab holds, pointer motion and button events go to this window; GrabModeAsync
    // keeps both pointer and keyboard events flowing. True only when the server granted the grab.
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

int HostWindow::takePresses()
{
    if (display == nullptr)
        return 0;

    auto* d = static_cast<Display*> (display);
    XSync (d, False);
    int presses = 0;
    XEvent event;

    // Removes every queued press on this window, so each call counts the presses since the one
    // before. The XSync above first brings in the events the server has already sent.
    while (XCheckWindowEvent (d, window, ButtonPressMask, &event))
        ++presses;

    return presses;
}

void HostWindow::resize (int width, int height)
{
    if (! isOpen())
        return;

    auto* d = static_cast<Display*> (display);
    XResizeWindow (d, window, (unsigned int) width, (unsigned int) height);
    XSync (d, False);
}

void HostWindow::setShown (bool shown)
{
    if (! isOpen())
        return;

    auto* d = static_cast<Display*> (display);

    if (shown)
        XMapRaised (d, window);
    else
        XUnmapWindow (d, window);

    XSync (d, False);
}

void HostWindow::raise()
{
    if (! isOpen())
        return;

    auto* d = static_cast<Display*> (display);
    XRaiseWindow (d, window);
    XSync (d, False);
}

void HostWindow::notifyEmbedded()
{
    if (! isOpen())
        return;

    auto* d = static_cast<Display*> (display);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;

    XSync (d, False);

    // XQueryTree lists children from bottom to top, so the message goes to the topmost child.
    // Nothing is sent when the window has no child.
    if (XQueryTree (d, window, &root, &parent, &children, &count) != 0 && count > 0)
    {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = children[count - 1];
        event.xclient.message_type = XInternAtom (d, "_XEMBED", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = CurrentTime;
        event.xclient.data.l[1] = 0;   // XEMBED_EMBEDDED_NOTIFY
        // Data slot 3 carries the embedder's own window, as an XEMBED host sends it.
        event.xclient.data.l[3] = (long) window;
        // With an empty event mask, XSendEvent delivers to the client that created the target
        // window.
        XSendEvent (d, children[count - 1], False, NoEventMask, &event);
        XSync (d, False);
    }

    if (children != nullptr)
        XFree (children);
}

// {0, 0} when closed, when the window has no child, or when the child's attributes cannot be read;
// otherwise the size of the topmost child.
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

namespace X11Support
{
namespace
{
    struct RecordedErrors
    {
        std::vector<std::string> errors;
    };

    RecordedErrors& recordedErrors()
    {
        // Function-static, so the list exists before the first error is recorded, whichever
        // counter comes first.
        static RecordedErrors recorded;
        return recorded;
    }

    int recordError (Display*, XErrorEvent* event)
    {
        // A request code 12, minor 0, error code 3 is recorded as "request 12.0 error 3".
        recordedErrors().errors.push_back ("request " + std::to_string ((int) event->request_code) + "."
                                           + std::to_string ((int) event->minor_code) + " error "
                                           + std::to_string ((int) event->error_code));
        return 0;
    }
}

XErrorCounter::XErrorCounter()
{
    // The list is shared: a second counter made while one lives clears the first one's records.
    recordedErrors().errors.clear();
    // The replaced handler is stored as a void*, and the destructor casts it back and reinstalls
    // it.
    previous = reinterpret_cast<void*> (XSetErrorHandler (recordError));
}

XErrorCounter::~XErrorCounter()
{
    XSetErrorHandler (reinterpret_cast<XErrorHandler> (previous));
}

int XErrorCounter::count() const
{
    return (int) recordedErrors().errors.size();
}

std::string XErrorCounter::describe() const
{
    // Each kind once, in the order of its first report, with its count.
    std::vector<std::pair<std::string, int>> kinds;

    // Errors recorded as A, B, A are described as "A x2, B x1".
    for (const auto& e : recordedErrors().errors)
    {
        auto kind = std::find_if (kinds.begin(), kinds.end(), [&] (const auto& k) { return k.first == e; });

        if (kind == kinds.end())
            kinds.emplace_back (e, 1);
        else
            ++kind->second;
    }

    std::string text;

    for (const auto& k : kinds)
        text += (text.empty() ? "" : ", ") + k.first + " x" + std::to_string (k.second);

    return text;
}

unsigned long inputFocusWindow()
{
    Display* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return 0;

    Window focus = 0;
    int revert = 0;
    // Besides a real window, the focus can be X's None or PointerRoot value; 0 is also returned
    // without a display.
    XGetInputFocus (display, &focus, &revert);
    XCloseDisplay (display);
    return (unsigned long) focus;
}

bool anotherClientCanGrab()
{
    Display* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return false;

    const auto root = DefaultRootWindow (display);
    // Either grab fails while another client holds the same device grabbed. Both are let go,
    // whichever succeeded, before the connection closes.
    const auto pointer = XGrabPointer (display, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    const auto keyboard = XGrabKeyboard (display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    XUngrabPointer (display, CurrentTime);
    XUngrabKeyboard (display, CurrentTime);
    XCloseDisplay (display);
    return pointer == GrabSuccess && keyboard == GrabSuccess;
}

OtherClientsKeyboardGrab::OtherClientsKeyboardGrab()
{
    auto* d = XOpenDisplay (nullptr);

    if (d == nullptr)
        return;

    display = d;
    // held is false when another client already holds the keyboard. The grab lasts until the
    // destructor, since this connection stays open until then.
    held = XGrabKeyboard (d, DefaultRootWindow (d), False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    XSync (d, False);
}

OtherClientsKeyboardGrab::~OtherClientsKeyboardGrab()
{
    if (display == nullptr)
        return;

    auto* d = static_cast<Display*> (display);
    XUngrabKeyboard (d, CurrentTime);
    XSync (d, False);
    XCloseDisplay (d);
}

void makeWindowManagerAtoms()
{
    // The connection stays open: the server forgets every atom when its last client goes.
    static Display* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return;

    for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE",
                              "_NET_WM_PING", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL",
                              "_NET_WM_WINDOW_TYPE_DIALOG", "_NET_WM_WINDOW_TYPE_COMBO", "_NET_WM_STATE",
                              "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_FRAME_EXTENTS",
                              "_MOTIF_WM_HINTS", "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_MOVE",
                              "_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MINIMIZE",
                              "_NET_WM_ACTION_MAXIMIZE", "_NET_WM_STATE_MAXIMIZED_VERT",
                              "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_ICON", "_NET_WORKAREA",
                              "_WIN_HINTS", "KWM_WIN_DECORATION", "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE" })
        XInternAtom (display, name, False);

    // Interning with only_if_exists False creates each atom the server lacks. XSync waits until
    // all of them exist.
    XSync (display, False);
}

bool moveHostWindow (void* nativeHandle, int x, int y)
{
    Display* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return false;

    // The native handle carries the X window id in its pointer bits.
    XMoveWindow (display, (Window) reinterpret_cast<std::uintptr_t> (nativeHandle), x, y);
    XSync (display, False);
    XCloseDisplay (display);
    return true;
}
}

namespace X11Support
{
namespace
{
    // The handler in place before countAndPassOn, which gets each error in turn.
    XErrorHandler handlerFound = nullptr;
    int passedOn = 0;

    int countAndPassOn (Display* display, XErrorEvent* event)
    {
        ++passedOn;
        // Every error is counted, then the earlier handler decides. With none, 0 lets the program
        // go on.
        return handlerFound != nullptr ? handlerFound (display, event) : 0;
    }
}

void installPassingOnErrorHandler()
{
    handlerFound = XSetErrorHandler (countAndPassOn);
}

int errorsPassedOn()
{
    return passedOn;
}

bool raiseXError()
{
    Display* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return false;

    XMapWindow (display, (Window) 0x7ffffff0);
    // XSync waits for the server's answer, so an error from the request reaches the installed
    // handler before the connection closes.
    XSync (display, False);
    XCloseDisplay (display);
    return true;
}
}

