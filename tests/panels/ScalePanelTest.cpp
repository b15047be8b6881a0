/*
 * Tests the scale panel apart from its menus: creating the scale tree and its defaults, the fixed
 * layout, the keyboard's display of the model's scale on the root, edit mode, key clicks, loading
 * scales, the chromatic wait and the timer callbacks. Most tests use LooseScale, a panel on a
 * processor's trees with no editor above it. They call timerCallback directly instead of waiting.
 * Only the redraw check uses ScaleRig inside an editor.
 */
#include "ScalePanelRig.h"
#include "TestSupport.h"

using namespace ScalePanelTestSupport;
using R = juce::Rectangle<int>;

namespace
{
    // Semitone offsets above the root, used as switch states. chromatic is also how a freshly
    // created scale tree reads.
    const std::vector<int> major { 0, 2, 4, 5, 7, 9, 11 };
    const std::vector<int> minor { 0, 2, 3, 5, 7, 8, 10 };
    const std::vector<int> chromatic { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 };

    // A scale editor on its own (no editor above it) on a processor's trees, laid out.
    struct LooseScale
    {
        LooseScale()
        {
            EditorTestSupport::dropStartUpUndoClearing (processor);
            // Gives the panel bounds so it is laid out.
            panel.setBounds (0, 0, 373, 153);
        }

        juce::ValueTree scaleTree() { return processor.mainTree.getChildWithName ("scaletree"); }

        // The root as the root box sets it, and the model's rebuild and the refresh after it.
        void setRoot (int pitchClass) { panel.rootCombo.setSelectedId (pitchClass + 1, juce::dontSendNotification); }

        void refresh()
        {
            // The model is rebuilt first, so the root refresh reads the new scale.
            processor.globalData.scaleData.updateType1ScaleList();
            panel.timerCallback (ScaleType1Panel::rootRefreshTimer);
        }

        void setEditMode (bool on)
        {
            panel.editButton.setToggleState (on, juce::dontSendNotification);
            // Setting the toggle silently and then calling the handler runs the edit-mode change
            // at once, with no async click.
            panel.editButtonClicked();
        }

        PluginProcessor processor;
        ScaleType1Panel panel { processor.globalData, processor.mainTree, processor.undoManager };
    };
}

TEST (ScalePanel, AMainTreeWithoutScaleTreeGainsOneAndTheBoundKeysTheirDefaults)
{
    GlobalData model;
    juce::UndoManager undo;
    juce::ValueTree mainTree ("maintree");
    // The main tree has a child but no scaletree, so the panel has to append one.
    mainTree.appendChild (juce::ValueTree ("snapmain"), nullptr);

    ScaleType1Panel panel (model, mainTree, undo);

    ASSERT_EQ (mainTree.getNumChildren(), 2);
    const auto created = mainTree.getChild (1);
    EXPECT_EQ (created.getType().toString(), "scaletree");
    // Twelve properties, the switches only: Z_g is not created until setValueTree.
    EXPECT_EQ (created.getNumProperties(), 12);
    EXPECT_EQ (switchesOf (created), chromatic);
    EXPECT_EQ (panel.scaleTree, created);

    EXPECT_EQ ((int) mainTree["Z_d"], 1);
    EXPECT_EQ ((int) mainTree["Z_b"], 1);
    EXPECT_EQ ((int) mainTree["Z_e"], 0);

    // The scale lock is bound, and "Z_g" created, when a main tree is handed over.
    panel.setValueTree (mainTree);
    EXPECT_EQ (mainTree.getNumChildren(), 2);
    EXPECT_EQ ((int) created["Z_g"], 0);
    // Neither the tree's creation nor Z_g is recorded as undoable.
    EXPECT_FALSE (undo.canUndo());

    // The root box is filled asynchronously, hence the polling.
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return panel.rootCombo.getText() == "C"; }));
    EXPECT_EQ (panel.beforeAfterCombo.getText(), "Before Scale");
    EXPECT_EQ (panel.presetButton.getButtonText(), "Preset");
}

TEST (ScalePanel, TheLayoutIsTheSameAtEverySize)
{
    // Bounds in layout order: seven keys 42 apart at y 62, then five at y 28, with an 83-wide step
    // from 110 to 193.
    const R keys[] = { { 46, 62, 34, 34 }, { 88, 62, 34, 34 }, { 130, 62, 34, 34 }, { 172, 62, 34, 34 },
                       { 214, 62, 34, 34 }, { 256, 62, 34, 34 }, { 298, 62, 34, 34 },
                       { 68, 28, 34, 34 }, { 110, 28, 34, 34 }, { 193, 28, 34, 34 }, { 235, 28, 34, 34 },
                       { 277, 28, 34, 34 } };

    LooseScale loose;
    auto& p = loose.panel;

    // Sizes include zero and larger than the default. Each is expected to give the same bounds.
    for (const auto size : { R (0, 0, 373, 153), R (0, 0, 120, 40), R (0, 0, 0, 0), R (0, 0, 900, 500) })
    {
        SCOPED_TRACE (size.toString());
        p.setBounds (size);

        ASSERT_EQ (p.keyRects.getNumRectangles(), 12);

        for (int k = 0; k < 12; ++k)
        {
            EXPECT_EQ (p.keyRects.getRectangle (k), keys[k]);
            // keyOrder[k] is the noteButtons index drawn in layout slot k.
            EXPECT_EQ (p.noteButtons[(size_t) ScaleType1Panel::keyOrder[(size_t) k]].getBounds(), keys[k]);
        }

        EXPECT_EQ (p.editButton.getBounds(), R (327, 5, 20, 20));
        EXPECT_EQ (p.menuButton.getBounds(), R (351, 5, 20, 20));
        EXPECT_EQ (p.scaleLockButton.getBounds(), R (16, 116, 86, 24));
        EXPECT_EQ (p.rootCombo.getBounds(), R (151, 116, 56, 24));
        EXPECT_EQ (p.presetButton.getBounds(), R (208, 116, 154, 24));

        // These components are expected visible, yet with empty bounds at every size.
        for (juce::Component* c : { (juce::Component*) &p.rootShiftButton, (juce::Component*) &p.beforeAfterCombo,
                                    (juce::Component*) &p.chromaticButton, (juce::Component*) &p.prevScaleButton,
                                    (juce::Component*) &p.nextScaleButton, (juce::Component*) &p.scaleLabel,
                                    (juce::Component*) &p.transposeLabel })
        {
            EXPECT_TRUE (c->isVisible());
            EXPECT_EQ (c->getBounds(), R());
        }

        // The caption fills the width of its box and is centred in its height.
        const auto caption = p.scaleCaption.getPath().getBounds();
        EXPECT_NEAR (caption.getX(), 16.0f, 0.01f);
        EXPECT_NEAR (caption.getRight(), 52.0f, 0.01f);
        EXPECT_NEAR (caption.getCentreY(), 12.0f, 0.01f);
    }
}

TEST (ScalePanel, BeforeTheFirstLayoutTheKeysHaveNoBounds)
{
    PluginProcessor processor;
    ScaleType1Panel panel (processor.globalData, processor.mainTree, processor.undoManager);
    // A panel never given bounds leaves every key with empty bounds, even after updateDrawable.
    panel.updateDrawable();

    for (const auto& b : panel.noteButtons)
        EXPECT_EQ (b.getBounds(), R());
}

TEST (ScalePanel, TheKeyboardShowsTheModelScaleOnItsRootAndLeavesTheSwitchesAlone)
{
    struct Case { const char* what; int root; std::vector<int> switches; std::vector<int> lit; const char* name; };
    // Switches are relative to the root and lit keys are absolute. D major: 2 plus
    // {0,2,4,5,7,9,11}, mod 12, gives {2,4,6,7,9,11,1}; B minor gives the same keys.
    const Case cases[] = {
        { "C major", 0, major, { 0, 2, 4, 5, 7, 9, 11 }, "Major" },
        { "D major", 2, major, { 1, 2, 4, 6, 7, 9, 11 }, "Major" },
        { "B minor", 11, minor, { 1, 2, 4, 6, 7, 9, 11 }, "Minor" },
        { "only the root, on B", 11, { 0 }, { 11 }, "Custom Scale" },
        { "no switch on: all keys light", 5, {}, chromatic, "Custom Scale" },
    };

    LooseScale loose;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        setSwitches (loose.scaleTree(), c.switches);
        loose.setRoot (c.root);
        loose.refresh();

        EXPECT_EQ (litKeys (loose.panel), c.lit);
        EXPECT_EQ (loose.panel.presetButton.getButtonText(), c.name);
        // The display never writes back: the switches are unchanged.
        EXPECT_EQ (switchesOf (loose.scaleTree()), c.switches);
    }
}

TEST (ScalePanel, EditModeDecidesWhichKeysAreNamedAndClickable)
{
    LooseScale loose;
    auto& p = loose.panel;
    loose.setRoot (4);

    for (const bool edit : { false, true })
    {
        SCOPED_TRACE (edit ? "edit mode" : "outside edit mode");
        loose.setEditMode (edit);

        for (int k = 0; k < 12; ++k)
        {
            SCOPED_TRACE (k);
            const auto& b = p.noteButtons[(size_t) k];
            const auto isRoot = k == 4;
            // In edit mode only non-root keys are clickable. istext is 1 for non-root keys in edit
            // mode and for the root outside it.
            EXPECT_EQ (b.isEnabled(), edit && ! isRoot);
            EXPECT_EQ ((int) b.getProperties()["istext"], edit != isRoot ? 1 : 0);
        }

        // The chromatic button is disabled while editing.
        EXPECT_EQ (p.chromaticButton.isEnabled(), ! edit);
    }

    // A root box without a selection (a stored root outside 1 to 12) counts as C.
    loose.processor.mainTree.setProperty ("Z_d", 13, nullptr);
    // Z_d 13 leaves the box without a selection, which the combo reaches asynchronously.
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return p.rootCombo.getSelectedItemIndex() == -1; }));
    // Edit mode is still on from the loop, so C now acts as the root (disabled, not named) and E
    // becomes clickable.
    p.updateRootNote();
    EXPECT_FALSE (p.noteButtons[0].isEnabled());
    EXPECT_EQ ((int) p.noteButtons[0].getProperties()["istext"], 0);
    EXPECT_TRUE (p.noteButtons[4].isEnabled());
}

TEST (ScalePanel, AClickedKeyRewritesTheSwitchesTenMillisecondsLaterWithoutUndo)
{
    LooseScale loose;
    auto& p = loose.panel;
    setSwitches (loose.scaleTree(), minor);
    loose.setRoot (9);
    loose.refresh();
    loose.setEditMode (true);
    loose.processor.undoManager.clearUndoHistory();

    // C# is 4 semitones above A: its switch is "Z_e3".
    p.noteButtons[1].triggerClick();
    // The click only starts the 10 ms edit timer; the switches change when it fires.
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return p.isTimerRunning (ScaleType1Panel::noteEditTimer); }));
    EXPECT_EQ (p.getTimerInterval (ScaleType1Panel::noteEditTimer), 10);
    EXPECT_EQ (switchesOf (loose.scaleTree()), minor);

    // Fired by hand, so the test needs no waiting.
    p.timerCallback (ScaleType1Panel::noteEditTimer);
    EXPECT_EQ ((int) loose.scaleTree()["Z_e3"], 1);
    EXPECT_EQ (switchesOf (loose.scaleTree()), std::vector<int> ({ 0, 2, 3, 4, 5, 7, 8, 10 }));
    // Nothing is recorded, not even in the open transaction.
    EXPECT_FALSE (loose.processor.undoManager.canUndo());
    EXPECT_EQ (loose.processor.undoManager.getNumActionsInCurrentTransaction(), 0);
    EXPECT_EQ (p.presetButton.getButtonText(), "Custom Scale");

    // Outside edit mode a click changes nothing.
    loose.setEditMode (false);
    p.noteButtons[1].triggerClick();
    // After pumping, the key keeps its lit state and no edit timer has started.
    TestSupport::pumpPastOneShots (30);
    EXPECT_TRUE (p.noteButtons[1].getToggleState());
    EXPECT_FALSE (p.isTimerRunning (ScaleType1Panel::noteEditTimer));
}

TEST (ScalePanel, WithoutARootSelectionTheKeysAreReadFromC)
{
    LooseScale loose;
    auto& p = loose.panel;
    // Z_d 0 leaves the root box without a selection.
    loose.processor.mainTree.setProperty ("Z_d", 0, nullptr);
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return p.rootCombo.getSelectedItemIndex() == -1; }));

    for (int k = 0; k < 12; ++k)
        p.noteButtons[(size_t) k].setToggleState (k == 3 || k == 0, juce::dontSendNotification);

    // Keys C and D# are read from C, so they become switches 0 and 3 unshifted.
    p.updateVtFromButtons();
    EXPECT_EQ (switchesOf (loose.scaleTree()), std::vector<int> ({ 0, 3 }));

    // The model holds root C for it too: the keyboard shows the same keys.
    loose.refresh();
    EXPECT_EQ (litKeys (p), std::vector<int> ({ 0, 3 }));
}

TEST (ScalePanel, LoadingAScaleWritesTheSwitchesWithoutUndoAndRefreshesLater)
{
    LooseScale loose;
    auto& p = loose.panel;
    // Two user scales, at indexes 36 and 37.
    p.userScaleNames = { "Two", "Three" };
    p.userScales = { { 0, 2 }, { 0, 3, 7 } };
    p.userScaleFiles = { "/s/Two.virlakscl", "/s/Three.virlakscl" };

    struct Case { const char* what; int index; bool isUser; std::vector<int> switches; int currentIndex; };
    // Factory index 36 is past the 36 factory scales (0 to 35), so it changes nothing. User index
    // 5 writes no switch, yet currentScaleIndex becomes 36 plus 5, which is 41.
    const Case cases[] = {
        { "factory Major", 1, false, major, 1 },
        { "factory index 36 changes nothing", 36, false, major, 1 },
        { "user scale 1", 1, true, { 0, 3, 7 }, 37 },
        { "factory Messiaen 7", 35, false, { 0, 1, 2, 3, 5, 6, 7, 8, 9, 11 }, 35 },
        { "a user index past the map writes no switch", 5, true, { 0, 1, 2, 3, 5, 6, 7, 8, 9, 11 }, 41 },
    };

    loose.processor.undoManager.clearUndoHistory();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Stopped first, so the interval check sees the timer this load starts.
        p.stopTimer (ScaleType1Panel::rootRefreshTimer);
        p.loadScalePreset (c.index, c.isUser);

        EXPECT_EQ (switchesOf (loose.scaleTree()), c.switches);
        EXPECT_EQ (p.currentScaleIndex, c.currentIndex);
        // Each load schedules the root refresh 350 ms later.
        EXPECT_EQ (p.getTimerInterval (ScaleType1Panel::rootRefreshTimer), 350);
    }

    EXPECT_FALSE (loose.processor.undoManager.canUndo());
    EXPECT_EQ (loose.processor.undoManager.getNumActionsInCurrentTransaction(), 0);
}

TEST (ScalePanel, ChromaticWaitsThreeHundredMillisecondsWhileTheScaleIsNotChromatic)
{
    LooseScale loose;
    auto& p = loose.panel;

    setSwitches (loose.scaleTree(), major);
    loose.refresh();

    // Chromatic is requested while the model holds major: the switches wait and the chromatic
    // timer starts at 300 ms.
    p.preLoadPreset (0, false);
    EXPECT_EQ (switchesOf (loose.scaleTree()), major);
    EXPECT_EQ (p.getTimerInterval (ScaleType1Panel::chromaticTimer), 300);

    // Firing it writes all twelve switches and stops it.
    p.timerCallback (ScaleType1Panel::chromaticTimer);
    EXPECT_EQ (switchesOf (loose.scaleTree()), chromatic);
    EXPECT_FALSE (p.isTimerRunning (ScaleType1Panel::chromaticTimer));

    // Already chromatic in the model: at once. Other scales never wait.
    loose.refresh();
    p.preLoadPreset (0, false);
    EXPECT_FALSE (p.isTimerRunning (ScaleType1Panel::chromaticTimer));
    // Factory index 2 is expected to write the minor set at once.
    p.preLoadPreset (2, false);
    EXPECT_EQ (switchesOf (loose.scaleTree()), minor);

    // The "Switch To Chromatic" button takes the same road.
    p.chromaticButton.triggerClick();
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return p.isTimerRunning (ScaleType1Panel::chromaticTimer); }));
    EXPECT_EQ (p.getTimerInterval (ScaleType1Panel::chromaticTimer), 300);
}

TEST (ScalePanel, TimersDoTheirWorkAndStopThemselves)
{
    LooseScale loose;
    auto& p = loose.panel;
    // This set is expected to be named "Dorian".
    setSwitches (loose.scaleTree(), { 0, 2, 3, 5, 7, 9, 10 });

    // Without an editor above it the root refresh still names the scale, but starts no redraw.
    p.timerCallback (ScaleType1Panel::rootRefreshTimer);
    EXPECT_EQ (p.presetButton.getButtonText(), "Dorian");
    EXPECT_FALSE (p.isTimerRunning (ScaleType1Panel::redrawTimer));

    // Ids outside 0 to 5 do nothing.
    p.presetButton.setButtonText ("Untouched");

    for (const auto id : { 6, 7, -1, 100 })
        p.timerCallback (id);

    EXPECT_EQ (p.presetButton.getButtonText(), "Untouched");

    // With the mouse elsewhere the hover timer sets the menu button back and stops.
    p.menuButton.setState (juce::Button::buttonOver);
    p.startTimer (ScaleType1Panel::menuHoverTimer, 200);
    p.timerCallback (ScaleType1Panel::menuHoverTimer);
    EXPECT_EQ (p.menuButton.getState(), juce::Button::buttonNormal);
    EXPECT_FALSE (p.isTimerRunning (ScaleType1Panel::menuHoverTimer));

    // A root change that arrives through undo moves the root box, whose change starts the
    // root refresh 100 ms later.
    loose.processor.undoManager.beginNewTransaction();
    // Through the undo manager, so the undo below changes the tree as an undo.
    loose.processor.mainTree.setProperty ("Z_d", 5, &loose.processor.undoManager);
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return p.rootCombo.getSelectedId() == 5; }));
    // Stopped so that the check below sees only the refresh the undo starts.
    p.stopTimer (ScaleType1Panel::rootRefreshTimer);
    loose.processor.undoManager.undo();
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return p.isTimerRunning (ScaleType1Panel::rootRefreshTimer); }));
    // The undo returns Z_d to its default, 1, and the combo change starts the refresh at 100 ms.
    EXPECT_EQ (p.rootCombo.getSelectedId(), 1);
    EXPECT_EQ (p.getTimerInterval (ScaleType1Panel::rootRefreshTimer), 100);
}

TEST (ScalePanel, InsideTheEditorTheRootRefreshAlsoStartsTheRedraw)
{
    ScaleRig rig;
    auto& p = rig.scale();
    setSwitches (rig.scaleTree(), major);
    // Id 3 is root D (pitch class 2), so major lights {1,2,4,6,7,9,11}.
    p.rootCombo.setSelectedId (3, juce::dontSendNotification);
    rig.refresh();

    EXPECT_EQ (p.getTimerInterval (ScaleType1Panel::redrawTimer), 100);
    EXPECT_EQ (litKeys (p), std::vector<int> ({ 1, 2, 4, 6, 7, 9, 11 }));
    EXPECT_EQ (p.presetButton.getButtonText(), "Major");
}

TEST (ScalePanel, SetValueTreeFollowsANewMainTree)
{
    LooseScale loose;
    auto& p = loose.panel;
    auto& undo = loose.processor.undoManager;

    juce::ValueTree other ("maintree");
    // A main tree without a scaletree, so the panel has to create one inside it.
    other.setProperty ("A_a", 1, nullptr);
    p.setValueTree (other);

    const auto created = other.getChildWithName ("scaletree");
    ASSERT_TRUE (created.isValid());
    EXPECT_EQ (p.scaleTree, created);
    EXPECT_EQ (switchesOf (created), chromatic);
    EXPECT_EQ ((int) created["Z_g"], 0);

    // The lock now writes the new tree, through the undo manager.
    undo.clearUndoHistory();
    // sendNotification runs the lock's listener, which writes only the new tree, and the write is
    // undoable.
    p.scaleLockButton.setToggleState (true, juce::sendNotification);
    EXPECT_EQ ((int) created["Z_g"], 1);
    EXPECT_EQ ((int) loose.scaleTree()["Z_g"], 0);
    EXPECT_TRUE (undo.canUndo());
}

TEST (ScalePanel, TheStartUpRefreshRunsOnceAndOnlyForALivingPanel)
{
    PluginProcessor processor;

    {
        // Destroyed at once: its pending start-up refresh must not touch it.
        ScaleType1Panel gone (processor.globalData, processor.mainTree, processor.undoManager);
    }

    ScaleType1Panel panel (processor.globalData, processor.mainTree, processor.undoManager);

    // The refresh runs the edit-mode rule: outside edit mode the keys are inert.
    EXPECT_TRUE (panel.noteButtons[5].isEnabled());
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return ! panel.noteButtons[5].isEnabled(); }));
    EXPECT_EQ (panel.presetButton.getButtonText(), "Chromatic");
}
