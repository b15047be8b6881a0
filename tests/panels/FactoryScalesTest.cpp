/*
 * Checks the factory scale table against a literal list of thirty-six names and pitch-class sets
 * in their order, and checks how recognise maps a set to a name. The first test also proves the
 * sets distinct, because recognise with no user scales must give back each scale's own name. The
 * second traces recognise's search order: factory scales first, then user scales by index, with
 * "Custom Scale" when nothing matches or the set is empty.
 */
#include "panels/FactoryScales.h"

#include <gtest/gtest.h>

#include <set>

TEST (FactoryScales, TheThirtySixNamesAndSetsInTheirOrder)
{
    // Each set lists semitones above the root, ascending, within 0 to 11.
    struct Row { const char* name; std::vector<int> set; };
    const Row expected[] = {
        { "Chromatic", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
        { "Major", { 0, 2, 4, 5, 7, 9, 11 } },
        { "Minor", { 0, 2, 3, 5, 7, 8, 10 } },
        { "Dorian", { 0, 2, 3, 5, 7, 9, 10 } },
        { "Mixolydian", { 0, 2, 4, 5, 7, 9, 10 } },
        { "Lydian", { 0, 2, 4, 6, 7, 9, 11 } },
        { "Phrygian", { 0, 1, 3, 5, 7, 8, 10 } },
        { "Locrian", { 0, 1, 3, 5, 6, 8, 10 } },
        { "Whole Tone", { 0, 2, 4, 6, 8, 10 } },
        { "Half-whole Dim", { 0, 1, 3, 4, 6, 7, 9, 10 } },
        { "Whole-half Dim", { 0, 2, 3, 5, 6, 8, 9, 11 } },
        { "Minor Blues", { 0, 3, 5, 6, 7, 10 } },
        { "Minor Pentatonic", { 0, 3, 5, 7, 10 } },
        { "Major Pentatonic", { 0, 2, 4, 7, 9 } },
        { "Harmonic Minor", { 0, 2, 3, 5, 7, 8, 11 } },
        { "Harmonic Major", { 0, 2, 4, 5, 7, 8, 11 } },
        { "Dorian #4", { 0, 2, 3, 6, 7, 9, 10 } },
        { "Phrygian Dominant", { 0, 1, 4, 5, 7, 8, 10 } },
        { "Melodic Minor", { 0, 2, 3, 5, 7, 9, 11 } },
        { "Lydian Augmented", { 0, 2, 4, 6, 8, 9, 11 } },
        { "Lydian Dominant", { 0, 2, 4, 6, 7, 9, 10 } },
        { "Super Locrian", { 0, 1, 3, 4, 6, 8, 10 } },
        { "8-Tone Spanish", { 0, 1, 3, 4, 5, 6, 8, 10 } },
        { "Bhairav", { 0, 1, 4, 5, 7, 8, 11 } },
        { "Hungarian Minor", { 0, 2, 3, 6, 7, 8, 11 } },
        { "Hirajoshi", { 0, 2, 3, 7, 8 } },
        { "In-Sen", { 0, 1, 5, 7, 10 } },
        { "Iwato", { 0, 1, 5, 6, 10 } },
        { "Kumoi", { 0, 2, 3, 7, 9 } },
        { "Pelog Selisir", { 0, 1, 3, 7, 8 } },
        { "Pelog Tembung", { 0, 1, 5, 7, 8 } },
        { "Messiaen 3", { 0, 2, 3, 4, 6, 7, 8, 10, 11 } },
        { "Messiaen 4", { 0, 1, 2, 5, 6, 7, 8, 11 } },
        { "Messiaen 5", { 0, 1, 5, 6, 7, 11 } },
        { "Messiaen 6", { 0, 2, 4, 5, 6, 8, 10, 11 } },
        { "Messiaen 7", { 0, 1, 2, 3, 5, 6, 7, 8, 9, 11 } },
    };

    // ASSERT stops the run on a count mismatch before the loop indexes expected out of range.
    ASSERT_EQ (std::size (expected), (size_t) FactoryScales::count);
    // A std::set of vectors drops duplicates, so its size reaches count only if every set differs.
    std::set<std::vector<int>> distinct;

    for (int i = 0; i < FactoryScales::count; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (FactoryScales::names()[(size_t) i], expected[i].name);
        EXPECT_EQ (FactoryScales::sets()[(size_t) i], expected[i].set);
        distinct.insert (FactoryScales::sets()[(size_t) i]);

        // Each set names its own scale: no two factory scales share one.
        EXPECT_EQ (FactoryScales::recognise (expected[i].set, {}, {}), expected[i].name);
    }

    // Were two factory scales to share one set, the size here would be 35, not 36.
    EXPECT_EQ (distinct.size(), (size_t) FactoryScales::count);
}

TEST (FactoryScales, RecognitionSearchesFactoryScalesFirstThenUserScalesInOrder)
{
    // There are four names but five sets: the set at index 4, {0, 5}, has no name, so recognising
    // it falls back to "Custom Scale".
    const std::vector<juce::String> userNames { "Mine", "Also Dorian", "Twin A", "Twin B" };
    // The second set equals Dorian's, so the factory name wins over "Also Dorian"; the third and
    // fourth are the same set, so the earlier index names it.
    const std::vector<std::vector<int>> userSets { { 0, 1, 2 }, { 0, 2, 3, 5, 7, 9, 10 }, { 0, 6 }, { 0, 6 }, { 0, 5 } };

    struct Case { const char* what; std::vector<int> set; const char* name; };
    const Case cases[] = {
        { "a user scale with a factory scale's set shows the factory name", { 0, 2, 3, 5, 7, 9, 10 }, "Dorian" },
        { "a set only a user scale has", { 0, 1, 2 }, "Mine" },
        { "two user scales with one set: the first names it", { 0, 6 }, "Twin A" },
        { "a user set without a name at its index", { 0, 5 }, "Custom Scale" },
        { "a set nobody has", { 0, 4 }, "Custom Scale" },
        { "no switch on", {}, "Custom Scale" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (FactoryScales::recognise (c.set, userNames, userSets), c.name);
    }
}
