/*
 * Runs one VST3 process call for a test: it builds the input parameter changes, an output change
 * list, an event list, two stereo buffers and, if asked, a playing transport, then calls process
 * on a thread of its own and joins it. The outputs are reduced to each parameter's last value and
 * the note events. HostBlocks feeds playBlock: values queued from any thread under its lock become
 * the next block's inputs at offset 0, and each rolling block moves the song position on by the
 * rig's block size. DrivenInstance::take binds a hosted instance's audio processor, rig and
 * controller, and collects the controller's parameter ids.
 */
#include "plugin/HostProcessCall.h"
#include "plugin/HostedController.h"
#include "plugin/HostObject.h"

#include <pluginterfaces/vst/ivstevents.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>
#include <pluginterfaces/vst/ivstprocesscontext.h>

#include <algorithm>
#include <cstddef>
#include <deque>
#include <thread>
#include <tuple>

namespace PluginHost
{
using namespace Steinberg;

namespace
{
    // One parameter's changes in a block: the host's points, or the points the plug-in adds.
    struct Queue : public HostObject<Vst::IParamValueQueue>
    {
        explicit Queue (Vst::ParamID i) : id (i) {}

        Vst::ParamID PLUGIN_API getParameterId() override { return id; }
        int32 PLUGIN_API getPointCount() override { return (int32) points.size(); }

        tresult PLUGIN_API getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& v) override
        {
            // An index outside 0 to size minus one gives kResultFalse and leaves sampleOffset and
            // v unchanged.
            if (! juce::isPositiveAndBelow (index, (int32) points.size()))
                return kResultFalse;

            std::tie (sampleOffset, v) = points[(size_t) index];
            return kResultTrue;
        }

        tresult PLUGIN_API addPoint (int32 sampleOffset, Vst::ParamValue v, int32& index) override
        {
            // The new point's index is the size before it is appended; a point at an offset
            // already used is appended, not merged.
            index = (int32) points.size();
            points.emplace_back (sampleOffset, v);
            return kResultTrue;
        }

        Vst::ParamID id;
        std::vector<std::pair<int32, double>> points;
    };

    // A block's parameter changes; the host's inputs, or the list the plug-in fills. The queues
    // keep their places as others are added.
    struct Changes : public HostObject<Vst::IParameterChanges>
    {
        int32 PLUGIN_API getParameterCount() override { return (int32) queues.size(); }

        Vst::IParamValueQueue* PLUGIN_API getParameterData (int32 index) override
        {
            return juce::isPositiveAndBelow (index, (int32) queues.size()) ? &queues[(size_t) index] : nullptr;
        }

        Vst::IParamValueQueue* PLUGIN_API addParameterData (const Vst::ParamID& id, int32& index) override
        {
            // A repeated id gets the queue already made for it rather than a second one, found by
            // a linear search.
            for (size_t i = 0; i < queues.size(); ++i)
            {
                if (queues[i].id == id)
                {
                    index = (int32) i;
                    return &queues[i];
                }
            }

            index = (int32) queues.size();
            return &queues.emplace_back (id);
        }

        // A std::deque keeps references to its elements valid when elements are added at either
        // end, as emplace_back here and emplace at end() in fillInputs do, so queue pointers
        // already handed to the plug-in stay usable.
        std::deque<Queue> queues;
    };

    // The list a block's output events go into; only its notes are kept.
    struct Events : public HostObject<Vst::IEventList>
    {
        int32 PLUGIN_API getEventCount() override { return (int32) events.size(); }

        tresult PLUGIN_API getEvent (int32 index, Vst::Event& e) override
        {
            if (! juce::isPositiveAndBelow (index, (int32) events.size()))
                return kResultFalse;

            e = events[(size_t) index];
            return kResultTrue;
        }

        tresult PLUGIN_API addEvent (Vst::Event& e) override
        {
            events.push_back (e);
            return kResultTrue;
        }

        // The notes come in the order the plug-in added them; events of any other type are left
        // out.
        std::vector<NoteEvent> notes() const
        {
            std::vector<NoteEvent> found;

            for (const auto& e : events)
            {
                if (e.type == Vst::Event::kNoteOnEvent)
                    found.push_back ({ true, e.sampleOffset, e.noteOn.pitch, e.noteOn.velocity });
                else if (e.type == Vst::Event::kNoteOffEvent)
                    found.push_back ({ false, e.sampleOffset, e.noteOff.pitch, e.noteOff.velocity });
            }

            return found;
        }

        std::vector<Vst::Event> events;
    };

    // The call's input changes: a queue of its own for each of `inputs`, then one for each
    // parameter of `points`. A failure for a point outside the block or before the one ahead of
    // it in its queue.
    testing::AssertionResult fillInputs (Changes& inputs, const BlockCall& call, int32 numSamples)
    {
        // Each input gets a queue of its own with a single point at offset 0, even when an id
        // repeats.
        for (const auto& [id, value] : call.inputs)
            inputs.queues.emplace_back (id).points.emplace_back (0, value);

        // The search for a point's queue starts after the input queues, so points never join them:
        // with an input for id 5, a point for id 5 makes a second queue for 5.
        const auto firstOfPoints = inputs.queues.size();

        for (const auto& p : call.points)
        {
            auto queue = std::find_if (inputs.queues.begin() + (std::ptrdiff_t) firstOfPoints, inputs.queues.end(),
                                       [&p] (const Queue& q) { return q.id == p.id; });

            // Inserting at end() appends, so the queues of points follow the order in which their
            // ids first appear.
            if (queue == inputs.queues.end())
                queue = inputs.queues.emplace (queue, p.id);

            // An offset must lie in 0 to numSamples minus one: in a block of 256, an offset of 256
            // or of minus 1 fails.
            if (! juce::isPositiveAndBelow (p.offset, numSamples))
                return testing::AssertionFailure() << "parameter " << p.id << ": a point at " << p.offset
                                                   << " in a block of " << numSamples;

            // Equal offsets are allowed; a point at 50 after one at 100 fails.
            if (! queue->points.empty() && p.offset < queue->points.back().first)
                return testing::AssertionFailure() << "parameter " << p.id << ": a point at " << p.offset
                                                   << " after one at " << queue->points.back().first;

            queue->points.emplace_back (p.offset, p.value);
        }

        return testing::AssertionSuccess();
    }
}

BlockOutput playBlock (Vst::IAudioProcessor& processor, const HostedRig& rig, const BlockCall& call)
{
    // Zero asks for a full block of rig.blockSize samples.
    const auto numSamples = call.numSamples == 0 ? (int32) rig.blockSize : call.numSamples;

    // A longer block would corrupt memory inside JUCE 7.0.5's VST3 client.
    if (! juce::isPositiveAndNotGreaterThan (numSamples, (int32) rig.blockSize))
    {
        ADD_FAILURE() << "a block of " << numSamples << " samples; the plug-in was prepared for " << rig.blockSize;
        return {};
    }

    Changes inputs, outputs;
    Events events;

    if (auto filled = fillInputs (inputs, call, numSamples); ! filled)
    {
        ADD_FAILURE() << filled.message();
        return {};
    }

    // One zeroed allocation of four channels, each numSamples long: two input channels, then two
    // output channels, so the input is silence.
    std::vector<float> samples ((size_t) (4 * numSamples), 0.0f);
    float* in[] { samples.data(), samples.data() + numSamples };
    float* out[] { samples.data() + 2 * numSamples, samples.data() + 3 * numSamples };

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
    // At 120 BPM there are two quarter notes per second: position 48000 at a sample rate of 48000
    // gives 2.0.
    context.projectTimeMusic = (double) call.position / rig.sampleRate * 2.0;

    Vst::ProcessData data;
    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = numSamples;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &inputBuses;
    data.outputs = &outputBuses;
    data.inputParameterChanges = &inputs;
    // Without the output list the plug-in has nowhere to report changes, and the result's changes
    // stay empty.
    data.outputParameterChanges = call.takesOutputChanges ? &outputs : nullptr;
    data.outputEvents = &events;
    // A block that is not rolling has no process context at all, so no tempo or position either.
    data.processContext = call.rolling ? &context : nullptr;

    // process runs on a thread of its own, and the join comes before the outputs are read, so the
    // stack objects that data points to outlive the call.
    std::thread audio ([&processor, &data] { processor.process (data); });
    audio.join();

    BlockOutput output;

    // Only the last point of each output queue is kept; a queue with no points is skipped.
    for (const auto& queue : outputs.queues)
        if (! queue.points.empty())
            output.changes.emplace_back (queue.id, queue.points.back().second);

    output.notes = events.notes();
    return output;
}

std::vector<ParamChange> processBlock (Vst::IAudioProcessor& processor, const HostedRig& rig, const BlockCall& call)
{
    return playBlock (processor, rig, call).changes;
}
}

namespace PluginHost
{
void HostBlocks::roll (bool shouldRoll)
{
    // The setting applies from the next call to play onward.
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
        // std::exchange takes the pending values and leaves the list empty within the lock, so a
        // value queued while the block runs goes into the next block.
        call.inputs = std::exchange (pending, {});
    }

    auto outputs = processBlock (processor, rig, call);

    // The position moves on only after a rolling block, and always by rig.blockSize, which is the
    // length play's calls use because their numSamples is 0.
    if (call.rolling)
        position += rig.blockSize;

    return outputs;
}

testing::AssertionResult DrivenInstance::take (HostedRig& r, Steinberg::Vst::IEditController& c, int count)
{
    using namespace Steinberg;

    // A rig that has no plug-in fails with the error it recorded.
    if (r.plugin == nullptr)
        return testing::AssertionFailure() << r.error;

    component = componentOf (*r.plugin);

    if (component == nullptr || component->queryInterface (Vst::IAudioProcessor_iid, (void**) &processor) != kResultOk)
        return testing::AssertionFailure() << "the instance has no VST3 component with an audio processor";

    // The reference that queryInterface took is given back at once, so processor is a pointer
    // without a reference of its own.
    processor->release();
    rig = &r;
    controller = &c;

    // A negative count lists every parameter the controller reports; any other count lists the
    // first count of them.
    const auto listed = count < 0 ? c.getParameterCount() : (int32) count;

    for (int32 i = 0; i < listed; ++i)
    {
        Vst::ParameterInfo info {};

        // The first index that fails ends the listing; ids collected before it stay in ids.
        if (c.getParameterInfo (i, info) != kResultOk)
            return testing::AssertionFailure() << "no parameter " << i;

        ids.push_back (info.id);
    }

    return testing::AssertionSuccess();
}
}
