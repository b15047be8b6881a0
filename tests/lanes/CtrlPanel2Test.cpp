#include "lanes/LaneTestSupport.h"
#include "TestSupport.h"

using EditorTestSupport::EditorRig;
using LaneTestSupport::Held;
using LaneTestSupport::valueOf;
using R = juce::Rectangle<int>;

namespace
{
    // Runs the message loop until the strips' listeners have seen the tree's changes.
    void settleListeners()
    {
        TestSupport::pumpPastOneShots (30);
    }
}

// The step-count box shows the last step plus one; the strip's three controls sit side by side
// inside a margin of 8 by 5, the box centred on the row's middle.
TEST (CtrlPanel2, BoxTextsAndLayout)
{
    EditorRig rig;
    rig.settle();

    struct Case { int type; R box, dice, menu; };
    const Case cases[] = {
        { 0, { 8, 1, 32, 50 }, { 42, 10, 32, 32 }, { 76, 10, 32, 32 } },
        { 2, { 8, 9, 32, 50 }, { 42, 10, 32, 48 }, { 76, 10, 32, 48 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        auto& strip = rig.panel().laneRow (c.type, 1).ctrlPanel2;
        EXPECT_EQ (strip.stepSizeBox.getBounds(), c.box);
        EXPECT_EQ (strip.diceButton.getBounds(), c.dice);
        EXPECT_EQ (strip.menuButton.getBounds(), c.menu);
        EXPECT_EQ (strip.stepSizeBox.findColour (juce::Slider::textBoxTextColourId), juce::Colour (0xffffbfbf));
        EXPECT_EQ (strip.diceButton.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xff9f7777));
    }

    auto& box = rig.panel().laneRow (0, 0).ctrlPanel2.stepSizeBox;
    EXPECT_EQ (box.getTextFromValue (0.0), "1");
    EXPECT_EQ (box.getTextFromValue (15.0), "16");
    EXPECT_EQ (box.getTextFromValue (4.0), "5");

    // A narrow strip clips the controls to what is left.
    auto& narrow = rig.panel().laneRow (0, 0).ctrlPanel2;
    narrow.setSize (60, 52);
    EXPECT_EQ (narrow.stepSizeBox.getBounds(), R (8, 1, 32, 50));
    EXPECT_EQ (narrow.diceButton.getBounds(), R (42, 10, 10, 32));
    EXPECT_EQ (narrow.menuButton.getBounds().getWidth(), 0);
}

// A change of the lane's length moves the flag to the top-right corner of the new last cell
// and shows it for a moment; undo moves it back.
TEST (CtrlPanel2, LengthChangeMovesTheFlag)
{
    EditorRig rig;
    rig.settle();
    auto& tree = rig.processor.mainTree;
    auto& undo = rig.processor.undoManager;
    auto& row = rig.panel().laneRow (4, 2);
    auto& box = row.ctrlPanel2.stepSizeBox;

    undo.clearUndoHistory();
    row.stepFlag.setVisible (false);
    box.setValue (4.0, juce::sendNotificationSync);
    EXPECT_EQ (valueOf (tree, "F_C_h"), 4.0);
    EXPECT_EQ (row.stepFlag.flagStep, 4);
    EXPECT_EQ (row.stepFlag.getBounds(), R (96 + 57 * 5 - 12, 0, 12, 12));
    EXPECT_TRUE (row.stepFlag.isVisible());
    EXPECT_TRUE (row.watchesFlag());

    undo.beginNewTransaction();
    undo.undo();
    settleListeners();
    EXPECT_EQ (valueOf (tree, "F_C_h"), 15.0);
    EXPECT_EQ (row.stepFlag.flagStep, 15);
    EXPECT_EQ (row.stepFlag.getX(), 996);
}

// Shift spreads a new length to the lane type's other three tracks only from a gesture on the
// row itself (its box or its flag), never from a change that reaches the box from the tree: a
// pattern switch, an undo or a loaded state made while Shift happens to be held leave the
// other tracks' lengths alone.
TEST (CtrlPanel2, ShiftSpreadsOnlyADirectLengthChange)
{
    EditorRig rig;
    rig.settle();
    auto& p = rig.processor;
    auto& tree = p.mainTree;
    auto& undo = p.undoManager;
    auto& boxA = rig.panel().laneRow (1, 0).ctrlPanel2.stepSizeBox;

    auto lengths = [&]
    {
        juce::String s;

        for (auto key : { "C_A_h", "C_B_h", "C_C_h", "C_D_h" })
            s << valueOf (tree, key) << " ";

        return s.trim();
    };

    {
        Held shift (true, false, false);
        boxA.setValue (5.0, juce::sendNotificationSync);
        settleListeners();
        EXPECT_EQ (lengths(), "5 5 5 5");
    }
    {
        Held shiftCmd (true, false, true);
        boxA.setValue (9.0, juce::sendNotificationSync);
        settleListeners();
        EXPECT_EQ (lengths(), "9 5 5 5");
    }

    boxA.setValue (2.0, juce::sendNotificationSync);
    settleListeners();
    EXPECT_EQ (lengths(), "2 5 5 5");

    // Pattern 2 gets its own lengths; back on pattern 1 with Shift held, the recalled lengths
    // stay as they were stored.
    undo.beginNewTransaction();
    tree.setProperty ("Y_a", 1, &undo);
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return p.patternShownInMainTree() == 1; }));
    EXPECT_EQ (p.globalData.currentPattern, 1);
    tree.setProperty ("C_B_h", 11.0, nullptr);
    settleListeners();
    EXPECT_EQ (lengths(), "15 11 15 15");

    Held shift (true, false, false);
    undo.beginNewTransaction();
    tree.setProperty ("Y_a", 0, &undo);
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return p.patternShownInMainTree() == 0; }));
    EXPECT_EQ (p.globalData.currentPattern, 0);
    EXPECT_EQ (lengths(), "2 5 5 5");

    // An undo of A's own length change with Shift held: the spread goes back with it.
    undo.beginNewTransaction();
    boxA.setValue (7.0, juce::sendNotificationSync);
    settleListeners();
    EXPECT_EQ (lengths(), "7 7 7 7");

    undo.beginNewTransaction();
    undo.undo();
    settleListeners();
    EXPECT_EQ (lengths(), "2 5 5 5");
}

// resetLocks clears the lane's 16 locks of the current pattern as one undo step; before it is
// attached it does nothing.
TEST (CtrlPanel2, ResetLocksIsAnUndoStep)
{
    EditorRig rig;
    rig.settle();
    auto& tree = rig.processor.mainTree;
    auto& undo = rig.processor.undoManager;

    for (int step = 0; step < 16; ++step)
    {
        tree.setProperty (ZoStateKeys::stepKey (3, 1, 'j', step), 1, nullptr);
        tree.setProperty (ZoStateKeys::stepKey (3, 2, 'j', step), 1, nullptr);
    }

    undo.clearUndoHistory();
    rig.panel().laneRow (3, 1).ctrlPanel2.resetLocks();

    for (int step = 0; step < 16; ++step)
    {
        EXPECT_EQ (valueOf (tree, ZoStateKeys::stepKey (3, 1, 'j', step)), 0.0);
        EXPECT_EQ (valueOf (tree, ZoStateKeys::stepKey (3, 2, 'j', step)), 1.0);
        EXPECT_EQ (rig.processor.globalData.holdRows[1].stepLocks[0][step].load(), 0);
    }

    rig.processor.undoOrRedo (false);
    EXPECT_FALSE (undo.canUndo());

    for (int step = 0; step < 16; ++step)
    {
        EXPECT_EQ (valueOf (tree, ZoStateKeys::stepKey (3, 1, 'j', step)), 1.0);
        EXPECT_EQ (rig.processor.globalData.holdRows[1].stepLocks[0][step].load(), 1);
    }

    GlobalData model;
    CtrlPanel2 loose (0, 0, model, false);
    loose.resetLocks();
    EXPECT_FALSE (loose.mainTree.isValid());
}

// The lane menu's button stays on while the menu is open and goes off 200 ms after it closed,
// by the strip's timer 0, without a click message.
TEST (CtrlPanel2, MenuButtonOffTimer)
{
    EditorRig rig;
    rig.settle();
    auto& strip = rig.panel().laneRow (2, 3).ctrlPanel2;
    auto clicks = 0;
    strip.menuButton.setToggleState (true, juce::dontSendNotification);
    strip.menuButton.onClick = [&clicks] { ++clicks; };

    strip.startTimer (CtrlPanel2::menuButtonOffTimer, 200);
    strip.timerCallback (CtrlPanel2::menuButtonOffTimer);
    EXPECT_FALSE (strip.menuButton.getToggleState());
    EXPECT_FALSE (strip.isTimerRunning (CtrlPanel2::menuButtonOffTimer));
    EXPECT_EQ (clicks, 0);
}
