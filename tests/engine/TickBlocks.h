#pragma once

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

// Tick blocks for driving lane engines and tracks by hand: runs of samples that each read the
// middle of one clock step (240 ticks per step).
namespace TickBlocks
{
    // A block made of runs of (number of samples, clock step).
    inline std::vector<float> ticks (std::initializer_list<std::pair<int, int>> runs)
    {
        std::vector<float> out;

        for (const auto& [count, step] : runs)
            out.insert (out.end(), (std::size_t) count, 240.0f * (float) step + 120.0f);

        return out;
    }

    // A 512-sample block that reads one step throughout (the step began at or before sample 0).
    inline std::vector<float> at (int step) { return ticks ({ { 512, step } }); }

    // A 512-sample block in which the clock moves from `from` to `to` at sample `boundary`.
    inline std::vector<float> across (int from, int to, int boundary)
    {
        return ticks ({ { boundary, from }, { 512 - boundary, to } });
    }
}
