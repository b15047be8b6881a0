/*
 * Makes one hosted instance of the bundle, with either an editor view or a bare edit controller,
 * chosen at construction once the rig has loaded the plug-in. open then takes whichever edit
 * controller was made and hands it to the caller's frame. Only with a view does it attach the view
 * and pump messages.
 */
#include "plugin/HostedInstance.h"
#include "TestSupport.h"

namespace PluginHost
{
using namespace Steinberg;

HostedInstance::HostedInstance (bool withEditor, FUnknown* host, Vst::IComponentHandler* handler)
{
    if (rig.plugin == nullptr)
        return;

    if (withEditor)
        view = std::make_unique<HostedView> (*rig.plugin, host, handler);
    else
        controller = std::make_unique<HostedController> (*rig.plugin, host, handler);
}

testing::AssertionResult HostedInstance::open (const std::function<testing::AssertionResult (Vst::IEditController&)>& frameTakes)
{
    if (rig.plugin == nullptr)
        return testing::AssertionFailure() << rig.error;

    // The constructor made exactly one of view or controller whenever the plug-in loaded, so this
    // never reads a null holder.
    auto* c = view != nullptr ? view->controller.controller : controller->controller;

    if (c == nullptr)
        return testing::AssertionFailure() << "the bundle made no edit controller";

    // Without a view, the frame's result is the whole outcome, success or failure.
    if (auto taken = frameTakes (*c); ! taken || view == nullptr)
        return taken;

    if (! view->attach())
        return testing::AssertionFailure() << "the view did not attach";

    TestSupport::pumpPastOneShots (800);
    return testing::AssertionSuccess();
}
}
