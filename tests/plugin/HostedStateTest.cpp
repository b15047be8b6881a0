#include "engine/ClockReference.h"
#include "plugin/HostedRig.h"
#include "StateChunk.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using PluginHost::HostedRig;

namespace
{
    // The chunk at the start of the component's state: "VC2!", the text's length, the text
    // and a zero byte.
    juce::MemoryBlock ownChunk (const juce::MemoryBlock& component)
    {
        if (component.getSize() < 9 || std::memcmp (component.getData(), "VC2!", 4) != 0)
            return {};

        const auto n = juce::ByteOrder::littleEndianInt (static_cast<const char*> (component.getData()) + 4);
        return n + 9 <= component.getSize() ? juce::MemoryBlock (component.getData(), n + 9) : juce::MemoryBlock();
    }

    std::unique_ptr<juce::XmlElement> stateOf (const juce::MemoryBlock& chunk)
    {
        return juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (chunk.getData()) + 8, (int) chunk.getSize() - 9));
    }

    juce::MemoryBlock chunkOf (const juce::XmlElement& state) { return StateChunk::make (state.toString()); }

    void setParam (juce::XmlElement& state, const char* id, double value)
    {
        for (auto* p : state.getChildByName ("mainparams")->getChildIterator())
            if (p->getStringAttribute ("id") == id)
                p->setAttribute ("value", value);
    }

    // Sets lane keys in "maintree" and in the snapshot of pattern 1, which a load recalls.
    void setLaneKeys (juce::XmlElement& state, std::initializer_list<std::pair<const char*, double>> keys, int pattern = 0)
    {
        auto* tree = state.getChildByName ("maintree");
        auto* snapshot = tree->getChildByName ("snapmain")->getChildByName ("snap" + juce::String (pattern + 1));

        for (auto [key, value] : keys)
        {
            snapshot->setAttribute (key, value);

            if (pattern == 0)
                tree->setAttribute (key, value);
        }
    }

    // The current pattern in the state the plug-in would save now.
    int savedPattern (HostedRig& rig)
    {
        const auto state = stateOf (ownChunk (rig.componentState()));
        return state != nullptr ? state->getChildByName ("maintree")->getIntAttribute ("Y_a", -1) : -1;
    }

    std::vector<int> noteOnSamples (HostedRig& rig, int blocks, int64_t& played)
    {
        std::vector<int> out;

        for (int b = 0; b < blocks; ++b)
        {
            for (const auto& [sample, status, note, velocity] : rig.block())
                if ((status & 0xf0) == 0x90 && velocity > 0)
                    out.push_back ((int) (played + sample));

            played += rig.blockSize;
        }

        return out;
    }
}

TEST (HostedState, ChunkLayoutAndRoundTrip)
{
    HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr) << rig.error;

    const auto first = ownChunk (rig.componentState());
    ASSERT_GT (first.getSize(), 9u);
    const auto* bytes = static_cast<const unsigned char*> (first.getData());
    EXPECT_EQ (bytes[first.getSize() - 1], 0);

    const auto state = stateOf (first);
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->getTagName(), "KESTRUNE");
    EXPECT_NE (state->getChildByName ("mainparams"), nullptr);
    EXPECT_NE (state->getChildByName ("maintree"), nullptr);

    // Get, set, get: the same bytes.
    rig.setComponentState (first);
    TestSupport::pumpMessages (50);
    const auto second = ownChunk (rig.componentState());
    EXPECT_TRUE (second == first);
}

TEST (HostedState, PlaysTheLoadedPatternWhereTheClockPutsItsSteps)
{
    HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr) << rig.error;

    // 1/24 with swing 0.5; track A's gate lane six steps long with gates on its steps 0 and 3.
    auto state = stateOf (ownChunk (rig.componentState()));
    ASSERT_NE (state, nullptr);
    setParam (*state, "A_a", 8.0);
    setParam (*state, "A_b", 0.5);
    setLaneKeys (*state, { { "B_A_h", 5 }, { "B_A_i10", 1 }, { "B_A_i13", 1 } });
    rig.setComponentState (chunkOf (*state));
    TestSupport::pumpMessages (50);

    const ClockReference::Config config { "1/24, swing 0.5", 120.0, 48000.0, 512, 8, 0.5f, 0.5f, 300 };
    const auto steps = ClockReference::referenceSteps (config);

    // The lane counts clock steps across passes: step k of pass c plays lane step
    // (k + 16 c) modulo 6.
    std::vector<int64_t> expected;
    int pass = 0, previous = -1;

    for (const auto& s : steps)
    {
        if (s.step < previous)
            ++pass;

        previous = s.step;
        const int laneStep = (s.step + 16 * pass) % 6;

        if (laneStep == 0 || laneStep == 3)
            expected.push_back (s.on);
    }

    int64_t played = 0;
    const auto ons = noteOnSamples (rig, config.numBlocks, played);
    ASSERT_GE (expected.size(), 10u);
    ASSERT_EQ (ons.size(), expected.size());

    for (size_t i = 0; i < ons.size(); ++i)
        EXPECT_NEAR ((double) ons[i], (double) expected[i], ClockReference::driftTolerance (config)) << i;
}

TEST (HostedState, PatternKeySwitchesAndTheLeftPatternSurvivesTheRoundTrip)
{
    HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr) << rig.error;

    // Pattern 1 has every gate of track A on; MIDI pattern selection is on.
    auto state = stateOf (ownChunk (rig.componentState()));
    ASSERT_NE (state, nullptr);
    state->getChildByName ("maintree")->setAttribute ("Y_b", 1);

    for (int s = 0; s < 16; ++s)
        setLaneKeys (*state, { { ("B_A_i" + std::to_string (s + 10)).c_str(), 1 } });

    rig.setComponentState (chunkOf (*state));
    TestSupport::pumpMessages (50);

    int64_t played = 0;
    EXPECT_FALSE (noteOnSamples (rig, 40, played).empty());

    // The key of pattern 2: silence (its gates are off), and the saved state holds pattern 1's
    // gates in "snap1" and pattern 2 as the current one.
    juce::MidiBuffer key;
    key.addEvent (juce::MidiMessage::noteOn (1, 25, (juce::uint8) 100), 0);
    rig.block (key);

    auto switchedAndStored = [&]
    {
        const auto s = stateOf (ownChunk (rig.componentState()));
        const auto* t = s != nullptr ? s->getChildByName ("maintree") : nullptr;
        return t != nullptr && t->getIntAttribute ("Y_a") == 1
            && t->getChildByName ("snapmain")->getChildByName ("snap1")->getIntAttribute ("B_A_i17") == 1;
    };

    ASSERT_TRUE (TestSupport::pumpUntil (switchedAndStored, 3000));
    EXPECT_TRUE (noteOnSamples (rig, 40, played).empty());

    const auto saved = ownChunk (rig.componentState());
    const auto savedState = stateOf (saved);
    ASSERT_NE (savedState, nullptr);
    const auto* tree = savedState->getChildByName ("maintree");
    EXPECT_EQ (tree->getIntAttribute ("Y_a"), 1);
    EXPECT_EQ (tree->getChildByName ("snapmain")->getChildByName ("snap1")->getIntAttribute ("B_A_i17"), 1);

    // Into a fresh instance, back to pattern 1 by its key: the gates play again.
    HostedRig other;
    ASSERT_NE (other.plugin, nullptr) << other.error;
    other.setComponentState (saved);
    TestSupport::pumpMessages (50);

    int64_t otherPlayed = 0;
    EXPECT_TRUE (noteOnSamples (other, 20, otherPlayed).empty());

    juce::MidiBuffer back;
    back.addEvent (juce::MidiMessage::noteOn (1, 24, (juce::uint8) 100), 0);
    other.block (back);
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return savedPattern (other) == 0; }, 3000));
    TestSupport::pumpMessages (50);
    EXPECT_FALSE (noteOnSamples (other, 40, otherPlayed).empty());
}
