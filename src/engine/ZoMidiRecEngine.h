#pragma once

#include "engine/GlobalData.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

// Collects the events of an offline render into a MidiMessageSequence with tick times (960
// per quarter note). Note-ons in the last 0.0055 of the last bar are dropped, recording stops
// 0.0003 of a bar before its end, and a note still open there is closed just before that
// point. A finished recording with at least one note event is swapped into outputSeq.
class ZoMidiRecEngine
{
public:
    explicit ZoMidiRecEngine (GlobalData& model);

    // Clears both sequences, writes the tempo event and the end times for the current tempo
    // and bar count, and starts recording.
    void reset();

    // Records one rendered block of numSamples whose first sample lies at positionInBeats.
    void recordBlock (const juce::MidiBuffer& block, double positionInBeats, int numSamples);

    // Swaps a finished recording into outputSeq if one is pending.
    void handOver();

    double sampleRate = 0.0;
    int blockSize = 0;
    double bpm = 10.0;
    int numBars = 0;
    bool swapPending = false;
    bool isRecording = false;
    juce::MidiMessageSequence recordedSeq;
    juce::MidiMessageSequence outputSeq;
    std::int64_t sampleCount = 0;  // 64 bits: long renders at high rates pass 2^31 samples
    double ticksPerSample = 0.0;
    double ticksPerBar = 3840.0;
    double noteOnEndTime = 0.0;
    double eventEndTime = 0.0;

private:
    // Closes the notes still open at the end of the recording, looking back over at most
    // `lookBack` events.
    void closeRecording (int lookBack);

    [[maybe_unused]] GlobalData& model;

    JUCE_DECLARE_NON_COPYABLE (ZoMidiRecEngine)
};
