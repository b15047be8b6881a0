#pragma once

#include "engine/ZoAudioBlock.h"

#include <algorithm>
#include <array>
#include <vector>

// Warps the phase so that the first step of every pair of steps lasts `ratio` steps and the
// second 2 - ratio. The table is rebuilt only when the ratio changes, in storage made at
// construction, so the audio thread never allocates here.
template <typename T>
class ZoSwinger
{
public:
    ZoSwinger();

    void updateSwingTable() noexcept;

    // The warped phase of p; p is limited to 0 to 1. Defined here so that the per-sample loops
    // of the step clock inline it.
    T getSwungPhase (T p) const noexcept
    {
        // Legal phases lie in 0 to 1; anything else (or NaN) is brought back into the table.
        const T w = p > (T) 0 ? std::min (p, (T) 1) : (T) 0;
        const T position = w * scale;
        const int i = (int) position;

        if (! interpolate)
            return table[(size_t) i];

        return table[(size_t) i] + (table[(size_t) i + 1] - table[(size_t) i]) * (position - (T) i);
    }

    // Replaces each of numSamples phases by gain x its warped phase and returns the last
    // sample's warped phase (before the gain): getSwungPhase on every sample, with runs of
    // phases inside one table segment worked four at a time.
    T warp (T* samples, int numSamples, T gain) const noexcept;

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

private:
    // Per table point: its position inside its pair of steps (0 to 2) and twice the number of
    // pairs before it, which the table entries are made of.
    std::vector<T> positionInPair, pairOffset;

    // Work array entry i for the current ratio.
    T workEntry (int i) const noexcept;

    // The work array entries that can be computed four at a time; returns how many are done.
    int fillWorkGroups() noexcept;

    // The groups of four that warp can do together; returns how many samples it has done.
    int warpGroups (T* samples, int numSamples, T gain) const noexcept;
};

#if defined(__SSE2__)
template <>
int ZoSwinger<float>::fillWorkGroups() noexcept;

template <>
int ZoSwinger<float>::warpGroups (float* samples, int numSamples, float gain) const noexcept;
#endif

extern template class ZoSwinger<float>;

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

    // process, then getSwungPhase of the swinger and a multiply by gain on every sample, in one
    // pass over out: the same values and the same phasor state afterwards, with the warp done
    // per four-sample group wherever a group lies inside one segment of the swing table.
    // Returns the last sample's warped phase (before the gain).
    float processWarped (float* out, int numSamples, const ZoSwinger<float>& swinger, float gain) noexcept;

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
    void setSteadyLanes() noexcept;
    float processSteadyWarped (float* out, int numSamples, const ZoSwinger<float>& swinger, float gain) noexcept;
    float processGlideWarped (float* out, int numSamples, const ZoSwinger<float>& swinger, float gain) noexcept;
};
