#include "x11/ZoXlib.h"

#include "x11/ZoXErrorGuard.h"

#include <array>

namespace
{
    // Xlib numbers error codes from 1; the table of hooks has 256 places.
    constexpr int firstErrorCode = 1, errorCodes = 256;

    // MIT-SHM's attach request (X_ShmAttach).
    constexpr int shmAttachRequest = 1;

    // JUCE's connection while it carries the hooks (message thread).
    ::Display* hooked = nullptr;
    int closeExtension = 0;

    // Set before the hooks go in and left alone while they are in: the hook reads them on the
    // thread that reads the connection.
    std::array<ZoXlib::WireToError, errorCodes> previous {};
    int shmMajor = -1;

    // A dropped error is one of our own X faults, or one of JUCE's: whoever works on the code
    // sees each in a debug build, since no handler will.
    void noteDropped ([[maybe_unused]] const XErrorEvent& event)
    {
       #if JUCE_DEBUG
        juce::Logger::outputDebugString ("X error dropped: error " + juce::String ((int) event.error_code)
                                         + ", request " + juce::String ((int) event.request_code) + "."
                                         + juce::String ((int) event.minor_code) + ", resource 0x"
                                         + juce::String::toHexString ((juce::int64) event.resourceid)
                                         + ", serial " + juce::String ((juce::int64) event.serial));
       #endif
    }

    int keepOwnErrorBack (::Display* display, XErrorEvent* event, void* wireError)
    {
        if (shmMajor >= 0 && event->request_code == shmMajor && event->minor_code == shmAttachRequest)
        {
            const auto pass = previous[(size_t) event->error_code];
            return pass != nullptr ? pass (display, event, wireError) : True;
        }

        noteDropped (*event);
        return False;
    }

    // Runs while JUCE closes its connection, after the last errors on it have been read.
    int forgetClosedConnection (::Display* display, XExtCodes*)
    {
        if (display == hooked)
            hooked = nullptr;

        return 0;
    }

    // The library may be unloaded with JUCE's connection still open (JUCE never shut down):
    // the hooks go first, through a handle of Xlib that is still open then (a member, closed
    // only after the destructor has run).
    struct HooksOutAtUnload
    {
        ~HooksOutAtUnload()
        {
            if (hooked == nullptr)
                return;

            const auto& xlib = ZoXlib::functions();

            for (int code = firstErrorCode; code < errorCodes; ++code)
                xlib.setWireToError (hooked, code, previous[(size_t) code]);

            xlib.setCloseDisplay (hooked, closeExtension, nullptr);
            hooked = nullptr;
        }

        juce::DynamicLibrary x11;
    };

    HooksOutAtUnload hooksOutAtUnload;

    void hook (::Display* display)
    {
        const auto& xlib = ZoXlib::functions();

        if (xlib.setWireToError == nullptr || xlib.addExtension == nullptr || xlib.setCloseDisplay == nullptr)
            return;

        if (hooksOutAtUnload.x11.getNativeHandle() == nullptr && ! ZoXlib::openLibrary (hooksOutAtUnload.x11))
            return;

        int major = 0, firstEvent = 0, firstError = 0;
        shmMajor = juce::X11Symbols::getInstance()->xQueryExtension (display, "MIT-SHM", &major, &firstEvent, &firstError)
                       ? major : -1;

        auto* codes = xlib.addExtension (display);

        if (codes == nullptr)
            return;

        closeExtension = codes->extension;
        xlib.setCloseDisplay (display, closeExtension, forgetClosedConnection);

        for (int code = firstErrorCode; code < errorCodes; ++code)
            previous[(size_t) code] = xlib.setWireToError (display, code, keepOwnErrorBack);

        hooked = display;
    }
}

ZoXErrorGuard::ZoXErrorGuard()
{
    // JUCE's connection is made first, if it is not there yet; without a display there is
    // nothing to guard.
    auto* windows = juce::XWindowSystem::getInstance();
    auto* display = windows != nullptr ? windows->getDisplay() : nullptr;

    if (display != nullptr && display != hooked)
        hook (display);
}
