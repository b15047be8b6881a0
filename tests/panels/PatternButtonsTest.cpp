#include "editor/EditorRig.h"
#include "plugin/TestPlayHead.h"
#include "TestSupport.h"

using EditorTestSupport::EditorRig;
using R = juce::Rectangle<int>;

namespace
{
    PatternButton& grid (EditorRig& rig) { return rig.panel().bottomPanel.patternPanel.patternGrid; }
    PatternButton2& keys (EditorRig& rig) { return rig.panel().bottomPanel.patternPanel.patternKeys; }

    template <typename View>
    int litSlot (View& view)
    {
        int lit = -1;

        for (int i = 0; i < 12; ++i)
            if (view.slotButtons[(size_t) i].getToggleState())
                lit = lit == -1 ? i : -2;   // -2: more than one

        return lit;
    }

    // A click as the button's own click handling makes it (toggle, radio group, listeners).
    void click (juce::Button& b)
    {
        b.triggerClick();
        TestSupport::pumpPastOneShots (20);
    }
}

TEST (PatternButtons, SlotRectanglesOfBothViews)
{
    PatternButton gridView;
    PatternButton2 keyView;
    gridView.setBounds (0, 0, 317, 65);
    keyView.setBounds (0, 0, 286, 68);

    const R gridSlots[12] = { { 0, 0, 52, 32 }, { 53, 0, 52, 32 }, { 106, 0, 52, 32 }, { 159, 0, 52, 32 },
                              { 212, 0, 52, 32 }, { 265, 0, 52, 32 }, { 0, 33, 52, 32 }, { 53, 33, 52, 32 },
                              { 106, 33, 52, 32 }, { 159, 33, 52, 32 }, { 212, 33, 52, 32 }, { 265, 33, 52, 32 } };
    const R keySlots[12] = { { 0, 34, 34, 34 }, { 22, 0, 34, 34 }, { 42, 34, 34, 34 }, { 64, 0, 34, 34 },
                             { 84, 34, 34, 34 }, { 126, 34, 34, 34 }, { 148, 0, 34, 34 }, { 168, 34, 34, 34 },
                             { 190, 0, 34, 34 }, { 210, 34, 34, 34 }, { 232, 0, 34, 34 }, { 252, 34, 34, 34 } };

    for (int i = 0; i < 12; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (gridView.slotButtons[(size_t) i].getBounds(), gridSlots[i]);
        EXPECT_EQ (keyView.slotButtons[(size_t) i].getBounds(), keySlots[i]);
    }

    // The hidden slider is no child.
    EXPECT_EQ (gridView.patternSlider.getParentComponent(), nullptr);
    EXPECT_EQ (gridView.patternSlider.getName(), "ClockType");
}

TEST (PatternButtons, MissingPatternIsCreatedAsTheFirst)
{
    juce::ValueTree tree ("maintree");
    juce::UndoManager undo;
    PatternButton view;
    view.bind (tree, undo);

    EXPECT_TRUE (tree.hasProperty ("Y_a"));
    EXPECT_EQ ((double) tree.getProperty ("Y_a"), 0.0);
    EXPECT_EQ (litSlot (view), 0);
    EXPECT_FALSE (undo.canUndo());

    // An existing value lights its slot; one out of range the nearest.
    tree.setProperty ("Y_a", 7, nullptr);
    PatternButton2 second;
    second.bind (tree, undo);
    EXPECT_EQ (litSlot (second), 7);
}

TEST (PatternButtons, ClickWritesOneUndoStepAndTheOtherViewFollows)
{
    EditorRig rig;
    rig.settle();
    auto& p = rig.processor;
    rig.startUndoHistoryHere();

    // The grid slot labelled "5", switched on as its click switches it (the radio group turns
    // the others off) and telling its listener at once.
    auto& five = grid (rig).slotButtons[4];
    ASSERT_EQ (five.getButtonText(), "5");
    five.setToggleState (true, juce::sendNotificationSync);

    EXPECT_EQ ((int) p.mainTree.getProperty ("Y_a"), 4);
    EXPECT_EQ (p.globalData.currentPattern.load(), 4);
    EXPECT_EQ (litSlot (grid (rig)), 4);
    EXPECT_TRUE (rig.panel().isTimerRunning (MainPanel::oneShotTimer));

    // The keyboard view lights its "5" when its 100 ms debounce ends.
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return litSlot (keys (rig)) == 4; }));

    // The lit slot clicked again writes nothing and stays lit.
    click (five);
    EXPECT_TRUE (five.getToggleState());
    TestSupport::pumpPastOneShots (100);

    // One undo step: undoing it lights the previous slot again in both views, and there is
    // nothing more to undo.
    ASSERT_TRUE (p.undoManager.canUndo());
    p.undoManager.undo();
    EXPECT_EQ ((int) p.mainTree.getProperty ("Y_a"), 0);
    EXPECT_FALSE (p.undoManager.canUndo());
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return litSlot (grid (rig)) == 0 && litSlot (keys (rig)) == 0; }));
}

TEST (PatternButtons, ChangesAreShownAfterTheLastOfABurst)
{
    EditorRig rig;
    rig.settle();
    auto& view = grid (rig);
    auto& tree = rig.processor.mainTree;

    // Each change restarts the 100 ms debounce; its end shows the latest value only.
    tree.setProperty ("Y_a", 2, nullptr);
    view.valueChanged (view.patternSlider.getValueObject());
    EXPECT_EQ (view.getTimerInterval (PatternButton::selectionTimer), 100);
    tree.setProperty ("Y_a", 9, nullptr);
    view.valueChanged (view.patternSlider.getValueObject());
    EXPECT_EQ (litSlot (view), 0);

    view.timerCallback (PatternButton::selectionTimer);
    EXPECT_EQ (litSlot (view), 9);
    EXPECT_EQ (view.shownIndex, 9);
    EXPECT_FALSE (view.isTimerRunning (PatternButton::selectionTimer));
}

TEST (PatternButtons, MidiPatternKeyLightsTheSlotWithoutAnUndoStep)
{
    PluginHost::TestPlayHead head;

    EditorRig rig;
    rig.settle();
    auto& p = rig.processor;
    p.setPlayHead (&head);
    p.prepareToPlay (48000.0, 512);
    p.mainTree.setProperty ("Y_b", 1, nullptr);
    TestSupport::pumpPastOneShots (50);
    rig.startUndoHistoryHere();

    // Key 24 + 6 chooses pattern 7.
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 30, (juce::uint8) 100), 0);
    p.processBlock (audio, midi);

    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return litSlot (grid (rig)) == 6 && litSlot (keys (rig)) == 6; }));
    EXPECT_EQ ((int) p.mainTree.getProperty ("Y_a"), 6);
    EXPECT_FALSE (p.undoManager.canUndo());
    p.setPlayHead (nullptr);
}

TEST (PatternButtons, OpeningAnEditorOnANewInstanceSwitchesNoPattern)
{
    // The selectors create "Y_a" as 0 on a new instance; pattern 0 stays where it is: nothing
    // is stored into its snapshot and "maintree" keeps the lane values it was given.
    EditorRig rig;
    auto& p = rig.processor;
    EXPECT_EQ ((int) p.mainTree.getProperty ("Y_a"), 0);
    p.mainTree.setProperty ("F_A_i12", 0.3, nullptr);

    TestSupport::pumpPastOneShots (100);
    EXPECT_EQ (p.snapshotOf (0).getNumProperties(), 0);
    EXPECT_EQ ((double) p.mainTree.getProperty ("F_A_i12"), 0.3);

    // A real switch still stores and recalls.
    p.mainTree.setProperty ("Y_a", 3, nullptr);
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return p.snapshotOf (0).getNumProperties() == 680; }));
}
