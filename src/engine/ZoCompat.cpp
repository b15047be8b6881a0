/*
 * Truncates a double toward zero into an int, giving 0 for NaN and saturating at the int limits
 * outside the range.
 */
#include "engine/ZoCompat.h"

namespace ZoCompat
{
    int truncToInt (double value) noexcept
    {
        if (std::isnan (value))
            return 0;

        constexpr auto lo = (double) std::numeric_limits<int>::min();
        constexpr auto hi = (double) std::numeric_limits<int>::max();

        if (value <= lo)
            return std::numeric_limits<int>::min();

        if (value >= hi)
            return std::numeric_limits<int>::max();

        // Only in-range values reach this cast, so it truncates without overflow: -2.7 gives -2.
        return (int) value;
    }
}
