/*
 * Checks how a lane row keeps its per-pattern data. setParamVal routes a value by its letter to a
 * step value ('i'), step lock ('j'), last step ('h'), direction ('g') or the row-wide range ('e',
 * 'f'). A pattern is written to a snapshot tree with updatePatternVt and read back with
 * loadPatternDataFromVt. Most checks compare rowFingerprint before and after, so they also show
 * that nothing outside the addressed slot moved. In the keys the step number is offset by 10:
 * "i13" addresses step 3 and "i25" step 15.
 */
#include "engine/RowParamDataBase.h"
#include "RowFingerprint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
    // Counts property-change callbacks. A ValueTree calls its listeners only when a value really
    // changes, so this counts changes, not writes.
    struct CountingListener : juce::ValueTree::Listener
    {
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }
        int changes = 0;
    };
}

TEST (RowParamData, FreshPitchRowHoldsDefaultsInEveryPattern)
{
    // The constructor's argument fills every step of every pattern, while the range still starts
    // at 0..1.
    RowParamDataBase<float> row (0.26f);

    EXPECT_EQ (row.minVal.load(), 0.0f);
    EXPECT_EQ (row.maxVal.load(), 1.0f);
    EXPECT_EQ (row.currentStep.load(), 0);
    EXPECT_EQ (row.stepChanged.load(), 1);

    for (int p = 0; p < 12; ++p)
    {
        EXPECT_EQ (row.lastStep[p].load(), 15);
        EXPECT_EQ (row.direction[p].load(), 0);

        for (int s = 0; s < 16; ++s)
        {
            EXPECT_EQ (row.stepValues[p][s].load(), 0.26f);
            EXPECT_EQ (row.stepLocks[p][s].load(), 0);
        }
    }
}

TEST (RowParamData, SetParamValWritesOnlyTheAddressedStep)
{
    RowParamDataBase<float> row (0.5f);
    auto expected = rowFingerprint (row);

    // Pattern 4, step 15 (25 minus 10): exactly one fingerprint entry may differ.
    row.setParamVal ("D_C_i25", 'i', 0.3f, 4);

    expected[fingerprintStepIndex (4, 15)] = (double) 0.3f;
    EXPECT_EQ (rowFingerprint (row), expected);
}

TEST (RowParamData, SetParamValByLetter)
{
    RowParamDataBase<int> gate (0);

    gate.setParamVal ("B_A_i13", 'i', 0.9f, 0);
    EXPECT_EQ (gate.stepValues[0][3].load(), 0);   // whole-number rows truncate
    gate.setParamVal ("B_A_i13", 'i', 1.0f, 0);
    EXPECT_EQ (gate.stepValues[0][3].load(), 1);

    gate.setParamVal ("B_A_j14", 'j', 1.0f, 2);
    EXPECT_EQ (gate.stepLocks[2][4].load(), 1);

    // The last step truncates too: 3.7 stores 3.
    gate.setParamVal ("B_A_h", 'h', 3.7f, 1);
    EXPECT_EQ (gate.lastStep[1].load(), 3);

    // A direction outside the six play modes is kept (it holds the lane); a value that is
    // not a finite number reads 0, one beyond the whole numbers saturates.
    const std::pair<float, int> directions[] = { { 7.0f, 7 }, { -1.0f, -1 }, { 9.6f, 9 }, { INFINITY, 0 },
                                                 { NAN, 0 }, { 1e30f, std::numeric_limits<int>::max() } };

    for (auto [value, stored] : directions)
    {
        gate.setParamVal ("B_A_g", 'g', value, 1);
        EXPECT_EQ (gate.direction[1].load(), stored) << value;
    }

    gate.setParamVal ("B_A_e", 'e', 0.2f, 5);       // the range is per lane, not per pattern
    gate.setParamVal ("B_A_f", 'f', 0.8f, 5);
    EXPECT_EQ (gate.minVal.load(), 0.2f);
    EXPECT_EQ (gate.maxVal.load(), 0.8f);

    const auto before = rowFingerprint (gate);

    // Letters with no meaning for a row, including 'a' and 'b', and a zero char leave every stored
    // number as it was.
    for (int letter : { (int) 'a', (int) 'b', (int) 'c', (int) 'd', (int) 'x', 0 })
        gate.setParamVal ("B_A_b", letter, 0.5f, 0);

    EXPECT_EQ (rowFingerprint (gate), before);
}

TEST (RowParamData, LastStepIsLimitedToTheSixteenSteps)
{
    struct Case { float value; int stored; };
    // -1 is raised to 0, and 16 or more is lowered to 15; loading from a tree applies the same
    // clamp as setParamVal.
    const Case cases[] = { { -1.0f, 0 }, { 0.0f, 0 }, { 15.0f, 15 }, { 16.0f, 15 }, { 99.0f, 15 } };

    for (const auto& c : cases)
    {
        RowParamDataBase<float> row (0.26f);
        row.setParamVal ("C_A_h", 'h', c.value, 0);
        EXPECT_EQ (row.lastStep[0].load(), c.stored) << c.value;

        juce::ValueTree tree ("snap1");
        tree.setProperty ("C_A_h", c.value, nullptr);
        row.loadPatternDataFromVt (tree, 1, "C_A_");
        EXPECT_EQ (row.lastStep[1].load(), c.stored) << c.value;
    }
}

TEST (RowParamData, LoadFromEmptyTreeGivesDefaultsAndTouchesOnlyThatPattern)
{
    // Non-default values go into all twelve patterns, so resetting pattern 6 is visible and any
    // stray write to another pattern would show.
    RowParamDataBase<float> row (0.79f);

    for (int p = 0; p < 12; ++p)
    {
        row.setParamVal ("F_A_h", 'h', 5.0f, p);
        row.setParamVal ("F_A_g", 'g', 2.0f, p);
        row.setParamVal ("F_A_i12", 'i', 0.1f, p);
        row.setParamVal ("F_A_j12", 'j', 1.0f, p);
    }

    auto expected = rowFingerprint (row);
    // An empty tree holds none of pattern 6's keys, so each slot takes its default: last step 15,
    // direction 0, the row's 0.79 and no lock.
    row.loadPatternDataFromVt (juce::ValueTree ("snap7"), 6, "F_A_");

    EXPECT_EQ (row.lastStep[6].load(), 15);
    EXPECT_EQ (row.direction[6].load(), 0);

    for (int s = 0; s < 16; ++s)
    {
        EXPECT_EQ (row.stepValues[6][s].load(), 0.79f);
        EXPECT_EQ (row.stepLocks[6][s].load(), 0);
    }

    const auto after = rowFingerprint (row);

    for (size_t i = 0; i < after.size(); ++i)
    {
        // Pattern 6 covers fingerprint indices 206 to 239: two range entries come first, then 34
        // per pattern (last step, direction and 16 value/lock pairs).
        const bool inPattern6 = i >= 2 + 6 * 34 && i < 2 + 7 * 34;

        if (! inPattern6)
            EXPECT_EQ (after[i], expected[i]) << "index " << i;
    }
}

TEST (RowParamData, LoadReadsEveryValueThroughItsText)
{
    // Each property is read through its text, so a double and a string give the same result. A
    // value that fails to parse or is not finite becomes 0, while an absent key (step 6) gives the
    // default.
    RowParamDataBase<float> row (0.26f);
    juce::ValueTree tree ("snap1");

    tree.setProperty ("C_A_h", 7.0, nullptr);          // a double
    tree.setProperty ("C_A_g", "3", nullptr);          // text
    tree.setProperty ("C_A_i13", "abc", nullptr);      // not a number: 0, not the default
    tree.setProperty ("C_A_i14", 0.75, nullptr);
    tree.setProperty ("C_A_i15", "1e999", nullptr);    // not finite: 0
    tree.setProperty ("C_A_j10", 1.0, nullptr);
    tree.setProperty ("C_A_j11", "0.9", nullptr);      // locks truncate
    tree.setProperty ("B_A_i16", 0.5, nullptr);        // another lane's key is not read

    row.loadPatternDataFromVt (tree, 0, "C_A_");

    EXPECT_EQ (row.lastStep[0].load(), 7);
    EXPECT_EQ (row.direction[0].load(), 3);
    EXPECT_EQ (row.stepValues[0][3].load(), 0.0f);
    EXPECT_EQ (row.stepValues[0][4].load(), 0.75f);
    EXPECT_EQ (row.stepValues[0][5].load(), 0.0f);
    EXPECT_EQ (row.stepValues[0][6].load(), 0.26f);
    EXPECT_EQ (row.stepLocks[0][0].load(), 1);
    EXPECT_EQ (row.stepLocks[0][1].load(), 0);

    // On an int row the text "0.99" truncates to 0, while 1.0 gives 1.
    RowParamDataBase<int> gate (0);
    juce::ValueTree gateTree ("snap1");
    gateTree.setProperty ("B_A_i10", 1.0, nullptr);
    gateTree.setProperty ("B_A_i11", "0.99", nullptr);
    gate.loadPatternDataFromVt (gateTree, 2, "B_A_");
    EXPECT_EQ (gate.stepValues[2][0].load(), 1);
    EXPECT_EQ (gate.stepValues[2][1].load(), 0);
}

TEST (RowParamData, StoreWritesTypedKeysAndOnlyNotifiesChanges)
{
    // Storing a pattern writes 34 keys per row: h, g, sixteen i and sixteen j. h, g and the locks
    // are ints; step values are doubles on a float row and ints on an int row.
    RowParamDataBase<float> pitch (0.26f);
    RowParamDataBase<int> gate (0);
    juce::ValueTree snapshot ("snap4");
    CountingListener listener;
    snapshot.addListener (&listener);

    pitch.updatePatternVt (snapshot, 3, "C_B_");
    gate.updatePatternVt (snapshot, 3, "B_B_");

    EXPECT_EQ (snapshot.getNumProperties(), 2 * 34);
    EXPECT_EQ (listener.changes, 2 * 34);

    EXPECT_TRUE (snapshot["C_B_h"].isInt());
    EXPECT_EQ ((int) snapshot["C_B_h"], 15);
    EXPECT_TRUE (snapshot["C_B_g"].isInt());
    EXPECT_TRUE (snapshot["C_B_i10"].isDouble());
    // 0.26f is widened to double, so the stored number is the float's exact binary value and not
    // the decimal 0.26.
    EXPECT_EQ ((double) snapshot["C_B_i10"], 0.2599999904632568359375);
    EXPECT_TRUE (snapshot["C_B_j25"].isInt());
    EXPECT_TRUE (snapshot["B_B_i10"].isInt());
    EXPECT_EQ ((int) snapshot["B_B_i10"], 0);

    // Storing equal values again fires no callback.
    pitch.updatePatternVt (snapshot, 3, "C_B_");
    gate.updatePatternVt (snapshot, 3, "B_B_");
    EXPECT_EQ (listener.changes, 2 * 34);

    // Changing one step and storing again fires exactly one callback.
    pitch.setParamVal ("C_B_i12", 'i', 0.5f, 3);
    pitch.updatePatternVt (snapshot, 3, "C_B_");
    EXPECT_EQ (listener.changes, 2 * 34 + 1);

    // An invalid tree receives nothing and nothing breaks.
    pitch.updatePatternVt (juce::ValueTree(), 3, "C_B_");
}

TEST (RowParamData, StoreThenLoadRoundTripsAPattern)
{
    // Pattern 2 is stored and then loaded into pattern 8. The keys carry only the prefix and no
    // pattern number, so a snapshot fits any slot; 0.123456789f survives because a double holds
    // any float exactly.
    RowParamDataBase<float> source (0.5f);
    source.setParamVal ("D_A_h", 'h', 9.0f, 2);
    source.setParamVal ("D_A_g", 'g', 4.0f, 2);
    source.setParamVal ("D_A_i17", 'i', 0.123456789f, 2);
    source.setParamVal ("D_A_j17", 'j', 1.0f, 2);

    juce::ValueTree snapshot ("snap3");
    source.updatePatternVt (snapshot, 2, "D_A_");

    RowParamDataBase<float> target (0.5f);
    target.loadPatternDataFromVt (snapshot, 8, "D_A_");

    EXPECT_EQ (target.lastStep[8].load(), 9);
    EXPECT_EQ (target.direction[8].load(), 4);

    for (int s = 0; s < 16; ++s)
    {
        EXPECT_EQ (target.stepValues[8][s].load(), source.stepValues[2][s].load()) << s;
        EXPECT_EQ (target.stepLocks[8][s].load(), source.stepLocks[2][s].load()) << s;
    }
}
