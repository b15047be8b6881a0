#pragma once

// Small helpers that give the behaviour of newer JUCE releases on the JUCE 7 that this
// project builds against, so that the code above them reads the same on either.

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZoCompat
{
    // Approximate equality as JUCE 8 defines it: equal when the difference is at most the
    // smallest normal value, or at most epsilon times the larger magnitude. Infinities and
    // NaNs compare exactly (so a NaN equals nothing). JUCE 7's function of the same name uses
    // a different rule.
    template <typename T>
    bool approximatelyEqual (T a, T b) noexcept
    {
        if (! (std::isfinite (a) && std::isfinite (b)))
            return a == b;

        const T diff = std::abs (a - b);
        return diff <= std::numeric_limits<T>::min()
            || diff <= std::numeric_limits<T>::epsilon() * std::max (std::abs (a), std::abs (b));
    }

    // Truncation toward zero into an int that never invokes undefined behaviour: NaN gives 0
    // and values beyond the int range saturate.
    int truncToInt (double value) noexcept;
}
