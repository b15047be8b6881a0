/*
 * Checks the sixteen-step value lane: how its bars and lock buttons are laid out for a given size,
 * how they are bound to per-step tree properties and coloured, which tooltip and value read-outs
 * the pointer and section produce, and how the playhead and the last step drive highlighting and
 * enabling. Read-outs are seen through each bar's "mouseover" and "mousedown" properties. Presses,
 * randomising and undo are handled later, so those tests pump the message loop with
 * pumpPastOneShots before checking.
 */
#include "widgets/ValueLaneFixture.h"

using namespace StepEditorTestSupport;

TEST (Mslider, BarsAndLockBoxesAreLaidOutFromTheLeftEdge)
{
    juce::UndoManager undo;
    GlobalData model;
    Mslider lane (model, undo);

    struct Case { int height; int dragMinX, dragMaxX; };

    // A width of 912 gives 912 / 16 = 57 pixels per cell. A zero height gives no cells and a drag
    // range of 1 to -1.
    for (const auto& c : { Case { 69, 1, 911 }, Case { 52, 1, 911 }, Case { 0, 1, -1 } })
    {
        SCOPED_TRACE (c.height);
        lane.setSize (912, c.height);

        EXPECT_EQ (lane.cellAreas.getNumRectangles(), c.height > 0 ? 16 : 0);
        // The drag line sits at half the height with integer division, so a height of 69 gives 34.
        EXPECT_EQ (lane.dragY, c.height / 2);
        EXPECT_EQ (lane.dragMinX, c.dragMinX);
        EXPECT_EQ (lane.dragMaxX, c.dragMaxX);

        for (int i = 0; c.height > 0 && i < 16; ++i)
        {
            SCOPED_TRACE (i);
            // For step 3 at height 69: the cell is (171, 0, 57, 69), the bar is (172, 0, 56, 69)
            // and the lock is (218, 59, 8, 8), that is 47 pixels into the cell and 10 above the
            // bottom.
            EXPECT_EQ (lane.cellAreas.getRectangle (i), juce::Rectangle<int> (57 * i, 0, 57, c.height));
            EXPECT_EQ (lane.stepSliders[(size_t) i].getBounds(), juce::Rectangle<int> (57 * i + 1, 0, 56, c.height));
            EXPECT_EQ (lane.lockButtons[(size_t) i].getBounds(), juce::Rectangle<int> (57 * i + 47, c.height - 10, 8, 8));
        }
    }

    // With no height every bar is empty and nothing is hit.
    EXPECT_EQ (lane.stepSliders[3].getBounds(), juce::Rectangle<int> (1, 0, 0, 0));
    // At zero height a point inside the width still finds no bar.
    Pointer (lane).move ({ 100, 0 });
    EXPECT_EQ (lane.hoveredBar, nullptr);
}

TEST (Mslider, BarsAreSetUpAndBoundWithTheLaneColours)
{
    LaneRig rig;
    // Step keys are the prefix plus step + 10, so "C_A_i13" is step 3. It is set before attaching,
    // and the history is cleared, so that the canUndo check shows attaching records no undo step.
    rig.tree().setProperty ("C_A_i13", 0.75, nullptr);
    rig.undo().clearUndoHistory();

    Mslider lane (rig.processor().globalData, rig.undo());
    lane.setAttachment (rig.tree(), rig.undo(), "C_C_i", 1, 2, 0.26f, { 0.0, 1.0, 0.0, 1.0 });
    Mslider laneA (rig.processor().globalData, rig.undo());
    laneA.setAttachment (rig.tree(), rig.undo(), "C_A_i", 1, 0, 0.26f, { 0.0, 1.0, 0.0, 1.0 });

    EXPECT_FALSE (rig.undo().canUndo());
    EXPECT_DOUBLE_EQ (laneA.stepSliders[3].getValue(), 0.75);
    EXPECT_DOUBLE_EQ ((double) rig.tree()["C_A_i13"], 0.75);
    // Attaching writes the default 0.26f as a double for steps that have no value, keeps stored
    // values, and gives each step an int "j" property.
    EXPECT_TRUE (rig.tree()["C_C_i10"].isDouble());
    EXPECT_DOUBLE_EQ ((double) rig.tree()["C_C_i10"], (double) 0.26f);
    EXPECT_TRUE (rig.tree()["C_A_j13"].isInt());

    const juce::Colour trackC { 0xffebe2b0 };
    EXPECT_EQ (lane.laneColour, trackC);

    for (int i = 0; i < 16; ++i)
    {
        SCOPED_TRACE (i);
        auto& bar = lane.stepSliders[(size_t) i];
        EXPECT_EQ (bar.getName(), juce::String (i + 1));
        EXPECT_EQ (bar.getSliderStyle(), juce::Slider::LinearBarVertical);
        EXPECT_EQ (bar.getTextBoxPosition(), juce::Slider::NoTextBox);
        EXPECT_EQ (bar.thumbColour, trackC);
        EXPECT_EQ (bar.cellLook.bar, trackC.withAlpha ((juce::uint8) 0x80));
        EXPECT_EQ (bar.findColour (juce::Slider::backgroundColourId), juce::Colour (0x1affffff));
        EXPECT_TRUE (bar.getVelocityModeIsSwappable());
        EXPECT_DOUBLE_EQ (bar.getVelocitySensitivity(), 1.0);
        EXPECT_EQ (bar.getVelocityThreshold(), 1);
        EXPECT_DOUBLE_EQ (bar.getVelocityOffset(), 0.05);
        EXPECT_DOUBLE_EQ (bar.getDoubleClickReturnValue(), (double) 0.26f);

        // Both flags start true, so reading false shows the bar itself takes no clicks. Hovering
        // and pressing go through the lane.
        bool clicks = true, childClicks = true;
        bar.getInterceptsMouseClicks (clicks, childClicks);
        EXPECT_FALSE (clicks || childClicks);

        auto& lock = lane.lockButtons[(size_t) i];
        EXPECT_FALSE (lock.isVisible());
        EXPECT_EQ (lock.findColour (juce::TextButton::buttonOnColourId), trackC);
        EXPECT_EQ (lock.findColour (juce::TextButton::buttonColourId), juce::Colour (0x734e5257));

        // The locks lie above every bar.
        EXPECT_GT (lane.getIndexOfChildComponent (&lock), lane.getIndexOfChildComponent (&lane.stepSliders[15]));
    }

    // A new reset value reaches every bar's double-click value.
    lane.setResetVal (0.5f);
    EXPECT_DOUBLE_EQ (lane.stepSliders[0].getDoubleClickReturnValue(), 0.5);
}

TEST (Mslider, TheTooltipNamesTheHoveredBarsValue)
{
    ValueLaneFixture f;
    f.set (0, 3, 0.5);
    // The tooltip is empty until a bar is hovered. The lane's own tooltip text is then added after
    // the hovered value.
    EXPECT_EQ (f.lane.getTooltip(), "");

    Pointer (f.lane).move (f.at (3, 20));
    EXPECT_EQ (f.lane.getTooltip(), " Value: 63_");

    f.lane.setTooltip ("Velocity of each step.");
    EXPECT_EQ (f.lane.getTooltip(), " Value: 63_ Velocity of each step.");

    Pointer (f.lane).exit ({ 950, 20 });
    EXPECT_EQ (f.lane.getTooltip(), "");

    // Pitch bars name the scale note, their values held to 0..1 (four octaves of the scale:
    // all twelve notes here).
    ValueLaneFixture pitch (ZoStateKeys::pitchLane);
    // Pitch values are clamped before lookup: 1.7 names the same note as 1.0, and -0.5 names the
    // lowest note.
    auto& bar = pitch.bar (0);
    EXPECT_EQ (bar.getTextFromValue (1.0), "B3");
    EXPECT_EQ (bar.getTextFromValue (1.7), "B3");
    EXPECT_EQ (bar.getTextFromValue (-0.5), "C0");
    EXPECT_EQ (bar.getTextFromValue (0.26), pitch.rig.processor().globalData.scaleData.getScaledPitch (0.26));
}

TEST (Mslider, ValueReadOutsFollowThePointerAndTheSection)
{
    ValueLaneFixture f;
    // The last step becomes 7, so step 10 below lies past it.
    f.lane.setStepSize (7);

    f.lane.forceValDisp (3, true);
    EXPECT_EQ (f.mark (3, "mouseover"), 1);
    EXPECT_EQ (f.mark (3, "mousedown"), 1);
    EXPECT_EQ (f.mark (4, "mousedown"), 0);

    f.lane.forceValDisp (10, true);   // beyond the last step: marked, but the style shows nothing
    EXPECT_EQ (f.mark (10, "mousedown"), 1);
    EXPECT_FALSE (ZoCLAF_MSlider::showsValue (f.bar (10)));

    f.lane.forceLaneDisp (true);
    EXPECT_EQ (f.mark (15, "mouseover"), 1);
    f.lane.forceLaneDisp (false);
    EXPECT_EQ (f.mark (3, "mouseover"), 0);
    EXPECT_EQ (f.mark (3, "mousedown"), 0);

    // A press shows the pressed bar's value once the change is handled.
    Pointer pointer (f.lane);
    pointer.move (f.at (2, 30));
    pointer.press (f.at (2, 30));
    // The press is handled after the change arrives, so the loop is pumped before the marks are
    // read.
    TestSupport::pumpPastOneShots (10);
    EXPECT_EQ (f.mark (2, "mouseover"), 1);
    EXPECT_EQ (f.mark (2, "mousedown"), 1);
    EXPECT_TRUE (ZoCLAF_MSlider::showsValue (f.bar (2)));
    pointer.release (f.at (2, 30));
    EXPECT_EQ (f.mark (2, "mousedown"), 0);
    // Releasing clears only "mousedown". The pointer is still over bar 2, so "mouseover" stays.
    EXPECT_EQ (f.mark (2, "mouseover"), 1);   // released over the editor

    // Randomising clears the read-out of every re-rolled bar not under the pointer; undoing
    // moves the bars back and leaves the marks alone.
    f.lane.forceValDisp (5, true);
    f.bar (5).getProperties().set ("mouseover", 0);
    f.rig.undo().beginNewTransaction();
    // A fixed seed makes the re-roll repeat the same way. Bar 5 had its "mouseover" cleared, so
    // its mark goes, while bar 2 stays under the pointer and keeps its mark.
    f.lane.fixedSeed = 7;
    f.lane.trigRndRst (0, 1.0f, { 0.0, 1.0 });
    TestSupport::pumpPastOneShots (10);
    EXPECT_EQ (f.mark (5, "mousedown"), 0);
    EXPECT_EQ (f.mark (2, "mousedown"), 1);

    f.lane.forceValDisp (6, true);
    // Undo restores the values but does not touch marks set after the randomise.
    f.rig.undo().undo();
    TestSupport::pumpPastOneShots (10);
    EXPECT_EQ (f.mark (6, "mousedown"), 1);

    // A new layout hides every value.
    f.lane.setSize (912, 68);
    EXPECT_EQ (f.mark (2, "mousedown"), 0);
}

TEST (Mslider, ThePlayheadHoldsOneBarBrightAndActiveStepsFollowTheLength)
{
    ValueLaneFixture f (ZoStateKeys::lengthLane, 1);
    auto& lane = f.lane;
    const auto thumb = [&] (int i) { return lane.stepSliders[(size_t) i].cellLook.bar; };

    // The playhead bar takes the full lane colour with a fade of 1.0. Moving on starts the fade of
    // the bar that was left.
    lane.setStepPos (3);
    EXPECT_EQ (thumb (3), lane.laneColour);
    EXPECT_DOUBLE_EQ (f.bar (3).cellLook.fade, 1.0);

    lane.setStepPos (4);
    EXPECT_TRUE (f.bar (3).isFading());
    EXPECT_EQ (thumb (4), lane.laneColour);

    // Setting the same position again does not restart a fade.
    lane.setStepPos (4);
    EXPECT_FALSE (f.bar (4).isFading());

    // Disabling fades the playhead bar but keeps its step number.
    lane.setEnabled (false);
    EXPECT_TRUE (f.bar (4).isFading());
    EXPECT_EQ (lane.playheadStep, 4);
    lane.setEnabled (true);

    struct Case { int lastStep; int enabledUpTo; };

    // Steps up to and including lastStep are enabled. With -1, every bar and lock is disabled.
    for (const auto& c : { Case { 0, 0 }, Case { 7, 7 }, Case { 15, 15 }, Case { -1, -1 } })
    {
        SCOPED_TRACE (c.lastStep);
        lane.setStepSize (c.lastStep);
        EXPECT_EQ (lane.lastStep, c.lastStep);

        for (int i = 0; i < 16; ++i)
        {
            EXPECT_EQ (lane.stepSliders[(size_t) i].isEnabled(), i <= c.enabledUpTo) << i;
            EXPECT_EQ (lane.lockButtons[(size_t) i].isEnabled(), i <= c.enabledUpTo) << i;
        }
    }

    // Shown locks are enabled up to the last step; hidden ones are disabled as well.
    lane.setStepSize (9);
    // Shown locks follow the last step, so lock 9 is enabled and lock 12 is not. Hiding disables
    // every lock, and showing again re-enables them up to step 9.
    lane.showHideLockBtns (true);
    EXPECT_TRUE (lane.lockButtons[12].isVisible());
    EXPECT_TRUE (lane.lockButtons[9].isEnabled());
    EXPECT_FALSE (lane.lockButtons[12].isEnabled());
    lane.showHideLockBtns (false);
    EXPECT_FALSE (lane.lockButtons[0].isVisible());
    EXPECT_FALSE (lane.lockButtons[0].isEnabled());
    lane.showHideLockBtns (true);
    EXPECT_TRUE (lane.lockButtons[0].isEnabled());
}
