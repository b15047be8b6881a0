// JUCE's X11 layer (its connection, and the Xlib functions it has loaded) is visible only with
// this switch, before JUCE's header is first included.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "plugin/ZoXErrorGuard.h"

#include <atomic>

namespace
{
    XErrorHandler previousHandler = nullptr;   // the handler ours passes other errors to
    bool installed = false;
    int holders = 0;
    std::atomic<int> keptBack { 0 };

    // Another handler installed over ours may pass its errors on to ours, and ours to it: the
    // second time round the error goes nowhere.
    thread_local bool handling = false;

    int keepBackOwnErrors (Display* display, XErrorEvent* event)
    {
        if (handling)
            return 0;

        if (auto* windows = juce::XWindowSystem::getInstanceWithoutCreating())
        {
            if (windows->getDisplay() == display)
            {
                ++keptBack;
                return 0;
            }
        }

        const juce::ScopedValueSetter<bool> inHandler (handling, true);
        return previousHandler != nullptr ? previousHandler (display, event) : 0;
    }

    // Goes before JUCE's X11 layer at JUCE's shutdown (the objects deleted there go in the
    // reverse order of their making, and this one is made after JUCE's connection).
    struct Uninstaller : private juce::DeletedAtShutdown
    {
        ~Uninstaller() override;
    };

    Uninstaller* uninstaller = nullptr;

    void install()
    {
        if (installed)
            return;

        // JUCE's connection is made first, if it is not there yet; without a display there
        // is nothing to guard.
        auto* windows = juce::XWindowSystem::getInstance();

        if (windows == nullptr || windows->getDisplay() == nullptr)
            return;

        previousHandler = juce::X11Symbols::getInstance()->xSetErrorHandler (keepBackOwnErrors);
        installed = true;

        if (uninstaller == nullptr)
            uninstaller = new Uninstaller();
    }

    // Puts the previous handler back only when ours is still the installed one; a handler
    // installed after ours stays, and ours, still in its chain, keeps passing errors on.
    void uninstall()
    {
        if (! installed)
            return;

        installed = false;

        auto* symbols = juce::X11Symbols::getInstanceWithoutCreating();

        if (symbols == nullptr)
            return;

        const auto current = symbols->xSetErrorHandler (previousHandler);

        if (current != keepBackOwnErrors)
            symbols->xSetErrorHandler (current);
    }

    Uninstaller::~Uninstaller()
    {
        uninstall();
        uninstaller = nullptr;
    }

    // The library may be unloaded with the handler installed (JUCE never shut down): it goes
    // first.
    struct UninstallAtUnload
    {
        ~UninstallAtUnload() { uninstall(); }
    };

    UninstallAtUnload uninstallAtUnload;
}

ZoXErrorGuard::ZoXErrorGuard()
{
    ++holders;
    install();
}

ZoXErrorGuard::~ZoXErrorGuard()
{
    if (--holders > 0)
        return;

    // The editor's window is destroyed after the editor: stay until that has happened.
    const auto posted = juce::MessageManager::callAsync ([]
    {
        if (holders == 0)
            uninstall();
    });

    if (! posted)
        uninstall();
}

bool ZoXErrorGuard::isInstalled() noexcept
{
    return installed;
}

int ZoXErrorGuard::errorsKeptBack() noexcept
{
    return keptBack.load();
}
