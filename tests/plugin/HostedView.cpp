/*
 * Gives the test a Linux VST3 host for the plug-in's editor. HostFrame takes the view's resize
 * requests, sizes the X11 window and serves the plug-in's descriptors from JUCE's message loop.
 * HostedView makes the view from its HostedController, embeds it in a HostWindow and takes it down
 * in a set order. The frame is shared state: attach stores the first size and window, and close
 * clears them before the view is released. The free helpers rewrite layout keys in the saved
 * state, read the stored scale and find points in an editor built in this process.
 */
#include "plugin/HostedView.h"
#include "editor/MainPanel.h"
#include "editor/PluginEditor.h"
#include "engine/ZoStateKeys.h"
#include "lanes/StepPanel.h"
#include "plugin/PluginProcessor.h"
#include "TestSupport.h"
#include "plugin/PluginSettingState.h"
#include "StateChunk.h"

#include <sys/socket.h>
#include <sys/un.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

namespace PluginHost
{
using namespace Steinberg;

namespace
{
    juce::Rectangle<int> toRectangle (const ViewRect& r)
    {
        // ViewRect holds edges, not a size: {10, 20, 110, 70} becomes a 100x50 rectangle at (10,
        // 20).
        return juce::Rectangle<int>::leftTopRightBottom (r.left, r.top, r.right, r.bottom);
    }
}

//==============================================================================
HostFrame::~HostFrame()
{
    // Each descriptor still mapped has a callback capturing this, so all of them are dropped
    // before the frame goes.
    for (const auto& entry : handlers)
        juce::LinuxEventLoop::unregisterFdCallback (entry.first);
}

tresult PLUGIN_API HostFrame::resizeView (IPlugView* view, ViewRect* newSize)
{
    if (view == nullptr || newSize == nullptr)
        return kInvalidArgument;

    const auto asked = toRectangle (*newSize);
    requests.push_back (asked);

    // later is replaced, not appended: only the latest request's pair is replayed. With firstSize
    // 400x300 and 500x200 asked, later holds the old window size, then 500x300.
    if (keepsFirstSize)
    {
        later = { windowSize, asked.getUnion (firstSize) };
        laterFor = view;
        triggerAsyncUpdate();
    }

    // Set after later is filled, so later captured the size from before this request.
    windowSize = keepsFirstSize ? asked.getUnion (firstSize) : asked;

    if (window != nullptr)
        window->resize (windowSize.getWidth(), windowSize.getHeight());

    // Mimics a host that leaves onSize out when the view already reports the asked width and
    // height.
    if (onSize == OnSize::whenSizeDiffers)
    {
        ViewRect current;

        if (view->getSize (&current) == kResultTrue && current.getWidth() == newSize->getWidth()
            && current.getHeight() == newSize->getHeight())
            return kResultTrue;
    }

    // The view gets the size it asked for, even when the window grew to the union.
    return view->onSize (newSize);
}

void HostFrame::handleAsyncUpdate()
{
    // Taking the sizes out first keeps the loop valid if an onSize call reaches resizeView, which
    // refills later.
    for (const auto& size : std::exchange (later, {}))
    {
        ViewRect r (0, 0, size.getWidth(), size.getHeight());

        // viewGone clears laterFor, so sizes queued for a closed view are dropped.
        if (laterFor != nullptr)
            laterFor->onSize (&r);
    }
}

tresult PLUGIN_API HostFrame::registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
    if (handler == nullptr)
        return kInvalidArgument;

    // operator[] makes an empty list for a new descriptor.
    auto& forFd = handlers[fd];

    // One JUCE callback per descriptor, added only with its first handler.
    if (forFd.empty())
        juce::LinuxEventLoop::registerFdCallback (fd, [this] (int descriptor)
        {
            // A held-back descriptor stays readable, but no handler is called for it.
            if (descriptor == heldBack)
                return;

            // A handler may register or unregister descriptors while it runs.
            const auto toCall = handlers[descriptor];
            ++wakeUps;

            for (auto* h : toCall)
                h->onFDIsSet (descriptor);
        });

    // A handler registered twice for one descriptor is called twice per wake-up; unregistering
    // removes every copy.
    forFd.push_back (handler);
    return kResultTrue;
}

// The display's connection is a socket whose other end is the X server's, named after the
// display under /tmp/.X11-unix (in the abstract namespace, or as a file).
int HostFrame::displayDescriptor() const
{
    for (const auto& [fd, forFd] : handlers)
    {
        sockaddr_un peer {};
        auto length = (socklen_t) sizeof (peer);

        // getpeername gives the other end's address; only Unix sockets can lead to the X server.
        if (forFd.empty() || ::getpeername (fd, reinterpret_cast<sockaddr*> (&peer), &length) != 0 || peer.sun_family != AF_UNIX)
            continue;

        // The length returned includes the family field. An abstract name begins with a NUL byte,
        // so the string is built with an explicit length, clamped to the buffer.
        const auto pathLength = (size_t) length - offsetof (sockaddr_un, sun_path);
        const std::string path (peer.sun_path, std::min (pathLength, sizeof (peer.sun_path)));

        if (path.find (".X11-unix") != std::string::npos)
            return fd;
    }

    return -1;
}

tresult PLUGIN_API HostFrame::unregisterEventHandler (Linux::IEventHandler* handler)
{
    if (handler == nullptr)
        return kInvalidArgument;

    // A handler is taken off every descriptor. Descriptors left with no handler lose their
    // callback and their entry.
    for (auto entry = handlers.begin(); entry != handlers.end();)
    {
        auto& forFd = entry->second;
        forFd.erase (std::remove (forFd.begin(), forFd.end(), handler), forFd.end());

        if (forFd.empty())
        {
            juce::LinuxEventLoop::unregisterFdCallback (entry->first);
            entry = handlers.erase (entry);
        }
        else
        {
            ++entry;
        }
    }

    return kResultTrue;
}

tresult PLUGIN_API HostFrame::registerTimer (Linux::ITimerHandler*, Linux::TimerInterval) { return kNotImplemented; }
tresult PLUGIN_API HostFrame::unregisterTimer (Linux::ITimerHandler*)                    { return kNotImplemented; }

tresult PLUGIN_API HostFrame::queryInterface (const TUID iid, void** object)
{
    if (object == nullptr)
        return kInvalidArgument;

    *object = nullptr;

    // FUnknown is answered through the IPlugFrame base. No addRef follows, since the count is
    // fixed.
    if (FUnknownPrivate::iidEqual (iid, IPlugFrame_iid) || FUnknownPrivate::iidEqual (iid, FUnknown_iid))
        *object = static_cast<IPlugFrame*> (this);
    else if (FUnknownPrivate::iidEqual (iid, Linux::IRunLoop_iid))
        *object = static_cast<Linux::IRunLoop*> (this);
    else
        return kNoInterface;

    return kResultOk;
}

//==============================================================================
HostedView::HostedView (juce::AudioPluginInstance& plugin, FUnknown* host, Vst::IComponentHandler* handler)
    : controller (plugin, host, handler)
{
    // With no connection the view stays null, and attach then returns false.
    if (! controller.connected)
        return;

    view = controller.controller->createView (Vst::ViewType::kEditor);

    // The frame is set before attaching, so resize requests during attached reach it.
    if (view != nullptr)
        view->setFrame (&frame);
}

HostedView::~HostedView()
{
    close();
}

void HostedView::close()
{
    if (view == nullptr)
        return;

    // removed only balances a successful attached.
    if (attached)
        view->removed();

    attached = false;
    // The window pointer and pending sizes are cleared before release, so no later onSize reaches
    // a released view.
    frame.window = nullptr;
    frame.viewGone();

    view->setFrame (nullptr);
    view->release();
    view = nullptr;
    // The window goes only after the view is released.
    window.reset();
}

bool HostedView::reopen (int viewTop, int viewLeft)
{
    // An existing view is kept and attached again; a new one is made only when there is none.
    if (view == nullptr && controller.connected)
    {
        view = controller.controller->createView (Vst::ViewType::kEditor);

        if (view != nullptr)
            view->setFrame (&frame);
    }

    return attach (viewTop, viewLeft);
}

bool HostedView::attach (int viewTop, int viewLeft)
{
    const auto current = size();
    // Both come from the view's getSize, so the first size is the view's size at attach time.
    frame.firstSize = frame.windowSize = current;
    window = std::make_unique<X11Support::HostWindow> (viewLeft, viewTop, current.getWidth(), current.getHeight());

    if (view == nullptr || ! window->isOpen())
        return false;

    frame.window = window.get();
    // Counts as attached only on kResultTrue.
    attached = view->attached (window->nativeHandle(), kPlatformTypeX11EmbedWindowID) == kResultTrue;
    return attached;
}

juce::Rectangle<int> HostedView::size() const
{
    ViewRect r;

    // An empty rectangle means no view, or getSize failed.
    if (view == nullptr || view->getSize (&r) != kResultTrue)
        return {};

    return toRectangle (r);
}

juce::Rectangle<int> HostedView::hostResizes (int width, int height)
{
    ViewRect r (0, 0, width, height);

    // checkSizeConstraint may change r in place; when it rejects the size, nothing is resized.
    if (view == nullptr || view->checkSizeConstraint (&r) != kResultTrue)
        return {};

    // The window takes the fitted size, not the one asked.
    frame.windowSize = toRectangle (r);

    if (window != nullptr)
        window->resize (r.getWidth(), r.getHeight());

    view->onSize (&r);
    return toRectangle (r);
}

//==============================================================================
bool loadLayout (HostedRig& rig, int openSection, int bottomHidden)
{
    auto state = juce::parseXML (StateChunk::ownText (rig.componentState()));
    auto* tree = state != nullptr ? state->getChildByName ("maintree") : nullptr;

    if (tree == nullptr)
        return false;

    // Existing values are overwritten; loading the state back makes the processor apply them.
    tree->setAttribute ("A_h", openSection);
    tree->setAttribute ("A_g", bottomHidden);
    rig.setComponentState (StateChunk::make (state->toString()));
    return true;
}

double savedScale()
{
    juce::PropertiesFile file (PluginSettingState::getSettingsFileOptions());
    // -1 marks a settings file with no stored scale.
    return file.containsKey ("window_scalefactor") ? file.getDoubleValue ("window_scalefactor") : -1.0;
}

juce::Point<int> centreInEditor (const std::function<juce::Component& (PluginEditor&)>& find,
                                 std::optional<juce::Point<int>> local)
{
    PluginProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    // Lets the main panel's deferred layout run before positions are read.
    TestSupport::pumpPastOneShots (200);   // the main panel's layout

    auto& window = dynamic_cast<PluginEditor&> (*editor);
    auto& c = find (window);
    // Converts from the component's coordinates to the editor's.
    const auto point = window.getLocalPoint (&c, local.value_or (c.getLocalBounds().getCentre()));
    // Runs before unique_ptr deletes the editor on return.
    processor.editorBeingDeleted (editor.get());
    return point;
}

juce::Point<int> letterInEditor (int track)
{
    // The point (20, 10) inside the gate lane's control panel for the track.
    return centreInEditor ([track] (PluginEditor& e) -> juce::Component&
                           { return e.mainPanel->laneRow (ZoStateKeys::gateLane, track).ctrlPanel; },
                           juce::Point<int> { 20, 10 });
}
}
