#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

// The 36 scales the scale editor offers out of the box, each a name and its semitones above
// the root in ascending order. Index 0 is "Chromatic", the only one with all twelve; no two
// have the same set, so a set names at most one of them.
namespace FactoryScales
{
    constexpr int count = 36;

    const std::array<juce::String, count>& names();
    const std::array<std::vector<int>, count>& sets();

    // The name a set of semitones (ascending, no repeats) shows: the first factory scale with
    // that set, else the first user scale with it, else "Custom Scale". An empty set, and a
    // user match without a name at its index, are "Custom Scale" too.
    juce::String recognise (const std::vector<int>& set, const std::vector<juce::String>& userNames,
                            const std::vector<std::vector<int>>& userSets);

    extern const char* const customScaleName;
}
