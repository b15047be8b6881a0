/*
 * Reports the test transport as a JUCE position and moves it on each block, turning samples into
 * quarter notes at the current tempo.
 */
#include "plugin/TestPlayHead.h"

namespace PluginHost
{
juce::Optional<juce::AudioPlayHead::PositionInfo> TestPlayHead::getPosition() const
{
    PositionInfo info;
    info.setIsPlaying (playing);
    info.setPpqPosition (ppq);
    info.setBpm (bpm);
    info.setTimeInSamples (samples);
    info.setTimeSignature (juce::AudioPlayHead::TimeSignature {});
    return info;
}

void TestPlayHead::advance (int numSamples, double sampleRate)
{
    // For example, 24000 samples at 48000 Hz and 120 bpm add 24000 × 120 / 2880000 = 1.0 quarter
    // note.
    ppq += numSamples * bpm / (60.0 * sampleRate);
    samples += numSamples;
}
}
