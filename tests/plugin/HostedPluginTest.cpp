#include "plugin/HostedRig.h"
#include "plugin/PluginHost.h"
#include "TestSupport.h"

#include <cstdio>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

TEST (HostedPlugin, BundleDescribesAMidiInstrumentByItsMaker)
{
    juce::String error;
    const auto description = PluginHost::describe (error);
    ASSERT_NE (description, nullptr) << error;

    EXPECT_EQ (description->name, "Kestrune");
    EXPECT_EQ (description->manufacturerName, "Qelt");
    EXPECT_EQ (description->version, "1.0.0");
    EXPECT_EQ (description->pluginFormatName, "VST3");
    EXPECT_TRUE (description->isInstrument);
    EXPECT_TRUE (description->category.startsWith ("Instrument")) << description->category;
}

TEST (HostedPlugin, InstantiatesWithMidiInAndOutAndSilentAudio)
{
    juce::String error;
    auto plugin = PluginHost::load (48000.0, 256, error);
    ASSERT_NE (plugin, nullptr) << error;

    EXPECT_TRUE (plugin->acceptsMidi());
    EXPECT_TRUE (plugin->producesMidi());
    EXPECT_EQ (plugin->getTotalNumInputChannels(), 2);
    EXPECT_EQ (plugin->getTotalNumOutputChannels(), 2);

    // Mono on both sides is accepted, mixed layouts are not.
    auto mono = plugin->getBusesLayout();
    mono.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
    mono.outputBuses.getReference (0) = juce::AudioChannelSet::mono();
    EXPECT_TRUE (plugin->checkBusesLayoutSupported (mono));

    auto mixed = plugin->getBusesLayout();
    mixed.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (mixed));

    plugin->prepareToPlay (48000.0, 256);

    juce::AudioBuffer<float> audio (2, 256);
    audio.setSample (0, 10, 0.5f);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 5);

    plugin->processBlock (audio, midi);

    EXPECT_EQ (audio.getMagnitude (0, 256), 0.0f);
    EXPECT_EQ (midi.getNumEvents(), 0);   // input never passes through

    plugin->releaseResources();
}

namespace
{
    using PluginHost::HostedRig;
    using PluginHost::vst3Id;

    juce::MidiBuffer noteOn (int key, int offset, int velocity = 100)
    {
        juce::MidiBuffer b;
        b.addEvent (juce::MidiMessage::noteOn (1, key, (juce::uint8) velocity), offset);
        return b;
    }
}

TEST (HostedPlugin, ShowsItsParametersInOrderWithTheirTexts)
{
    HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr) << rig.error;

    const auto& params = rig.plugin->getParameters();
    ASSERT_GE (params.size(), 95);

    struct Expected { int index; const char* id; const char* name; const char* text; };
    const Expected expected[] = {
        { 0, "A_a", "Master Clock", "7" },      { 1, "A_b", "Swing", "0%" },
        { 2, "A_c", "Global Octave", "200" },   { 3, "A_d", "ADV Mode", "Clock" },
        { 4, "A_e", "Midi TP", "OFF" },         { 5, "A_f", "Midi Pattern", "0" },
        { 6, "B_A_a", "Gate Row Rnd Prob", "100" },     { 7, "B_A_b", "Gate Row Init Value", "OFF" },
        { 9, "C_A_b", "Pitch A Row Init Value", "26" }, { 21, "F_A_b", "Velo Row Init Value", "100" },
        { 25, "F_A_f", "Velo Row Max", "127" },         { 26, "B_B_a", "Gate Row Rnd Prob", "100" },
        { 85, "F_D_f", "Velo Row Max", "127" },         { 86, "A_l", "Mute A", "OFF" },
        { 93, "A_s", "Solo D", "OFF" },                 { 94, "A_t", "Retrig", "OFF" },
    };

    for (const auto& e : expected)
    {
        SCOPED_TRACE (e.id);
        auto* p = params[e.index];
        auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (p);
        ASSERT_NE (withId, nullptr);
        EXPECT_EQ (withId->getParameterID(), vst3Id (e.id));
        EXPECT_EQ (p->getName (100), e.name);
        EXPECT_EQ (p->getText (p->getValue(), 100), e.text);
    }

    // The lane parameters of the four tracks, row by row.
    const char* laneIds[] = { "B_%c_a", "B_%c_b", "C_%c_a", "C_%c_b", "C_%c_c", "C_%c_d", "D_%c_a", "D_%c_b",
                              "D_%c_c", "D_%c_d", "D_%c_e", "D_%c_f", "E_%c_a", "E_%c_b", "F_%c_a", "F_%c_b",
                              "F_%c_c", "F_%c_d", "F_%c_e", "F_%c_f" };

    for (int track = 0; track < 4; ++track)
        for (int k = 0; k < 20; ++k)
        {
            char id[8];
            std::snprintf (id, sizeof (id), laneIds[k], 'A' + track);
            auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (params[6 + 20 * track + k]);
            ASSERT_NE (withId, nullptr);
            EXPECT_EQ (withId->getParameterID(), vst3Id (id));
        }
}

TEST (HostedPlugin, PlaysTriggersAndTransposesFromMidiInput)
{
    HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr) << rig.error;

    // The host switches the advance mode to "Midi Trig" and MIDI transposition on.
    auto* mode = rig.parameter ("A_d");
    auto* midiTransposition = rig.parameter ("A_e");
    ASSERT_NE (mode, nullptr);
    ASSERT_NE (midiTransposition, nullptr);
    mode->setValueNotifyingHost (1.0f);
    midiTransposition->setValueNotifyingHost (1.0f);
    rig.block();

    using Event = std::tuple<int, int, int, int>;

    // Nothing plays without a trigger.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE (rig.block().empty());

    // Track A's trigger key at sample 37: a note at 37 (pitch 0.26 of four chromatic octaves
    // above octave 2: note 36, velocity 0.79 of 127: 100); the key itself is not sent on.
    auto out = rig.block (noteOn (12, 37));
    ASSERT_FALSE (out.empty());
    EXPECT_EQ (out[0], (Event { 37, 0x90, 36, 100 }));

    for (const auto& e : out)
        EXPECT_NE (std::get<2> (e), 12);

    // Key 50 transposes by two (classic: 36 gives 0, 48 none); the next trigger, at 300, plays
    // two semitones up.
    juce::MidiBuffer input;
    input.addEvent (juce::MidiMessage::noteOn (1, 50, (juce::uint8) 90), 0);
    input.addEvent (juce::MidiMessage::noteOn (1, 16, (juce::uint8) 90), 300);   // track C
    out = rig.block (input);

    bool found = false;

    for (const auto& e : out)
    {
        EXPECT_NE (std::get<2> (e), 50);
        found = found || e == Event { 300, 0x90, 38, 100 };
    }

    EXPECT_TRUE (found);

    // Note-offs and velocity-0 note-ons change nothing.
    juce::MidiBuffer ignored;
    ignored.addEvent (juce::MidiMessage::noteOff (1, 55), 0);
    ignored.addEvent (juce::MidiMessage::noteOn (1, 57, (juce::uint8) 0), 1);
    ignored.addEvent (juce::MidiMessage::noteOn (1, 14, (juce::uint8) 90), 10);   // track B
    out = rig.block (ignored);

    found = false;

    for (const auto& e : out)
        found = found || e == Event { 10, 0x90, 38, 100 };

    EXPECT_TRUE (found);
    TestSupport::pumpPastOneShots (50);   // the transposition request reaches the state tree
}

TEST (HostedPlugin, ZeroSampleBlockAndBypassSendNothing)
{
    HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr) << rig.error;

    // A block of no samples hands back nothing, not even the input.
    juce::AudioBuffer<float> empty (2, 0);
    auto midi = noteOn (60, 0);
    rig.plugin->processBlock (empty, midi);
    EXPECT_TRUE (midi.isEmpty());

    // Start a note (a trigger in "Midi Trig" mode; it sounds for half a step, 3000 samples),
    // then bypass: the note ends once, at the first bypassed sample, and no input passes.
    rig.parameter ("A_d")->setValueNotifyingHost (1.0f);
    rig.block();
    const auto started = rig.block (noteOn (12, 0));
    ASSERT_FALSE (started.empty());
    const int note = std::get<2> (started[0]);

    auto* bypass = rig.plugin->getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    bypass->setValueNotifyingHost (1.0f);

    using Event = std::tuple<int, int, int, int>;
    auto out = rig.block (noteOn (64, 5));
    ASSERT_EQ (out.size(), 1u);
    EXPECT_EQ (out[0], (Event { 0, 0x80, note, 0 }));
    EXPECT_TRUE (rig.block (noteOn (65, 5)).empty());
}
