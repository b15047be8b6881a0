/*
 * Tests the processor's edit operations against the three places their results land: cell, column
 * and lane copy and paste, the block step change, and clearing and copying patterns. Those places
 * are "maintree", which the editor shows, the per-pattern snapshots under its "snapmain" child,
 * and the model's rows. Helpers fill every lane key with seed-dependent values, flatten the
 * model's rows into one vector per pattern, and rebuild the same layout from a tree's keys. Tree,
 * snapshot and model can then be compared as whole vectors. Each fixture test first lets
 * construction's one-shot timers run, so none of them fires in the middle of its edits.
 */
#include "plugin/PluginProcessor.h"
#include "plugin/ProcessorOneShots.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
    using ZoStateKeys::laneKey;
    using ZoStateKeys::stepKey;

    constexpr int numLaneTypes = ZoStateKeys::numLaneTypes;
    constexpr int numTracks = ZoStateKeys::numTracks;
    constexpr int numSteps = ZoStateKeys::numSteps;
    constexpr int numPatterns = ZoStateKeys::numPatterns;

    // Lane types 0 and 3 hold whole numbers (0 or 1 in fillLaneKeys); the others hold fractions,
    // which rowsFromTree narrows to float.
    bool isWholeNumberLane (int laneType) { return laneType == 0 || laneType == 3; }

    // Every lane key of all five lane types and four tracks, with values that differ from the
    // defaults and from one seed to the next.
    void fillLaneKeys (juce::ValueTree tree, int seed)
    {
        for (int lt = 0; lt < numLaneTypes; ++lt)
            for (int t = 0; t < numTracks; ++t)
            {
                // The 'h' values run from 0 to 14 and the 'g' values from 1 to 5, so neither lands
                // on rowsFromTree's fallbacks of 15 and 0.
                tree.setProperty (laneKey (lt, t, 'h'), (seed + 3 * lt + t) % 15, nullptr);
                tree.setProperty (laneKey (lt, t, 'g'), 1 + (seed + lt + t) % 5, nullptr);

                for (int s = 0; s < numSteps; ++s)
                {
                    // Fractions are multiples of 0.05 from 0.05 to 0.95. For seed 2, lane type 1,
                    // track 0 and step 0 the multiplier is 1 + 6 % 19 = 7, which gives 0.35.
                    const juce::var value = isWholeNumberLane (lt) ? juce::var ((s + seed + t) % 2)
                                                                   : juce::var (0.05 * (1 + (7 * s + 3 * seed + t + lt) % 19));
                    tree.setProperty (stepKey (lt, t, 'i', s), value, nullptr);
                    // Locks alternate between 0 and 1 along the steps, and their phase shifts with
                    // the seed and the lane type.
                    tree.setProperty (stepKey (lt, t, 'j', s), (s + seed + lt) % 2, nullptr);
                }
            }
    }

    // One pattern of the model's 20 rows, flattened: per lane the last step, the direction,
    // the 16 values and the 16 locks.
    std::vector<double> rowsOf (GlobalData& model, int pattern)
    {
        std::vector<double> out;

        // The generic lambda takes whichever row type withRow hands over for the lane type. The
        // order here must match rowsFromTree's, or the two vectors cannot be compared: lane type
        // outer, track inner, then last step, direction, values and locks.
        for (int lt = 0; lt < numLaneTypes; ++lt)
            for (int t = 0; t < numTracks; ++t)
                model.withRow (lt, t, [&] (auto& row)
                {
                    // Each row adds 2 + 16 + 16 = 34 entries, so 20 rows make 680 entries per
                    // pattern.
                    out.push_back (row.lastStep[pattern].load());
                    out.push_back (row.direction[pattern].load());

                    for (int s = 0; s < numSteps; ++s)
                        out.push_back ((double) row.stepValues[pattern][s].load());

                    for (int s = 0; s < numSteps; ++s)
                        out.push_back (row.stepLocks[pattern][s].load());
                });

        return out;
    }

    std::vector<std::vector<double>> allRows (GlobalData& model)
    {
        std::vector<std::vector<double>> out;

        // There is one entry per pattern, indexed by pattern number. A test can therefore replace
        // the entry of the one pattern it expects to change and compare all the others unchanged.
        for (int p = 0; p < numPatterns; ++p)
            out.push_back (rowsOf (model, p));

        return out;
    }

    // What a tree's lane keys amount to in the layout of rowsOf: numbers read through their
    // text, float lanes narrowed to float, a missing key at its default.
    std::vector<double> rowsFromTree (const juce::ValueTree& tree)
    {
        // These are the fallback step values per lane type for a missing 'i' key. A missing 'h'
        // reads as 15, and a missing 'g' or 'j' reads as 0.
        const float defaults[numLaneTypes] { 0.0f, 0.26f, 0.5f, 0.0f, 0.79f };
        std::vector<double> out;

        auto read = [&] (const juce::Identifier& key, double fallback)
        {
            // Reading through the text makes a value stored as "0.4", as 0.4 or as an int compare
            // alike. An absent key yields the fallback.
            const auto* v = tree.getPropertyPointer (key);
            return v != nullptr ? v->toString().getDoubleValue() : fallback;
        };

        for (int lt = 0; lt < numLaneTypes; ++lt)
            for (int t = 0; t < numTracks; ++t)
            {
                out.push_back ((int) read (laneKey (lt, t, 'h'), 15.0));
                out.push_back ((int) read (laneKey (lt, t, 'g'), 0.0));

                for (int s = 0; s < numSteps; ++s)
                {
                    const auto v = read (stepKey (lt, t, 'i', s), (double) defaults[lt]);
                    // Narrowing to float and widening back matches the model's float storage. For
                    // example, 0.26 read from text becomes (double) 0.26f, which differs from the
                    // double 0.26.
                    out.push_back (isWholeNumberLane (lt) ? (double) (int) v : (double) (float) v);
                }

                for (int s = 0; s < numSteps; ++s)
                    out.push_back ((int) read (stepKey (lt, t, 'j', s), 0.0));
            }

        return out;
    }

    const std::vector<double>& defaultRows()
    {
        // This is built once from a tree with no keys, so every entry is a fallback; it is what a
        // cleared pattern must read as.
        static const auto rows = rowsFromTree (juce::ValueTree ("empty"));
        return rows;
    }

    // "maintree" without its snapshots: what the editor shows.
    juce::String shownKeys (const juce::ValueTree& mainTree)
    {
        // The function works on a copy so the processor's tree is left alone. Dropping "snapmain"
        // lets tests compare what is shown while the snapshots change.
        auto copy = mainTree.createCopy();
        copy.removeChild (copy.getChildWithName ("snapmain"), nullptr);
        return copy.toXmlString();
    }

    std::vector<float> clipboardsOf (const PluginProcessor& p)
    {
        // The function reads 20 floats from columnClip's storage, starting at its first element,
        // then appends every other clipboard. Any copy or paste that touches a clipboard therefore
        // changes this vector.
        std::vector<float> out (&p.columnClip[0][0], &p.columnClip[0][0] + 20);
        out.insert (out.end(), std::begin (p.cellClip), std::end (p.cellClip));
        out.insert (out.end(), std::begin (p.laneClipValues), std::end (p.laneClipValues));
        out.insert (out.end(), std::begin (p.laneClipLocks), std::end (p.laneClipLocks));
        out.push_back ((float) p.laneClipType);
        out.push_back (p.laneClipDirection);
        out.push_back (p.laneClipLastStep);
        return out;
    }

    // The same properties with the same values of the same kind; tree types aside.
    bool sameProperties (const juce::ValueTree& a, const juce::ValueTree& b)
    {
        // Equal counts, plus every name of a being found in b, mean the two trees have the same
        // set of names. equalsWithSameType makes an int 1 differ from a double 1.0.
        if (a.getNumProperties() != b.getNumProperties())
            return false;

        for (int i = 0; i < a.getNumProperties(); ++i)
        {
            const auto name = a.getPropertyName (i);
            const auto* other = b.getPropertyPointer (name);

            if (other == nullptr || ! other->equalsWithSameType (a.getProperty (name)))
                return false;
        }

        return true;
    }

    void expectDouble (const juce::ValueTree& tree, const juce::Identifier& key, double expected)
    {
        const auto v = tree.getProperty (key);
        // Pastes and the block step change must store doubles, whatever kind of value the source
        // held: text, int or a missing key.
        EXPECT_TRUE (v.isDouble()) << key.toString() << " holds " << v.toString();
        EXPECT_EQ ((double) v, expected) << key.toString();
    }
}

class EditOperations : public ::testing::Test
{
protected:
    PluginProcessor p;
    // These references bind after p is constructed, because members initialise in declaration
    // order; p must stay declared first.
    juce::ValueTree& tree = p.mainTree;
    GlobalData& model = p.globalData;

    // Construction's own timers (among them the one that clears the undo history after the
    // template is loaded) run before any test edits, however late they fire.
    void SetUp() override
    {
        ProcessorOneShots::passConstruction (p);
    }

    // Makes `pattern` the playing one the way the pattern selector does, and lets the
    // switch that follows run.
    void selectPattern (const juce::var& yA, int pattern)
    {
        // Writing "Y_a" sets the model's current pattern at once, but the tree shows the new
        // pattern only after the message loop has run the switch, hence the wait.
        tree.setProperty ("Y_a", yA, nullptr);
        ASSERT_EQ (model.currentPattern.load(), pattern);
        ASSERT_TRUE (TestSupport::pumpUntil ([&] { return p.patternShownInMainTree() == pattern; }));
    }

    // Gives a pattern that is not playing its own content, in its snapshot and its rows, as a
    // loaded state does.
    void fillStoredPattern (int pattern, int seed)
    {
        auto snapshot = p.snapshotOf (pattern);
        // Loading the rows from the filled snapshot keeps snapshot and model in step for that
        // pattern, as after a state load.
        fillLaneKeys (snapshot, seed);
        model.loadSinglePatternDataFromVt (snapshot, pattern);
    }

    // Edits made to the playing pattern since it was last stored: "maintree" and the rows.
    void fillPlayingPattern (int seed) { fillLaneKeys (tree, seed); }

    // Lets the processor close the current undo step, as it does 50 ms after the last change.
    void closeUndoStep() { ProcessorOneShots::closeUndoStep (p); }
};

//==============================================================================
TEST_F (EditOperations, CellPastesOnlyWhatWasCopiedInTheSameLaneType)
{
    // The XML of the whole tree, snapshots included, catches any write a paste makes while its
    // clipboard is empty.
    const auto untouched = tree.toXmlString();
    p.pasteCell (0, 1, 4);
    EXPECT_EQ (tree.toXmlString(), untouched) << "paste before any copy";

    tree.setProperty ("C_A_i11", "0.75", nullptr);
    tree.setProperty ("B_A_i13", 1, nullptr);
    // This copies the gate cell of track A at step 3, set to 1 just above. The pitch clipboard
    // stays empty, so the next paste into lane type 1 writes nothing.
    p.copyCell (0, 0, 3);

    const auto beforePitchPaste = tree.toXmlString();
    p.pasteCell (1, 1, 4);
    EXPECT_EQ (tree.toXmlString(), beforePitchPaste) << "a gate cell pasted into a pitch lane";

    // The int 1 that was copied comes back as the double 1.0 in track D's key for step 15, and
    // pattern 0's gate row follows it.
    p.pasteCell (0, 3, 15);
    expectDouble (tree, "B_D_i25", 1.0);
    EXPECT_EQ (model.gateRows[3].stepValues[0][15].load(), 1);

    // A missing key copies the lane type's default.
    p.copyCell (1, 2, 0);
    // Track C's pitch key at step 0 was never set, so the copy took the lane's default, and the
    // paste writes it explicitly as (double) 0.26f.
    p.pasteCell (1, 1, 4);
    expectDouble (tree, "C_B_i14", (double) 0.26f);
    EXPECT_EQ (model.pitchRows[1].stepValues[0][4].load(), 0.26f);

    // Each lane type keeps its own cell: a later gate copy leaves the pitch cell alone.
    p.copyCell (1, 0, 1);
    // The pitch clipboard already holds "0.75" from step 1 of track A. This gate copy must leave
    // it alone, so the pitch paste below writes 0.75f.
    p.copyCell (0, 0, 3);
    p.pasteCell (1, 3, 9);
    expectDouble (tree, "C_D_i19", (double) 0.75f);
    EXPECT_EQ (model.pitchRows[3].stepValues[0][9].load(), 0.75f);
}

TEST_F (EditOperations, ColumnCopiesTheFourTracksAndPastesThemAtAnotherStep)
{
    const auto untouched = tree.toXmlString();
    p.pasteColumn (4, 7);
    EXPECT_EQ (tree.toXmlString(), untouched) << "paste before any copy";

    // Track A's key is missing, the others are stored as a double, text and a whole number.
    tree.setProperty ("F_B_i12", 0.3, nullptr);
    tree.setProperty ("F_C_i12", "0.6", nullptr);
    tree.setProperty ("F_D_i12", 1, nullptr);
    // This copies step 2 of the four velocity lanes. Track A's missing key becomes the default
    // 0.79f, and the text "0.6" and the int 1 become floats.
    p.copyColumn (4, 2);

    const auto beforeOtherType = tree.toXmlString();
    p.pasteColumn (2, 9);
    EXPECT_EQ (tree.toXmlString(), beforeOtherType) << "a velocity column pasted into step-length lanes";

    // Pasting at step 9 writes all four tracks as doubles: 0.79f, 0.3f, 0.6f and 1.0f.
    p.pasteColumn (4, 9);
    const float expected[numTracks] { 0.79f, 0.3f, 0.6f, 1.0f };

    for (int t = 0; t < numTracks; ++t)
    {
        expectDouble (tree, stepKey (4, t, 'i', 9), (double) expected[t]);
        EXPECT_EQ (model.veloRows[t].stepValues[0][9].load(), expected[t]) << "track " << t;
    }
}

TEST_F (EditOperations, LanePasteWritesAllThirtyFourKeysAsOneUndoStep)
{
    // Source: pitch lane of track A with steps 8 to 15, the odd locks and the last step
    // missing; one value stored as text.
    for (int s = 0; s < 8; ++s)
        tree.setProperty (stepKey (1, 0, 'i', s), 0.1 + 0.05 * s, nullptr);

    // Step 3's value is overwritten with text, so the paste must read "0.4" as 0.4f. Steps 8 to 15
    // stay missing and paste as 0.26f.
    tree.setProperty (stepKey (1, 0, 'i', 3), "0.4", nullptr);

    for (int s = 0; s < numSteps; s += 2)
        tree.setProperty (stepKey (1, 0, 'j', s), 1, nullptr);

    // The source gets direction 3; its last step is left missing, so it pastes as 15.
    tree.setProperty ("C_A_g", 3, nullptr);

    // Target: pitch lane of track C, every key different from what the paste brings.
    for (int s = 0; s < numSteps; ++s)
    {
        tree.setProperty (stepKey (1, 2, 'i', s), 0.95, nullptr);
        // The target's locks are 1 on odd steps, the opposite of the source's even-step locks, so
        // every lock key changes.
        tree.setProperty (stepKey (1, 2, 'j', s), s % 2, nullptr);
    }

    tree.setProperty ("C_C_g", 5, nullptr);
    tree.setProperty ("C_C_h", 4, nullptr);
    // This key of track D lies outside both lanes; it is used below to tell the paste's undo step
    // from an earlier one.
    tree.setProperty ("C_D_i10", 0.1, nullptr);

    const auto untouched = tree.toXmlString();
    p.pasteLane (1, 2);
    EXPECT_EQ (tree.toXmlString(), untouched) << "paste before any copy";

    p.copyLane (1, 0);
    // The pitch clipboard is filled, yet lane types 0 and 4 take nothing from it.
    p.pasteLane (0, 2);
    p.pasteLane (4, 2);
    EXPECT_EQ (tree.toXmlString(), untouched) << "a pitch lane pasted into other lane types";

    // An earlier edit in its own undo step.
    ZoUndoManager::setProperty (tree, "C_D_i10", 0.2, &p.undoManager);
    // Closing the step here keeps the earlier edit out of the paste's undo step.
    closeUndoStep();
    // The rows are captured after the earlier edit, so undoing the paste alone must restore
    // exactly these rows.
    const auto rowsBeforePaste = rowsOf (model, 0);

    p.pasteLane (1, 2);
    closeUndoStep();

    for (int s = 0; s < numSteps; ++s)
    {
        // For example, step 5 expects (float) 0.35, step 3 expects the text "0.4" as 0.4f, and
        // step 12 expects the default 0.26f.
        const float value = s == 3 ? 0.4f : s < 8 ? (float) (0.1 + 0.05 * s) : 0.26f;
        expectDouble (tree, stepKey (1, 2, 'i', s), (double) value);
        expectDouble (tree, stepKey (1, 2, 'j', s), s % 2 == 0 ? 1.0 : 0.0);
        EXPECT_EQ (model.pitchRows[2].stepValues[0][s].load(), value) << "step " << s;
        EXPECT_EQ (model.pitchRows[2].stepLocks[0][s].load(), s % 2 == 0 ? 1 : 0) << "step " << s;
    }

    expectDouble (tree, "C_C_g", 3.0);
    // The source's 'h' was missing, so the paste writes the default 15 as a double.
    expectDouble (tree, "C_C_h", 15.0);
    EXPECT_EQ (model.pitchRows[2].direction[0].load(), 3);
    EXPECT_EQ (model.pitchRows[2].lastStep[0].load(), 15);

    // One undo takes the whole paste back, and only the paste.
    p.undoManager.undo();

    for (int s = 0; s < numSteps; ++s)
    {
        EXPECT_EQ ((double) tree.getProperty (stepKey (1, 2, 'i', s)), 0.95) << "step " << s;
        EXPECT_EQ ((int) tree.getProperty (stepKey (1, 2, 'j', s)), s % 2) << "step " << s;
    }

    EXPECT_EQ ((int) tree.getProperty ("C_C_g"), 5);
    EXPECT_EQ ((int) tree.getProperty ("C_C_h"), 4);
    EXPECT_EQ ((double) tree.getProperty ("C_D_i10"), 0.2);

    // The undo restores the model's rows as well, not just the keys.
    EXPECT_EQ (rowsOf (model, 0), rowsBeforePaste);

    // A second undo must still find the earlier edit, which shows the paste did not merge into
    // that edit's step.
    ASSERT_TRUE (p.undoManager.canUndo());
    p.undoManager.undo();
    EXPECT_EQ ((double) tree.getProperty ("C_D_i10"), 0.1) << "the earlier edit was its own step";
}

// Each is an undo step of its own after an earlier edit (EditUndoTest holds the full table).
TEST_F (EditOperations, CellColumnAndBlockPastesAreUndoSteps)
{
    struct Case
    {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> operation;
        juce::Identifier key;
        double expected;
    };

    // Each prepare writes without the undo manager, so only the recorded edit and the operation
    // become undo steps.
    const Case cases[] {
        { "cell",
          [&] { tree.setProperty ("C_A_i10", 0.6, nullptr); p.copyCell (1, 0, 0); },
          [&] { p.pasteCell (1, 2, 5); },
          "C_C_i15", (double) 0.6f },
        { "column",
          [&] { tree.setProperty ("F_B_i12", 0.35, nullptr); p.copyColumn (4, 2); },
          [&] { p.pasteColumn (4, 7); },
          "F_B_i17", (double) 0.35f },
        { "block step change",
          [] {},
          [&] { p.changeBlkStpSize (2, 1, 7); },
          "D_A_h", 7.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        p.undoManager.clearUndoHistory();
        // The recorded key is reset without undo, so each case starts from the same value and an
        // empty history.
        tree.setProperty ("B_A_i10", 0, nullptr);
        c.prepare();

        ZoUndoManager::setProperty (tree, "B_A_i10", 1, &p.undoManager);
        closeUndoStep();

        c.operation();
        closeUndoStep();
        ASSERT_EQ ((double) tree.getProperty (c.key), c.expected);

        // The value is kept so that, after the redo, the test can check it comes back with the
        // same type, a double.
        const auto afterOperation = tree.getProperty (c.key);
        p.undoManager.undo();
        EXPECT_EQ ((int) tree.getProperty ("B_A_i10"), 1) << "the edit before the operation stays";
        // After one undo the key must differ from the operation's result, whatever it held before.
        EXPECT_NE ((double) tree.getProperty (c.key), c.expected) << "the operation is undone";

        p.undoManager.undo();
        EXPECT_EQ ((int) tree.getProperty ("B_A_i10"), 0) << "the edit is undone next";
        EXPECT_FALSE (p.undoManager.canUndo());

        p.undoManager.redo();
        p.undoManager.redo();
        EXPECT_EQ ((double) tree.getProperty (c.key), c.expected) << "the operation is redone";
        EXPECT_TRUE (afterOperation.equalsWithSameType (tree.getProperty (c.key)));
    }
}

TEST_F (EditOperations, BlockStepChangeSetsTheOtherThreeTracks)
{
    // Track B's step-length row was changed to 7 with Shift held; it writes its own key.
    tree.setProperty ("D_B_h", 3, nullptr);
    // This is lane type 2, track B, size 7: the other three tracks' 'h' keys become 7.0, while B's
    // own key stays as written.
    p.changeBlkStpSize (2, 1, 7);

    for (const char* key : { "D_A_h", "D_C_h", "D_D_h" })
        expectDouble (tree, key, 7.0);

    EXPECT_EQ ((int) tree.getProperty ("D_B_h"), 3);

    // The model's last steps follow the keys, so track B keeps 3.
    const int expected[numTracks] { 7, 3, 7, 7 };

    for (int t = 0; t < numTracks; ++t)
        EXPECT_EQ (model.lengthRows[t].lastStep[0].load(), expected[t]) << "track " << t;

    // Other lane types are not touched.
    for (int lt : { 0, 1, 3, 4 })
        for (int t = 0; t < numTracks; ++t)
            EXPECT_FALSE (tree.hasProperty (laneKey (lt, t, 'h')));
}

TEST_F (EditOperations, ArgumentsOutsideTheirRangesChangeNothing)
{
    // A stored pattern, the playing one and every clipboard are filled, so a stray write anywhere
    // differs from the baseline.
    fillStoredPattern (3, 2);
    fillPlayingPattern (1);
    p.copyCell (1, 0, 0);
    p.copyColumn (2, 5);
    p.copyLane (4, 1);

    const auto shown = tree.toXmlString();
    const auto rows = allRows (model);
    const auto clips = clipboardsOf (p);

    // Each call has one argument just outside its range. The values are -1 below, and above: 5 for
    // lane types, 4 for tracks, 16 for steps and sizes, and 12 for patterns.
    const std::pair<const char*, std::function<void()>> calls[] {
        { "copyCell lane type -1", [&] { p.copyCell (-1, 0, 0); } },
        { "copyCell lane type 5", [&] { p.copyCell (5, 0, 0); } },
        { "copyCell track 4", [&] { p.copyCell (1, 4, 0); } },
        { "copyCell step 16", [&] { p.copyCell (1, 0, 16); } },
        { "pasteCell track -1", [&] { p.pasteCell (1, -1, 0); } },
        { "pasteCell step -1", [&] { p.pasteCell (1, 0, -1); } },
        { "pasteCell lane type 5", [&] { p.pasteCell (5, 0, 0); } },
        { "copyColumn step -1", [&] { p.copyColumn (2, -1); } },
        { "copyColumn lane type 5", [&] { p.copyColumn (5, 0); } },
        { "pasteColumn step 16", [&] { p.pasteColumn (2, 16); } },
        { "pasteColumn lane type -1", [&] { p.pasteColumn (-1, 5); } },
        { "copyLane track 4", [&] { p.copyLane (4, 4); } },
        { "copyLane lane type 5", [&] { p.copyLane (5, 0); } },
        { "pasteLane track 4", [&] { p.pasteLane (4, 4); } },
        { "pasteLane track -1", [&] { p.pasteLane (4, -1); } },
        { "changeBlkStpSize size 16", [&] { p.changeBlkStpSize (2, 1, 16); } },
        { "changeBlkStpSize size -1", [&] { p.changeBlkStpSize (2, 1, -1); } },
        { "changeBlkStpSize lane type 5", [&] { p.changeBlkStpSize (5, 1, 3); } },
        { "changeBlkStpSize track 4", [&] { p.changeBlkStpSize (2, 4, 3); } },
        { "clearPtrn -1", [&] { p.clearPtrn (-1); } },
        { "clearPtrn 12", [&] { p.clearPtrn (12); } },
        { "copyPasteSnapshot source -1", [&] { p.copyPasteSnapshot (-1, 3); } },
        { "copyPasteSnapshot source 12", [&] { p.copyPasteSnapshot (12, 0); } },
        { "copyPasteSnapshot target 12", [&] { p.copyPasteSnapshot (3, 12); } },
    };

    for (const auto& [name, call] : calls)
    {
        // The calls run in sequence against one baseline, so a change made by one call also shows
        // up under the names of later calls.
        call();
        EXPECT_EQ (tree.toXmlString(), shown) << name;
        EXPECT_EQ (allRows (model), rows) << name;
        EXPECT_EQ (clipboardsOf (p), clips) << name;
    }
}

//==============================================================================
// Patterns

TEST_F (EditOperations, ClearingThePlayingPatternResetsEditorAndModel)
{
    // "Y_a" is read as a number and truncated; a missing one means pattern 0.
    const std::pair<juce::var, int> cases[] { { juce::var(), 0 }, { juce::var (3), 3 }, { juce::var ("7.9"), 7 } };

    for (const auto& [yA, pattern] : cases)
    {
        SCOPED_TRACE (pattern);

        // A void "Y_a" is left unset, so pattern 0 plays without a selection; "7.9" selects
        // pattern 7.
        if (! yA.isVoid())
            selectPattern (yA, pattern);

        fillStoredPattern (pattern, 5);   // a stale snapshot
        fillPlayingPattern (6);
        // This guards that the fills really changed the rows, so that equality with the defaults
        // after clearing means something.
        ASSERT_NE (rowsOf (model, pattern), defaultRows());

        p.clearPtrn (pattern);

        EXPECT_EQ (p.snapshotOf (pattern).getNumProperties(), 0);
        EXPECT_EQ (rowsOf (model, pattern), defaultRows());
        EXPECT_EQ (rowsFromTree (tree), defaultRows());
        // The tree holds the defaults as explicit doubles rather than missing keys: 15.0 for an
        // 'h' key and 0.79f for a velocity step.
        expectDouble (tree, "B_A_h", 15.0);
        expectDouble (tree, "F_D_i25", (double) 0.79f);
    }
}

TEST_F (EditOperations, ClearingAnotherPatternLeavesThePlayingOneAlone)
{
    selectPattern (1, 1);
    fillStoredPattern (4, 3);
    fillStoredPattern (6, 4);
    fillPlayingPattern (2);

    // The playing pattern's keys and snapshot 6 are captured to prove that clearing pattern 4
    // reaches only pattern 4.
    const auto shown = shownKeys (tree);
    auto rows = allRows (model);
    const auto untouchedSnapshot = p.snapshotOf (6).createCopy();

    p.clearPtrn (4);

    EXPECT_EQ (p.snapshotOf (4).getNumProperties(), 0);
    EXPECT_EQ (rowsOf (model, 4), defaultRows());

    EXPECT_EQ (shownKeys (tree), shown);
    rows[4] = defaultRows();
    EXPECT_EQ (allRows (model), rows) << "only pattern 4's rows change";
    EXPECT_TRUE (sameProperties (p.snapshotOf (6), untouchedSnapshot));
    // Clearing another pattern must not switch the playing one.
    EXPECT_EQ (model.currentPattern.load(), 1);
}

TEST_F (EditOperations, PastingAPatternOntoAnotherCopiesSnapshotAndRows)
{
    selectPattern (1, 1);
    fillStoredPattern (2, 3);
    fillStoredPattern (3, 4);
    fillPlayingPattern (5);

    // The source lacks some keys the target has: they must not survive the paste.
    auto source = p.snapshotOf (2);
    // Pattern 3's fill has both of these keys, so a merging paste would leave them behind. The
    // rows are reloaded so that pattern 2's model matches its trimmed snapshot.
    source.removeProperty ("C_B_i14", nullptr);
    source.removeProperty ("E_D_h", nullptr);
    model.loadSinglePatternDataFromVt (source, 2);
    ASSERT_NE (rowsOf (model, 3), rowsOf (model, 2));

    const auto shown = shownKeys (tree);
    auto rows = allRows (model);

    p.copyPasteSnapshot (2, 3);

    // The snapshots are compared with value types included.
    EXPECT_TRUE (sameProperties (p.snapshotOf (3), p.snapshotOf (2)));
    EXPECT_FALSE (p.snapshotOf (3).hasProperty ("C_B_i14"));
    EXPECT_EQ (rowsOf (model, 3), rowsOf (model, 2));

    EXPECT_EQ (shownKeys (tree), shown) << "the playing pattern is shown as it was";
    rows[3] = rows[2];
    EXPECT_EQ (allRows (model), rows) << "only pattern 3's rows change";
}

TEST_F (EditOperations, PastingOntoThePlayingPatternShowsAndPlaysTheSource)
{
    selectPattern (1, 1);
    fillStoredPattern (5, 3);
    fillPlayingPattern (4);

    auto source = p.snapshotOf (5);
    source.removeProperty ("D_C_i20", nullptr);   // shown at its default
    model.loadSinglePatternDataFromVt (source, 5);

    auto rows = allRows (model);
    ASSERT_NE (rows[1], rows[5]);

    // The target is the playing pattern, so the paste must also rewrite "maintree" and its rows.
    p.copyPasteSnapshot (5, 1);

    EXPECT_TRUE (sameProperties (p.snapshotOf (1), source));
    EXPECT_EQ (rowsFromTree (tree), rowsFromTree (source));
    // The key the source lacks is written into the tree at lane type 2's default, 0.5.
    EXPECT_EQ ((double) tree.getProperty ("D_C_i20"), 0.5);
    rows[1] = rows[5];
    EXPECT_EQ (allRows (model), rows);
}

TEST_F (EditOperations, EveryCopyFromThePlayingPatternTakesItsLatestEdits)
{
    fillStoredPattern (0, 7);   // a stale snapshot of the playing pattern
    fillPlayingPattern (1);

    // Copying from the playing pattern must use its tree and rows, not its stale snapshot; pattern
    // 3's rows and snapshot must both equal pattern 0's rows.
    p.copyPasteSnapshot (0, 3);
    EXPECT_EQ (rowsOf (model, 3), rowsOf (model, 0));
    EXPECT_EQ (rowsFromTree (p.snapshotOf (3)), rowsOf (model, 0));

    // Further edits, then a second copy.
    tree.setProperty ("C_B_i12", 0.9, nullptr);
    tree.setProperty ("B_D_h", 3, nullptr);
    // Flipping this lock makes the second copy differ from the first, whatever the seed left
    // there.
    tree.setProperty ("E_A_j17", 1 - (int) tree.getProperty ("E_A_j17"), nullptr);
    const auto firstCopy = rowsOf (model, 3);
    ASSERT_NE (rowsOf (model, 0), firstCopy);

    p.copyPasteSnapshot (0, 4);
    EXPECT_EQ (rowsOf (model, 4), rowsOf (model, 0));
    EXPECT_EQ (rowsFromTree (p.snapshotOf (4)), rowsOf (model, 0));
    // The second copy must not touch the first copy in pattern 3.
    EXPECT_EQ (rowsOf (model, 3), firstCopy);
    EXPECT_EQ (rowsFromTree (tree), rowsOf (model, 0)) << "the playing pattern itself is unchanged";
}

TEST_F (EditOperations, ClearingEveryPatternInOrderLeavesAllAtDefaults)
{
    selectPattern (5, 5);

    for (int pattern = 0; pattern < numPatterns; ++pattern)
        if (pattern != 5)
            fillStoredPattern (pattern, pattern);

    fillStoredPattern (5, 20);
    fillPlayingPattern (21);

    // The clears run in order, so the playing pattern 5 is cleared between stored ones. Each clear
    // must leave the patterns already cleared at their defaults.
    for (int pattern = 0; pattern < numPatterns; ++pattern)
        p.clearPtrn (pattern);

    for (int pattern = 0; pattern < numPatterns; ++pattern)
    {
        EXPECT_EQ (p.snapshotOf (pattern).getNumProperties(), 0) << "pattern " << pattern;
        EXPECT_EQ (rowsOf (model, pattern), defaultRows()) << "pattern " << pattern;
    }

    // The tree, which shows pattern 5, ends at the defaults too.
    EXPECT_EQ (rowsFromTree (tree), defaultRows());
}

TEST (EditOperationsWithoutSnapshots, PatternOperationsDoNothing)
{
    struct Case
    {
        const char* name;
        std::function<void (juce::ValueTree&)> remove;
        std::function<void (PluginProcessor&)> operations;
    };

    // The first case removes "snap5" and runs every operation that touches pattern 4. The second
    // removes "snapmain" entirely and runs operations on patterns 0 and 1.
    const Case cases[] {
        { "without snap5",
          [] (juce::ValueTree& t) { auto m = t.getChildWithName ("snapmain"); m.removeChild (m.getChildWithName ("snap5"), nullptr); },
          [] (PluginProcessor& p) { p.clearPtrn (4); p.copyPasteSnapshot (4, 1); p.copyPasteSnapshot (1, 4); p.copyPasteSnapshot (0, 4); } },
        { "without snapmain",
          [] (juce::ValueTree& t) { t.removeChild (t.getChildWithName ("snapmain"), nullptr); },
          [] (PluginProcessor& p) { p.clearPtrn (0); p.clearPtrn (1); p.copyPasteSnapshot (1, 0); p.copyPasteSnapshot (0, 1); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A fresh processor is built for each case because the removal is permanent;
        // construction's one-shots are not passed here.
        PluginProcessor p;
        // Snapshot 1, its rows and the tree hold non-default values, so any stray clear or copy
        // would show.
        fillLaneKeys (p.snapshotOf (1), 2);
        p.globalData.loadSinglePatternDataFromVt (p.snapshotOf (1), 1);
        fillLaneKeys (p.mainTree, 1);
        c.remove (p.mainTree);

        const auto before = p.mainTree.toXmlString();
        const auto rows = allRows (p.globalData);

        c.operations (p);

        // The tree's XML and every pattern's rows must match the baseline, showing each operation
        // gave up without a partial write.
        EXPECT_EQ (p.mainTree.toXmlString(), before);
        EXPECT_EQ (allRows (p.globalData), rows);
    }
}
