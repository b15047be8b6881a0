/*
 * Checks the parameter table that BrioSeq_ParamProfile builds in makeMyParamProfiles, which is
 * held as parallel sequences of identifiers, names, ranges, defaults, value-to-text functions and
 * version hints, all read by parameter index. Global parameters take indices 0 to 5 and 86 to 94,
 * and the 80 lane parameters between them repeat one track's 20 rows for four tracks, starting at
 * 6. Each test builds a fresh table with makeProfile, and the text tests call the per-index text
 * functions directly through textAt.
 */
#include "plugin/BrioSeq_ParamProfile.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace
{
    // Every test starts from a default-constructed profile filled once, so no test sees changes
    // another test made.
    BrioSeq_ParamProfile makeProfile()
    {
        BrioSeq_ParamProfile p;
        p.makeMyParamProfiles();
        return p;
    }

    juce::String textAt (const BrioSeq_ParamProfile& p, int index, float value)
    {
        // The second argument is the maximum text length; passing 0 here is safe because the test
        // at 250 shows the functions ignore it.
        return p.valueToTextFunctions[(size_t) index] (value, 0);
    }

    // The 20 rows of one track: field, name, default, stepped, text at the default.
    struct RowExpectation
    {
        // For example, "B_a" becomes "B_A_a" for track A when the test at 149 inserts the track
        // prefix.
        const char* id;       // lane-type prefix and field letter, track prefix left out
        const char* name;
        float defaultValue;
        bool stepped;
        const char* defaultText;
    };

    // Row k of track t sits at index 6 + 20 t + k. The text column shows how values are scaled:
    // velocity values are multiplied by 127, so the init value 0.79 gives 100.33, which rounds
    // down to "100". Probabilities and other rows are multiplied by 100, so 1.0 gives "100".
    const RowExpectation trackRows[] = {
        { "B_a", "Gate Row Rnd Prob",        1.0f,  false, "100" },
        { "B_b", "Gate Row Init Value",      0.0f,  true,  "OFF" },
        { "C_a", "Pitch A Row Rnd Prob",     1.0f,  false, "100" },
        { "C_b", "Pitch A Row Init Value",   0.26f, false, "26" },
        { "C_c", "Pitch A Row Rnd Lo",       0.0f,  false, "0" },
        { "C_d", "Pitch A Row Rnd Hi",       1.0f,  false, "100" },
        { "D_a", "Step Leng Row Rnd Prob",   1.0f,  false, "100" },
        { "D_b", "Step Leng Row Init Value", 0.5f,  false, "50" },
        { "D_c", "Step Leng Row Rnd Lo",     0.0f,  false, "0" },
        { "D_d", "Step Leng Row Rnd Hi",     1.0f,  false, "100" },
        { "D_e", "Step Leng Row Min",        0.0f,  false, "0" },
        { "D_f", "Step Leng Row Max",        1.0f,  false, "100" },
        { "E_a", "Slide Row Rnd Prob",       1.0f,  false, "100" },
        { "E_b", "Slide Row Init Value",     0.0f,  true,  "OFF" },
        { "F_a", "Velo Row Rnd Prob",        1.0f,  false, "100" },
        { "F_b", "Velo Row Init Value",      0.79f, false, "100" },
        { "F_c", "Velo Row Rnd Lo",          0.0f,  false, "0" },
        { "F_d", "Velo Row Rnd Hi",          1.0f,  false, "127" },
        { "F_e", "Velo Row Min",             0.0f,  false, "0" },
        { "F_f", "Velo Row Max",             1.0f,  false, "127" },
    };

    struct GlobalExpectation
    {
        int index;
        const char* id;
        const char* name;
        float start, end, interval, defaultValue;
        const char* defaultText;
    };

    // The index column skips from 5 to 86 because the 80 lane parameters fill 6 to 85. Swing's
    // interval of 0 makes it the only continuous global, and Global Octave's default of 2 reads as
    // "200".
    const GlobalExpectation globals[] = {
        { 0,  "A_a", "Master Clock",   0, 13, 1, 7, "7" },
        { 1,  "A_b", "Swing",         -1,  1, 0, 0, "0%" },
        { 2,  "A_c", "Global Octave",  0,  4, 1, 2, "200" },
        { 3,  "A_d", "ADV Mode",       0,  2, 1, 0, "Clock" },
        { 4,  "A_e", "Midi TP",        0,  1, 1, 0, "OFF" },
        { 5,  "A_f", "Midi Pattern",   0,  1, 1, 0, "0" },
        { 86, "A_l", "Mute A",         0,  1, 1, 0, "OFF" },
        { 87, "A_m", "Mute B",         0,  1, 1, 0, "OFF" },
        { 88, "A_n", "Mute C",         0,  1, 1, 0, "OFF" },
        { 89, "A_o", "Mute D",         0,  1, 1, 0, "OFF" },
        { 90, "A_p", "Solo A",         0,  1, 1, 0, "OFF" },
        { 91, "A_q", "Solo B",         0,  1, 1, 0, "OFF" },
        { 92, "A_r", "Solo C",         0,  1, 1, 0, "OFF" },
        { 93, "A_s", "Solo D",         0,  1, 1, 0, "OFF" },
        { 94, "A_t", "Retrig",         0,  1, 1, 0, "OFF" },
    };
}

TEST (ParamProfile, GlobalParametersHaveTheirIdentifiersNamesRangesDefaultsAndTexts)
{
    const auto p = makeProfile();

    for (const auto& g : globals)
    {
        SCOPED_TRACE (g.id);
        EXPECT_EQ (p.paramIds[g.index], g.id);
        EXPECT_EQ (p.paramNames[g.index], g.name);
        EXPECT_EQ (p.paramRanges[g.index].start, g.start);
        EXPECT_EQ (p.paramRanges[g.index].end, g.end);
        EXPECT_EQ (p.paramRanges[g.index].interval, g.interval);
        // A skew of 1 means the mapping between plain and normalised values is linear for every
        // global.
        EXPECT_EQ (p.paramRanges[g.index].skew, 1.0f);
        EXPECT_EQ (p.defaultValues[g.index], g.defaultValue);
        EXPECT_EQ (textAt (p, g.index, p.defaultValues[g.index]), g.defaultText);
    }
}

TEST (ParamProfile, LaneParametersRepeatTheTwentyRowsForEachTrack)
{
    const auto p = makeProfile();
    const char* const tracks[] = { "A_", "B_", "C_", "D_" };

    for (int track = 0; track < 4; ++track)
    {
        for (int k = 0; k < 20; ++k)
        {
            const auto& row = trackRows[k];
            // For example, track 1 (B) with k = 3 gives index 29, and the row "C_b" becomes the
            // identifier "C_B_b".
            const int index = 6 + 20 * track + k;
            const juce::String id = juce::String (row.id).substring (0, 2) + tracks[track]
                                    + juce::String (row.id).substring (2);
            SCOPED_TRACE (id);

            EXPECT_EQ (p.paramIds[index], id);
            EXPECT_EQ (p.paramNames[index], row.name);   // no track letter in any name
            EXPECT_EQ (p.paramRanges[index].start, 0.0f);
            EXPECT_EQ (p.paramRanges[index].end, 1.0f);
            // A stepped row over 0 to 1 with interval 1 can hold only 0 or 1, while interval 0
            // leaves the row continuous.
            EXPECT_EQ (p.paramRanges[index].interval, row.stepped ? 1.0f : 0.0f);
            EXPECT_EQ (p.paramRanges[index].skew, 1.0f);
            EXPECT_EQ (p.defaultValues[index], row.defaultValue);
            EXPECT_EQ (textAt (p, index, p.defaultValues[index]), row.defaultText);
        }
    }

    // These two checks pin both ends of the lane block: index 6 is track A's first gate row and
    // index 85 is track D's last velocity row.
    EXPECT_EQ (p.paramIds[6], "B_A_a");
    EXPECT_EQ (p.paramIds[85], "F_D_f");
}

TEST (ParamProfile, TableIsComplete)
{
    const auto p = makeProfile();

    EXPECT_EQ (p.paramIds.size(), 95);
    EXPECT_EQ (p.paramNames.size(), 95);
    EXPECT_EQ (p.paramRanges.size(), 95);
    EXPECT_EQ (p.defaultValues.size(), 95);
    EXPECT_EQ (p.valueToTextFunctions.size(), 95u);
    // This is ASSERT rather than EXPECT so that the loop below never indexes versionHints past its
    // end.
    ASSERT_EQ (p.versionHints.size(), 95);

    std::set<juce::String> ids;

    for (int i = 0; i < 95; ++i)
    {
        ids.insert (p.paramIds[i]);
        EXPECT_EQ (p.versionHints[i], 1) << i;
        EXPECT_TRUE (p.valueToTextFunctions[(size_t) i] != nullptr) << i;
    }

    // The set collapses duplicates, so a size of 95 proves every identifier is distinct.
    EXPECT_EQ (ids.size(), 95u) << "identifiers must be distinct";
    EXPECT_TRUE (p.notAutomatableIndices.isEmpty());
}

TEST (ParamProfile, SteppedParametersAreListedInTableOrder)
{
    const auto p = makeProfile();
    // The lane entries are the gate init values at 7 + 20 t and the slide init values at 19 + 20
    // t; Swing (1) is absent because it is continuous.
    const juce::Array<int> expected { 0, 2, 3, 4, 5, 7, 19, 27, 39, 47, 59, 67, 79,
                                      86, 87, 88, 89, 90, 91, 92, 93, 94 };
    EXPECT_EQ (p.discreteIndices, expected);

    // Stepped exactly where the interval is 1.
    for (int i = 0; i < 95; ++i)
        EXPECT_EQ (p.discreteIndices.contains (i), p.paramRanges[i].interval == 1.0f) << i;
}

TEST (ParamProfile, MakingTheTableAgainLeavesTheSameContent)
{
    auto p = makeProfile();
    // A second fill on an already-filled profile must replace the table rather than append to it,
    // otherwise the sizes and contents would differ from a fresh profile.
    p.makeMyParamProfiles();
    const auto fresh = makeProfile();

    EXPECT_EQ (p.paramIds, fresh.paramIds);
    EXPECT_EQ (p.paramNames, fresh.paramNames);
    EXPECT_EQ (p.defaultValues, fresh.defaultValues);
    EXPECT_EQ (p.discreteIndices, fresh.discreteIndices);
    EXPECT_EQ (p.versionHints.size(), 95);
    EXPECT_EQ (p.valueToTextFunctions.size(), 95u);
    EXPECT_TRUE (p.notAutomatableIndices.isEmpty());
}

TEST (ParamProfile, TextRulesAtTheirEdges)
{
    const auto p = makeProfile();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    struct Case { int index; float value; const char* text; };
    // Worked cases: Swing at -0.001 gives -0.1, and rounding down makes "-1%". Velocity at 0.5
    // gives 63.5, shown as "63". Mode 2.7 truncates to 2 and stays clamped at "Midi Trig".
    // Infinities saturate to the int limits rather than overflowing.
    const Case cases[] = {
        // Rounding is downward, for negative values too.
        { 1, -0.001f, "-1%" }, { 1, 0.001f, "0%" }, { 1, -1.0f, "-100%" }, { 1, 1.0f, "100%" },
        { 1, -0.5f, "-50%" },
        { 0, 7.9f, "7" }, { 0, 13.0f, "13" },
        { 2, 4.0f, "400" },                           // octave as the lane parameters show it
        { 5, 1.0f, "1" },                             // a number, not "ON"
        // A switch is on only above 0.5.
        { 4, 0.5f, "OFF" }, { 4, 0.50001f, "ON" }, { 7, 1.0f, "ON" }, { 94, 0.0f, "OFF" },
        // Mode: truncated toward zero, clamped.
        { 3, 0.99f, "Clock" }, { 3, 1.0f, "Gate" }, { 3, 2.0f, "Midi Trig" }, { 3, 2.7f, "Midi Trig" },
        { 3, -0.5f, "Clock" }, { 3, -7.0f, "Clock" },
        // Velocity is value x 127, the probability of the velocity lane value x 100.
        { 21, 0.79f, "100" }, { 21, 1.0f, "127" }, { 21, 0.5f, "63" }, { 20, 0.79f, "79" },
        { 9, 0.26f, "26" },
        // Values no parameter can hold still give text, never undefined behaviour.
        { 3, nan, "Clock" }, { 0, nan, "0" }, { 3, inf, "Midi Trig" },
        { 1, -inf, "-2147483648%" }, { 21, inf, "2147483647" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (textAt (p, c.index, c.value), c.text) << "index " << c.index << " value " << c.value;
}

TEST (ParamProfile, MaximumTextLengthIsIgnored)
{
    const auto p = makeProfile();
    // If the length limit were honoured, a limit of 2 would cut both texts; they come back whole.
    EXPECT_EQ (p.valueToTextFunctions[3] (2.0f, 2), "Midi Trig");
    EXPECT_EQ (p.valueToTextFunctions[1] (-1.0f, 1), "-100%");
}
