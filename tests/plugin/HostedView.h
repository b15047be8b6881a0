#pragma once

#include "plugin/HostedController.h"
#include "plugin/HostedRig.h"
#include "X11Support.h"

#include <pluginterfaces/gui/iplugview.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class PluginEditor;

namespace juce
{
    // Sizes in failure messages.
    inline void PrintTo (const Rectangle<int>& r, std::ostream* os) { *os << r.toString(); }
}

namespace PluginHost
{
    // The frame a Linux host puts around a plug-in's view. It takes every size the view asks
    // for: it records it, gives its window that size and, as most hosts do once their window
    // has that size, hands it back to the view's onSize (Ardour). A frame that calls onSize only
    // when the view's getSize differs from the size asked (Qtractor) never calls it there. It is also the host's run loop: JUCE's plug-in client asks the frame
    // for one when the view is attached and then serves its messages and X events from the
    // host's thread. Without one the bundle would go on running its own message thread, and
    // the editor's timers and its calls to the frame would run there, beside the test.
    //
    // With keepsFirstSize it behaves as Ardour's window: the window never becomes smaller than
    // its first size (the view's when it is attached), so a smaller size asked for gives a
    // window at least that large. A message later, as Ardour's window settles, it hands onSize
    // the window's size from before the request, then its new size.
    class HostFrame : public Steinberg::IPlugFrame,
                      public Steinberg::Linux::IRunLoop,
                      private juce::AsyncUpdater
    {
    public:
        HostFrame() = default;
        ~HostFrame();

        Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView*, Steinberg::ViewRect*) override;

        // The descriptors the plug-in registers are served by this program's message loop.
        Steinberg::tresult PLUGIN_API registerEventHandler (Steinberg::Linux::IEventHandler*,
                                                            Steinberg::Linux::FileDescriptor) override;
        Steinberg::tresult PLUGIN_API unregisterEventHandler (Steinberg::Linux::IEventHandler*) override;

        // JUCE's client registers no timers with the host.
        Steinberg::tresult PLUGIN_API registerTimer (Steinberg::Linux::ITimerHandler*,
                                                     Steinberg::Linux::TimerInterval) override;
        Steinberg::tresult PLUGIN_API unregisterTimer (Steinberg::Linux::ITimerHandler*) override;

        // The frame belongs to the test and lives longer than the view.
        Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID, void**) override;
        Steinberg::uint32 PLUGIN_API addRef() override  { return 1000; }
        Steinberg::uint32 PLUGIN_API release() override { return 1000; }

        // Every size the view asked for, in order.
        std::vector<juce::Rectangle<int>> requests;

        // Whether resizeView hands the size to onSize always, or only when getSize differs.
        enum class OnSize { always, whenSizeDiffers };
        OnSize onSize = OnSize::always;

        // The window the view is embedded in, once attached.
        X11Support::HostWindow* window = nullptr;

        // Whether the window keeps its first size as its least, and that size.
        bool keepsFirstSize = false;
        juce::Rectangle<int> firstSize;

        // The size the window has (the size of the view's part of it).
        juce::Rectangle<int> windowSize;

        // Forgets the view: no later onSize reaches it.
        void viewGone() { laterFor = nullptr; cancelPendingUpdate(); }

        // How often the plug-in's registered descriptors woke the host's loop.
        int wakeUps = 0;

        // The descriptor the plug-in registered for its connection to the X display; -1 when it
        // registered none.
        int displayDescriptor() const;

        // While set, the host does not call back for this descriptor, as a host busy with the
        // plug-in's other descriptors leaves it: it stays readable until the plug-in itself reads
        // what is waiting there.
        int heldBack = -1;

    private:
        std::map<int, std::vector<Steinberg::Linux::IEventHandler*>> handlers;
        Steinberg::IPlugView* laterFor = nullptr;   // the view the sizes below go to a message later
        std::vector<juce::Rectangle<int>> later;

        void handleAsyncUpdate() override;

        JUCE_DECLARE_NON_COPYABLE (HostFrame)
    };

    // The editor view of the hosted plug-in as a VST3 host has it: made by a second edit
    // controller of the bundle, in a frame of the test's own, and attached to a window of the
    // test's own on the X display. It is removed and released when this goes.
    struct HostedView
    {
        // The view is made at once; attach() puts it into the window, at viewTop of the screen
        // (below a host's own title and tool bars: Ardour's are 54 high) and viewLeft. `host`
        // and `handler` go to the controller as HostedController has them.
        explicit HostedView (juce::AudioPluginInstance& plugin,
                             Steinberg::FUnknown* host = nullptr,
                             Steinberg::Vst::IComponentHandler* handler = nullptr);
        ~HostedView();

        bool attach (int viewTop = 0, int viewLeft = 0);

        // What a host does as the user closes the editor and opens it again, the controller
        // kept all along: close removes and releases the view and destroys its window (with no
        // view of the bundle left, the plug-in runs its own message thread again); reopen
        // closes a view still open, then makes a new view from the same controller and attaches
        // it as attach does.
        void close();
        bool reopen (int viewTop = 0, int viewLeft = 0);

        // The size the view reports (getSize).
        juce::Rectangle<int> size() const;

        // What a host does when its window takes a new size (the user drags its edges): it fits
        // the size to the view's rules (checkSizeConstraint) and gives the result to onSize;
        // returns that result.
        juce::Rectangle<int> hostResizes (int width, int height);

        HostedController controller;
        HostFrame frame;
        std::unique_ptr<X11Support::HostWindow> window;
        Steinberg::IPlugView* view = nullptr;
        bool attached = false;
    };

    // The host loads the plug-in's own state back with the layout keys set, as it loads a
    // project: the processor tells the editor, which takes the layout's height. False when the
    // plug-in's state has no main tree.
    bool loadLayout (HostedRig& rig, int openSection, int bottomHidden);

    // The stored scale in the settings file the bundle writes, or -1 when it has none.
    double savedScale();

    // Where a point of a component (its centre when none is given) lies in an editor opened at
    // scale 1, found in an editor of this program's own, which lays out as the bundle's does.
    juce::Point<int> centreInEditor (const std::function<juce::Component& (PluginEditor&)>& find,
                                     std::optional<juce::Point<int>> local = std::nullopt);

    // Where a track's letter (0 to 3) lies in an editor opened at scale 1: its strip, left of its
    // direction control.
    juce::Point<int> letterInEditor (int track);
}
