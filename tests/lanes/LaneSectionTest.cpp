#include "lanes/LaneTestSupport.h"
#include "TestSupport.h"
#include "widgets/WidgetTestSupport.h"

using EditorTestSupport::EditorRig;
using R = juce::Rectangle<int>;

namespace
{
    struct LooseSections
    {
        PluginProcessor processor;
        GateSec gate { processor.valueTreeState, processor.mainTree, processor.undoManager, processor.globalData };
        LengSec length { processor.valueTreeState, processor.mainTree, processor.undoManager, processor.globalData };
    };
}

// A header of 32 above four rows in slots of 53 (GATE, HOLD) or 69 (PITCH, LENGTH, VELOCITY),
// each row one point below its slot and one point shorter; a section given too little height
// fills its rows in order. The lane rectangles follow the rows, 912 wide; the column rectangle
// spans the rows from the header down.
TEST (LaneSections, RowPlacement)
{
    struct Case
    {
        const char* name;
        int height;
        int rowY[4], rowH[4];
    };

    const Case gateCases[] = {
        { "GATE", 244, { 33, 86, 139, 192 }, { 52, 52, 52, 52 } },
        { "GATE at 120", 120, { 33, 86, 121, 121 }, { 52, 34, 0, 0 } },
        { "GATE at 20", 20, { 21, 21, 21, 21 }, { 0, 0, 0, 0 } },
    };

    for (const auto& c : gateCases)
    {
        SCOPED_TRACE (c.name);
        LooseSections s;
        s.gate.setBounds (0, 0, 1125, c.height);
        EXPECT_EQ (s.gate.header.getBounds(), R (0, 0, 1125, juce::jmin (32, c.height)));
        EXPECT_EQ (s.gate.columnRect, R (0, juce::jmin (32, c.height), 57, c.height - juce::jmin (32, c.height)));

        for (size_t k = 0; k < 4; ++k)
        {
            EXPECT_EQ (s.gate.rows[k].getBounds(), R (0, c.rowY[k], 1125, c.rowH[k]));
            EXPECT_EQ (s.gate.laneRects[k], R (0, c.rowY[k], 912, c.rowH[k]));
        }
    }

    EditorRig rig;
    rig.settle();
    const int pitchRows[] = { 33, 102, 171, 240 };

    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ (rig.panel().ptchSec.rows[k].getBounds(), R (0, pitchRows[k], 1125, 68));

    EXPECT_EQ (rig.panel().ptchSec.columnRect, R (0, 32, 57, 276));
}

// Closed, a collapsible section is only its header, and its rows keep their bounds; opened
// again, its rows are laid out anew.
TEST (LaneSections, ClosedSectionKeepsItsRows)
{
    LooseSections s;
    s.length.isOpen = true;
    s.length.setBounds (0, 0, 1126, 308);
    EXPECT_EQ (s.length.rows[3].getBounds(), R (0, 240, 1126, 68));

    s.length.isOpen = false;
    s.length.setBounds (0, 0, 1126, 32);
    EXPECT_EQ (s.length.header.getBounds(), R (0, 0, 1126, 32));
    EXPECT_EQ (s.length.rows[3].getBounds(), R (0, 240, 1126, 68));
    EXPECT_EQ (s.length.laneRects[3], R (0, 240, 912, 68));

    s.length.isOpen = true;
    s.length.setBounds (0, 0, 1000, 308);
    EXPECT_EQ (s.length.rows[3].getBounds(), R (0, 240, 1000, 68));
}

// The section's "Reset Locks" command clears the locks of its own four lanes only, in one undo
// step; the frames lie above the rows.
TEST (LaneSections, ResetLocksCommandClearsOnlyItsOwnSection)
{
    EditorRig rig;
    rig.settle();
    auto& tree = rig.processor.mainTree;
    auto& undo = rig.processor.undoManager;

    for (int type = 0; type < 5; ++type)
        for (int track = 0; track < 4; ++track)
            tree.setProperty (ZoStateKeys::stepKey (type, track, 'j', 6), 1, nullptr);

    undo.clearUndoHistory();
    rig.panel().veloSec.postCommandMessage (SecBase::resetLocksCommand);
    rig.panel().ptchSec.handleCommandMessage (SecBase::resetLocksCommand + 1);
    TestSupport::pumpPastOneShots (20);

    for (int type = 0; type < 5; ++type)
        for (int track = 0; track < 4; ++track)
            EXPECT_EQ (LaneTestSupport::valueOf (tree, ZoStateKeys::stepKey (type, track, 'j', 6)),
                       type == 4 ? 0.0 : 1.0) << type << " " << track;

    rig.processor.undoOrRedo (false);
    EXPECT_FALSE (undo.canUndo());

    for (int track = 0; track < 4; ++track)
        EXPECT_EQ (LaneTestSupport::valueOf (tree, ZoStateKeys::stepKey (4, track, 'j', 6)), 1.0) << track;

    auto& gate = rig.panel().gateSec;
    EXPECT_TRUE (gate.columnOverlay.isAlwaysOnTop());
    EXPECT_TRUE (gate.laneOverlay.isAlwaysOnTop());
    EXPECT_FALSE (gate.columnOverlay.isVisible());
    EXPECT_EQ (gate.selectedColumn, -1);
    EXPECT_FALSE (gate.checkMouseFlg (0));
}

// The value read-outs: a column of the four rows, or one lane (its index held to 0..3); the
// on/off sections have none. The first mouse movement over any step editor reaches all four,
// and only that editor takes it as the pointer being there.
TEST (LaneSections, ReadOutsAndTheFirstMouseMovement)
{
    EditorRig rig;
    rig.settle();
    auto& pitch = rig.panel().ptchSec;

    auto marks = [&] (int track, int step)
    {
        const auto& props = pitch.rows[(size_t) track].mslider->stepSliders[(size_t) step].getProperties();
        return juce::String ((int) props["mouseover"]) + juce::String ((int) props["mousedown"]);
    };

    pitch.forceStpDisp (3, true);

    for (int t = 0; t < 4; ++t)
    {
        EXPECT_EQ (marks (t, 3), "11") << t;
        EXPECT_EQ (marks (t, 4), "00") << t;
    }

    pitch.forceStpDisp (3, false);
    pitch.forceStpDisp (-1, true);
    EXPECT_EQ (marks (2, 0), "00");

    struct Case { int lane, row; };
    const Case lanes[] = { { -3, 0 }, { 0, 0 }, { 2, 2 }, { 7, 3 } };

    for (const auto& c : lanes)
    {
        SCOPED_TRACE (c.lane);
        pitch.forceLaneDisp (c.lane, true);

        for (int t = 0; t < 4; ++t)
            EXPECT_EQ (marks (t, 9), t == c.row ? "11" : "00") << t;

        pitch.forceLaneDisp (c.lane, false);
    }

    // A column frame lights the column's read-outs, a lane frame the lane's.
    pitch.rows[1].selColumn (6);
    EXPECT_EQ (marks (0, 6), "11");
    pitch.rows[1].selLane (2);
    EXPECT_EQ (marks (0, 6), "00");
    EXPECT_EQ (marks (2, 12), "11");
    pitch.rows[1].selLane (-1);
    EXPECT_EQ (marks (2, 12), "00");

    // The first entry into one editor is handed to all four: the one under the pointer takes
    // the bar there, the others take none, and one that still held a bar lets go of it.
    auto& stale = *pitch.rows[3].mslider;
    stale.mouseMove (WidgetTestSupport::mouseAt (stale, { 57.0f * 9 + 20, 30.0f }));
    ASSERT_EQ (stale.hoveredBar, &stale.stepSliders[9]);

    EXPECT_TRUE (pitch.checkMouseFlg (1));
    auto& entered = *pitch.rows[1].mslider;
    entered.mouseEnter (WidgetTestSupport::mouseAt (entered, { 57.0f * 4 + 20, 30.0f }));
    EXPECT_FALSE (pitch.checkMouseFlg (1));
    EXPECT_TRUE (pitch.checkMouseFlg (0));

    for (int t = 0; t < 4; ++t)
        EXPECT_EQ (pitch.rows[(size_t) t].mslider->hoveredBar, t == 1 ? &entered.stepSliders[4] : nullptr) << t;

    EXPECT_EQ (marks (3, 9), "00");
    EXPECT_EQ (marks (0, 4), "00");

    // GATE has no read-outs and no value editors.
    rig.panel().gateSec.forceLaneDisp (1, true);
    rig.panel().gateSec.forceStpDisp (1, true);
    EXPECT_FALSE (rig.panel().gateSec.checkMouseFlg (1));
}
