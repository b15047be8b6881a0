#include "plugin/QtractorHost.h"
#include "plugin/BrioSeq_ParamProfile.h"
#include "plugin/HostedController.h"

#include <public.sdk/source/common/memorystream.h>

#include <thread>

namespace PluginHost
{
using namespace Steinberg;

namespace
{
    // The objects below live on the host's stack for one call: their counts mean nothing.
    template <typename Interface>
    struct OnStack : public Interface
    {
        tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
        {
            if (FUnknownPrivate::iidEqual (iid, Interface::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
            {
                *obj = static_cast<Interface*> (this);
                return kResultOk;
            }

            *obj = nullptr;
            return kNoInterface;
        }

        uint32 PLUGIN_API addRef() override  { return 1000; }
        uint32 PLUGIN_API release() override { return 1000; }
    };

    // One parameter's change in a block: one point, at the block's start.
    struct Point : public OnStack<Vst::IParamValueQueue>
    {
        Point (Vst::ParamID i, double v) : id (i), value (v) {}

        Vst::ParamID PLUGIN_API getParameterId() override { return id; }
        int32 PLUGIN_API getPointCount() override { return 1; }

        tresult PLUGIN_API getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& v) override
        {
            if (index != 0)
                return kResultFalse;

            sampleOffset = 0;
            v = value;
            return kResultTrue;
        }

        tresult PLUGIN_API addPoint (int32, Vst::ParamValue, int32&) override { return kResultFalse; }

        Vst::ParamID id;
        double value;
    };

    struct InputChanges : public OnStack<Vst::IParameterChanges>
    {
        int32 PLUGIN_API getParameterCount() override { return (int32) points.size(); }

        Vst::IParamValueQueue* PLUGIN_API getParameterData (int32 index) override
        {
            return juce::isPositiveAndBelow (index, (int32) points.size()) ? &points[(size_t) index] : nullptr;
        }

        Vst::IParamValueQueue* PLUGIN_API addParameterData (const Vst::ParamID&, int32&) override { return nullptr; }

        std::vector<Point> points;
    };
}

testing::AssertionResult QtractorHost::attach (HostedRig& r, Vst::IEditController& c)
{
    if (r.plugin == nullptr)
        return testing::AssertionFailure() << r.error;

    // Borrowed: the instance holds the component, and this host is used only while it lives,
    // but may outlive it (as the handler of its controller).
    component = componentOf (*r.plugin);

    if (component == nullptr || component->queryInterface (Vst::IAudioProcessor_iid, (void**) &processor) != kResultOk)
        return testing::AssertionFailure() << "the instance has no VST3 component with an audio processor";

    processor->release();

    if (c.setComponentHandler (this) != kResultTrue)
        return testing::AssertionFailure() << "the controller refused the component handler";

    rig = &r;
    controller = &c;

    const std::lock_guard<std::mutex> guard (lock);

    for (int32 i = 0; i < BrioSeq_ParamProfile::numParams; ++i)
    {
        Vst::ParameterInfo info {};

        if (c.getParameterInfo (i, info) != kResultOk)
            return testing::AssertionFailure() << "no parameter " << i;

        ids.push_back (info.id);
        copy[info.id] = c.getParamNormalized (info.id);
    }

    return testing::AssertionSuccess();
}

tresult PLUGIN_API QtractorHost::performEdit (ParamID id, Vst::ParamValue value)
{
    HostHandler::performEdit (id, value);
    const std::lock_guard<std::mutex> guard (lock);

    if (! entries.empty() && entries.back().id == id)
        entries.back().after = value;
    else
        entries.push_back ({ id, copy[id], value });

    copy[id] = value;
    return kResultOk;
}

void QtractorHost::set (ParamID id, double value)
{
    controller->setParamNormalized (id, value);
    const std::lock_guard<std::mutex> guard (lock);
    copy[id] = value;
    pending.emplace_back (id, value);
}

bool QtractorHost::undo()
{
    Entry entry {};

    {
        const std::lock_guard<std::mutex> guard (lock);

        if (entries.empty())
            return false;

        entry = entries.back();
        entries.pop_back();
    }

    set (entry.id, entry.before);
    return true;
}

void QtractorHost::block()
{
    InputChanges changes;

    {
        const std::lock_guard<std::mutex> guard (lock);

        for (const auto& [id, value] : std::exchange (pending, {}))
            changes.points.emplace_back (id, value);
    }

    std::vector<float> samples ((size_t) (4 * rig->blockSize), 0.0f);
    float* in[] { samples.data(), samples.data() + rig->blockSize };
    float* out[] { samples.data() + 2 * rig->blockSize, samples.data() + 3 * rig->blockSize };

    Vst::AudioBusBuffers inputs {}, outputs {};
    inputs.numChannels = outputs.numChannels = 2;
    inputs.channelBuffers32 = in;
    outputs.channelBuffers32 = out;

    Vst::ProcessData data;
    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = rig->blockSize;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &inputs;
    data.outputs = &outputs;
    data.inputParameterChanges = &changes;
    data.outputParameterChanges = nullptr;
    data.processContext = nullptr;

    std::thread audio ([this, &data] { processor->process (data); });
    audio.join();
}

QtractorHost::Project QtractorHost::save()
{
    Project project;
    MemoryStream stream;

    if (component->getState (&stream) == kResultOk)
        project.state.append (stream.getData(), (size_t) stream.getSize());

    for (const auto id : ids)
        project.values.emplace_back (id, controller->getParamNormalized (id));

    return project;
}

void QtractorHost::open (const Project& project)
{
    // Each reads the state from its start.
    MemoryStream forComponent (const_cast<void*> (project.state.getData()), (TSize) project.state.getSize());
    component->setState (&forComponent);
    MemoryStream forController (const_cast<void*> (project.state.getData()), (TSize) project.state.getSize());
    controller->setComponentState (&forController);

    for (const auto& [id, value] : project.values)
        set (id, value);

    block();
}

double QtractorHost::kept (ParamID id) const
{
    const std::lock_guard<std::mutex> guard (lock);
    const auto found = copy.find (id);
    return found != copy.end() ? found->second : -1.0;
}
}
