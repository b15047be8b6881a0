/*
 * A test host that mirrors a VST3 host's parameter cache. Its cache and its queue of output
 * changes are shared under one mutex between host-thread calls, block calls and controller
 * callbacks. Block output changes wait in toController until idle hands them to the controller. A
 * value restart either rereads the cache at once or sets readDue for the next idle. attach must
 * succeed first, since the other calls use the instance's controller.
 */
#include "plugin/CarlaHost.h"
#include "plugin/HostedController.h"

#include <public.sdk/source/common/memorystream.h>

#include <utility>

namespace PluginHost
{
using namespace Steinberg;

testing::AssertionResult CarlaHost::attach (HostedRig& r, Vst::IEditController& c)
{
    if (r.plugin == nullptr)
        return testing::AssertionFailure() << r.error;

    if (! makeComponentsOwnController (*r.plugin, c))
        return testing::AssertionFailure() << "the component did not take the controller";

    // A failed take passes its own failure message back unchanged.
    if (auto taken = instance.take (r, c); ! taken)
        return taken;

    const std::lock_guard<std::mutex> guard (lock);

    // Only listed ids enter the cache, which is what lets shown return -1 for any other id.
    for (const auto id : instance.ids)
        cache[id] = 0.0;

    return testing::AssertionSuccess();
}

void CarlaHost::viewSets (ParamID id, double value)
{
    // The view change goes to the controller, the next block's inputs and the cache.
    instance.controller->setParamNormalized (id, value);
    instance.blocks.queue (id, value);
    const std::lock_guard<std::mutex> guard (lock);
    cache[id] = value;
}

void CarlaHost::automates (ParamID id, double value)
{
    instance.blocks.queue (id, value);
}

tresult PLUGIN_API CarlaHost::performEdit (ParamID id, Vst::ParamValue value)
{
    HostHandler::performEdit (id, value);
    instance.blocks.queue (id, value);
    const std::lock_guard<std::mutex> guard (lock);
    cache[id] = value;
    return kResultOk;
}

tresult PLUGIN_API CarlaHost::restartComponent (int32 flags)
{
    if ((flags & Vst::kParamValuesChanged) != 0)
    {
        // hostThread is the constructing thread, so a restart from any other thread is deferred to
        // idle.
        if (std::this_thread::get_id() == hostThread)
            readValues();
        else
            readDue = true;
    }

    // Counted once it has been read or its read is due.
    return HostHandler::restartComponent (flags);
}

void CarlaHost::readValues()
{
    if (instance.controller == nullptr)
        return;

    std::map<ParamID, double> read;

    for (const auto id : instance.ids)
        read[id] = instance.controller->getParamNormalized (id);

    const std::lock_guard<std::mutex> guard (lock);
    cache = std::move (read);
}

void CarlaHost::roll (bool shouldRoll)
{
    instance.blocks.roll (shouldRoll);
}

void CarlaHost::block()
{
    // Output changes are appended under the lock, because idle swaps this queue out from the
    // host's thread.
    const auto outputs = instance.block (true);
    const std::lock_guard<std::mutex> guard (lock);
    toController.insert (toController.end(), outputs.begin(), outputs.end());
}

void CarlaHost::idle()
{
    std::vector<ParamChange> outputs;

    {
        const std::lock_guard<std::mutex> guard (lock);
        // The queue is swapped out under the lock, and the controller is then called after it is
        // released. performEdit and readValues take the same non-recursive mutex.
        outputs = std::exchange (toController, {});
    }

    for (const auto& [id, value] : outputs)
        instance.controller->setParamNormalized (id, value);

    // The exchange clears the flag, so several deferred restarts lead to one read.
    if (readDue.exchange (false))
        readValues();
}

void CarlaHost::load (const juce::MemoryBlock& state)
{
    // Each reads the state from its start.
    MemoryStream forComponent (const_cast<void*> (state.getData()), (TSize) state.getSize());
    instance.component->setState (&forComponent);
    // A second stream is used because the first has already been read by the component.
    MemoryStream forController (const_cast<void*> (state.getData()), (TSize) state.getSize());
    instance.controller->setComponentState (&forController);
}

double CarlaHost::shown (ParamID id) const
{
    const std::lock_guard<std::mutex> guard (lock);
    const auto found = cache.find (id);
    return found != cache.end() ? found->second : -1.0;
}
}
