#pragma once

#include "engine/RowParamDataBase.h"

#include <vector>

// Every stored number of a lane row, in a fixed order, so tests can say "only this changed".
template <typename T>
std::vector<double> rowFingerprint (const RowParamDataBase<T>& row)
{
    std::vector<double> out { (double) row.minVal.load(), (double) row.maxVal.load() };

    for (int p = 0; p < ZoStateKeys::numPatterns; ++p)
    {
        out.push_back (row.lastStep[p].load());
        out.push_back (row.direction[p].load());

        for (int s = 0; s < ZoStateKeys::numSteps; ++s)
        {
            out.push_back ((double) row.stepValues[p][s].load());
            out.push_back (row.stepLocks[p][s].load());
        }
    }

    return out;
}

// Index of step s of pattern p's value in the fingerprint.
inline size_t fingerprintStepIndex (int p, int s) { return 2 + (size_t) p * 34 + 2 + (size_t) s * 2; }
