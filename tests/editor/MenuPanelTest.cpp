/*
 * Tests the preset bar on its own and inside an editor rig: where its buttons sit at several
 * widths, their text, icons, tooltips, edges and colours, and when its name starts following the
 * processor's preset name. It also covers how the undo and redo buttons track the undo history
 * through the editor's poll timer, and how the step-lock toggle writes A_x and then, on a second
 * timer, the D keys. Several tests call timerCallback themselves instead of waiting, so each
 * effect is checked at a known moment.
 */
#include "editor/EditorRig.h"
#include "plugin/ProcessorOneShots.h"
#include "TestSupport.h"

using EditorTestSupport::EditorRig;

// Buttons are placed from the left at fixed widths and gaps, and whatever passes the right edge is
// clipped to it, down to zero width. At 480 the lock button starts at 449 and keeps 31 of its 32
// pixels, and at 481 it keeps all 32. At 400 redo keeps 15 and lock none. At 100 the name keeps 28
// of its 209, and the four buttons after it sit at 100 with zero width.
TEST (MenuPanel, ButtonsAreCutFromTheLeftAndShrinkAtTheRight)
{
    struct Case
    {
        int width;
        juce::Rectangle<int> prev, next, name, menu, undo, redo, lock;
    };

    const Case cases[] = {
        { 480, { 0, 0, 32, 48 }, { 32, 0, 32, 48 }, { 72, 0, 209, 48 }, { 289, 0, 32, 48 },
          { 337, 0, 32, 48 }, { 385, 0, 32, 48 }, { 449, 0, 31, 48 } },
        { 481, { 0, 0, 32, 48 }, { 32, 0, 32, 48 }, { 72, 0, 209, 48 }, { 289, 0, 32, 48 },
          { 337, 0, 32, 48 }, { 385, 0, 32, 48 }, { 449, 0, 32, 48 } },
        { 400, { 0, 0, 32, 48 }, { 32, 0, 32, 48 }, { 72, 0, 209, 48 }, { 289, 0, 32, 48 },
          { 337, 0, 32, 48 }, { 385, 0, 15, 48 }, { 400, 0, 0, 48 } },
        { 100, { 0, 0, 32, 48 }, { 32, 0, 32, 48 }, { 72, 0, 28, 48 }, { 100, 0, 0, 48 },
          { 100, 0, 0, 48 }, { 100, 0, 0, 48 }, { 100, 0, 0, 48 } },
    };

    MenuPanel bar;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        // The height is always 48, the height of every expected rectangle, so only the width
        // varies between cases.
        bar.setBounds (0, 0, c.width, 48);

        EXPECT_EQ (bar.prevButton.getBounds(), c.prev);
        EXPECT_EQ (bar.nextButton.getBounds(), c.next);
        EXPECT_EQ (bar.presetNameButton.getBounds(), c.name);
        EXPECT_EQ (bar.menuButton.getBounds(), c.menu);
        EXPECT_EQ (bar.undoButton.getBounds(), c.undo);
        EXPECT_EQ (bar.redoButton.getBounds(), c.redo);
        EXPECT_EQ (bar.lockButton.getBounds(), c.lock);
    }
}

TEST (MenuPanel, ButtonSettings)
{
    MenuPanel bar;

    struct Case
    {
        AniButton& button;
        const char* text;
        // The "svg" property the button must carry, with its type mattering as well as its value.
        juce::var svg;
        const char* tooltip;
        int edges;
        bool enabled;
    };

    const auto both = juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight;
    const Case cases[] = {
        { bar.prevButton, "<", 1, "Previous preset.", juce::Button::ConnectedOnRight, true },
        { bar.nextButton, ">", 1, "Next preset.", both, true },
        { bar.presetNameButton, "Preset Sequence", 0, "Select preset.", both, true },
        { bar.menuButton, "menu", 1, "Open preset menu.", juce::Button::ConnectedOnLeft, true },
        { bar.undoButton, "undo", 1.0, "Undo", 0, false },
        { bar.redoButton, "redo", 1.0, "Redo", 0, false },
        { bar.lockButton, "lock", 1.0, "Enable Step Locks. A locked step won't be affected by Random or Reset.", 0, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto& properties = c.button.getProperties();

        EXPECT_EQ (c.button.getButtonText(), c.text);
        // An int 1 and a double 1.0 compare equal as numbers, so the type is checked on its own:
        // prev, next and menu expect an int, while undo, redo and lock expect a double.
        EXPECT_TRUE (properties["svg"].isDouble() == c.svg.isDouble());
        EXPECT_EQ ((double) properties["svg"], (double) c.svg);
        EXPECT_EQ (c.button.getTooltip(), c.tooltip);
        EXPECT_EQ (c.button.getConnectedEdgeFlags(), c.edges);
        EXPECT_EQ (c.button.isEnabled(), c.enabled);
        EXPECT_TRUE (c.button.isVisible());
        EXPECT_DOUBLE_EQ ((double) properties["fontsize"], 0.63);
        EXPECT_EQ (c.button.baseOnColour, juce::Colour (0xffd0d0d0));
        EXPECT_FLOAT_EQ (c.button.fadeGain, 0.09f);
    }

    // Lock alone toggles on click; undo is a plain push button.
    EXPECT_TRUE (bar.lockButton.getClickingTogglesState());
    EXPECT_FALSE (bar.undoButton.getClickingTogglesState());
    EXPECT_EQ (bar.lockButton.findColour (juce::TextButton::textColourOnId), juce::Colour (0xffb0b0b0));

    // Without an editor above, a click does nothing.
    for (auto* b : { &bar.prevButton, &bar.nextButton, &bar.presetNameButton, &bar.menuButton })
        b->onClick();
}

TEST (MenuPanel, TheNameFollowsTheProcessorFromHalfASecondOn)
{
    EditorRig rig;
    auto& bar = rig.panel().menuPanel;

    // Before its half-second one-shot the bar shows its own text and does not follow the
    // processor's name. Seen before the message loop runs, so that however late a loaded
    // machine runs the one-shot, it has not run yet.
    rig.processor.setPresetName ("Early");
    // The bar's presetName Value is not yet bound to the processor's, so setting the processor's
    // name cannot show through yet.
    EXPECT_FALSE (bar.presetName.refersToSameSourceAs (rig.processor.presetName));
    EXPECT_EQ (bar.presetNameButton.getButtonText(), "Preset Sequence");

    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return bar.presetNameButton.getButtonText() == "Early"; }));
    EXPECT_EQ (bar.lockButton.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff0d0d0d));

    rig.processor.setPresetName ("Bass Line");
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return bar.presetNameButton.getButtonText() == "Bass Line"; }));

    // An empty name makes the button fall back to the bar's own default text.
    rig.processor.setPresetName ({});
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return bar.presetNameButton.getButtonText() == "Preset Sequence"; }));
}

TEST (MenuPanel, UndoAndRedoFollowTheHistoryWithinTwentyMillisecondsOfAClick)
{
    EditorRig rig;
    auto& editor = *rig.editor;
    auto& bar = rig.panel().menuPanel;
    auto& undo = rig.processor.undoManager;

    // Nothing to undo: the click only restarts the poll, faster.
    bar.undoButton.onClick();
    // With nothing undone, the scale refresh is not started, unlike after a real undo or redo
    // below.
    EXPECT_FALSE (editor.isTimerRunning (PluginEditor::scaleRefreshTimer));
    EXPECT_EQ (editor.getTimerInterval (PluginEditor::undoPollTimer), 20);

    // Starting a transaction on each side of the change makes A_b one undo step by itself.
    undo.beginNewTransaction();
    rig.processor.mainTree.setProperty ("A_b", 3, &undo);
    undo.beginNewTransaction();

    struct Step { const char* name; bool clickRedo; bool undoEnabled, redoEnabled; int value; };
    const Step steps[] = {
        { "after undo", false, false, true, 0 },
        { "after redo", true, true, false, 3 },
    };

    // Runs the poll now instead of waiting for its timer, so the buttons reflect one step to undo
    // and none to redo.
    editor.timerCallback (PluginEditor::undoPollTimer);
    EXPECT_TRUE (bar.undoButton.isEnabled());
    EXPECT_FALSE (bar.redoButton.isEnabled());

    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.name);
        // With the poll stopped first, its 20 ms interval afterwards shows that the click itself
        // restarted it.
        editor.stopTimer (PluginEditor::undoPollTimer);
        (s.clickRedo ? bar.redoButton : bar.undoButton).onClick();

        // Undo leaves A_b absent, as it was before the transaction, so the default 0 is read back.
        // Redo brings back 3.
        EXPECT_EQ ((int) rig.processor.mainTree.getProperty ("A_b", 0), s.value);
        EXPECT_EQ (editor.getTimerInterval (PluginEditor::scaleRefreshTimer), 20);
        EXPECT_EQ (editor.getTimerInterval (PluginEditor::undoPollTimer), 20);

        editor.timerCallback (PluginEditor::undoPollTimer);
        EXPECT_EQ (bar.undoButton.isEnabled(), s.undoEnabled);
        EXPECT_EQ (bar.redoButton.isEnabled(), s.redoEnabled);
    }
}

// Undo, pressed while another pattern is shown than the one its step was made in: the step's
// pattern changes, and the editor goes on showing the shown pattern's lanes.
TEST (MenuPanel, UndoOfAStepOfAnotherPatternLeavesTheShownLanes)
{
    EditorRig rig;
    rig.settle();
    TestSupport::pumpPastEditorStartUp();
    // From here on, only changes made by this test are in the undo history.
    rig.startUndoHistoryHere();

    auto& p = rig.processor;
    auto& cell = rig.panel().gateSec.rows[0].mbutton->stepButtons[2];
    auto shownIs = [&p] (int pattern) { return TestSupport::pumpUntil ([&] { return p.patternShownInMainTree() == pattern; }); };

    ZoUndoManager::setProperty (p.mainTree, "B_A_i12", 1.0, &p.undoManager);   // pattern 1, step 3 on
    // Closes the transaction, so the undo below reverts exactly this change.
    ProcessorOneShots::closeUndoStep (p);

    // Pattern 2, chosen as a MIDI key chooses it, gets the same step outside the undo history
    // (as a paste puts it there).
    p.mainTree.setProperty ("Y_a", 1, nullptr);
    // Y_a set to 1 shows pattern 2, which patternShownInMainTree reports as index 1.
    ASSERT_TRUE (shownIs (1));
    // Written with no undo manager, so the history holds no record of pattern 2's step.
    p.mainTree.setProperty ("B_A_i12", 1.0, nullptr);
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return cell.getToggleState(); }));

    // The undo turns off only pattern 1's step (stepValues[0][2] goes to 0). Pattern 2's copy
    // stays 1, and the tree and the cell keep showing it.
    rig.panel().menuPanel.undoButton.onClick();
    TestSupport::pumpPastOneShots (100);
    EXPECT_TRUE (cell.getToggleState());
    EXPECT_EQ ((int) (double) p.mainTree["B_A_i12"], 1);
    EXPECT_EQ (p.globalData.gateRows[0].stepValues[1][2].load(), 1);
    EXPECT_EQ (p.globalData.gateRows[0].stepValues[0][2].load(), 0);

    p.mainTree.setProperty ("Y_a", 0, nullptr);
    // Showing pattern 1 again brings its undone step into the cell, now off.
    ASSERT_TRUE (shownIs (0));
    EXPECT_FALSE (cell.getToggleState());
}

TEST (MenuPanel, StepLockToggleWritesAxAndSwitchingOffWritesTheDKeys)
{
    MenuPanel bar;
    juce::ValueTree tree ("maintree");

    // Before a tree is bound, a click only toggles the button.
    bar.lockButton.triggerClick();
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return bar.lockButton.getToggleState(); }));
    EXPECT_FALSE (bar.isTimerRunning (MenuPanel::stepLockOffTimer));

    // Binding an invalid tree leaves the bar unbound, and nothing is created.
    bar.setMainTree (juce::ValueTree());
    EXPECT_FALSE (bar.mainTree.isValid());

    // Binding creates A_x as an int 0 if it is missing, and the toggle then follows it.
    bar.setMainTree (tree);
    ASSERT_TRUE (tree.hasProperty ("A_x"));
    EXPECT_TRUE (tree["A_x"].isInt());
    EXPECT_EQ ((int) tree["A_x"], 0);
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return ! bar.lockButton.getToggleState(); })) << "the toggle shows A_x";

    auto dKeys = [&tree]
    {
        int count = 0;

        for (int i = 0; i < tree.getNumProperties(); ++i)
            if (tree.getPropertyName (i).toString().matchesWildcard ("?_d*", false))
                ++count;

        return count;
    };

    struct Step { const char* name; bool on; int dKeys; };
    // Switching on writes no D keys. Switching off writes 224: letters B to O (14) times indices 0
    // to 15 (16), the range the key checks after the loop bound.
    const Step steps[] = { { "switched on", true, 0 }, { "switched off", false, 224 } };

    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.name);
        bar.lockButton.triggerClick();
        ASSERT_TRUE (TestSupport::pumpUntil ([&] { return bar.isTimerRunning (MenuPanel::stepLockOffTimer); }));

        EXPECT_EQ ((bool) tree["A_x"], s.on);
        // A click only writes A_x and arms this 100 ms timer. Any D keys come from the timer.
        EXPECT_EQ (bar.getTimerInterval (MenuPanel::stepLockOffTimer), 100);
        EXPECT_EQ (dKeys(), 0) << "nothing before the 100 ms";

        // Firing the callback by hand writes the keys at once, and the timer stops itself after a
        // single run.
        bar.timerCallback (MenuPanel::stepLockOffTimer);
        EXPECT_FALSE (bar.isTimerRunning (MenuPanel::stepLockOffTimer));
        EXPECT_EQ (dKeys(), s.dKeys);
    }

    // Each written D key is an int 0, spread across the letter range and both index ends.
    for (const auto* key : { "B_d0", "B_d15", "O_d0", "O_d15", "H_d7" })
    {
        SCOPED_TRACE (key);
        ASSERT_TRUE (tree.hasProperty (key));
        EXPECT_TRUE (tree[key].isInt());
        EXPECT_EQ ((int) tree[key], 0);
    }

    // A, P and index 16 lie just outside the range that switching off writes.
    for (const auto* key : { "A_d0", "P_d0", "B_d16" })
        EXPECT_FALSE (tree.hasProperty (key)) << key;
}
