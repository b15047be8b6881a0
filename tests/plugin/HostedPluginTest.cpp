#include "plugin/PluginHost.h"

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
