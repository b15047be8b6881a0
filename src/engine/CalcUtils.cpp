#include "engine/CalcUtils.h"

#include "engine/ZoCompat.h"

#include <array>
#include <cmath>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace CalcUtils
{
namespace
{
    // How a division applies its factor to the length of a whole note: a multiplication or a
    // real division (1/3, 1/6 ... are divided, not multiplied by a rounded reciprocal).
    struct Factor
    {
        bool divide;
        float value;
    };

    constexpr std::array<Factor, numDivisions> factors {{
        { false, 128.0f }, { false, 64.0f }, { false, 32.0f }, { false, 16.0f },
        { false, 8.0f }, { false, 4.0f }, { false, 2.0f }, { false, 1.0f },
        { false, 0.5f }, { true, 3.0f }, { false, 0.25f }, { true, 6.0f },
        { false, 0.125f }, { true, 12.0f }, { false, 0.0625f }, { true, 24.0f },
        { false, 0.03125f }, { true, 48.0f }, { false, 0.015625f }, { true, 96.0f },
        { false, 0.0078125f }
    }};

    // 240 / k for the note values; 1/24, 1/48 and 1/96 are the single-precision values just
    // below 10, 5 and 2.5 that the clock has always used.
    constexpr std::array<float, numDivisions> stepConstants {
        30720.0f, 15360.0f, 7680.0f, 3840.0f, 1920.0f, 960.0f, 480.0f,
        240.0f, 120.0f, 80.0f, 60.0f, 40.0f, 30.0f, 20.0f, 15.0f,
        9.99999904632568359375f, 7.5f, 4.999999523162841796875f, 3.75f,
        2.499999523162841796875f, 1.875f
    };

    bool validIndex (int index) noexcept { return index >= 0 && index < numDivisions; }

    // Entry k: the smallest tick value t >= 0 with (int) (t / 240) >= k, for k = 0 to 16. A
    // tick from entry k up to entry k + 1 reads step k; the division rounds, so an entry can
    // lie a hair below k x 240.
    std::array<float, stepsPerPass + 1> makeStepStarts() noexcept
    {
        std::array<float, stepsPerPass + 1> starts {};

        for (int k = 0; k <= stepsPerPass; ++k)
        {
            float t = ticksPerStep * (float) k;

            while (t > 0.0f && std::nextafter (t, 0.0f) / ticksPerStep >= (float) k)
                t = std::nextafter (t, 0.0f);

            while (t / ticksPerStep < (float) k)
                t = std::nextafter (t, 2.0f * t + 1.0f);

            starts[(size_t) k] = t;
        }

        return starts;
    }

    const std::array<float, stepsPerPass + 1> stepStarts = makeStepStarts();
}

float getSyncedRateHz (int divisionIndex, float tempo) noexcept
{
    if (! validIndex (divisionIndex))
        return 0.0625f;

    const float limited = (std::isnan (tempo) || tempo < 10.0f) ? 10.0f : tempo;
    float x = 1.0f / limited;
    x = x * 60.0f;
    x = x * 4.0f;

    const auto& factor = factors[(size_t) divisionIndex];
    x = factor.divide ? x / factor.value : x * factor.value;

    return (1.0f / x) * 0.0625f;
}

float stepSamplesConstant (int divisionIndex) noexcept
{
    return validIndex (divisionIndex) ? stepConstants[(size_t) divisionIndex] : 0.0f;
}

float samplesPerStep (float inverseTempo, int divisionIndex, float clockRate) noexcept
{
    return inverseTempo * stepSamplesConstant (divisionIndex) * clockRate;
}

int firstTickOfStep (const float* ticks, int count, int step) noexcept
{
    int i = 0;

#if defined(__SSE2__)
    // Four ticks at a time, skipping groups in which every tick lies in 0 to the start of pass
    // 2 and outside the step's own range: those read another step for certain. Any other tick
    // (the step's own, below 0, beyond one pass, not a number) is checked one by one.
    if (step >= 0 && step < stepsPerPass)
    {
        const __m128 zero = _mm_setzero_ps();
        const __m128 from = _mm_set1_ps (stepStarts[(size_t) step]);
        const __m128 to = _mm_set1_ps (stepStarts[(size_t) step + 1]);
        const __m128 end = _mm_set1_ps (stepStarts[stepsPerPass]);

        for (; i + 4 <= count; i += 4)
        {
            const __m128 t = _mm_loadu_ps (ticks + i);
            const __m128 below = _mm_and_ps (_mm_cmpge_ps (t, zero), _mm_cmplt_ps (t, from));

            if (_mm_movemask_ps (below) == 0xf)
                continue;   // the usual group before the step begins

            const __m128 above = _mm_and_ps (_mm_cmpge_ps (t, to), _mm_cmplt_ps (t, end));

            if (_mm_movemask_ps (_mm_or_ps (below, above)) != 0xf)
                for (int k = 0; k < 4; ++k)
                    if (stepOfTick (ticks[i + k]) == step)
                        return i + k;
        }
    }
#endif

    for (; i < count; ++i)
        if (stepOfTick (ticks[i]) == step)
            return i;

    return count;
}

int nextStepChange (const float* ticks, int from, int end) noexcept
{
    const int step = stepOfTick (ticks[from]);

    // A tick inside the step's own range reads the step for certain; any other is checked.
    const bool ranged = step >= 0 && step < stepsPerPass;
    const float low = ranged ? stepStarts[(size_t) step] : 0.0f;
    const float high = ranged ? stepStarts[(size_t) step + 1] : 0.0f;

    for (int i = from + 1; i < end; ++i)
    {
        const float tick = ticks[i];

        if (! (tick >= low && tick < high) && stepOfTick (tick) != step)
            return i;
    }

    return end;
}

float swingRatio (float swingAmount) noexcept
{
    double q = (double) (swingAmount * swingAmount);

    if (swingAmount < 0.0f)
        q = -q;

    const auto u = (float) ((q + 1.0) * 0.5 + 0.0);

    if (ZoCompat::approximatelyEqual (u, 0.5f))
        return 1.0f;

    return u * (swingHigh - swingLow) + swingLow;
}
}
