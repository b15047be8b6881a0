#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace PluginHost
{
    // The test's own transport: playing from the start at a given tempo (or stopped), moved on
    // by each block.
    struct TestPlayHead : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override;

        // Moves the transport on by one block.
        void advance (int numSamples, double sampleRate);

        bool playing = true;
        double ppq = 0.0;
        double bpm = 120.0;
        juce::int64 samples = 0;
    };
}
