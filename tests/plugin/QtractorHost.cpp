#include "plugin/QtractorHost.h"
#include "plugin/BrioSeq_ParamProfile.h"
#include "plugin/HostedController.h"

#include <pluginterfaces/vst/ivstprocesscontext.h>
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

    if (redoList.empty() && ! undoList.empty() && undoList.back().id == id)
    {
        undoList.back().after = value;
    }
    else
    {
        undoList.push_back ({ id, copy[id], value });
        redoList.clear();
    }

    copy[id] = value;
    touched.insert (id);
    pending.emplace_back (id, value);
    return kResultOk;
}

void QtractorHost::setOnPlugin (ParamID id, double value)
{
    controller->setParamNormalized (id, value);
    const std::lock_guard<std::mutex> guard (lock);
    copy[id] = value;
    touched.insert (id);
    pending.emplace_back (id, value);
}

void QtractorHost::set (ParamID id, double value)
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        undoList.push_back ({ id, copy[id], value });
        redoList.clear();
    }

    setOnPlugin (id, value);
}

bool QtractorHost::undo() { return step (undoList, redoList, false); }
bool QtractorHost::redo() { return step (redoList, undoList, true); }

bool QtractorHost::step (std::vector<Command>& from, std::vector<Command>& to, bool forward)
{
    Command command {};

    {
        const std::lock_guard<std::mutex> guard (lock);

        if (from.empty())
            return false;

        command = from.back();
        from.pop_back();
        to.push_back (command);
    }

    setOnPlugin (command.id, forward ? command.after : command.before);
    return true;
}

size_t QtractorHost::undoSteps() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return undoList.size();
}

size_t QtractorHost::redoSteps() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return redoList.size();
}

void QtractorHost::roll (bool shouldRoll)
{
    rolling = shouldRoll;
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

    // A rolling transport at 120 BPM in 4/4.
    Vst::ProcessContext context {};
    context.state = Vst::ProcessContext::kPlaying | Vst::ProcessContext::kTempoValid
                    | Vst::ProcessContext::kTimeSigValid | Vst::ProcessContext::kProjectTimeMusicValid;
    context.sampleRate = rig->sampleRate;
    context.tempo = 120.0;
    context.timeSigNumerator = context.timeSigDenominator = 4;
    context.projectTimeSamples = position;
    context.projectTimeMusic = (double) position / rig->sampleRate * 2.0;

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
    data.processContext = rolling ? &context : nullptr;

    std::thread audio ([this, &data] { processor->process (data); });
    audio.join();

    if (rolling)
        position += rig->blockSize;
}

QtractorHost::Project QtractorHost::save()
{
    Project project;
    MemoryStream stream;

    if (component->getState (&stream) == kResultOk)
        project.state.append (stream.getData(), (size_t) stream.getSize());

    for (const auto id : ids)
    {
        {
            const std::lock_guard<std::mutex> guard (lock);

            if (touched.count (id) == 0)
                continue;
        }

        const auto value = controller->getParamNormalized (id);
        project.values.emplace_back (id, value);
        const std::lock_guard<std::mutex> guard (lock);
        copy[id] = value;
    }

    return project;
}

void QtractorHost::open (const Project& project)
{
    // Each reads the state from its start.
    MemoryStream forComponent (const_cast<void*> (project.state.getData()), (TSize) project.state.getSize());
    component->setState (&forComponent);
    MemoryStream forController (const_cast<void*> (project.state.getData()), (TSize) project.state.getSize());
    controller->setComponentState (&forController);

    {
        const std::lock_guard<std::mutex> guard (lock);
        touched.clear();
        undoList.clear();
        redoList.clear();
    }

    for (const auto& [id, value] : project.values)
        setOnPlugin (id, value);

    block();
}

double QtractorHost::kept (ParamID id) const
{
    const std::lock_guard<std::mutex> guard (lock);
    const auto found = copy.find (id);
    return found != copy.end() ? found->second : -1.0;
}
}
