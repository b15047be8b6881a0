/*
 * Keeps the factory scale names and semitone sets as static tables built on first use, and names a
 * semitone set by matching it first against those tables and then against the user scales. The two
 * tables are parallel: names()[k] names sets()[k].
 */
#include "panels/FactoryScales.h"

namespace FactoryScales
{
// Given for an empty set, for a set with no match, and for a user match that lacks a name.
const char* const customScaleName = "Custom Scale";

const std::array<juce::String, count>& names()
{
    // The order and length must stay in step with sets(), because recognise uses one index for
    // both.
    static const std::array<juce::String, count> table {
        "Chromatic", "Major", "Minor", "Dorian", "Mixolydian", "Lydian", "Phrygian", "Locrian",
        "Whole Tone", "Half-whole Dim", "Whole-half Dim", "Minor Blues", "Minor Pentatonic",
        "Major Pentatonic", "Harmonic Minor", "Harmonic Major", "Dorian #4", "Phrygian Dominant",
        "Melodic Minor", "Lydian Augmented", "Lydian Dominant", "Super Locrian", "8-Tone Spanish",
        "Bhairav", "Hungarian Minor", "Hirajoshi", "In-Sen", "Iwato", "Kumoi", "Pelog Selisir",
        "Pelog Tembung", "Messiaen 3", "Messiaen 4", "Messiaen 5", "Messiaen 6", "Messiaen 7"
    };

    return table;
}

const std::array<std::vector<int>, count>& sets()
{
    // The comparison is vector equality, so order counts: a set written { 0, 4, 2, 5, 7, 9, 11 }
    // would not match Major.
    static const std::array<std::vector<int>, count> table {{
        { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 },
        { 0, 2, 4, 5, 7, 9, 11 },
        { 0, 2, 3, 5, 7, 8, 10 },
        { 0, 2, 3, 5, 7, 9, 10 },
        { 0, 2, 4, 5, 7, 9, 10 },
        { 0, 2, 4, 6, 7, 9, 11 },
        { 0, 1, 3, 5, 7, 8, 10 },
        { 0, 1, 3, 5, 6, 8, 10 },
        { 0, 2, 4, 6, 8, 10 },
        { 0, 1, 3, 4, 6, 7, 9, 10 },
        { 0, 2, 3, 5, 6, 8, 9, 11 },
        { 0, 3, 5, 6, 7, 10 },
        { 0, 3, 5, 7, 10 },
        { 0, 2, 4, 7, 9 },
        { 0, 2, 3, 5, 7, 8, 11 },
        { 0, 2, 4, 5, 7, 8, 11 },
        { 0, 2, 3, 6, 7, 9, 10 },
        { 0, 1, 4, 5, 7, 8, 10 },
        { 0, 2, 3, 5, 7, 9, 11 },
        { 0, 2, 4, 6, 8, 9, 11 },
        { 0, 2, 4, 6, 7, 9, 10 },
        { 0, 1, 3, 4, 6, 8, 10 },
        { 0, 1, 3, 4, 5, 6, 8, 10 },
        { 0, 1, 4, 5, 7, 8, 11 },
        { 0, 2, 3, 6, 7, 8, 11 },
        { 0, 2, 3, 7, 8 },
        { 0, 1, 5, 7, 10 },
        { 0, 1, 5, 6, 10 },
        { 0, 2, 3, 7, 9 },
        { 0, 1, 3, 7, 8 },
        { 0, 1, 5, 7, 8 },
        { 0, 2, 3, 4, 6, 7, 8, 10, 11 },
        { 0, 1, 2, 5, 6, 7, 8, 11 },
        { 0, 1, 5, 6, 7, 11 },
        { 0, 2, 4, 5, 6, 8, 10, 11 },
        { 0, 1, 2, 3, 5, 6, 7, 8, 9, 11 }
    }};

    return table;
}

juce::String recognise (const std::vector<int>& set, const std::vector<juce::String>& userNames,
                        const std::vector<std::vector<int>>& userSets)
{
    // An empty set is caught before any table is searched.
    if (set.empty())
        return customScaleName;

    // The factory tables are searched first, so a user scale that equals a factory set shows the
    // factory name.
    for (int i = 0; i < count; ++i)
        if (sets()[(size_t) i] == set)
            return names()[(size_t) i];

    // The first equal user set wins. userNames may be shorter than userSets.
    for (size_t i = 0; i < userSets.size(); ++i)
        if (userSets[i] == set)
            return i < userNames.size() ? userNames[i] : juce::String (customScaleName);

    return customScaleName;
}
}
