#include "lanes/LaneCtrlPanel2.h"
#include "lanes/LaneMenuParts.h"
#include "lanes/LaneTestSupport.h"
#include "TestSupport.h"

using EditorTestSupport::EditorRig;
using LaneTestSupport::valueOf;
using R = juce::Rectangle<int>;

namespace
{
    LaneCtrlPanel2* openSectionMenu (EditorRig& rig, int section)
    {
        auto& button = rig.panel().section (section).header.menuButton;
        button.setToggleState (false, juce::dontSendNotification);
        button.setToggleState (true, juce::sendNotificationSync);
        return LaneTestSupport::openMenu<LaneCtrlPanel2> (*rig.editor);
    }

    juce::String textOf (juce::Slider& s)
    {
        return s.getTextFromValue (s.getValue());
    }
}

// Opening a section menu on a state that lacks the section's keys creates them with their
// defaults, without an undo step; keys already there are left as they are. The boxes show the
// number of steps, the density in percent and the default value as the lanes show it.
TEST (SectionMenu, KeysAndTexts)
{
    struct Case { int section; const char* prefix; double defaultValue; const char* defaultText; double step; };
    const Case cases[] = {
        { 0, "X_B_", 0.0, "OFF", 1.0 },
        { 1, "X_C_", 0.26, "C1", 0.0 },
        { 2, "X_D_", 0.5, "50", 0.0 },
        { 3, "X_E_", 0.0, "OFF", 1.0 },
        { 4, "X_F_", 0.79, "100", 0.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.prefix);
        EditorRig rig;
        rig.settle();
        auto& tree = rig.processor.mainTree;
        auto& undo = rig.processor.undoManager;
        const juce::String prefix (c.prefix);

        EXPECT_FALSE (tree.hasProperty (prefix + "a"));
        undo.clearUndoHistory();
        auto* menu = openSectionMenu (rig, c.section);
        ASSERT_NE (menu, nullptr);

        EXPECT_EQ (valueOf (tree, prefix + "a"), 15.0);
        EXPECT_EQ (valueOf (tree, prefix + "b"), 1.0);
        EXPECT_NEAR (valueOf (tree, prefix + "c"), c.defaultValue, 1e-6);
        EXPECT_TRUE (tree[juce::Identifier (prefix + "a")].isDouble());
        EXPECT_FALSE (undo.canUndo());

        EXPECT_EQ (textOf (menu->lengthSlider), "16");
        EXPECT_EQ (textOf (menu->densitySlider), "100%");
        EXPECT_EQ (textOf (menu->defaultValueSlider), c.defaultText);
        EXPECT_EQ (menu->defaultValueSlider.getInterval(), c.step);
        EXPECT_EQ (menu->lengthSlider.getTextFromValue (7.9), "8");
        EXPECT_EQ (menu->densitySlider.getTextFromValue (0.456), "45%");
        EXPECT_EQ (menu->lengthSlider.findColour (juce::Slider::textBoxTextColourId), juce::Colour (0xffc6c7c9));

        ASSERT_TRUE (LaneTestSupport::closeCallOut (*rig.editor));

        // Stored values survive the next opening.
        tree.setProperty (prefix + "a", 3.0, nullptr);
        menu = openSectionMenu (rig, c.section);
        ASSERT_NE (menu, nullptr);
        EXPECT_EQ (textOf (menu->lengthSlider), "4");
        ASSERT_TRUE (LaneTestSupport::closeCallOut (*rig.editor));
    }
}

// A Length of "8" gives the section's four lanes the last step 7, in the undo step of the
// section's own setting: one undo takes both back. Opening the menu writes no lane length.
TEST (SectionMenu, LengthSetsTheFourLanes)
{
    EditorRig rig;
    rig.settle();
    auto& tree = rig.processor.mainTree;
    auto& undo = rig.processor.undoManager;

    tree.setProperty ("D_B_h", 3.0, nullptr);
    tree.setProperty ("X_D_a", 12.0, nullptr);
    auto* menu = openSectionMenu (rig, 2);
    ASSERT_NE (menu, nullptr);
    EXPECT_EQ (valueOf (tree, "D_B_h"), 3.0);

    undo.clearUndoHistory();
    menu->lengthSlider.setValue (7.0, juce::sendNotificationSync);

    for (auto key : { "D_A_h", "D_B_h", "D_C_h", "D_D_h" })
    {
        EXPECT_EQ (valueOf (tree, key), 7.0) << key;
        EXPECT_TRUE (tree[key].isDouble());
    }

    EXPECT_EQ (valueOf (tree, "F_A_h"), 15.0);

    undo.beginNewTransaction();
    undo.undo();
    EXPECT_EQ (valueOf (tree, "X_D_a"), 12.0);
    EXPECT_EQ (valueOf (tree, "D_B_h"), 3.0);
    EXPECT_EQ (valueOf (tree, "D_C_h"), 15.0);

    // The undo reaches the slider through its binding and writes no length: the redo is kept.
    juce::Component::SafePointer<LaneCtrlPanel2> safe (menu);
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return safe == nullptr || safe->lengthSlider.getValue() == 12.0; }));
    EXPECT_EQ (valueOf (tree, "D_C_h"), 15.0);
    EXPECT_TRUE (undo.canRedo());
    ASSERT_TRUE (LaneTestSupport::closeCallOut (*rig.editor));
}

// The section menu is 200 by 311 with its bands inside a margin of 12; Reset Locks is enabled
// by the step-lock switch as it was when the menu opened and clears the section's locks.
TEST (SectionMenu, LayoutResetLocksAndClosing)
{
    EditorRig rig;
    rig.settle();
    auto& tree = rig.processor.mainTree;
    auto& header = rig.panel().gateSec.header;

    tree.setProperty ("A_x", 1, nullptr);
    tree.setProperty ("B_C_j12", 1, nullptr);
    tree.setProperty ("E_C_j12", 1, nullptr);
    auto* menu = openSectionMenu (rig, 0);
    ASSERT_NE (menu, nullptr);

    EXPECT_EQ (menu->getBounds().getWidth(), 200);
    EXPECT_EQ (menu->getHeight(), 311);
    EXPECT_EQ (menu->shiftLeftButton.getBounds(), R (12, 36, 88, 24));
    EXPECT_EQ (menu->shiftRightButton.getBounds(), R (100, 36, 88, 24));
    EXPECT_EQ (menu->lengthSlider.getBounds(), R (136, 64, 52, 28));
    EXPECT_EQ (menu->randomizeButton.getBounds(), R (12, 116, 176, 24));
    EXPECT_EQ (menu->densitySlider.getBounds(), R (124, 144, 64, 28));
    EXPECT_EQ (menu->resetButton.getBounds(), R (12, 196, 176, 24));
    EXPECT_EQ (menu->defaultValueSlider.getBounds(), R (135, 224, 53, 28));
    EXPECT_EQ (menu->resetLocksButton.getBounds(), R (12, 276, 176, 23));

    const auto heading = menu->headingPath.getDrawableBounds();
    EXPECT_TRUE (juce::Rectangle<float> (12, 12, 176, 16).contains (heading)) << heading.toString();

    // The box takes no keyboard focus and lets the header hear its keys.
    auto* box = LaneTestSupport::openCallOut (*rig.editor);
    ASSERT_NE (box, nullptr);
    EXPECT_FALSE (box->getWantsKeyboardFocus());
    EXPECT_FALSE (menu->keyPressed (juce::KeyPress ('k')));

    // Reset Locks posts its command to the section, which clears the locks when it arrives.
    EXPECT_TRUE (menu->resetLocksButton.isEnabled());
    menu->resetLocksButton.onClick();
    EXPECT_EQ (valueOf (tree, "B_C_j12"), 1.0);
    ASSERT_TRUE (LaneTestSupport::closeCallOut (*rig.editor));
    EXPECT_EQ (valueOf (tree, "B_C_j12"), 0.0);
    EXPECT_EQ (valueOf (tree, "E_C_j12"), 1.0);
    EXPECT_TRUE (header.menuButton.getToggleState());
    EXPECT_EQ (header.getTimerInterval (SecHeadPanel::menuButtonOffTimer), 200);
    header.timerCallback (SecHeadPanel::menuButtonOffTimer);
    EXPECT_FALSE (header.menuButton.getToggleState());

    tree.setProperty ("A_x", 0, nullptr);
    menu = openSectionMenu (rig, 3);
    ASSERT_NE (menu, nullptr);
    EXPECT_FALSE (menu->resetLocksButton.isEnabled());
    EXPECT_TRUE (menu->resetLocksButton.isVisible());
    ASSERT_TRUE (LaneTestSupport::closeCallOut (*rig.editor));
}

// The host may close the editor, and delete the processor, while a section menu is open.
TEST (SectionMenu, EditorClosesWithTheMenuOpen)
{
    for (auto deleteProcessor : { false, true })
    {
        SCOPED_TRACE (deleteProcessor);
        EXPECT_TRUE (LaneTestSupport::menuGoesAfterItsEditor (
            [] (PluginEditor& editor) -> juce::Button& { return editor.mainPanel->section (1).header.menuButton; },
            deleteProcessor));
    }
}

// The section menu acts on the four lanes of its section: Reset to the section's default value
// (active steps only), nudge right on every lane, each lock with its value.
TEST (SectionMenu, ActionsOnTheFourLanes)
{
    EditorRig rig;
    rig.settle();
    auto& tree = rig.processor.mainTree;

    tree.setProperty ("X_E_c", 1.0, nullptr);
    tree.setProperty ("E_C_h", 5.0, nullptr);
    TestSupport::pumpPastOneShots (20);

    auto* menu = openSectionMenu (rig, 3);
    ASSERT_NE (menu, nullptr);
    EXPECT_EQ (textOf (menu->defaultValueSlider), "ON");
    menu->resetButton.onClick();

    for (int track = 0; track < 4; ++track)
        for (int step = 0; step < 16; ++step)
            EXPECT_EQ ((bool) tree[ZoStateKeys::stepKey (3, track, 'i', step)], track != 2 || step <= 5)
                << track << " " << step;

    ASSERT_TRUE (LaneTestSupport::closeCallOut (*rig.editor));

    for (int track = 0; track < 4; ++track)
    {
        tree.setProperty (ZoStateKeys::stepKey (1, track, 'i', 0), 0.9, nullptr);
        tree.setProperty (ZoStateKeys::stepKey (1, track, 'j', 0), 1, nullptr);
    }

    TestSupport::pumpPastOneShots (20);   // the editors' bars and locks follow the tree
    menu = openSectionMenu (rig, 1);
    ASSERT_NE (menu, nullptr);
    menu->shiftRightButton.onClick();

    for (int track = 0; track < 4; ++track)
    {
        EXPECT_NEAR (valueOf (tree, ZoStateKeys::stepKey (1, track, 'i', 1)), 0.9, 1e-6) << track;
        EXPECT_TRUE ((bool) tree[ZoStateKeys::stepKey (1, track, 'j', 1)]) << track;
        EXPECT_FALSE ((bool) tree[ZoStateKeys::stepKey (1, track, 'j', 0)]) << track;
    }

    ASSERT_TRUE (LaneTestSupport::closeCallOut (*rig.editor));
}
