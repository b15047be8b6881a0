#include "AllocationCounter.h"
#include "TestSupport.h"
#include "plugin/HostedController.h"
#include "plugin/HostedRig.h"
#include "plugin/PluginProcessor.h"
#include "plugin/ProcessorOneShots.h"
#include "plugin/StepSong.h"
#include "plugin/HostObject.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstevents.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>
#include <pluginterfaces/vst/ivstprocesscontext.h>
#include <pluginterfaces/vst/ivstunits.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

// The built bundle plays blocks on a host's audio thread, and nothing on that thread allocates
// or frees memory from the first process call after the host starts processing: not our
// processBlock, and not JUCE's VST3 client around it. The host's side of each call below uses
// only memory made before the blocks (fixed lists), so every heap call the audio thread makes
// during the blocks is the bundle's. That includes glibc's block of the bundle's thread-local
// variables, which it would make for a thread as the thread first uses one: nothing on the
// audio thread may use one.
namespace
{
    using namespace Steinberg;

    constexpr double sampleRate = 48000.0;
    constexpr int32 maxBlock = 512;

    Vst::ParamID idOf (const juce::String& name) { return (Vst::ParamID) PluginHost::vst3Id (name).getLargeIntValue(); }

    // One parameter's points in a block, at most eight.
    struct Queue : public PluginHost::HostObject<Vst::IParamValueQueue>
    {
        Vst::ParamID PLUGIN_API getParameterId() override { return id; }
        int32 PLUGIN_API getPointCount() override { return count; }

        tresult PLUGIN_API getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& v) override
        {
            if (! juce::isPositiveAndBelow (index, count))
                return kResultFalse;

            sampleOffset = offsets[(size_t) index];
            v = values[(size_t) index];
            return kResultTrue;
        }

        tresult PLUGIN_API addPoint (int32 sampleOffset, Vst::ParamValue v, int32& index) override
        {
            if (count == (int32) offsets.size())
                return kResultFalse;

            index = count++;
            offsets[(size_t) index] = sampleOffset;
            values[(size_t) index] = v;
            return kResultTrue;
        }

        Vst::ParamID id = 0;
        int32 count = 0;
        std::array<int32, 8> offsets {};
        std::array<double, 8> values {};
    };

    // A block's parameter changes, the host's or the plug-in's, for at most 256 parameters.
    struct Changes : public PluginHost::HostObject<Vst::IParameterChanges>
    {
        int32 PLUGIN_API getParameterCount() override { return count; }

        Vst::IParamValueQueue* PLUGIN_API getParameterData (int32 index) override
        {
            return juce::isPositiveAndBelow (index, count) ? &queues[(size_t) index] : nullptr;
        }

        Vst::IParamValueQueue* PLUGIN_API addParameterData (const Vst::ParamID& id, int32& index) override
        {
            for (int32 i = 0; i < count; ++i)
            {
                if (queues[(size_t) i].id == id)
                {
                    index = i;
                    return &queues[(size_t) i];
                }
            }

            if (count == (int32) queues.size())
            {
                ++refused;
                return nullptr;
            }

            index = count++;
            auto& queue = queues[(size_t) index];
            queue.id = id;
            queue.count = 0;
            return &queue;
        }

        void point (Vst::ParamID id, int32 offset, double value)
        {
            int32 index = 0;

            if (auto* queue = addParameterData (id, index))
                queue->addPoint (offset, value, index);
        }

        void clear() { count = 0; }

        int32 count = 0;
        int refused = 0;
        std::array<Queue, 256> queues {};
    };

    // A block's events, the host's MIDI input or the plug-in's output, at most 512.
    struct Events : public PluginHost::HostObject<Vst::IEventList>
    {
        int32 PLUGIN_API getEventCount() override { return count; }

        tresult PLUGIN_API getEvent (int32 index, Vst::Event& e) override
        {
            if (! juce::isPositiveAndBelow (index, count))
                return kResultFalse;

            e = events[(size_t) index];
            return kResultTrue;
        }

        tresult PLUGIN_API addEvent (Vst::Event& e) override
        {
            if (count == (int32) events.size())
            {
                ++refused;
                return kResultFalse;
            }

            events[(size_t) count++] = e;
            return kResultTrue;
        }

        void note (bool on, int32 offset, int16 pitch)
        {
            Vst::Event e {};
            e.busIndex = 0;
            e.sampleOffset = offset;
            e.type = on ? Vst::Event::kNoteOnEvent : Vst::Event::kNoteOffEvent;

            if (on)
            {
                e.noteOn.channel = 0;
                e.noteOn.pitch = pitch;
                e.noteOn.velocity = 0.8f;
                e.noteOn.noteId = -1;
            }
            else
            {
                e.noteOff.channel = 0;
                e.noteOff.pitch = pitch;
                e.noteOff.velocity = 0.0f;
                e.noteOff.noteId = -1;
            }

            addEvent (e);
        }

        void clear() { count = 0; }

        int32 count = 0;
        int refused = 0;
        std::array<Vst::Event, 512> events {};
    };

    // A project that plays notes on three tracks, with MIDI transposition and the MIDI pattern
    // keys on.
    juce::MemoryBlock playingProject()
    {
        PluginProcessor source;
        ProcessorOneShots::passConstruction (source);
        StepSong::setUp (source);
        source.setValueToValueTree (source.paramIdList.indexOf ("A_e"), 1.0f);
        source.mainTree.setProperty ("Y_b", 1, nullptr);

        juce::MemoryBlock chunk;
        source.getStateInformation (chunk);
        return chunk;
    }

    // What the host gives one call: made before the blocks play.
    struct Call
    {
        int32 numSamples = maxBlock;     // 0 with no buses: a call that only hands changes over
        bool rolling = false;
        bool takesOutputChanges = false;
        std::vector<std::pair<Vst::ParamID, std::vector<std::pair<int32, double>>>> points;
        std::vector<std::tuple<bool, int32, int16>> notes;   // (on, offset, pitch)
    };

    // The host's script: the transport stopped, rolling, stopped in the middle and rolling
    // again; note-ons and note-offs of transposition keys (36 to 60), pattern keys (24 to 35)
    // and track trigger keys (12 to 15, acting while the advance mode is the triggers'); the
    // mutes, the transposition, swing, the clock and the advance mode changed, some with
    // several points in a block as a host playing automation sends them; the bypass switched
    // on and off; blocks shorter than the longest; calls that only hand changes over; and the
    // block's output parameter changes taken by every other call.
    std::vector<Call> script (Vst::ParamID bypass)
    {
        std::vector<Call> calls (480);
        const char* mutes[] { "A_l", "A_m", "A_n", "A_o" };
        const int16 keys[] { 36, 48, 60, 43, 24, 25, 12, 13, 14, 15, 52, 30 };

        for (int i = 0; i < (int) calls.size(); ++i)
        {
            auto& call = calls[(size_t) i];
            call.rolling = (i >= 40 && i < 200) || (i >= 260 && i < 440);
            call.takesOutputChanges = i % 2 == 0;

            if (i % 7 == 3)
                call.numSamples = 1 + (i * 37) % (maxBlock - 1);

            if (i % 17 == 16)
                call.numSamples = 0;

            const auto last = std::max (0, call.numSamples - 1);

            if (i % 3 == 0)
                call.notes.emplace_back (true, (i * 13) % (last + 1), keys[(size_t) (i / 3) % std::size (keys)]);

            if (i % 3 == 2 && i >= 2)
                call.notes.emplace_back (false, last, keys[(size_t) (i / 3) % std::size (keys)]);

            if (i % 5 == 1)
                call.points.push_back ({ idOf (mutes[(i / 5) % 4]), { { 0, (i / 20) % 2 == 0 ? 1.0 : 0.0 } } });

            if (i % 11 == 4)
                call.points.push_back ({ idOf ("A_i"), { { 0, (double) ((i / 11) % 25) / 24.0 } } });

            if (i % 50 == 10)
                call.points.push_back ({ idOf ("A_d"), { { 0, (i / 50) % 2 == 0 ? 1.0 : 0.0 } } });

            if (i % 13 == 6 && call.numSamples > 0)
                call.points.push_back ({ idOf ("A_b"), { { 0, 0.5 }, { last / 2, 0.7 }, { last, 0.6 } } });

            if (i % 29 == 8 && call.numSamples > 0)
                call.points.push_back ({ idOf ("A_a"), { { 0, 0.6 }, { last / 3, 0.7 } } });

            if (i == 300 || i == 312)
                call.points.push_back ({ bypass, { { 0, i == 300 ? 1.0 : 0.0 } } });
        }

        return calls;
    }

    // The process calls of a run, on one audio thread of their own. Everything a call needs is
    // made before the thread starts.
    struct AudioThreadRun
    {
        AudioThreadRun (Vst::IAudioProcessor& p, Vst::IUnitInfo& u, int inputChannels, int outputChannels, bool inputInCall)
            : processor (p), unitInfo (u),
              samples ((size_t) ((inputChannels + outputChannels) * maxBlock), 0.0f)
        {
            for (int ch = 0; ch < inputChannels; ++ch)
                inputPointers[(size_t) ch] = samples.data() + ch * maxBlock;

            for (int ch = 0; ch < outputChannels; ++ch)
                outputPointers[(size_t) ch] = samples.data() + (inputChannels + ch) * maxBlock;

            inputBus.numChannels = inputChannels;
            inputBus.channelBuffers32 = inputChannels > 0 ? inputPointers.data() : nullptr;
            outputBus.numChannels = outputChannels;
            outputBus.channelBuffers32 = outputChannels > 0 ? outputPointers.data() : nullptr;
            numInputs = inputInCall ? 1 : 0;
            numOutputs = outputChannels > 0 ? 1 : 0;
        }

        // Plays the calls on a new thread, the first call the thread's first use of the bundle;
        // the heap calls of each are counted, as are those of a question the component answers
        // on the same thread after them: JUCE's VST3 client makes a string for the name of the
        // program list, which shows that the count sees the bundle's heap calls on this thread.
        void play (const std::vector<Call>& calls)
        {
            perCall.assign (calls.size(), {});

            std::thread audio ([this, &calls]
            {
                {
                    AllocationCounter::ThisThread counter;
                    int64 position = 0;
                    AllocationCounter::Counts before;

                    for (size_t i = 0; i < calls.size(); ++i)
                    {
                        position = playOne (calls[i], position);

                        const auto now = counter.counts();
                        perCall[i] = { now.allocations - before.allocations, now.releases - before.releases };
                        before = now;
                    }
                }

                AllocationCounter::ThisThread counter;
                Vst::ProgramListInfo info {};
                unitInfo.getProgramListInfo (0, info);
                probe = counter.counts();
            });

            audio.join();
        }

        int64 playOne (const Call& call, int64 position)
        {
            inputs.clear();
            outputs.clear();
            inputEvents.clear();
            outputEvents.clear();

            for (const auto& [id, points] : call.points)
                for (const auto& [offset, value] : points)
                    inputs.point (id, offset, value);

            for (const auto& [on, offset, pitch] : call.notes)
                inputEvents.note (on, offset, pitch);

            Vst::ProcessContext context {};
            context.state = Vst::ProcessContext::kTempoValid | Vst::ProcessContext::kTimeSigValid
                            | Vst::ProcessContext::kProjectTimeMusicValid
                            | (call.rolling ? Vst::ProcessContext::kPlaying : 0u);
            context.sampleRate = sampleRate;
            context.tempo = 120.0;
            context.timeSigNumerator = context.timeSigDenominator = 4;
            context.projectTimeSamples = position;
            context.projectTimeMusic = (double) position / sampleRate * 2.0;

            Vst::ProcessData data;
            data.processMode = Vst::kRealtime;
            data.symbolicSampleSize = Vst::kSample32;
            data.numSamples = call.numSamples;
            data.numInputs = call.numSamples > 0 ? numInputs : 0;
            data.numOutputs = call.numSamples > 0 ? numOutputs : 0;
            data.inputs = data.numInputs > 0 ? &inputBus : nullptr;
            data.outputs = data.numOutputs > 0 ? &outputBus : nullptr;
            data.inputParameterChanges = &inputs;
            data.outputParameterChanges = call.takesOutputChanges ? &outputs : nullptr;
            data.inputEvents = &inputEvents;
            data.outputEvents = &outputEvents;
            data.processContext = &context;

            if (processor.process (data) != kResultOk)
                ++failedCalls;

            noteOns += (int) std::count_if (outputEvents.events.begin(), outputEvents.events.begin() + outputEvents.count,
                                      [] (const Vst::Event& e) { return e.type == Vst::Event::kNoteOnEvent; });
            refused += outputs.refused + outputEvents.refused + inputs.refused + inputEvents.refused;
            outputs.refused = outputEvents.refused = inputs.refused = inputEvents.refused = 0;
            return call.rolling ? position + call.numSamples : position;
        }

        Vst::IAudioProcessor& processor;
        Vst::IUnitInfo& unitInfo;
        std::vector<float> samples;
        std::array<float*, 2> inputPointers {}, outputPointers {};
        Vst::AudioBusBuffers inputBus {}, outputBus {};
        int32 numInputs = 0, numOutputs = 0;
        Changes inputs, outputs;
        Events inputEvents, outputEvents;

        AllocationCounter::Counts probe;
        std::vector<AllocationCounter::Counts> perCall;
        int failedCalls = 0;
        int noteOns = 0;
        int refused = 0;   // points or events a fixed list had no room for
    };

    int channelsOf (Vst::SpeakerArrangement arrangement) { return juce::countNumberOfBits ((juce::uint64) arrangement); }
}

// Each layout a host may set up: the arrangements it asks for with setBusArrangements (the
// plug-in takes mono or stereo, the same on both sides), the buses it deactivates with
// activateBus, and whether a call still carries a deactivated bus. The host plays what the
// plug-in then reports (getBusArrangement), as hosts do after a refusal.
TEST (HostedNoAllocation, AudioThreadOfEveryLayout)
{
    struct Layout
    {
        const char* name;
        Vst::SpeakerArrangement in, out;
        bool accepted;       // whether the plug-in takes the arrangements asked for
        bool inputActive, outputActive;
        bool inputInCall;    // whether the calls carry the input bus
    };

    const Layout layouts[] = {
        { "stereo in and out",                                   Vst::SpeakerArr::kStereo, Vst::SpeakerArr::kStereo, true,  true,  true,  true },
        { "mono in and out",                                     Vst::SpeakerArr::kMono,   Vst::SpeakerArr::kMono,   true,  true,  true,  true },
        { "stereo, the input deactivated but in the calls",      Vst::SpeakerArr::kStereo, Vst::SpeakerArr::kStereo, true,  false, true,  true },
        { "stereo, the input deactivated and not in the calls",  Vst::SpeakerArr::kStereo, Vst::SpeakerArr::kStereo, true,  false, true,  false },
        { "mono, the input deactivated and not in the calls",    Vst::SpeakerArr::kMono,   Vst::SpeakerArr::kMono,   true,  false, true,  false },
        { "no input asked (refused), the input deactivated",     Vst::SpeakerArr::kEmpty,  Vst::SpeakerArr::kStereo, false, false, true,  false },
        { "mono in, stereo out asked (refused)",                 Vst::SpeakerArr::kMono,   Vst::SpeakerArr::kStereo, false, true,  true,  true },
        { "both audio buses deactivated, none in the calls",     Vst::SpeakerArr::kStereo, Vst::SpeakerArr::kStereo, true,  false, false, false },
    };

    const auto project = playingProject();

    for (const auto& layout : layouts)
    {
        SCOPED_TRACE (layout.name);

        PluginHost::HostedRig rig (sampleRate, maxBlock);
        ASSERT_NE (rig.plugin, nullptr) << rig.error;
        rig.setComponentState (project);

        auto* component = PluginHost::componentOf (*rig.plugin);
        Vst::IAudioProcessor* processor = nullptr;
        ASSERT_NE (component, nullptr);
        ASSERT_EQ (component->queryInterface (Vst::IAudioProcessor_iid, (void**) &processor), kResultOk);
        processor->release();
        Vst::IUnitInfo* unitInfo = nullptr;
        ASSERT_EQ (component->queryInterface (Vst::IUnitInfo_iid, (void**) &unitInfo), kResultOk);
        unitInfo->release();

        auto* bypass = dynamic_cast<juce::HostedAudioProcessorParameter*> (rig.plugin->getBypassParameter());
        ASSERT_NE (bypass, nullptr);
        const auto calls = script ((Vst::ParamID) bypass->getParameterID().getLargeIntValue());

        // Set up as a host does, on its own thread: JUCE's hosting prepared the instance, so it
        // stops first.
        ASSERT_EQ (processor->setProcessing (false), kResultOk);
        ASSERT_EQ (component->setActive (false), kResultOk);

        Vst::SpeakerArrangement in = layout.in, out = layout.out;
        EXPECT_EQ (processor->setBusArrangements (&in, 1, &out, 1), layout.accepted ? kResultTrue : kResultFalse);

        Vst::SpeakerArrangement inPlayed = 0, outPlayed = 0;
        ASSERT_EQ (processor->getBusArrangement (Vst::kInput, 0, inPlayed), kResultOk);
        ASSERT_EQ (processor->getBusArrangement (Vst::kOutput, 0, outPlayed), kResultOk);

        if (layout.accepted)
        {
            EXPECT_EQ (inPlayed, layout.in);
            EXPECT_EQ (outPlayed, layout.out);
        }

        EXPECT_EQ (component->activateBus (Vst::kAudio, Vst::kInput, 0, layout.inputActive), kResultTrue);
        EXPECT_EQ (component->activateBus (Vst::kAudio, Vst::kOutput, 0, layout.outputActive), kResultTrue);
        EXPECT_EQ (component->activateBus (Vst::kEvent, Vst::kInput, 0, true), kResultTrue);
        EXPECT_EQ (component->activateBus (Vst::kEvent, Vst::kOutput, 0, true), kResultTrue);

        Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, maxBlock, sampleRate };
        ASSERT_EQ (processor->setupProcessing (setup), kResultOk);
        ASSERT_EQ (component->setActive (true), kResultOk);
        ASSERT_EQ (processor->setProcessing (true), kResultOk);
        TestSupport::pumpPastOneShots (250);   // what the activation started on the message thread

        AudioThreadRun run (*processor, *unitInfo, layout.inputInCall ? channelsOf (inPlayed) : 0,
                            layout.outputActive ? channelsOf (outPlayed) : 0, layout.inputInCall);
        run.play (calls);

        EXPECT_GT (run.probe.allocations, 0) << "the count did not see the bundle allocate on the audio thread";
        EXPECT_EQ (run.failedCalls, 0);
        EXPECT_GT (run.noteOns, 10) << "the project played too few notes to tell";
        EXPECT_EQ (run.refused, 0) << "a host list was too short";

        // The calls that made heap calls: how many, and the first few.
        int callsWithHeapCalls = 0;
        std::string first;

        for (size_t i = 0; i < run.perCall.size(); ++i)
        {
            const auto& c = run.perCall[i];
            if (c.allocations == 0 && c.releases == 0)
                continue;

            if (++callsWithHeapCalls <= 4)
                first += " call " + std::to_string (i) + " (" + std::to_string (calls[i].numSamples) + " samples, "
                         + (calls[i].rolling ? "rolling" : "stopped") + "): " + std::to_string (c.allocations)
                         + " allocations, " + std::to_string (c.releases) + " releases;";
        }

        EXPECT_EQ (callsWithHeapCalls, 0) << "process calls of " << run.perCall.size() << " made heap calls on the audio thread; the first:" << first;
    }
}
