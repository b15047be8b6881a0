/*
 * Checks how ScaleData turns twelve on/off semitone switches in a scale tree into lookup tables
 * and hands them to the audio thread. updateType1ScaleList builds the snap table, the class list
 * and a new immutable ScaleTables set on the message thread. That set stays pending until
 * swapPendingTables takes it, and only then does audioTables() return it. Some key changes start a
 * 30 ms timer, so a burst of edits gives one rebuild. The last tests cover pitch names and moving
 * through scale degrees.
 */
#include "engine/ScaleData.h"
#include "engine/ZoStateKeys.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace
{
    // A scale tree with exactly the given semitones switched on.
    juce::ValueTree scaleTreeWith (const std::set<int>& on)
    {
        // Every switch is written as 1 or 0, so none falls back to its missing-key default of on.
        juce::ValueTree tree (ZoStateKeys::scaleTreeType);

        for (int i = 0; i < 12; ++i)
            tree.setProperty (ZoStateKeys::scaleSwitchId (i), on.count (i) ? 1 : 0, nullptr);

        return tree;
    }

    std::vector<int> range12()
    {
        std::vector<int> v;
        for (int i = 0; i < 12; ++i)
            v.push_back (i);
        return v;
    }

    // A fixture that owns a scale model built from a set of switches.
    struct Scale
    {
        // Builds once on construction, so the new set is published but still pending for the audio
        // side.
        explicit Scale (const std::set<int>& on)
        {
            data.scaleTree = scaleTreeWith (on);
            data.updateType1ScaleList();
        }

        ScaleData data;
    };

    const std::set<int> major { 0, 2, 4, 5, 7, 9, 11 };
}

TEST (ScaleData, StartsChromaticBeforeTheFirstBuild)
{
    ScaleData scale;

    for (const auto& list : scale.audioTables().degreeLists)
        EXPECT_EQ (list, range12());

    EXPECT_TRUE (scale.audioTables().pitchClassList.empty());
    EXPECT_FALSE (scale.isPending());

    // Without a scale tree a rebuild changes nothing.
    scale.updateType1ScaleList();
    EXPECT_FALSE (scale.isPending());
}

TEST (ScaleData, BuildsTheWorkedExampleTables)
{
    struct Case
    {
        std::set<int> on;
        std::array<int, 12> snap;
        std::vector<int> classes, pitchClassList, listForRoot5;
    };

    // Each semitone snaps to the nearest class that is on, reaching into the octaves on either
    // side, and a tie goes up. With {0,4,7}, semitone 2 lies two from both 0 and 4 and gives 4,
    // and 10 gives 12. With only 11 on, 0..4 snap to -1 and 5, six away either way, gives 11. Root
    // r's degree list is each class plus r, wrapped into 0..11 and sorted: major plus 5 gives
    // 0,2,4,5,7,9,10.
    const Case cases[] = {
        { { 0, 4, 7 }, { 0, 0, 4, 4, 4, 4, 7, 7, 7, 7, 12, 12 }, { 0, 4, 7 }, { 0, 4, 7 }, { 0, 5, 9 } },
        { major, { 0, 2, 2, 4, 4, 5, 7, 7, 9, 9, 11, 11 }, { 0, 2, 4, 5, 7, 9, 11 },
          { 0, 2, 4, 5, 7, 9, 11 }, { 0, 2, 4, 5, 7, 9, 10 } },
        { { 11 }, { -1, -1, -1, -1, -1, 11, 11, 11, 11, 11, 11, 11 }, { 11 }, { -1, 11 }, { 4 } },
        { { 1 }, { 1, 1, 1, 1, 1, 1, 1, 13, 13, 13, 13, 13 }, { 1 }, { 1, 13 }, { 6 } },
        { {}, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }, range12(), range12(), range12() },
        { { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 },
          range12(), range12(), range12() },
    };

    for (const auto& c : cases)
    {
        Scale scale (c.on);
        const auto tables = scale.data.getTables();

        EXPECT_EQ (scale.data.snapTable, c.snap);
        EXPECT_EQ (scale.data.scaleClasses, c.classes);
        EXPECT_EQ (tables->pitchClassList, c.pitchClassList);
        EXPECT_EQ (tables->degreeLists[5], c.listForRoot5);
        EXPECT_EQ (tables->degreeLists[0], c.classes);

        for (const auto& list : tables->degreeLists)
            EXPECT_EQ (list.size(), c.classes.size());
    }
}

TEST (ScaleData, SwitchIsOnOnlyWhenItsTextReadsOne)
{
    struct Case { juce::var value; bool on; };
    // The int, double and text forms of 1 count as on; other numbers such as 2, -1 or 0.5, and
    // text that is not a number, count as off.
    const Case cases[] = {
        { 1, true }, { 1.0, true }, { "1", true }, { "1.0", true },
        { 0, false }, { "0.5", false }, { 2, false }, { "x", false }, { -1, false },
    };

    for (const auto& c : cases)
    {
        ScaleData scale;
        scale.scaleTree = scaleTreeWith ({ 0 });
        scale.scaleTree.setProperty (ZoStateKeys::scaleSwitchId (7), c.value, nullptr);
        scale.updateType1ScaleList();

        const std::vector<int> expected = c.on ? std::vector<int> { 0, 7 } : std::vector<int> { 0 };
        EXPECT_EQ (scale.scaleClasses, expected) << c.value.toString();
    }

    // A switch missing from the tree counts as on.
    ScaleData scale;
    scale.scaleTree = scaleTreeWith ({ 0 });
    scale.scaleTree.removeProperty (ZoStateKeys::scaleSwitchId (4), nullptr);
    scale.updateType1ScaleList();
    EXPECT_EQ (scale.scaleClasses, (std::vector<int> { 0, 4 }));
}

TEST (ScaleData, OnlySwitchAndRootShiftKeysStartTheRebuildWait)
{
    ScaleData scale;
    juce::ValueTree tree ("maintree");

    // These keys, among them other Z_ keys and lane-row keys, leave the rebuild timer stopped.
    for (auto* key : { "Z_g", "sc_presetname", "Z_d", "Z_b", "B_A_i13", "B_E_h", "Y_a", "A_x" })
    {
        scale.valueTreePropertyChanged (tree, juce::Identifier (key));
        EXPECT_FALSE (scale.isTimerRunning (ScaleData::rebuildTimer)) << key;
    }

    for (auto* key : { "Z_e1", "Z_f5", "Z_e" })
    {
        // The timer is stopped first so that each key is shown to start it by itself, each with
        // the 30 ms wait.
        scale.stopTimer (ScaleData::rebuildTimer);
        scale.valueTreePropertyChanged (tree, juce::Identifier (key));
        EXPECT_TRUE (scale.isTimerRunning (ScaleData::rebuildTimer)) << key;
        EXPECT_EQ (scale.getTimerInterval (ScaleData::rebuildTimer), 30) << key;
    }
}

TEST (ScaleData, ABurstOfSwitchChangesRebuildsOnceAfterTheWait)
{
    ScaleData scale;
    auto mainTree = juce::ValueTree (ZoStateKeys::mainTreeType);
    // All twelve switches start on. ScaleData listens on the parent main tree, and a ValueTree
    // passes a child's property changes to its parent's listeners, so the edits below reach
    // valueTreePropertyChanged.
    auto scaleTree = scaleTreeWith ({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 });
    mainTree.appendChild (scaleTree, nullptr);
    mainTree.addListener (&scale);
    scale.scaleTree = scaleTree;

    const auto generationBefore = scale.getTables()->generation;

    for (int i : { 1, 3, 6 })
        scaleTree.setProperty (ZoStateKeys::scaleSwitchId (i), 0, nullptr);

    EXPECT_EQ (scale.getTables()->generation, generationBefore);   // nothing before the wait

    // pumpUntil runs the message loop until the timed rebuild shows as a new generation. Pumping
    // on afterwards gives any second rebuild from the same burst time to appear, and the +1 check
    // would catch it.
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return scale.getTables()->generation != generationBefore; }));
    TestSupport::pumpPastOneShots (100);

    EXPECT_EQ (scale.getTables()->generation, generationBefore + 1);
    // All three edits landed before the single rebuild, leaving every class except 1, 3 and 6.
    EXPECT_EQ (scale.scaleClasses, (std::vector<int> { 0, 2, 4, 5, 7, 8, 9, 10, 11 }));
    mainTree.removeListener (&scale);
}

TEST (ScaleData, AudioThreadTakesAPublishedSetWhole)
{
    Scale scale ({ 0, 4, 7 });

    // The fixture's build left this set pending, and the audio side still holds the chromatic
    // start-up set.
    EXPECT_TRUE (scale.data.isPending());
    EXPECT_EQ (scale.data.audioTables().degreeLists[0], range12());   // not yet taken

    scale.data.scaleChanged = false;
    // The swap takes the pending set and raises scaleChanged. With nothing pending it returns
    // false and leaves the flag alone.
    EXPECT_TRUE (scale.data.swapPendingTables());
    EXPECT_FALSE (scale.data.isPending());
    EXPECT_TRUE (scale.data.scaleChanged.load());
    EXPECT_EQ (scale.data.audioTables().degreeLists[0], (std::vector<int> { 0, 4, 7 }));
    EXPECT_EQ (scale.data.audioTables().pitchClassList, (std::vector<int> { 0, 4, 7 }));

    scale.data.scaleChanged = false;
    EXPECT_FALSE (scale.data.swapPendingTables());
    EXPECT_FALSE (scale.data.scaleChanged.load());

    // Two rebuilds before a block: the audio thread gets the newest one only.
    scale.data.scaleTree = scaleTreeWith ({ 2 });
    scale.data.updateType1ScaleList();
    scale.data.scaleTree = scaleTreeWith ({ 5, 9 });
    scale.data.updateType1ScaleList();
    // Only one set is pending at a time, so the second build replaced the first before any swap.
    EXPECT_TRUE (scale.data.swapPendingTables());
    EXPECT_EQ (scale.data.audioTables().degreeLists[0], (std::vector<int> { 5, 9 }));
    EXPECT_FALSE (scale.data.swapPendingTables());
}

TEST (ScaleData, RetiredSetsAreFreedOnTheMessageThread)
{
    Scale scale ({ 0 });
    std::weak_ptr<const ScaleTables> first = scale.data.getTables();
    scale.data.swapPendingTables();

    // Many rebuilds while no block runs: only the newest waits, the others are freed at once.
    std::vector<std::weak_ptr<const ScaleTables>> superseded;

    // Each rebuild replaces the pending set, and a replaced set that was never taken is already
    // expired when updateType1ScaleList returns.
    for (int i = 0; i < 50; ++i)
    {
        scale.data.scaleTree = scaleTreeWith ({ i % 12 });
        scale.data.updateType1ScaleList();
        superseded.push_back (scale.data.getTables());
    }

    for (size_t i = 0; i + 1 < superseded.size(); ++i)
        EXPECT_TRUE (superseded[i].expired()) << i;

    EXPECT_FALSE (first.expired());   // the audio thread still plays from it

    // After this swap the audio side reads the newest set, and the first set is out of use but is
    // not freed by the swap itself.
    scale.data.swapPendingTables();
    scale.data.updateType1ScaleList();   // the next rebuild retires what the audio thread left
    EXPECT_TRUE (first.expired());
    EXPECT_FALSE (superseded.back().expired());
}

TEST (ScaleData, AudioThreadSeesWholeSetsInOrderWhileTheMessageThreadRebuilds)
{
    Scale scale (major);
    std::atomic<bool> stop { false };
    std::atomic<int> faults { 0 };

    // On each pass the audio-side loop checks that every degree list has the same non-zero length
    // and that the generation never goes backwards.
    std::thread audio ([&]
    {
        std::uint64_t lastGeneration = 0;

        while (! stop.load())
        {
            scale.data.swapPendingTables();
            const auto& tables = scale.data.audioTables();
            const auto n = tables.degreeLists[0].size();

            for (const auto& list : tables.degreeLists)
                if (list.size() != n || list.empty())
                    ++faults;

            if (tables.generation < lastGeneration)
                ++faults;

            lastGeneration = tables.generation;
        }
    });

    for (int i = 0; i < 2000; ++i)
    {
        // The two classes coincide when i is a multiple of 3 (i = 3 gives 3 and 15 mod 12 = 3), so
        // sets alternate between one and two classes; degree lists mixed from two sets would
        // differ in length and count as a fault.
        scale.data.scaleTree = scaleTreeWith ({ i % 12, (i * 5) % 12 });
        scale.data.updateType1ScaleList();
    }

    stop = true;
    audio.join();
    EXPECT_EQ (faults.load(), 0);
}

TEST (ScaleData, ScaledPitchNamesFollowRootAndRootShift)
{
    // With root 2 and no shift the degree list is 1,2,4,6,7,9,11, so value 0 names C#0. With the
    // shift the root-0 result moves up by the root, so C0 becomes D0 and B1 becomes C#2. Value 1.0
    // names the top degree of octave 3.
    Scale scale (major);
    auto& data = scale.data;

    struct Case { int root; bool shift; double value; const char* name; };
    const Case cases[] = {
        { 0, false, 0.5, "B1" }, { 2, true, 0.5, "C#2" }, { 2, false, 0.5, "B1" },
        { 0, false, 0.0, "C0" }, { 2, true, 0.0, "D0" }, { 2, false, 0.0, "C#0" },
        { 0, false, 1.0, "B3" },
        { 0, false, -0.5, "C0" }, { 0, false, 2.0, "B3" },          // outside 0..1: clamped
        { 0, false, std::numeric_limits<double>::quiet_NaN(), "C0" },
    };

    for (const auto& c : cases)
    {
        data.root = c.root;
        data.rootShift = c.shift;
        EXPECT_EQ (data.getScaledPitch (c.value), c.name) << c.root << " " << c.shift << " " << c.value;
    }

    // With only class 0 on and root 9 the single degree is 9, so the top of the range is A3.
    Scale single ({ 0 });
    single.data.root = 9;
    EXPECT_EQ (single.data.getScaledPitch (1.0), "A3");
}

TEST (ScaleData, StepsThroughTheScale)
{
    Scale scale (major);

    struct Case { int note, steps, result; };
    // Steps count scale degrees and cross octaves: 64 up 3 degrees passes 65 and 67 to 69, and 7
    // degrees is one octave. An off-scale note counts from the degree below it, so 61 with 0 steps
    // gives 60 and with 1 step gives 62.
    const Case cases[] = {
        { 64, 3, 69 }, { 64, -3, 59 }, { 61, 1, 62 }, { 61, 0, 60 },
        { 60, 7, 72 }, { 60, -7, 48 }, { 60, 14, 84 }, { 71, 1, 72 },
        { 0, -1, -1 },      // below the lowest degree: octave -1 plus the highest class
        { 0, -8, -13 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (scale.data.getNoteWithOfst (c.note, c.steps), c.result) << c.note << " " << c.steps;

    struct OfstCase { int a, b, result; };
    // getOfst gives a's degree minus b's. Here an off-scale a counts as the degree above it: 61
    // gives 1 and 66 gives 4.
    const OfstCase ofstCases[] = { { 64, 60, 2 }, { 60, 64, -2 }, { 61, 60, 1 }, { 66, 60, 4 }, { 60, 60, 0 } };

    for (const auto& c : ofstCases)
        EXPECT_EQ (scale.data.getOfst (c.a, c.b), c.result) << c.a << " " << c.b;
}
