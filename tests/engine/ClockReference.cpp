#include "ClockReference.h"

#include <cmath>

namespace ClockReference
{
double stepFraction (int masterClock)
{
    const double denominators[] = { 1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128 };
    return 1.0 / denominators[masterClock];
}

// The engine sums the phase in single precision, four samples at a time; against the exact
// phase each group may round by up to half a unit in the last place (2^-25 near 1).
double driftTolerance (const Config& c)
{
    const double increment = 1.0 / (16.0 * 60.0 / c.bpm * 4.0 * stepFraction (c.masterClock)) / c.sampleRate;
    return std::ceil (c.blockSize / 4.0 * std::ldexp (1.0, -25) / increment) + 1.0;
}

// Where the steps start, in double precision: sample s of the run has phase
// (s + 1) x increment (the phase is taken from the host position at each block start and
// advanced once before the first sample is written); the swing warp is the 512-point table,
// interpolated; a step lasts 240 of 3839.78 ticks per pass. A track moves at most once per
// block, to the step at its last sample, and its note starts at the first sample of that
// step in the block (sample 1 for step 0 when it begins exactly at the block start).
std::vector<Expected> referenceSteps (const Config& c)
{
    const double stepSeconds = 60.0 / c.bpm * 4.0 * stepFraction (c.masterClock);
    const double increment = 1.0 / (16.0 * stepSeconds) / c.sampleRate;

    const double s = c.swing;
    const double u = (s * std::abs (s) + 1.0) * 0.5;
    const double ratio = std::abs (u - 0.5) < 1.0e-7 ? 1.0 : u * (1.49 - 0.51) + 0.51;

    std::vector<double> table (513);

    for (int i = 0; i < 512; ++i)
    {
        const double m = 8.0 * i / 511.0;
        const double fr = m - std::floor (m);
        const double r = 2.0 * fr;
        const double t = r >= ratio ? (r - ratio) / (2.0 - ratio) + 1.0 : r / ratio;
        table[(size_t) i] = ((m - fr) * 2.0 + t) / 16.0;
    }

    table[512] = table[0];

    auto stepAt = [&] (int64_t sample)
    {
        double phase = (double) (sample + 1) * increment;
        phase -= std::floor (phase);
        const double position = phase * 511.0;
        const auto i = (size_t) position;
        const double warped = table[i] + (table[i + 1] - table[i]) * (position - (double) i);
        return (int) (warped * 3839.78 / 240.0) % 16;
    };

    std::vector<Expected> steps;
    int current = -1;

    for (int b = 0; b < c.numBlocks; ++b)
    {
        const int64_t start = (int64_t) b * c.blockSize;
        const int last = stepAt (start + c.blockSize - 1);

        if (last == current)
            continue;

        current = last;
        int first = 0;

        while (stepAt (start + first) != last)
            ++first;

        steps.push_back ({ start + (first != 0 ? first : (last == 0 ? 1 : 0)), last });
    }

    return steps;
}
}
