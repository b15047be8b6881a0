#include "plugin/HostedRig.h"
#include "StateChunk.h"
#include "TestSupport.h"

#include <array>
#include <cmath>
#include <tuple>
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
        std::vector<int> values (std::size (mutesAndSolos), -1);
        const auto state = juce::parseXML (StateChunk::ownText (rig.componentState()));
        const auto* params = state != nullptr ? state->getChildByName ("mainparams") : nullptr;

        if (params == nullptr)
            return values;

        for (const auto* param : params->getChildIterator())
            for (size_t i = 0; i < values.size(); ++i)
                if (param->getStringAttribute ("id") == mutesAndSolos[i])
                    values[i] = (int) std::lround (param->getDoubleAttribute ("value", -1.0));

        return values;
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
    // every solo off. Solo D, switched on in the next block, within the guard that this
    // opens, changes nothing else, and the interlock's own "Solo D off" does not overwrite it.
    rig.setComponentState (rig.componentState());
    EXPECT_EQ (hostValues (rig), (std::vector<int> { 1, 0, 1, 1,   0, 1, 0, 0 }));
    hostSets (rig, "A_l", 0.0f);
    rig.block();
    hostSets (rig, "A_s", 1.0f);
    rig.block();
    EXPECT_EQ (pluginValues (rig), (std::vector<int> { 0, 0, 1, 1,   0, 0, 0, 1 }));
    EXPECT_EQ (hostValue (rig, "A_l"), 0);
    EXPECT_EQ (hostValue (rig, "A_s"), 1);
    EXPECT_EQ (soundingOfAAndD (rig), (std::vector<bool> { true, false }));

    // Still so once the guard is long over, and the plug-in's message thread has had time
    // for anything it might still write.
    TestSupport::pumpMessages (250);
    rig.block();
    EXPECT_EQ (pluginValues (rig), (std::vector<int> { 0, 0, 1, 1,   0, 0, 0, 1 }));
    EXPECT_EQ (hostValue (rig, "A_l"), 0);
    EXPECT_EQ (hostValue (rig, "A_s"), 1);
    EXPECT_EQ (soundingOfAAndD (rig), (std::vector<bool> { true, false }));

    // A load gives the host the plug-in's values for the parameters it did not set.
    rig.setComponentState (rig.componentState());
    EXPECT_EQ (hostValues (rig), (std::vector<int> { 0, 0, 1, 1,   0, 0, 0, 1 }));
}

// The host changes a mute or a solo in every other block. A load first ends the guard, so
// the round's first change runs the interlock; the next changes come within the guard that
// this opens, the first of them while the interlock's answer may still be being written. Each
// host change must hold: the host's own parameter keeps the value the host gave it, and the
// plug-in holds it too once the block that brings it has run. The pause before that block
// varies, so that whatever the plug-in does apart from the blocks falls on either side of the
// host's change.
TEST (HostedInterlock, HostChangesHoldWhileTheInterlockWritesItsOutcome)
{
    HostedRig rig (48000.0, 64);
    ASSERT_NE (rig.plugin, nullptr) << rig.error;

    constexpr int numSlots = (int) std::size (mutesAndSolos);
    std::array<juce::AudioProcessorParameter*, numSlots> parameters {};

    for (size_t i = 0; i < parameters.size(); ++i)
        ASSERT_NE (parameters[i] = rig.parameter (mutesAndSolos[i]), nullptr) << mutesAndSolos[i];

    const auto valueOf = [&] (int slot) { return (int) std::lround (parameters[(size_t) slot]->getValue()); };

    // One change in a block, then a block without one.
    const auto hostChanges = [&] (int slot, int value, int pauseMs)
    {
        parameters[(size_t) slot]->setValueNotifyingHost ((float) value);
        juce::Thread::sleep (pauseMs);
        rig.block();
        rig.block();
    };

    juce::Random random (20240611);
    int failures = 0;

    // The load hands the host the values the plug-in holds (JUCE's hosting takes them into
    // its parameters only then) and ends the guard.
    rig.setComponentState (rig.componentState());

    for (int round = 0; round < 100 && failures < 5; ++round)
    {
        // A real change, so that the interlock runs.
        const int trigger = random.nextInt (numSlots);
        hostChanges (trigger, 1 - valueOf (trigger), 0);

        int slot = -1, value = 0;

        for (int change = 0; change < 10; ++change)
        {
            slot = (trigger + 1 + random.nextInt (numSlots - 1)) % numSlots;
            value = random.nextBool() ? 1 : 0;
            hostChanges (slot, value, change == 0 ? random.nextInt (8) : 0);

            EXPECT_EQ (valueOf (slot), value) << "round " << round << ": the host's " << mutesAndSolos[slot]
                                              << " after " << mutesAndSolos[trigger];
            failures += valueOf (slot) != value ? 1 : 0;
        }

        // The round's last change: nothing after it may overwrite it in the plug-in.
        rig.setComponentState (rig.componentState());
        EXPECT_EQ (valueOf (slot), value) << "round " << round << ": the plug-in's " << mutesAndSolos[slot]
                                          << " after " << mutesAndSolos[trigger];
        failures += valueOf (slot) != value ? 1 : 0;
    }
}
