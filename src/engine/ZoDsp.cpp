#include "engine/ZoDsp.h"

#include "engine/ZoCompat.h"

#include <algorithm>
#include <cmath>

//==============================================================================
void ZoSimdPhasor::prepare (double sampleRate) noexcept
{
    clockRate = std::max ((float) sampleRate, 1000.0f);
    rampLength = (int) std::floor (clockRate * 0.005f);
    inverseClockRate = 1.0f / clockRate;
    samplesPerBeat = 60.0f * clockRate / clockTempo;
    reset();
}

void ZoSimdPhasor::setTempo (float tempo) noexcept
{
    clockTempo = std::max (tempo, 10.0f);
    samplesPerBeat = clockRate * 60.0f / clockTempo;
}

void ZoSimdPhasor::setIncrement (float increment) noexcept
{
    if (ZoCompat::approximatelyEqual (increment, targetIncrement))
        return;

    if (rampLength > 0)
    {
        targetIncrement = increment;
        rampCounter = rampLength;
        rampStep = (increment - currentIncrement) / (float) rampLength;
    }
    else
    {
        currentIncrement = targetIncrement = increment;
        rampCounter = 0;
    }
}

void ZoSimdPhasor::reset() noexcept
{
    phase = 0.0f;
    phaseLanes.fill (0.0f);
    incrementLanes.fill (0.0f);
    currentIncrement = targetIncrement;
    rampCounter = 0;
}

void ZoSimdPhasor::process (juce::dsp::AudioBlock<float>& block, int numSamples) noexcept
{
    numSamples = std::min (numSamples, (int) block.getNumSamples());

    if (numSamples <= 0 || block.getNumChannels() == 0)
        return;

    auto* out = block.getChannelPointer (0);

    if (rampCounter > 0)
        processGlide (out, numSamples);
    else
        processSteady (out, numSamples);
}

void ZoSimdPhasor::processGlide (float* out, int numSamples) noexcept
{
    // x - trunc (x); a phase plus an increment nearly always lies between 0 and 1 already.
    auto fraction = [] (float x) { return x > 0.0f && x < 1.0f ? x : x - std::trunc (x); };

    // The increment moves by the ramp step each sample; on the glide's last sample it lands
    // exactly on the target, and stays there.
    const int ramp = std::min (rampCounter, numSamples);
    rampCounter -= ramp;
    const int stepped = rampCounter == 0 ? ramp - 1 : ramp;

    // Kept in locals: the output could alias the members.
    float p = phase, increment = currentIncrement;
    const float rampIncrement = rampStep;
    int i = 0;

   #pragma GCC unroll 4
    for (; i < stepped; ++i)
    {
        increment = increment + rampIncrement;
        p = fraction (p + increment);
        out[i] = p;
    }

    if (i < numSamples)
        increment = targetIncrement;

   #pragma GCC unroll 4
    for (; i < numSamples; ++i)
    {
        p = fraction (p + increment);
        out[i] = p;
    }

    phase = p;
    currentIncrement = increment;
}

void ZoSimdPhasor::setSteadyLanes() noexcept
{
    const float f = targetIncrement;

    for (int k = 0; k < 4; ++k)
    {
        const float product = (float) k * f;
        incrementLanes[(size_t) k] = product + f;
        phaseLanes[(size_t) k] = phase;
    }
}

void ZoSimdPhasor::processSteady (float* out, int numSamples) noexcept
{
    const float f = targetIncrement;
    setSteadyLanes();

    int i = 0;

    for (; i + 4 <= numSamples; i += 4)
    {
        for (int k = 0; k < 4; ++k)
        {
            float value = phaseLanes[(size_t) k] + incrementLanes[(size_t) k];

            if (value > 1.0f)
                value -= 1.0f;

            out[i + k] = value;
        }

        phase = out[i + 3];
        phaseLanes.fill (phase);
    }

    for (; i < numSamples; ++i)
    {
        phase = phase + f;
        out[i] = phase - std::trunc (phase);
    }

    phase = phase - std::floor (phase);
}

float ZoSimdPhasor::processWarped (float* out, int numSamples, const ZoSwinger<float>& swinger, float gain) noexcept
{
    if (numSamples <= 0)
        return 0.0f;

    // The one-pass routes (ZoDspVector.cpp) need an interpolated table, and increments and
    // phases that never go below 0 (nor are -0 or not a number), so that phases only grow
    // between wraps.
    auto nonNegative = [] (float x) { return x >= 0.0f && ! std::signbit (x); };

    if (swinger.interpolate && nonNegative (targetIncrement))
    {
        if (rampCounter == 0)
            return processSteadyWarped (out, numSamples, swinger, gain);

        if (nonNegative (currentIncrement) && nonNegative (rampStep) && nonNegative (phase))
            return processGlideWarped (out, numSamples, swinger, gain);
    }

    if (rampCounter > 0)
        processGlide (out, numSamples);
    else
        processSteady (out, numSamples);

    return swinger.warp (out, numSamples, gain);
}

//==============================================================================
template <typename T>
ZoSwinger<T>::ZoSwinger()
    : table ((size_t) resolution + 1, (T) 0),
      workArray ((size_t) resolution, (T) 0),
      positionInPair ((size_t) resolution, (T) 0),
      pairOffset ((size_t) resolution, (T) 0)
{
    // Table point i lies at phase x = i / (N - 1); m = x in pairs of steps. What does not depend
    // on the ratio is worked out once.
    const T inverse = (T) 1 / (T) (resolution - 1);
    const T halfSteps = (T) (stepsPerPass / 2);

    for (int i = 0; i < resolution; ++i)
    {
        const T x = (T) i * inverse;
        const T m = halfSteps * x;
        const T fr = m - std::trunc (m);
        positionInPair[(size_t) i] = fr + fr;
        pairOffset[(size_t) i] = (m - fr) * (T) 2;
    }
}

template <typename T>
void ZoSwinger<T>::updateSwingTable() noexcept
{
    if (ZoCompat::approximatelyEqual (ratio, appliedRatio))
        return;

    appliedRatio = ratio;

    for (int i = fillWorkGroups(); i < resolution; ++i)
        workArray[(size_t) i] = workEntry (i);

    std::copy (workArray.begin(), workArray.end(), table.begin());
    table[(size_t) resolution] = table[0];
}

template <typename T>
T ZoSwinger<T>::workEntry (int i) const noexcept
{
    // The position r inside the pair (0 to 2) moves so that 0 to the ratio fills the first step
    // of the pair and the ratio to 2 the second.
    const T r0 = ratio;
    const T a = pairStart, b = pairMiddle, c = pairEnd;
    const T r = positionInPair[(size_t) i];

    T t;

    if (r >= r0)
        t = (r - r0) * (c - b) / (c - r0) + b;
    else
        t = (r - a) * (b - a) / (r0 - a) + a;

    return (pairOffset[(size_t) i] + t) / (T) stepsPerPass;
}

template <typename T>
int ZoSwinger<T>::fillWorkGroups() noexcept
{
    return 0;
}

template <typename T>
T ZoSwinger<T>::warp (T* samples, int numSamples, T gain) const noexcept
{
    if (numSamples <= 0)
        return (T) 0;

    const T last = samples[numSamples - 1];

    for (int i = warpGroups (samples, numSamples, gain); i < numSamples; ++i)
        samples[i] = getSwungPhase (samples[i]) * gain;

    return getSwungPhase (last);
}

template <typename T>
int ZoSwinger<T>::warpGroups (T*, int, T) const noexcept
{
    return 0;
}

template class ZoSwinger<float>;
