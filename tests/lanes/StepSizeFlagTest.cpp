#include "lanes/LaneTestSupport.h"
#include "widgets/WidgetTestSupport.h"

using EditorTestSupport::EditorRig;
using LaneTestSupport::Held;
using R = juce::Rectangle<int>;

// The flag of the usual row (cells 57 wide from x 96) snaps its left edge's cell: inside the
// inner span 101 + 57k to 147 + 57k it goes to x 141 + 57k; within 5 points of a boundary, or
// outside the cells, it stays where it was (held to 141..996) and reports -1.
TEST (StepSizeFlag, SnapsToTheCellItsLeftEdgeLiesIn)
{
    EditorRig rig;
    rig.settle();
    auto& row = rig.panel().laneRow (0, 0);
    auto& c = row.stepFlag.constrainer;

    ASSERT_EQ (c.cells.size(), 16);
    EXPECT_EQ (c.cells.getFirst(), R (96, 0, 57, 52));
    EXPECT_EQ (c.xRange, juce::Range<int> (141, 996));
    EXPECT_EQ (c.flagY, 0);
    EXPECT_EQ (c.owner, &row);

    struct Case { int proposedX, proposedY, previousX, expectedX, snapped; };
    const Case cases[] = {
        { 101, 7, 500, 141, 0 },
        { 147, 0, 500, 141, 0 },
        { 148, 0, 500, 500, -1 },              // 5 points before the boundary at 153
        { 157, 0, 500, 500, -1 },              // 4 points after it
        { 158, 0, 500, 198, 1 },
        { 101 + 57 * 7, -3, 141, 141 + 57 * 7, 7 },
        { 147 + 57 * 15, 0, 141, 996, 15 },
        { 1004, 0, 600, 600, -1 },             // past the last inner span
        { 100, 0, 20, 141, -1 },               // a previous place out of range is held in
        { 2000, 0, 3000, 996, -1 },
    };

    for (const auto& k : cases)
    {
        SCOPED_TRACE (k.proposedX);
        R bounds (k.proposedX, k.proposedY, 12, 12);
        c.checkBounds (bounds, R (k.previousX, 0, 12, 12), {}, false, false, false, false);
        EXPECT_EQ (bounds, R (k.expectedX, 0, 12, 12));
        EXPECT_EQ (c.snappedStep, k.snapped);
    }

    // An empty rectangle is left as it is; without cells nothing ever snaps.
    R empty (300, 5, 0, 12);
    c.checkBounds (empty, R (141, 0, 12, 12), {}, false, false, false, false);
    EXPECT_EQ (empty, R (300, 5, 0, 12));

    MyConstrainer2 bare;
    R b (101, 3, 12, 12);
    bare.checkBounds (b, R (50, 0, 12, 12), {}, false, false, false, false);
    EXPECT_EQ (b, R (0, 0, 12, 12));
    EXPECT_EQ (bare.snappedStep, -1);
}

// A drag of the flag becomes the lane's last step 10 ms after the last drag event, and at once
// at the release, as one undoable change of its "h" key; a drag that ends near a boundary
// changes nothing.
TEST (StepSizeFlag, DragCommitsTheSnappedCellAsTheLastStep)
{
    EditorRig rig;
    rig.settle();
    auto& tree = rig.processor.mainTree;
    auto& undo = rig.processor.undoManager;
    auto& row = rig.panel().laneRow (0, 0);
    auto& flag = row.stepFlag;

    row.placeFlag (15);
    ASSERT_EQ (flag.getBounds(), R (996, 0, 12, 12));

    // Pressed 4 points into the flag; moved so that its left edge comes to flagLeft.
    const auto press = [&] { flag.mouseDown (WidgetTestSupport::mouseAt (flag, { 4.0f, 6.0f })); };
    const auto dragTo = [&] (int flagLeft)
    {
        flag.mouseDrag (WidgetTestSupport::mouseAt (flag, { (float) (flagLeft - flag.getX() + 4), 30.0f }));
    };
    const auto release = [&] { flag.mouseUp (WidgetTestSupport::mouseAt (flag, { 4.0f, 6.0f })); };

    undo.clearUndoHistory();
    press();
    EXPECT_TRUE (flag.isDragging);
    dragTo (96 + 57 * 7 + 20);
    EXPECT_EQ (flag.getBounds(), R (96 + 57 * 7 + 45, 0, 12, 12));
    EXPECT_EQ (row.getTimerInterval (StepPanel::flagDragTimer), 10);
    EXPECT_EQ (LaneTestSupport::valueOf (tree, "B_A_h"), 15.0);

    row.timerCallback (StepPanel::flagDragTimer);
    EXPECT_FALSE (row.isTimerRunning (StepPanel::flagDragTimer));
    EXPECT_EQ (flag.flagStep, 7);
    EXPECT_EQ (LaneTestSupport::valueOf (tree, "B_A_h"), 7.0);

    // The release commits the cell reached since.
    dragTo (96 + 57 * 5 + 20);
    EXPECT_TRUE (row.isTimerRunning (StepPanel::flagDragTimer));
    release();
    EXPECT_FALSE (flag.isDragging);
    EXPECT_FALSE (row.isTimerRunning (StepPanel::flagDragTimer));
    EXPECT_EQ (flag.flagStep, 5);
    EXPECT_EQ (LaneTestSupport::valueOf (tree, "B_A_h"), 5.0);
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 1);
    undo.undo();
    EXPECT_EQ (LaneTestSupport::valueOf (tree, "B_A_h"), 15.0);

    // Near a boundary the flag stays and the lane keeps its end.
    row.placeFlag (3);
    press();
    dragTo (96 + 57 * 6 - 2);
    release();
    EXPECT_EQ (flag.constrainer.snappedStep, -1);
    EXPECT_EQ (flag.getX(), 96 + 57 * 3 + 45);
    EXPECT_EQ (LaneTestSupport::valueOf (tree, "B_A_h"), 15.0);
}

// Shift over a flag shows the section's other three flags; Cmd as well, or releasing Shift,
// hides them; Alt with Shift changes nothing. Without an editor above, Shift shows nothing.
TEST (StepSizeFlag, ShiftOverAFlagShowsTheOtherRowsFlags)
{
    EditorRig rig;
    rig.settle();
    auto& section = rig.panel().ptchSec;
    auto& flag = section.rows[1].stepFlag;

    auto othersShown = [&]
    {
        auto shown = 0;

        for (int t : { 0, 2, 3 })
            shown += section.rows[(size_t) t].stepFlag.isVisible() ? 1 : 0;

        return shown;
    };

    for (auto& r : section.rows)
        r.stepFlag.setVisible (false);

    {
        Held shift (true, false, false);
        flag.modifierKeysChanged ({});
        EXPECT_EQ (othersShown(), 3);
        EXPECT_FALSE (flag.isVisible());
    }
    {
        Held shiftAlt (true, true, false);
        flag.modifierKeysChanged ({});
        EXPECT_EQ (othersShown(), 3);
    }
    {
        Held shiftCmd (true, false, true);
        flag.modifierKeysChanged ({});
        EXPECT_EQ (othersShown(), 0);
    }
    {
        Held shift (true, false, false);
        flag.modifierKeysChanged ({});
        EXPECT_EQ (othersShown(), 3);
    }
    {
        Held none (false, false, false);
        flag.modifierKeysChanged ({});
        EXPECT_EQ (othersShown(), 0);
    }

    // Leaving the flag hides them too; the flag passes keys on.
    {
        Held shift (true, false, false);
        flag.mouseEnter (WidgetTestSupport::mouseAt (flag));
        EXPECT_EQ (othersShown(), 3);
        flag.mouseExit (WidgetTestSupport::mouseAt (flag));
        EXPECT_EQ (othersShown(), 0);
        EXPECT_FALSE (flag.keyPressed (juce::KeyPress ('a')));
    }

    // A section with no editor above it: Shift shows nothing.
    PluginProcessor processor;
    PtchSec loose (processor.valueTreeState, processor.mainTree, processor.undoManager, processor.globalData);
    loose.setBounds (0, 0, 1125, 308);

    for (auto& r : loose.rows)
        r.stepFlag.setVisible (false);

    Held shift (true, false, false);
    loose.rows[0].stepFlag.modifierKeysChanged ({});
    EXPECT_FALSE (loose.rows[2].stepFlag.isVisible());
}
