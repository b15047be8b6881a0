#include "engine/ZoStateKeys.h"
#include "plugin/PluginProcessor.h"
#include "plugin/ProcessorOneShots.h"
#include "plugin/TestPlayHead.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr double samplesPerBeat = sampleRate / 2.0;     // 120 BPM
    constexpr int muteA = 0, soloA = 4;

    juce::int64 sampleOf (double beat) { return (juce::int64) std::lround (beat * samplesPerBeat); }

    // The automation lane of one of the eight (slots as the interlock's: mutes A to D, then
    // solos A to D): its value from the start, then the points where it changes, in order. A
    // parameter with no lane keeps its value from the start, and the host sends it nothing.
    struct Lane
    {
        int start = 0;
        std::vector<std::pair<juce::int64, int>> points;
        bool automated = true;

        int at (juce::int64 sample) const
        {
            int value = start;

            for (const auto& [when, to] : points)
                if (when <= sample)
                    value = to;

            return value;
        }
    };

    // The host's audio thread: it runs what the frame hands it, one call at a time, and the
    // frame waits for each.
    class AudioThread
    {
    public:
        AudioThread() : thread ([this] { run(); }) {}

        ~AudioThread()
        {
            {
                const std::lock_guard<std::mutex> hold (lock);
                quit = true;
            }

            wake.notify_all();
            thread.join();
        }

        void call (std::function<void()> job)
        {
            std::unique_lock<std::mutex> hold (lock);
            pending = std::move (job);
            wake.notify_all();
            wake.wait (hold, [this] { return pending == nullptr; });
        }

    private:
        void run()
        {
            std::unique_lock<std::mutex> hold (lock);

            for (;;)
            {
                wake.wait (hold, [this] { return quit || pending != nullptr; });

                if (quit)
                    return;

                pending();
                pending = nullptr;
                wake.notify_all();
            }
        }

        std::mutex lock;
        std::condition_variable wake;
        std::function<void()> pending;
        bool quit = false;
        std::thread thread;
    };

    // The processor in a host that plays the eight lanes as Ardour 7.3 plays automation to a
    // VST3 plug-in: each process cycle hands over, for every lane, its value at the cycle's
    // start (offset 0), each point inside the cycle at its offset, and its value at the cycle's
    // end (last offset), changed or not. The processor takes them as the patched VST3 client
    // does, on the block's thread: in the queues' order, each point at the block's start set
    // before the block, the later ones kept for the processor to set at their samples (see
    // HostBlockPoints), what is left after the block; a value equal to what the parameter holds
    // goes to the parameter's listeners only.
    //
    // The frame keeps a clock of the audio it has played and is the processor's message thread:
    // between blocks it fires the interlock's guard and tick timers itself once that clock has
    // reached their due time, as they fire in a host that plays at the pace of real time. It
    // stops the real ones as it notes them, so nothing runs against the wall clock.
    class ArdourSession
    {
    public:
        ArdourSession (int size, bool mutesFirstInEachBlock, std::array<Lane, 8> eight)
            : blockSize (size), mutesFirst (mutesFirstInEachBlock), lanes (std::move (eight))
        {
            p.prepareToPlay (sampleRate, blockSize);
            p.setPlayHead (&transport);
            ProcessorOneShots::passConstruction (p);

            // Every step of B's gate lane on, and no other track's: every note-on is B's.
            for (int step = 0; step < 16; ++step)
                p.mainTree.setProperty (ZoStateKeys::stepKey (ZoStateKeys::gateLane, 1, 'i', step), 1, nullptr);

            // The session opens with the lanes' first values, which start no interlock, and the
            // plug-in's first seconds are over (as after the project's state load).
            p.interlockGuard = true;

            for (int slot = 0; slot < 8; ++slot)
                p.setValueToValueTree (BrioSeq_ParamProfile::firstMuteIndex + slot, (float) lanes[(size_t) slot].start);

            p.interlockGuard = false;

            for (const int id : timerIds)
                p.stopTimer (id);
        }

        ~ArdourSession() { p.setPlayHead (nullptr); }

        // Plays from the start until `beat`; the beats at which note-ons start.
        std::vector<double> play (double beat)
        {
            std::vector<double> noteOns;

            while (clock < sampleOf (beat))
                block (noteOns);

            return noteOns;
        }

    private:
        void block (std::vector<double>& noteOns)
        {
            const auto start = clock;
            fireTimersDue (start);

            // Each lane's queue for the cycle, in the order the host hands them over.
            std::vector<std::pair<int, std::vector<std::pair<int, int>>>> queues;

            for (int i = 0; i < 8; ++i)
            {
                const int slot = mutesFirst ? i : (i + 4) % 8;
                const auto& lane = lanes[(size_t) slot];

                if (! lane.automated)
                    continue;

                std::vector<std::pair<int, int>> points { { 0, lane.at (start) } };

                for (const auto& [when, value] : lane.points)
                    if (when > start && when < start + blockSize)
                        points.emplace_back ((int) (when - start), value);

                points.emplace_back (blockSize - 1, lane.at (start + blockSize - 1));
                queues.emplace_back (slot, std::move (points));
            }

            juce::MidiBuffer midi;

            audio.call ([&]
            {
                auto& kept = p.hostBlockPoints();
                kept.begin (hostValue);

                for (const auto& [slot, points] : queues)
                {
                    auto& parameter = *p.getParameters()[BrioSeq_ParamProfile::firstMuteIndex + slot];
                    auto before = parameter.getValue();

                    for (const auto& [offset, value] : points)
                    {
                        kept.take (parameter, offset, (float) value, (float) value != before);
                        before = (float) value;
                    }
                }

                p.processBlock (buffer, midi);
                kept.setAll();
            });

            for (const auto m : midi)
                if (m.getMessage().isNoteOn())
                    noteOns.push_back ((double) (start + m.samplePosition) / samplesPerBeat);

            transport.advance (blockSize, sampleRate);
            clock += blockSize;

            // The message thread's poll starts the timers that the block asked for.
            p.timerCallback (PluginProcessor::timerStartPoll);
            noteStartedTimers (start);
        }

        // A host's value as the client sets it.
        static void hostValue (juce::AudioProcessorParameter& parameter, float value)
        {
            if (parameter.getValue() == value)
                parameter.sendValueChangedMessageToListeners (value);
            else
                parameter.setValueNotifyingHost (value);
        }

        // The timers started since the last look, due their interval after `at`.
        void noteStartedTimers (juce::int64 at)
        {
            for (size_t i = 0; i < timerIds.size(); ++i)
            {
                if (p.isTimerRunning (timerIds[i]))
                {
                    due[i] = at + (juce::int64) std::lround (p.getTimerInterval (timerIds[i]) * sampleRate / 1000.0);
                    p.stopTimer (timerIds[i]);
                }
            }
        }

        void fireTimersDue (juce::int64 now)
        {
            for (;;)
            {
                std::optional<size_t> next;

                for (size_t i = 0; i < due.size(); ++i)
                    if (due[i].has_value() && *due[i] <= now && (! next.has_value() || *due[i] < *due[*next]))
                        next = i;

                if (! next.has_value())
                    return;

                const auto at = *due[*next];
                due[*next].reset();
                p.timerCallback (timerIds[*next]);
                noteStartedTimers (at);
            }
        }

        const int blockSize;
        const bool mutesFirst;
        const std::array<Lane, 8> lanes;
        juce::int64 clock = 0;
        const std::array<int, 2> timerIds { PluginProcessor::interlockGuardTimer, PluginProcessor::interlockWriteTimer };
        std::array<std::optional<juce::int64>, 2> due;
        juce::AudioBuffer<float> buffer { 2, blockSize };
        PluginHost::TestPlayHead transport;
        PluginProcessor p;
        AudioThread audio;
    };
}

// The testers' session in Ardour 7.3: A soloed (B, C and D muted); a click on C's letter at
// about beat 4.8 unmutes C, and its answer switches solo A off; B and D stay muted until their
// lanes unmute them (here at beat 6.144, a block boundary for every block size). The eight
// lanes play back: B, whose gate lane is full, must stay silent until its mute lane lets it
// play, and play from there on, whatever the block size, wherever the solo-off point falls in
// its block, whether the mute point falls in the same block or in the one before or after, and
// in either order of the lanes within a block.
TEST (MuteSoloAutomation, ATrackPlaysAsItsMuteLaneSays)
{
    struct Case { int blockSize; juce::int64 soloOff, muteOff; bool mutesFirst; };

    const auto beat = [] (double b) { return sampleOf (b); };
    const juce::int64 onBoundary = 114688;                  // beat 4.779, 14 x 8192 and 1792 x 64 frames

    const Case cases[] = {
        { 1024, beat (4.779), beat (4.779), true },          // the testers' offsets, both orders
        { 1024, beat (4.779), beat (4.779), false },
        { 1024, beat (4.651), beat (4.651), true },
        { 1024, beat (4.651), beat (4.651), false },
        { 64,   beat (4.8), beat (4.8), true },              // B's step at beat 5 in the block after the guard
        { 64,   onBoundary, onBoundary - 1, true },          // two blocks: mute C a block earlier
        { 64,   onBoundary, onBoundary - 1, false },
        { 64,   onBoundary + 63, onBoundary + 64, true },    // two blocks: mute C a block later
        { 64,   onBoundary + 63, onBoundary + 64, false },
        { 256,  beat (4.79), beat (4.79), true },
        { 256,  beat (4.779), beat (4.779), false },
        { 256,  onBoundary, onBoundary - 1, false },
        { 8192, onBoundary, onBoundary, true },              // at the first frame of a block
        { 8192, onBoundary, onBoundary, false },
        { 8192, onBoundary + 8191, onBoundary + 8191, true },  // at its last frame
        { 8192, onBoundary, onBoundary - 1, true },
        { 8192, onBoundary, onBoundary - 1, false },
        { 8192, onBoundary + 8191, onBoundary + 8192, false },
    };

    constexpr double unmutedAt = 6.144;
    const auto unmuted = sampleOf (unmutedAt);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.blockSize) + " frames, solo A off at beat " + juce::String ((double) c.soloOff / samplesPerBeat, 4)
                      + ", mute C off at " + juce::String ((double) c.muteOff / samplesPerBeat, 4)
                      + (c.mutesFirst ? ", mutes first" : ", solos first"));

        std::array<Lane, 8> lanes;
        lanes[muteA + 1] = { 1, { { unmuted, 0 } } };
        lanes[muteA + 2] = { 1, { { c.muteOff, 0 } } };
        lanes[muteA + 3] = { 1, { { unmuted, 0 } } };
        lanes[soloA] = { 1, { { c.soloOff, 0 } } };

        ArdourSession session (c.blockSize, c.mutesFirst, lanes);
        const auto noteOns = session.play (7.0);

        std::vector<double> whileMuted;
        std::optional<double> firstAfterwards;

        for (const auto at : noteOns)
        {
            if (at < unmutedAt)
                whileMuted.push_back (at);
            else if (! firstAfterwards.has_value())
                firstAfterwards = at;
        }

        EXPECT_EQ (whileMuted, std::vector<double> {}) << "B sounded while its lane held it muted";
        ASSERT_TRUE (firstAfterwards.has_value()) << "B never sounded once its lane unmuted it";
        EXPECT_NEAR (*firstAfterwards, 6.25, 0.001) << "B's first step once unmuted";
    }
}

// A solo lane that outlasts the interlock's answer, then goes off: A soloed from the start by
// its lane (B and D muted with it, their mute lanes not automated), C unmuted by its lane at
// beat 3 (the interlock answers "solo A off", which solo A's lane, still on, takes back: A and C
// play), and solo A's lane off at beat 5. That is a change of the lane's own, not a replay of
// the answer: B and D play from there on. Without C's lane the same holds, as a control.
TEST (MuteSoloAutomation, ASoloLaneSwitchedOffLaterUnmutesTheOthers)
{
    constexpr double soloOffAt = 5.0;

    for (const int blockSize : { 64, 1024, 8192 })
    {
        for (const bool mutesFirst : { true, false })
        {
            for (const bool withMuteCLane : { true, false })
            {
                SCOPED_TRACE (juce::String (blockSize) + " frames" + (mutesFirst ? ", mutes first" : ", solos first")
                              + (withMuteCLane ? "" : ", no lane for mute C"));

                std::array<Lane, 8> lanes;
                lanes[muteA + 1] = { 1, {}, false };
                lanes[muteA + 2] = withMuteCLane ? Lane { 1, { { sampleOf (3.0), 0 } } } : Lane { 1, {}, false };
                lanes[muteA + 3] = { 1, {}, false };
                lanes[soloA] = { 1, { { sampleOf (soloOffAt), 0 } } };

                ArdourSession session (blockSize, mutesFirst, lanes);
                const auto noteOns = session.play (7.0);

                std::vector<double> whileSoloed, afterwards;

                for (const auto at : noteOns)
                    if (at < 7.0)
                        (at < soloOffAt ? whileSoloed : afterwards).push_back (at);

                EXPECT_EQ (whileSoloed, std::vector<double> {}) << "B sounded while A was soloed";

                // B's steps from beat 5 on (a quarter of a beat apart); the first may wait for
                // the interlock's answer to be written with the next block.
                if (afterwards.empty())
                {
                    ADD_FAILURE() << "B stayed muted after solo A's lane went off";
                    continue;
                }

                EXPECT_LE (afterwards.front(), soloOffAt + 0.25 + 0.001);
                EXPECT_EQ (afterwards.size(), (size_t) std::lround ((7.0 - afterwards.front()) * 4.0));
            }
        }
    }
}

// A point of B's mute lane a little before or after one of B's steps (beat 5, sample 120000),
// inside a block of any size: the step meets the value the lane holds at its own sample. A
// mute lifted 6 ms after the step leaves that step silent, one set 6 ms after it lets it sound.
TEST (MuteSoloAutomation, AMutePointActsAtItsOwnSample)
{
    constexpr double stepBeat = 5.0;
    const auto step = sampleOf (stepBeat);

    for (const int blockSize : { 64, 1024, 8192 })
    {
        for (const double ms : { -6.0, 6.0, 10.0, 100.0 })
        {
            for (const bool lifted : { true, false })
            {
                const auto at = step + (juce::int64) std::lround (ms * sampleRate / 1000.0);
                SCOPED_TRACE (juce::String (blockSize) + " frames, B " + (lifted ? "unmuted " : "muted ")
                              + juce::String (ms) + " ms from its step");

                std::array<Lane, 8> lanes;
                lanes[muteA + 1] = { lifted ? 1 : 0, { { at, lifted ? 0 : 1 } } };

                ArdourSession session (blockSize, true, lanes);
                const auto noteOns = session.play (6.0);

                const auto sounds = [&noteOns] (double beat)
                {
                    return std::any_of (noteOns.begin(), noteOns.end(), [beat] (double b) { return std::abs (b - beat) < 0.001; });
                };

                // The step sounds when its lane lets it at the step's sample; the steps a quarter
                // of a beat before and after it are on either side of the point.
                const bool playsAtStep = (ms < 0.0) == lifted;
                EXPECT_EQ (sounds (stepBeat), playsAtStep);
                EXPECT_EQ (sounds (stepBeat - 0.25), ! lifted);
                EXPECT_EQ (sounds (stepBeat + 0.25), lifted);
            }
        }
    }
}
