#include "plugin/HostProcessCall.h"
#include "plugin/HostedController.h"

#include <pluginterfaces/vst/ivstparameterchanges.h>
#include <pluginterfaces/vst/ivstprocesscontext.h>

#include <deque>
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

    // One parameter's changes in a block: the host's one point at the block's start, or the
    // points the plug-in adds.
    struct Queue : public OnStack<Vst::IParamValueQueue>
    {
        Queue (Vst::ParamID i, std::vector<double> v) : id (i), values (std::move (v)) {}

        Vst::ParamID PLUGIN_API getParameterId() override { return id; }
        int32 PLUGIN_API getPointCount() override { return (int32) values.size(); }

        tresult PLUGIN_API getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& v) override
        {
            if (! juce::isPositiveAndBelow (index, (int32) values.size()))
                return kResultFalse;

            sampleOffset = 0;
            v = values[(size_t) index];
            return kResultTrue;
        }

        tresult PLUGIN_API addPoint (int32, Vst::ParamValue v, int32& index) override
        {
            index = (int32) values.size();
            values.push_back (v);
            return kResultTrue;
        }

        Vst::ParamID id;
        std::vector<double> values;
    };

    // A block's parameter changes; the host's inputs, or the list the plug-in fills. The queues
    // keep their places as others are added.
    struct Changes : public OnStack<Vst::IParameterChanges>
    {
        int32 PLUGIN_API getParameterCount() override { return (int32) queues.size(); }

        Vst::IParamValueQueue* PLUGIN_API getParameterData (int32 index) override
        {
            return juce::isPositiveAndBelow (index, (int32) queues.size()) ? &queues[(size_t) index] : nullptr;
        }

        Vst::IParamValueQueue* PLUGIN_API addParameterData (const Vst::ParamID& id, int32& index) override
        {
            for (size_t i = 0; i < queues.size(); ++i)
            {
                if (queues[i].id == id)
                {
                    index = (int32) i;
                    return &queues[i];
                }
            }

            index = (int32) queues.size();
            return &queues.emplace_back (id, std::vector<double> {});
        }

        std::deque<Queue> queues;
    };
}

std::vector<ParamChange> processBlock (Vst::IAudioProcessor& processor, const HostedRig& rig, const BlockCall& call)
{
    Changes inputs, outputs;

    for (const auto& [id, value] : call.inputs)
        inputs.queues.emplace_back (id, std::vector<double> { value });

    std::vector<float> samples ((size_t) (4 * rig.blockSize), 0.0f);
    float* in[] { samples.data(), samples.data() + rig.blockSize };
    float* out[] { samples.data() + 2 * rig.blockSize, samples.data() + 3 * rig.blockSize };

    Vst::AudioBusBuffers inputBuses {}, outputBuses {};
    inputBuses.numChannels = outputBuses.numChannels = 2;
    inputBuses.channelBuffers32 = in;
    outputBuses.channelBuffers32 = out;

    // A rolling transport at 120 BPM in 4/4.
    Vst::ProcessContext context {};
    context.state = Vst::ProcessContext::kPlaying | Vst::ProcessContext::kTempoValid
                    | Vst::ProcessContext::kTimeSigValid | Vst::ProcessContext::kProjectTimeMusicValid;
    context.sampleRate = rig.sampleRate;
    context.tempo = 120.0;
    context.timeSigNumerator = context.timeSigDenominator = 4;
    context.projectTimeSamples = call.position;
    context.projectTimeMusic = (double) call.position / rig.sampleRate * 2.0;

    Vst::ProcessData data;
    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = rig.blockSize;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &inputBuses;
    data.outputs = &outputBuses;
    data.inputParameterChanges = &inputs;
    data.outputParameterChanges = call.takesOutputChanges ? &outputs : nullptr;
    data.processContext = call.rolling ? &context : nullptr;

    std::thread audio ([&processor, &data] { processor.process (data); });
    audio.join();

    std::vector<ParamChange> changed;

    for (const auto& queue : outputs.queues)
        if (! queue.values.empty())
            changed.emplace_back (queue.id, queue.values.back());

    return changed;
}
}

namespace PluginHost
{
void HostBlocks::roll (bool shouldRoll)
{
    rolling = shouldRoll;
}

void HostBlocks::queue (Steinberg::Vst::ParamID id, double value)
{
    const std::lock_guard<std::mutex> guard (lock);
    pending.emplace_back (id, value);
}

std::vector<ParamChange> HostBlocks::play (Steinberg::Vst::IAudioProcessor& processor, const HostedRig& rig, bool takesOutputChanges)
{
    BlockCall call;
    call.rolling = rolling;
    call.position = position;
    call.takesOutputChanges = takesOutputChanges;

    {
        const std::lock_guard<std::mutex> guard (lock);
        call.inputs = std::exchange (pending, {});
    }

    auto outputs = processBlock (processor, rig, call);

    if (call.rolling)
        position += rig.blockSize;

    return outputs;
}

testing::AssertionResult DrivenInstance::take (HostedRig& r, Steinberg::Vst::IEditController& c, int count)
{
    using namespace Steinberg;

    if (r.plugin == nullptr)
        return testing::AssertionFailure() << r.error;

    component = componentOf (*r.plugin);

    if (component == nullptr || component->queryInterface (Vst::IAudioProcessor_iid, (void**) &processor) != kResultOk)
        return testing::AssertionFailure() << "the instance has no VST3 component with an audio processor";

    processor->release();
    rig = &r;
    controller = &c;

    const auto listed = count < 0 ? c.getParameterCount() : (int32) count;

    for (int32 i = 0; i < listed; ++i)
    {
        Vst::ParameterInfo info {};

        if (c.getParameterInfo (i, info) != kResultOk)
            return testing::AssertionFailure() << "no parameter " << i;

        ids.push_back (info.id);
    }

    return testing::AssertionSuccess();
}
}
