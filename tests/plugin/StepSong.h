#pragma once

#include "engine/RowEngineHandler.h"
#include "engine/ZoStateKeys.h"
#include "plugin/PluginProcessor.h"

#include <algorithm>
#include <vector>

// Three tracks of pattern 1 whose notes tell apart which step played: each track keeps to
// notes of its own, and each lane plays its own length and direction, so a step played twice,
// left out or counted wrongly changes a pitch, a velocity or a gate further on.
//   A: every gate on, 16 pitches (scale degrees 0 to 15), forwards.
//   B: every gate on; a pitch lane of 5 steps (degrees 20 to 24) back and forth, a velocity
//      lane of 7 steps backwards.
//   C: a gate lane of 7 steps, four of them on, played forwards then backwards with each end
//      twice; a pitch lane of 11 steps (degrees 30 to 40); notes of 0.3 steps.
namespace StepSong
{
    // The pitch lane value that plays scale degree `degree` of the twelve-note scale a new
    // processor has.
    inline float pitchOf (int degree) { return ((float) degree + 0.5f) / 47.5f; }

    inline void set (PluginProcessor& p, const juce::Identifier& key, double value)
    {
        p.mainTree.setProperty (key, value, nullptr);
    }

    inline void setUp (PluginProcessor& p)
    {
        using namespace ZoStateKeys;
        constexpr int a = 0, b = 1, c = 2;

        for (int step = 0; step < 16; ++step)
        {
            set (p, stepKey (gateLane, a, 'i', step), 1);
            set (p, stepKey (pitchLane, a, 'i', step), pitchOf (step));
            set (p, stepKey (gateLane, b, 'i', step), 1);
        }

        set (p, laneKey (pitchLane, b, 'h'), 4);
        set (p, laneKey (pitchLane, b, 'g'), 2);

        for (int step = 0; step < 5; ++step)
            set (p, stepKey (pitchLane, b, 'i', step), pitchOf (20 + step));

        set (p, laneKey (veloLane, b, 'h'), 6);
        set (p, laneKey (veloLane, b, 'g'), 1);

        for (int step = 0; step < 7; ++step)
            set (p, stepKey (veloLane, b, 'i', step), 0.3 + 0.1 * step);

        set (p, laneKey (gateLane, c, 'h'), 6);
        set (p, laneKey (gateLane, c, 'g'), 3);

        for (int step : { 0, 1, 3, 6 })
            set (p, stepKey (gateLane, c, 'i', step), 1);

        set (p, laneKey (pitchLane, c, 'h'), 10);

        for (int step = 0; step < 11; ++step)
            set (p, stepKey (pitchLane, c, 'i', step), pitchOf (30 + step));

        for (int step = 0; step < 16; ++step)
            set (p, stepKey (lengthLane, c, 'i', step), 0.3);
    }

    // The notes track A plays; empty if they are not apart from B's and C's, which would make
    // a count of A's notes meaningless.
    inline std::vector<int> notesOfA (const PluginProcessor& p)
    {
        std::vector<int> a, others;

        for (int degree = 0; degree < 16; ++degree)
            a.push_back (RowEngineHandler::noteForPitch (p.globalData, pitchOf (degree)));

        for (int degree = 20; degree <= 40; ++degree)
            others.push_back (RowEngineHandler::noteForPitch (p.globalData, pitchOf (degree)));

        std::sort (a.begin(), a.end());
        const bool apart = std::unique (a.begin(), a.end()) == a.end()
                        && std::none_of (others.begin(), others.end(), [&a] (int n) { return std::binary_search (a.begin(), a.end(), n); });
        return apart ? a : std::vector<int> {};
    }
}
