#include "plugin/HostedView.h"

namespace PluginHost
{
using namespace Steinberg;

namespace
{
    juce::Rectangle<int> toRectangle (const ViewRect& r)
    {
        return juce::Rectangle<int>::leftTopRightBottom (r.left, r.top, r.right, r.bottom);
    }
}

//==============================================================================
HostFrame::~HostFrame()
{
    for (const auto& entry : handlers)
        juce::LinuxEventLoop::unregisterFdCallback (entry.first);
}

tresult PLUGIN_API HostFrame::resizeView (IPlugView* view, ViewRect* newSize)
{
    if (view == nullptr || newSize == nullptr)
        return kInvalidArgument;

    requests.push_back (toRectangle (*newSize));

    if (window != nullptr)
        window->resize (newSize->getWidth(), newSize->getHeight());

    if (onSize == OnSize::whenSizeDiffers)
    {
        ViewRect current;

        if (view->getSize (&current) == kResultTrue && current.getWidth() == newSize->getWidth()
            && current.getHeight() == newSize->getHeight())
            return kResultTrue;
    }

    return view->onSize (newSize);
}

tresult PLUGIN_API HostFrame::registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
    if (handler == nullptr)
        return kInvalidArgument;

    auto& forFd = handlers[fd];

    if (forFd.empty())
        juce::LinuxEventLoop::registerFdCallback (fd, [this] (int descriptor)
        {
            // A handler may register or unregister descriptors while it runs.
            const auto toCall = handlers[descriptor];
            ++wakeUps;

            for (auto* h : toCall)
                h->onFDIsSet (descriptor);
        });

    forFd.push_back (handler);
    return kResultTrue;
}

tresult PLUGIN_API HostFrame::unregisterEventHandler (Linux::IEventHandler* handler)
{
    if (handler == nullptr)
        return kInvalidArgument;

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

    if (FUnknownPrivate::iidEqual (iid, IPlugFrame_iid) || FUnknownPrivate::iidEqual (iid, FUnknown_iid))
        *object = static_cast<IPlugFrame*> (this);
    else if (FUnknownPrivate::iidEqual (iid, Linux::IRunLoop_iid))
        *object = static_cast<Linux::IRunLoop*> (this);
    else
        return kNoInterface;

    return kResultOk;
}

//==============================================================================
HostedView::HostedView (juce::AudioPluginInstance& plugin) : controller (plugin)
{
    if (! controller.connected)
        return;

    view = controller.controller->createView (Vst::ViewType::kEditor);

    if (view != nullptr)
        view->setFrame (&frame);
}

HostedView::~HostedView()
{
    if (view == nullptr)
        return;

    if (attached)
        view->removed();

    frame.window = nullptr;

    view->setFrame (nullptr);
    view->release();
}

bool HostedView::attach()
{
    const auto current = size();
    window = std::make_unique<X11Support::HostWindow> (0, 0, current.getWidth(), current.getHeight());

    if (view == nullptr || ! window->isOpen())
        return false;

    frame.window = window.get();
    attached = view->attached (window->nativeHandle(), kPlatformTypeX11EmbedWindowID) == kResultTrue;
    return attached;
}

juce::Rectangle<int> HostedView::size() const
{
    ViewRect r;

    if (view == nullptr || view->getSize (&r) != kResultTrue)
        return {};

    return toRectangle (r);
}

juce::Rectangle<int> HostedView::hostResizes (int width, int height)
{
    ViewRect r (0, 0, width, height);

    if (view == nullptr || view->checkSizeConstraint (&r) != kResultTrue)
        return {};

    view->onSize (&r);
    return toRectangle (r);
}
}
