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
    for (int i = 0; i < numSamples; ++i)
    {
        if (rampCounter > 0)
        {
            --rampCounter;
            currentIncrement = rampCounter == 0 ? targetIncrement : currentIncrement + rampStep;
        }
        else
        {
            currentIncrement = targetIncrement;
        }

        const float x = phase + currentIncrement;
        phase = x - std::trunc (x);
        out[i] = phase;
    }
}

void ZoSimdPhasor::processSteady (float* out, int numSamples) noexcept
{
    const float f = targetIncrement;

    for (int k = 0; k < 4; ++k)
    {
        const float product = (float) k * f;
        incrementLanes[(size_t) k] = product + f;
        phaseLanes[(size_t) k] = phase;
    }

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

//==============================================================================
template <typename T>
ZoSwinger<T>::ZoSwinger()
    : table ((size_t) resolution + 1, (T) 0),
      workArray ((size_t) resolution, (T) 0)
{
}

template <typename T>
void ZoSwinger<T>::updateSwingTable() noexcept
{
    if (ZoCompat::approximatelyEqual (ratio, appliedRatio))
        return;

    appliedRatio = ratio;

    const T r0 = ratio;
    const T a = pairStart, b = pairMiddle, c = pairEnd;
    const T inverse = (T) 1 / (T) (resolution - 1);
    const T halfSteps = (T) (stepsPerPass / 2);

    for (int i = 0; i < resolution; ++i)
    {
        const T x = (T) i * inverse;
        const T m = halfSteps * x;
        const T fr = m - std::trunc (m);
        const T r = fr + fr;

        T t;

        if (r >= r0)
            t = (r - r0) * (c - b) / (c - r0) + b;
        else
            t = (r - a) * (b - a) / (r0 - a) + a;

        workArray[(size_t) i] = ((m - fr) * (T) 2 + t) / (T) stepsPerPass;
    }

    std::copy (workArray.begin(), workArray.end(), table.begin());
    table[(size_t) resolution] = table[0];
}

template <typename T>
T ZoSwinger<T>::getSwungPhase (T p) const noexcept
{
    // Legal phases lie in 0 to 1; anything else (or NaN) is brought back into the table.
    const T w = p > (T) 0 ? std::min (p, (T) 1) : (T) 0;
    const T position = w * scale;
    const int i = (int) position;

    if (! interpolate)
        return table[(size_t) i];

    return table[(size_t) i] + (table[(size_t) i + 1] - table[(size_t) i]) * (position - (T) i);
}

template class ZoSwinger<float>;
