#include "engine/CalcUtils.h"

#include "engine/ZoCompat.h"

#include <array>
#include <cmath>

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
