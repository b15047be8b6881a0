#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A host's transport, playing at 120 BPM from the start; advance() moves it on by one block.
struct MovingPlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setPpqPosition (ppq);
        info.setBpm (120.0);
        return info;
    }

    void advance (int numSamples, double sampleRate) { ppq += numSamples * 120.0 / (60.0 * sampleRate); }

    double ppq = 0.0;
};
