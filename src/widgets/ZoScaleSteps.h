#pragma once

#include <vector>

// How a pitch lane's step value (0 to 1) and a note of the current scale turn into each other,
// for the pitch editor's moves by scale steps. The scale is its ascending degree list D (pitch
// classes, n entries); values 0 to 1 spread 4n scale notes over four octaves, notes 0 to 47.
namespace ZoScaleSteps
{
    // The scale note a value selects: with k = (int) (v x (4n - 0.5) + 1) - 1,
    // 12 x (k / n) + max (D[k mod n], 0). Values outside 0..1 are held to it.
    int noteOfValue (double value, const std::vector<int>& degrees);

    // The first of the values 0, 1/131, 2/131, ... (added up step by step, wrapping past 1)
    // that selects `note`; 0 when none of 512 probes does.
    double valueOfNote (int note, const std::vector<int>& degrees);

    constexpr int topNote = 47;
}
