#include "plugin/HostedRig.h"
#include "TestSupport.h"

#include <cmath>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace
{
    using PluginHost::HostedRig;

    // Mutes A to D, then solos A to D.
    const char* const mutesAndSolos[] = { "A_l", "A_m", "A_n", "A_o", "A_p", "A_q", "A_r", "A_s" };

    // The eight values as the host's own parameter objects hold them.
    std::vector<int> hostValues (const HostedRig& rig)
    {
        std::vector<int> values;

        for (const auto* id : mutesAndSolos)
            values.push_back ((int) std::lround (rig.parameter (id)->getValue()));

        return values;
    }

    testing::AssertionResult hostShows (const HostedRig& rig, const std::vector<int>& expected)
    {
        if (TestSupport::pumpUntil ([&] { return hostValues (rig) == expected; }))
            return testing::AssertionSuccess();

        auto result = testing::AssertionFailure() << "the host holds";

        for (int v : hostValues (rig))
            result << ' ' << v;

        return result;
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

    // Once the plug-in's message thread has run, the host holds the whole outcome.
    //                        mutes A-D     solos A-D
    EXPECT_TRUE (hostShows (rig, { 1, 0, 1, 1,   0, 1, 0, 0 }));

    // After the guard (ended by a load again, rather than by waiting), unmuting A switches
    // every solo off. Solo D, switched on in the next block, within the guard that this
    // opens, changes nothing else, and the interlock's own "Solo D off" does not overwrite it.
    rig.setComponentState (rig.componentState());
    hostSets (rig, "A_l", 0.0f);
    rig.block();
    hostSets (rig, "A_s", 1.0f);
    rig.block();
    EXPECT_TRUE (hostShows (rig, { 0, 0, 1, 1,   0, 0, 0, 1 }));
    EXPECT_EQ (soundingOfAAndD (rig), (std::vector<bool> { true, false }));

    // Still so once the guard is long over.
    TestSupport::pumpMessages (250);
    rig.block();
    EXPECT_EQ (hostValues (rig), (std::vector<int> { 0, 0, 1, 1,   0, 0, 0, 1 }));
    EXPECT_EQ (soundingOfAAndD (rig), (std::vector<bool> { true, false }));
}
