#pragma once

#include "engine/ZoAudioBlock.h"

#include <array>
#include <vector>

// The step clock's phase accumulator. It writes phases 0 to 1 (one pass = 16 steps) into the
// first channel of a block, four samples at a time, and glides to a new increment over 5 ms.
// The four-sample grouping is part of the clock's timing: lane k of a group adds k x f + f to
// the phase at the group's start, so outputs differ in their last bits from a running sum.
class ZoSimdPhasor
{
public:
    // Sets the clock rate (at least 1000 Hz), the 5 ms glide length and the samples per beat,
    // and clears the phase and any glide.
    void prepare (double sampleRate) noexcept;

    // Sets the tempo the phase conversion uses (at least 10 BPM) and the samples per beat.
    void setTempo (float tempo) noexcept;

    // Glides to a new phase increment per sample; a value approximately equal to the target
    // changes nothing.
    void setIncrement (float increment) noexcept;

    // Writes numSamples phases into channel 0 of the block from its start and advances the
    // phase.
    void process (juce::dsp::AudioBlock<float>& block, int numSamples) noexcept;

    // Phase 0, lanes cleared, any glide ended (the current increment jumps to the target).
    void reset() noexcept;

    float currentIncrement = 0.0f;
    float targetIncrement = 0.0f;
    int rampCounter = 0;
    float rampStep = 0.0f;
    int rampLength = 0;
    float clockRate = 48000.0f;
    float inverseClockRate = 1.0f / 48000.0f;
    float samplesPerBeat = 24000.0f;
    float clockTempo = 120.0f;
    float phase = 0.0f;
    std::array<float, 4> phaseLanes {};
    std::array<float, 4> incrementLanes {};

private:
    void processGlide (float* out, int numSamples) noexcept;
    void processSteady (float* out, int numSamples) noexcept;
};

// Warps the phase so that the first step of every pair of steps lasts `ratio` steps and the
// second 2 - ratio. The table is rebuilt only when the ratio changes, in storage made at
// construction, so the audio thread never allocates here.
template <typename T>
class ZoSwinger
{
public:
    ZoSwinger();

    void updateSwingTable() noexcept;

    // The warped phase of p; p is limited to 0 to 1.
    T getSwungPhase (T p) const noexcept;

    static constexpr int resolution = 512;
    static constexpr int stepsPerPass = 16;

    T ratio = (T) 1;
    T appliedRatio = (T) 0;
    T pairStart = (T) 0;
    T pairMiddle = (T) 1;
    T pairEnd = (T) 2;
    bool interpolate = true;
    T scale = (T) (resolution - 1);
    std::vector<T> table;       // resolution + 1 entries; the last repeats the first
    std::vector<T> workArray;   // resolution entries
};

extern template class ZoSwinger<float>;
