#include "plugin/PluginProcessor.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace
{
    constexpr int muteA = 86, soloA = 90;

    struct Fixture
    {
        Fixture()
        {
            TestSupport::pumpMessages (150);   // construction's timers (template, undo clear)
            p.interlockGuard = false;          // as 3000 ms after construction
        }

        float param (int index)
        {
            float v = -1.0f;
            p.getValueFromValueTree (v, index);
            return v;
        }

        std::vector<int> mutesAndSolos()
        {
            std::vector<int> out;

            for (int i = muteA; i < soloA + 4; ++i)
                out.push_back ((int) param (i));

            return out;
        }

        PluginProcessor p;
    };
}

TEST (ChangeBridge, MuteAndSoloInterlock)
{
    struct Case { const char* name; std::vector<int> before; int index; float value; std::vector<int> after; };
    //                                 mutes A-D    solos A-D
    const Case cases[] = {
        { "solo B on",           { 0, 0, 0, 0,   0, 0, 0, 0 }, soloA + 1, 1.0f, { 1, 0, 1, 1,   0, 1, 0, 0 } },
        { "solo B on over C",    { 1, 1, 0, 1,   0, 0, 1, 0 }, soloA + 1, 1.0f, { 1, 0, 1, 1,   0, 1, 0, 0 } },
        { "solo B off",          { 1, 1, 1, 1,   0, 1, 0, 0 }, soloA + 1, 0.0f, { 0, 1, 0, 0,   0, 0, 0, 0 } },
        { "mute on clears solos",{ 0, 0, 0, 0,   1, 0, 1, 0 }, muteA + 3, 1.0f, { 0, 0, 0, 1,   0, 0, 0, 0 } },
        { "mute off clears solos",{ 0, 1, 1, 1,  1, 0, 0, 0 }, muteA + 2, 0.0f, { 0, 1, 0, 1,   0, 0, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Fixture f;
        f.p.interlockGuard = true;

        for (int i = 0; i < 8; ++i)
            f.p.setValueToValueTree (muteA + i, (float) c.before[(size_t) i]);

        f.p.interlockGuard = false;
        f.p.setValueToValueTree (c.index, c.value);
        EXPECT_EQ (f.mutesAndSolos(), c.after);
        EXPECT_TRUE (f.p.interlockGuard);

        // The model follows every write.
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ (f.p.globalData.trackMuted[t].load(), c.after[(size_t) t] == 1) << t;
    }
}

TEST (ChangeBridge, InterlockRestsWhileGuarded)
{
    Fixture f;

    // Right after construction (and for 100 ms after each interlock run) a change reaches only
    // the model.
    PluginProcessor fresh;
    fresh.setValueToValueTree (soloA + 1, 1.0f);
    float muteOfA = -1.0f;
    fresh.getValueFromValueTree (muteOfA, muteA);
    EXPECT_EQ (muteOfA, 0.0f);

    f.p.setValueToValueTree (soloA, 1.0f);
    f.p.setValueToValueTree (soloA + 2, 1.0f);   // within 100 ms: no second interlock
    EXPECT_EQ (f.mutesAndSolos(), (std::vector<int> { 0, 1, 1, 1, 1, 0, 1, 0 }));
    EXPECT_TRUE (f.p.globalData.trackMuted[1].load());

    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return ! f.p.interlockGuard; }, 1000));
}

TEST (ChangeBridge, TreeKeysReachTheModelAndRemovedKeysReadAsDefaults)
{
    Fixture f;
    auto& tree = f.p.mainTree;
    auto& model = f.p.globalData;

    tree.setProperty ("A_i", 17, nullptr);
    tree.setProperty ("A_j", 0, nullptr);
    tree.setProperty ("C_B_i13", "0.75", nullptr);
    tree.setProperty ("D_A_h", 6.0, nullptr);
    EXPECT_EQ (model.transpose.load(), 17);
    EXPECT_FALSE (model.scaleQuantize.load());
    EXPECT_FLOAT_EQ (model.pitchRows[1].stepValues[0][3].load(), 0.75f);
    EXPECT_EQ (model.lengthRows[0].lastStep[0].load(), 6);

    // A project saved before these keys existed must not drop the transposition to 0, turn
    // quantising off or shorten lanes to one step.
    for (const char* key : { "A_i", "A_j", "C_B_i13", "D_A_h" })
        tree.removeProperty (key, nullptr);

    EXPECT_EQ (model.transpose.load(), 12);
    EXPECT_TRUE (model.scaleQuantize.load());
    EXPECT_FLOAT_EQ (model.pitchRows[1].stepValues[0][3].load(), 0.26f);
    EXPECT_EQ (model.lengthRows[0].lastStep[0].load(), 15);
}

TEST (ChangeBridge, SnapshotEditsStayOutOfTheModel)
{
    Fixture f;
    f.p.snapshotOf (0).setProperty ("B_A_i10", 1, nullptr);
    f.p.snapshotOf (5).setProperty ("C_A_i10", 0.9, nullptr);
    EXPECT_EQ (f.p.globalData.gateRows[0].stepValues[0][0].load(), 0);
    EXPECT_FLOAT_EQ (f.p.globalData.pitchRows[0].stepValues[0][0].load(), 0.26f);
}

TEST (ChangeBridge, BurstOfEditsIsOneUndoStep)
{
    Fixture f;
    f.p.undoManager.clearUndoHistory();

    for (int i = 0; i < 10; ++i)
    {
        f.p.mainTree.setProperty ("B_A_i1" + juce::String (i % 6), i % 2, &f.p.undoManager);
        TestSupport::pumpMessages (2);
    }

    TestSupport::pumpMessages (120);
    f.p.mainTree.setProperty ("A_i", 3, &f.p.undoManager);   // opens the next step

    EXPECT_TRUE (f.p.undoManager.undo());    // the transposition
    EXPECT_TRUE (f.p.undoManager.undo());    // the whole burst
    EXPECT_FALSE (f.p.undoManager.canUndo());
}

TEST (ChangeBridge, PatternSwitchStoresTheLeftPatternAndRecallsTheNew)
{
    Fixture f;
    auto& tree = f.p.mainTree;
    auto& model = f.p.globalData;

    // Edits in pattern 0, then a switch to 3: "snap1" holds them, "maintree" shows pattern 3.
    tree.setProperty ("B_A_i10", 1, nullptr);
    tree.setProperty ("C_C_i15", 0.6, nullptr);
    tree.setProperty ("Y_a", 3, nullptr);
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return (int) f.p.snapshotOf (0).getProperty ("B_A_i10", -1) == 1; }));
    EXPECT_DOUBLE_EQ ((double) f.p.snapshotOf (0).getProperty ("C_C_i15"), (double) 0.6f);
    EXPECT_EQ ((int) tree.getProperty ("B_A_i10"), 0);
    EXPECT_EQ (f.p.snapshotOf (0).getNumProperties(), 680);

    // Two switches before the first is handled (3 -> 7 -> 9): pattern 3's edits still reach
    // "snap4", and pattern 9 is recalled.
    tree.setProperty ("E_D_i20", 1, nullptr);
    tree.setProperty ("Y_a", 7, nullptr);
    tree.setProperty ("Y_a", 9, nullptr);
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return (int) f.p.snapshotOf (3).getProperty ("E_D_i20", -1) == 1; }));
    TestSupport::pumpMessages (30);
    EXPECT_EQ (model.currentPattern.load(), 9);
    EXPECT_EQ ((int) tree.getProperty ("E_D_i20"), 0);
    EXPECT_EQ (model.holdRows[3].stepValues[3][10].load(), 1);

    // Back to 0: every edit is there again.
    tree.setProperty ("Y_a", 0, nullptr);
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return (int) tree.getProperty ("B_A_i10") == 1; }));
    EXPECT_DOUBLE_EQ ((double) tree.getProperty ("C_C_i15"), (double) 0.6f);
}
