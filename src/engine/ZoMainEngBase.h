#pragma once

#include "engine/NoteHandler.h"
#include "engine/RowEngineHandler.h"
#include "engine/ZoDsp.h"

#include <array>
#include <vector>

// What the real-time engine and the offline render share: the step clock (phasor, swing
// table, tick block), the four tracks and the sounding notes. Each engine owns its own copy,
// with its own timing values, so the two never disturb each other.
class ZoMainEngBase
{
public:
    ZoMainEngBase (GlobalData& model, bool offline);
    virtual ~ZoMainEngBase();

    // Stores the format, makes the tick block for blocks of up to maximumBlockSize samples (a
    // size of 0 or less gets defaultBlockSize) and prepares the phasor. Not on the audio
    // thread.
    void prepareClock (double sampleRate, int maximumBlockSize);

    static constexpr int defaultBlockSize = 512;

    double sampleRate = 1000.0;
    int blockSize = 0;                          // 0 until prepared
    juce::dsp::AudioBlock<float> workBlock;     // one channel of blockSize samples
    std::vector<NoteInfo> noteInfos;            // the block's new notes
    NoteHandler noteHandler;
    EngineTiming timing;
    std::array<RowEngineHandler, 4> rowHandlers;
    ZoSimdPhasor phasor;
    ZoSwinger<float> swinger;
    float lastPhase = 0.0f;
    float stepLength = 0.0f;                    // samples per step of the last block

protected:
    // Runs the step clock over the first n samples of the work block: the increment for the
    // tempo and division, the phase taken from the position in beats, the swing table, the
    // phases warped and converted to ticks in one pass, the pass count and the step length.
    // Returns the block of n tick values.
    juce::dsp::AudioBlock<float> runStepClock (int n, double positionInBeats, float tempo, float inverseTempo) noexcept;

    // Runs the four tracks, A to D, over the tick block; their new notes land in noteInfos.
    void runTracks (bool hold, juce::dsp::AudioBlock<float>& ticks, juce::MidiBuffer& out);

    // The shared part of a reset: tick block cleared, sounding notes dropped without
    // note-offs, phasor back to phase 0, lanes and tracks reset, pass count and last phase 0.
    void resetClockAndTracks() noexcept;

    GlobalData& model;

private:
    std::vector<float> workData;
    float* workChannels[1] { nullptr };

    JUCE_DECLARE_NON_COPYABLE (ZoMainEngBase)
};
