#include "plugin/HostProcessCall.h"
#include "plugin/HostedController.h"
#include "plugin/HostedRig.h"
#include "plugin/MuteSoloInterlock.h"
#include "plugin/QtractorHost.h"
#include "StateChunk.h"
#include "TestSupport.h"

#include <array>
#include <cstddef>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace
{
    using PluginHost::HostedRig;

    // Mutes A to D, then solos A to D.
    const char* const mutesAndSolos[] = { "A_l", "A_m", "A_n", "A_o", "A_p", "A_q", "A_r", "A_s" };

    // The eight values as the host's own parameter objects hold them. JUCE 7.0.5's VST3
    // hosting puts into these only what the host set itself (and, after a state load, what
    // the plug-in reports): the parameters the plug-in changes on the audio thread come back
    // with a block's output parameter changes, which it passes to its edit controller alone.
    std::vector<int> hostValues (const HostedRig& rig)
    {
        std::vector<int> values;

        for (const auto* id : mutesAndSolos)
            values.push_back ((int) std::lround (rig.parameter (id)->getValue()));

        return values;
    }

    // The eight values the plug-in itself holds, read from the state it gives the host (-1
    // for one it does not list).
    std::vector<int> pluginValues (HostedRig& rig)
    {
        return StateChunk::mutesAndSolos (rig.componentState());
    }

    int hostValue (const HostedRig& rig, const char* id)
    {
        return (int) std::lround (rig.parameter (id)->getValue());
    }

    void hostSets (const HostedRig& rig, const char* id, float value)
    {
        rig.parameter (id)->setValueNotifyingHost (value);
    }

    // Whether the trigger key of a track ("Midi Trig" mode) starts a note within one block.
    bool triggerSounds (HostedRig& rig, int key)
    {
        juce::MidiBuffer input;
        input.addEvent (juce::MidiMessage::noteOn (1, key, (juce::uint8) 100), 10);

        for (const auto& [sample, status, note, velocity] : rig.block (input))
            if ((status & 0xf0) == 0x90 && velocity > 0)
                return true;

        return false;
    }

    // Tracks A and D, each triggered in a block of its own.
    std::vector<bool> soundingOfAAndD (HostedRig& rig)
    {
        return { triggerSounds (rig, 12), triggerSounds (rig, 17) };
    }
}

TEST (HostedInterlock, HostHoldsTheOutcomeOfItsOwnMuteAndSoloChanges)
{
    HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr) << rig.error;

    for (const auto* id : mutesAndSolos)
        ASSERT_NE (rig.parameter (id), nullptr) << id;

    // A state load ends the guard of the plug-in's first seconds, as a host opening a
    // project does. Tracks then play only when triggered. The transport runs, so the
    // plug-in takes the host's changes with the next block.
    rig.setComponentState (rig.componentState());
    hostSets (rig, "A_d", 1.0f);
    rig.block();
    EXPECT_EQ (soundingOfAAndD (rig), (std::vector<bool> { true, true }));

    // The host switches Solo B on. The block that brings it already plays the outcome:
    // A and D muted.
    hostSets (rig, "A_q", 1.0f);
    EXPECT_EQ (soundingOfAAndD (rig), (std::vector<bool> { false, false }));

    // That block has written the whole outcome to the parameters, and the host's own Solo B
    // stands.
    //                                              mutes A-D     solos A-D
    EXPECT_EQ (pluginValues (rig), (std::vector<int> { 1, 0, 1, 1,   0, 1, 0, 0 }));
    EXPECT_EQ (hostValue (rig, "A_q"), 1);

    // After the guard (ended by a load again, rather than by waiting), unmuting A switches
    // every solo off. Solo D, switched on in the same block (JUCE's hosting hands a block's
    // changes over in parameter order, so after mute A), comes within the guard that this
    // opens: it is kept, the interlock's own "Solo D off", decided just before and not yet
    // written, gives way to it, and it runs once the guard drops on the plug-in's message
    // thread. Both in one block, so that no wall-clock time can end the guard between them.
    rig.setComponentState (rig.componentState());
    EXPECT_EQ (hostValues (rig), (std::vector<int> { 1, 0, 1, 1,   0, 1, 0, 0 }));
    hostSets (rig, "A_l", 0.0f);
    hostSets (rig, "A_s", 1.0f);
    rig.block();

    // Solo D's outcome, written by a block: D soloed and playing, the others muted.
    const std::vector<int> soloD { 1, 1, 1, 0,   0, 0, 0, 1 };
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { rig.block(); return pluginValues (rig) == soloD; }));
    EXPECT_EQ (pluginValues (rig), soloD);
    EXPECT_EQ (hostValue (rig, "A_s"), 1);
    EXPECT_EQ (soundingOfAAndD (rig), (std::vector<bool> { false, true }));

    // Still so once the guard is long over, and the plug-in's message thread has had time
    // for anything it might still write.
    TestSupport::pumpMessages (250);
    rig.block();
    EXPECT_EQ (pluginValues (rig), soloD);
    EXPECT_EQ (hostValue (rig, "A_s"), 1);
    EXPECT_EQ (soundingOfAAndD (rig), (std::vector<bool> { false, true }));

    // A load gives the host the plug-in's values for the parameters it did not set.
    rig.setComponentState (rig.componentState());
    EXPECT_EQ (hostValues (rig), soloD);
}

// A host's value for a block that the parameter holds already (solo A on, A soloed), as a host
// playing automation sends every automated value with every block, stands for that block over
// the interlock's answer to another of the block's values (mute C off, which switches every
// solo off), whichever of the two the host hands over first. The host hears no echo of it.
TEST (HostedInterlock, AHostValueThatTheParameterHoldsStandsForItsBlock)
{
    using Steinberg::Vst::ParamID;
    const auto id = [] (const char* name) { return (ParamID) PluginHost::vst3Id (name).getLargeIntValue(); };

    for (const bool soloFirst : { false, true })
    {
        SCOPED_TRACE (soloFirst ? "solo A first" : "mute C first");
        HostedRig rig;
        ASSERT_NE (rig.plugin, nullptr) << rig.error;

        auto* component = PluginHost::componentOf (*rig.plugin);
        Steinberg::Vst::IAudioProcessor* processor = nullptr;
        ASSERT_NE (component, nullptr);
        ASSERT_EQ (component->queryInterface (Steinberg::Vst::IAudioProcessor_iid, (void**) &processor), Steinberg::kResultOk);
        processor->release();

        // A project opens (which ends the plug-in's first seconds); the host's solo A comes
        // with a block, which writes its outcome.
        rig.setComponentState (rig.componentState());
        PluginHost::BlockCall call;
        call.rolling = true;
        call.takesOutputChanges = true;
        call.inputs = { { id ("A_p"), 1.0 } };
        PluginHost::processBlock (*processor, rig, call);
        //                                                    mutes A-D     solos A-D
        ASSERT_EQ (pluginValues (rig), (std::vector<int> { 0, 1, 1, 1,   1, 0, 0, 0 }));

        // Solo A's guard ends with a load, not with the wall clock.
        rig.setComponentState (rig.componentState());

        const PluginHost::ParamChange soloA { id ("A_p"), 1.0 }, muteC { id ("A_n"), 0.0 };
        call.inputs = soloFirst ? std::vector<PluginHost::ParamChange> { soloA, muteC } : std::vector<PluginHost::ParamChange> { muteC, soloA };
        call.position += rig.blockSize;
        const auto outputs = PluginHost::processBlock (*processor, rig, call);

        EXPECT_EQ (pluginValues (rig), (std::vector<int> { 0, 1, 0, 1,   1, 0, 0, 0 }));

        for (const auto& [changed, value] : outputs)
            EXPECT_NE (changed, id ("A_p")) << "solo A came back to the host as " << value;
    }
}

namespace
{
    // The host's audio thread: it plays bursts of blocks that the host's message thread (the
    // test's) asks for, each block after a pause of its own, while the message thread runs its
    // message loop. The plug-in's own message thread runs beside them all along.
    class AudioThread
    {
    public:
        explicit AudioThread (HostedRig& r) : rig (r), thread ([this] { run(); }) {}

        ~AudioThread()
        {
            {
                const std::lock_guard<std::mutex> lock (mutex);
                quit = true;
            }

            wake.notify_one();
            thread.join();
        }

        // Plays one block after each pause (ms) and returns once the last has been played.
        void play (std::vector<int> pausesMs)
        {
            {
                const std::lock_guard<std::mutex> lock (mutex);
                burst = std::move (pausesMs);
                done = false;
            }

            wake.notify_one();
            TestSupport::pumpUntil ([this] { const std::lock_guard<std::mutex> lock (mutex); return done; }, 60000);
        }

    private:
        void run()
        {
            std::unique_lock<std::mutex> lock (mutex);

            for (;;)
            {
                wake.wait (lock, [this] { return quit || ! burst.empty(); });

                if (quit)
                    return;

                const auto pauses = std::exchange (burst, {});
                lock.unlock();

                for (const int pause : pauses)
                {
                    juce::Thread::sleep (pause);
                    rig.block();
                }

                lock.lock();
                done = true;
            }
        }

        HostedRig& rig;
        std::mutex mutex;
        std::condition_variable wake;
        std::vector<int> burst;
        bool done = true, quit = false;
        std::thread thread;
    };
}

// The host changes a mute or a solo, and its audio thread plays two blocks, the first of them
// after a pause. A load first ends the guard, so the round's first change runs the interlock;
// the next changes come within the guard that this opens or after it. Each host change must
// hold: the host's own parameter keeps the value the host gave it, and the plug-in holds it
// too once the blocks have run. Once the round is over, its last change interlocked too, no
// track may be soloed and muted at once. The pauses are drawn from `pausesMs`, so that the
// plug-in's message thread, its ticks and the blocks fall on every side of one another:
// however they fall, nothing may overwrite a host change with an outcome decided before it.
//
// The second case plays blocks of 8192 frames at 44.1 kHz, about 186 ms of sound each, with
// pauses as long as such blocks take in real time and longer, as a host rendering ahead in
// bursts does.
TEST (HostedInterlock, HostChangesHoldWhileTheInterlockWritesItsOutcome)
{
    // Longer than the plug-in's message thread waits without a block before it writes.
    constexpr int quietMs = 2 * MuteSoloInterlock::tickMs + 20;

    struct Case { double sampleRate; int blockSize; int rounds; int changes; std::vector<int> pausesMs; };
    const Case cases[] = {
        { 48000.0, 64,   6, 6, { 0, 0, 0, 1, 2, 3, 5, 8, 13 } },
        { 44100.0, 8192, 4, 4, { 0, 20, 120, 186, quietMs } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("blocks of " + juce::String (c.blockSize) + " at " + juce::String (c.sampleRate));
        HostedRig rig (c.sampleRate, c.blockSize);
        ASSERT_NE (rig.plugin, nullptr) << rig.error;

        constexpr int numSlots = (int) std::size (mutesAndSolos);
        std::array<juce::AudioProcessorParameter*, numSlots> parameters {};

        for (size_t i = 0; i < parameters.size(); ++i)
            ASSERT_NE (parameters[i] = rig.parameter (mutesAndSolos[i]), nullptr) << mutesAndSolos[i];

        AudioThread audio (rig);
        juce::Random random (20240611);
        int failures = 0;

        const auto hostValueOf = [&] (int slot) { return (int) std::lround (parameters[(size_t) slot]->getValue()); };

        // The host's change, then two blocks: the first after a pause, the second at once.
        const auto hostChanges = [&] (int slot, int value)
        {
            parameters[(size_t) slot]->setValueNotifyingHost ((float) value);
            audio.play ({ c.pausesMs[(size_t) random.nextInt ((int) c.pausesMs.size())], 0 });
        };

        const auto holds = [&] (int round, int trigger, int slot, int value) -> testing::AssertionResult
        {
            const auto plugin = pluginValues (rig)[(size_t) slot];

            if (plugin == value && hostValueOf (slot) == value)
                return testing::AssertionSuccess();

            ++failures;
            return testing::AssertionFailure() << "round " << round << ": " << mutesAndSolos[slot] << " set to " << value
                                               << " after " << mutesAndSolos[trigger] << ", the plug-in holds " << plugin
                                               << " and the host " << hostValueOf (slot);
        };

        for (int round = 0; round < c.rounds && failures < 5; ++round)
        {
            // The load hands the host the values the plug-in holds (JUCE's hosting takes them
            // into its parameters only then) and ends the guard.
            rig.setComponentState (rig.componentState());

            // A real change, so that the interlock runs.
            const int trigger = random.nextInt (numSlots);
            hostChanges (trigger, 1 - hostValueOf (trigger));

            int slot = -1, value = 0;

            for (int change = 0; change < c.changes; ++change)
            {
                slot = (trigger + 1 + random.nextInt (numSlots - 1)) % numSlots;
                value = random.nextBool() ? 1 : 0;
                hostChanges (slot, value);
                EXPECT_TRUE (holds (round, trigger, slot, value));
            }

            // The round's last change: nothing after it may overwrite it, neither a block nor
            // the plug-in's message thread after two of its ticks without one.
            audio.play ({ quietMs, 0 });
            EXPECT_TRUE (holds (round, trigger, slot, value));

            // Every change was interlocked, one kept for the guard's end too: once the plug-in's
            // message thread has dropped the guard and blocks have written the last outcome, no
            // track is soloed and muted at once (which the host's random changes alone leave
            // more often than not), and the last change still holds.
            const bool interlocked = TestSupport::pumpUntil ([&]
            {
                audio.play ({ 0 });
                const auto values = pluginValues (rig);

                for (int track = 0; track < 4; ++track)
                    if (values[(size_t) track] == 1 && values[(size_t) (4 + track)] == 1)
                        return false;

                return true;
            });

            if (! interlocked)
                ++failures;

            EXPECT_TRUE (interlocked) << "round " << round << ": a track is soloed and muted once the interlock is done";
            EXPECT_TRUE (holds (round, trigger, slot, value));
        }
    }
}

// The interlock's answer to the host's solo B is the plug-in's, not an edit of the user's, in
// every host: the host hears it with a block's output parameter changes when it takes them
// (Ardour, Carla, JUCE's hosting), and reads it from the edit controller in any case (Qtractor,
// which takes none, reads the values it saves there). Its component handler hears nothing: no
// edit (a host may record an edit as the user's in its undo history), no restart (only Carla,
// whose view shows a cache of its own, is asked to read the values again: HostedCarlaView), no
// modified mark. The answer is written by the next block on the audio thread, or, while the
// host plays no block, by the plug-in's message thread (the bundle's own thread here: no editor
// is open).
TEST (HostedInterlock, TheAnswerToTheHostsChangeIsNoEditInAnyHost)
{
    struct Case { const char* name; bool takesOutputChanges, blocksWrite; };
    const Case cases[] = {
        { "output parameter changes taken, written by a block", true, true },
        { "none taken, written by a block", false, true },
        { "output parameter changes taken, written by the message thread", true, false },
        { "none taken, written by the message thread", false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PluginHost::QtractorHost host;   // outlives the controller it is given to
        HostedRig rig;
        ASSERT_NE (rig.plugin, nullptr) << rig.error;
        PluginHost::HostedController controller (*rig.plugin);
        ASSERT_TRUE (PluginHost::makeComponentsOwnController (*rig.plugin, *controller.controller));
        ASSERT_TRUE (host.attach (rig, *controller.controller));

        // A project opens (which ends the plug-in's first seconds); then the host's solo B.
        host.open ({ host.save().state, {} });
        const auto before = host.edits().size();
        const auto restartsBefore = host.restartFlags().size();
        const int dirtyBefore = host.dirty;
        host.tick ((Steinberg::Vst::ParamID) PluginHost::vst3Id ("A_q").getLargeIntValue(), 1.0);

        const auto block = [&] { if (c.takesOutputChanges) rig.block(); else host.block(); };
        const std::vector<int> soloB { 1, 0, 1, 1,   0, 1, 0, 0 };
        EXPECT_TRUE (TestSupport::pumpUntil ([&] { if (c.blocksWrite) block(); return pluginValues (rig) == soloB; }));

        // Past the interlock's guard and anything the plug-in's message thread might still send,
        // with blocks that carry what was written.
        for (int i = 0; i < 4; ++i)
        {
            TestSupport::pumpMessages (100);
            block();
        }

        std::string told;
        const auto edits = host.edits();

        for (auto edit = edits.begin() + (std::ptrdiff_t) before; edit != edits.end(); ++edit)
            for (const auto* id : mutesAndSolos)
                if (edit->id == (Steinberg::Vst::ParamID) PluginHost::vst3Id (id).getLargeIntValue())
                    told += std::string (1, edit->call) + id + " ";

        EXPECT_EQ (told, "");
        EXPECT_EQ (pluginValues (rig), soloB);
        EXPECT_EQ (host.restartFlags().size(), restartsBefore);
        EXPECT_EQ (host.dirty, dirtyBefore);

        std::vector<int> read;

        for (const auto* id : mutesAndSolos)
            read.push_back ((int) std::lround (controller.controller->getParamNormalized (
                (Steinberg::Vst::ParamID) PluginHost::vst3Id (id).getLargeIntValue())));

        EXPECT_EQ (read, soloB) << "what the host reads from the edit controller";
    }
}
