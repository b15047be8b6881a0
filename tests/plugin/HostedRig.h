#pragma once

#include "plugin/PluginHost.h"
#include "plugin/TestPlayHead.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace PluginHost
{
    // A host sees a VST3 parameter by a number made from the parameter's identifier: the
    // identifier's hash with the top bit cleared.
    juce::String vst3Id (const juce::String& id);

    // The built bundle loaded through JUCE's VST3 hosting and prepared, with its own transport.
    struct HostedRig
    {
        explicit HostedRig (double sampleRate = 48000.0, int blockSize = 512);
        ~HostedRig();

        juce::AudioProcessorParameter* parameter (const juce::String& id) const;

        // Plays one block with the given input and returns what the plug-in sent:
        // (sample, status, data 1, data 2).
        std::vector<std::tuple<int, int, int, int>> block (const juce::MidiBuffer& input = {});

        // The plug-in's own state chunk inside what the host saves, and the way back in.
        juce::MemoryBlock componentState();
        void setComponentState (const juce::MemoryBlock& chunk);

        // The processor's own plain values by identifier, as it saves them with the project.
        std::map<std::string, float> savedValues();

        double sampleRate;
        int blockSize;
        juce::String error;
        TestPlayHead playHead;
        std::unique_ptr<juce::AudioPluginInstance> plugin;
    };
}
