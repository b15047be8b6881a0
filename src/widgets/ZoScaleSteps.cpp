/*
 * Turns a 0..1 step value into a scale note and, by trial, a note back into a value.
 */
#include "widgets/ZoScaleSteps.h"

#include <algorithm>
#include <cmath>

namespace ZoScaleSteps
{
int noteOfValue (double value, const std::vector<int>& degrees)
{
    const auto n = (int) degrees.size();

    if (n == 0)
        return 0;

    value = std::isnan (value) ? 0.0 : std::clamp (value, 0.0, 1.0);
    // With 7 degrees, v = 1 gives (int) 28.5 - 1 = 27: octave 3, degree 6; v = 0 gives 0.
    const auto k = std::max ((int) (value * (4.0 * n - 0.5) + 1.0) - 1, 0);
    return 12 * (k / n) + std::max (degrees[(size_t) (k % n)], 0);
}

double valueOfNote (int note, const std::vector<int>& degrees)
{
    auto probe = 0.0;

    for (int failed = 0; failed < 512; ++failed)
    {
        if (noteOfValue (probe, degrees) == note)
            return std::clamp (probe, 0.0, 1.0);

        probe += 1.0 / 131.0;

        if (probe > 1.0)
            probe -= 1.0;
    }

    return 0.0;
}
}
