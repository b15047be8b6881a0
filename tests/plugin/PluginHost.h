#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// Loads the Kestrune bundle that this build made, through JUCE's VST3 hosting, as a host
// would: scan the bundle, create an instance, and drive it block by block.
namespace PluginHost
{
    juce::File bundle();

    std::unique_ptr<juce::PluginDescription> describe (juce::String& error);

    std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate, int blockSize, juce::String& error);
}
