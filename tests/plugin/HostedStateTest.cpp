#include "engine/ClockReference.h"
#include "plugin/HostedRig.h"
#include "StateChunk.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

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

    // Loads the rig's own state back with the changes `edit` makes to it, as a host loads a
    // project, and lets the load's one-shots run.
    testing::AssertionResult loadEdited (HostedRig& rig, const std::function<void (juce::XmlElement&)>& edit)
    {
        auto state = stateOf (ownChunk (rig.componentState()));

        if (state == nullptr)
            return testing::AssertionFailure() << "the plug-in saved no state";

        edit (*state);
        rig.setComponentState (chunkOf (*state));
        TestSupport::pumpPastOneShots (50);
        return testing::AssertionSuccess();
    }

    void midiPatternKeysOn (juce::XmlElement& state) { state.getChildByName ("maintree")->setAttribute ("Y_b", 1); }

    void everyGateOfTrackAOn (juce::XmlElement& state)
    {
        for (int s = 0; s < 16; ++s)
            setLaneKeys (state, { { ("B_A_i" + std::to_string (s + 10)).c_str(), 1 } });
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
    TestSupport::pumpPastOneShots (50);
    const auto second = ownChunk (rig.componentState());
    EXPECT_TRUE (second == first);
}

TEST (HostedState, PlaysTheLoadedPatternWhereTheClockPutsItsSteps)
{
    HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr) << rig.error;

    // 1/24 with swing 0.5; track A's gate lane six steps long with gates on its steps 0 and 3.
    ASSERT_TRUE (loadEdited (rig, [] (juce::XmlElement& state)
    {
        setParam (state, "A_a", 8.0);
        setParam (state, "A_b", 0.5);
        setLaneKeys (state, { { "B_A_h", 5 }, { "B_A_i10", 1 }, { "B_A_i13", 1 } });
    }));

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
    ASSERT_TRUE (loadEdited (rig, [] (juce::XmlElement& state)
    {
        midiPatternKeysOn (state);
        everyGateOfTrackAOn (state);
    }));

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

    ASSERT_TRUE (TestSupport::pumpUntil (switchedAndStored));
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
    TestSupport::pumpPastOneShots (50);

    int64_t otherPlayed = 0;
    EXPECT_TRUE (noteOnSamples (other, 20, otherPlayed).empty());

    juce::MidiBuffer back;
    back.addEvent (juce::MidiMessage::noteOn (1, 24, (juce::uint8) 100), 0);
    other.block (back);
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return savedPattern (other) == 0; }));
    TestSupport::pumpPastOneShots (50);
    EXPECT_FALSE (noteOnSamples (other, 40, otherPlayed).empty());
}

// A pattern key switches the model at once on the audio thread; the tree learns the new pattern
// a few milliseconds later from the message thread. That write is the same switch, not a second
// one: a held note of the new pattern that started in between stays held until the track's next
// note, as it would without the write.
TEST (HostedState, TheTreeCatchingUpWithAPatternKeyDoesNotEndHeldNotes)
{
    HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr) << rig.error;

    // Pattern 2: track A's gates on steps 1 and 9, the first held. Pattern 1 is silent.
    ASSERT_TRUE (loadEdited (rig, [] (juce::XmlElement& state)
    {
        midiPatternKeysOn (state);
        setLaneKeys (state, { { "B_A_i10", 1 }, { "B_A_i18", 1 }, { "E_A_i10", 1 } }, 1);
    }));

    // The key comes with the first block, so the new pattern's first step plays in it.
    juce::MidiBuffer key;
    key.addEvent (juce::MidiMessage::noteOn (1, 25, (juce::uint8) 100), 0);
    std::vector<std::tuple<int64_t, bool>> events;   // (sample, note-on)
    int64_t played = 0;

    auto keep = [&] (const std::vector<std::tuple<int, int, int, int>>& out)
    {
        for (const auto& [sample, status, note, velocity] : out)
            if ((status & 0xe0) == 0x80)
                events.emplace_back (played + sample, (status & 0xf0) == 0x90 && velocity > 0);

        played += rig.blockSize;
    };

    keep (rig.block (key));
    ASSERT_EQ (events.size(), 1u);
    ASSERT_TRUE (std::get<1> (events.front()));

    // The held note sounds while the message thread writes the new pattern into the tree.
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return savedPattern (rig) == 1; }));

    const auto stepLength = 48000.0 * 60.0 / 120.0 / 4.0;

    while (played < (int64_t) (10 * stepLength))
        keep (rig.block());

    // On at step 1 and held: nothing ends it before step 9's note starts.
    ASSERT_GE (events.size(), 2u);
    EXPECT_TRUE (std::get<1> (events[1]));
    EXPECT_NEAR ((double) std::get<0> (events[1]), 8 * stepLength, 4.0);
}

namespace
{
    // What the VST3 frame appends to the plug-in's chunk: a zero, its private data, that data's
    // size (64-bit little-endian) and "JUCEPrivateData". These make the last two with any size.
    juce::MemoryBlock withSection (const juce::MemoryBlock& before, juce::uint64 claimedSize)
    {
        juce::MemoryBlock chunk (before);
        const auto size = juce::ByteOrder::swapIfBigEndian (claimedSize);
        chunk.append (&size, sizeof (size));
        chunk.append ("JUCEPrivateData", 15);
        return chunk;
    }

    juce::MemoryBlock joined (const juce::MemoryBlock& a, const char* bytes, size_t n)
    {
        juce::MemoryBlock chunk (a);
        chunk.append (bytes, n);
        return chunk;
    }

    // A rig whose track A plays a gate on every step.
    void loadBusyTrackA (HostedRig& rig)
    {
        ASSERT_TRUE (loadEdited (rig, everyGateOfTrackAOn));
    }
}

// A host hands back whatever a project file holds. A damaged size in the frame's section at the
// end of the chunk once made the frame read far outside the chunk and crash the host.
TEST (HostedState, DamagedFrameSectionsAreRefusedAndChangeNothing)
{
    HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr) << rig.error;
    loadBusyTrackA (rig);

    const auto before = rig.componentState();
    const auto own = ownChunk (before);
    const auto n = (juce::uint64) own.getSize();
    ASSERT_GT (n, 16u);

    const struct
    {
        const char* name;
        juce::MemoryBlock chunk;
    } cases[] = {
        { "the 23-byte chunk: a section of 2^28 bytes with nothing before it", withSection ({}, 0x10000000) },
        { "nothing before a section of 0 bytes", withSection ({}, 0) },
        { "nothing before a section of 1 byte", withSection ({}, 1) },
        { "a section larger than the bytes before it", withSection (own, n + 1) },
        { "a section as large as the bytes before it, with no room for the zero", withSection (own, n) },
        { "a section that exactly fills the bytes before it", withSection (own, n - 8) },
        { "a section of 0 bytes", withSection (own, 0) },
        { "a section of 1 byte", withSection (own, 1) },
        { "a section of 2^63 bytes", withSection (own, 1ull << 63) },
        { "a section of 2^64 - 1 bytes", withSection (own, ~0ull) },
    };

    for (const auto& c : cases)
    {
        rig.setComponentState (c.chunk);
        TestSupport::pumpPastOneShots (30);
        EXPECT_TRUE (rig.componentState() == before) << c.name;
    }

    // Private data whose counts claim more than it holds: 2^31 - 1 children (an allocation of
    // 16 GB), and an array of 2^31 - 1 values (billions of reads past its end). The state before
    // it loads; the private data is passed by.
    const struct
    {
        const char* name;
        const char* bytes;
        size_t size;
    } privateData[] = {
        { "2^31 - 1 children", "JUCEPrivateData\0\0\x04\xff\xff\xff\x7f", 22 },
        { "an array of 2^31 - 1 values", "JUCEPrivateData\0\x01\x01" "Bypass\0\x01\x01\x07\x04\xff\xff\xff\x7f\0", 34 },
    };

    for (const auto& p : privateData)
    {
        auto chunk = joined (own, "\0\0\0\0\0\0\0\0", 8);
        chunk = withSection (joined (chunk, p.bytes, p.size), p.size);
        rig.setComponentState (chunk);
        TestSupport::pumpPastOneShots (30);
        EXPECT_TRUE (rig.componentState() == before) << p.name;
    }

    int64_t played = 0;
    EXPECT_FALSE (noteOnSamples (rig, 40, played).empty());
    EXPECT_TRUE (rig.componentState() == before);
}

// The frame's section holds the bypass: a state saved while bypassed comes back bypassed, and
// private data other than what the frame writes leaves the bypass alone.
TEST (HostedState, TheFrameSectionBringsBackTheBypass)
{
    HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr) << rig.error;
    auto* bypass = rig.plugin->getBypassParameter();
    ASSERT_NE (bypass, nullptr);

    auto setBypass = [&] (float v)
    {
        bypass->setValueNotifyingHost (v);
        rig.block();
        TestSupport::pumpPastOneShots (30);
    };

    setBypass (1.0f);
    const auto bypassed = rig.componentState();
    setBypass (0.0f);
    const auto playing = rig.componentState();
    ASSERT_FALSE (bypassed == playing);

    rig.setComponentState (bypassed);
    TestSupport::pumpPastOneShots (30);
    EXPECT_TRUE (rig.componentState() == bypassed);

    // The same state with a private tree the frame never writes: the state loads, the bypass
    // stays as it was.
    const auto own = ownChunk (playing);
    juce::MemoryOutputStream other;
    juce::ValueTree odd ("JUCEPrivateData");
    odd.setProperty ("Bypass", 0, nullptr);
    odd.setProperty ("Other", 1, nullptr);
    other.writeInt64 (0);
    odd.writeToStream (other);
    auto chunk = joined (own, static_cast<const char*> (other.getData()), other.getDataSize());
    chunk = withSection (chunk, (juce::uint64) other.getDataSize() - 8);

    rig.setComponentState (chunk);
    TestSupport::pumpPastOneShots (30);
    EXPECT_TRUE (rig.componentState() == bypassed);
}
