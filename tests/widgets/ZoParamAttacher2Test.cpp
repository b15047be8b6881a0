/*
 * Tests how ZoParamAttacher2 binds a slider, a combo box or a button to one property of a
 * ValueTree through an UndoManager. Every test runs on the Binder fixture, which counts the tree's
 * property changes and can tell whether the undo manager holds any step. The tests check that a
 * missing property is created at once with no undo step, and that an existing one is kept and
 * shown by the control. They also check that control edits undo and redo and that outside tree
 * changes move the control, that a double click resets a slider undoably, and that an invalid tree
 * is left empty.
 */
#include "widgets/AniControls.h"
#include "widgets/WidgetTestSupport.h"
#include "widgets/ZoParamAttacher2.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace
{
    struct Binder : ::testing::Test
    {
        // Counts property changes, as the processor's tree listener would see them.
        struct Counter : juce::ValueTree::Listener
        {
            void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }
            int changes = 0;
        };

        // The listener is added for the fixture's whole life and removed in the destructor body,
        // while the counter member still exists.
        Binder() { tree.addListener (&counter); }
        ~Binder() override { tree.removeListener (&counter); }

        juce::ValueTree tree { "maintree" };
        juce::UndoManager undo;
        Counter counter;

        // Checks both the finished transactions and the open one, so an undoable set that was
        // never closed into a transaction still counts as something to undo.
        bool nothingToUndo() { return ! undo.canUndo() && undo.getNumActionsInCurrentTransaction() == 0; }
    };

    const juce::NormalisableRange<double> unitRange (0.0, 1.0);
}

TEST_F (Binder, MissingPropertiesAreCreatedWithoutAnUndoStep)
{
    juce::Slider slider;
    juce::ComboBox combo;
    juce::TextButton button;
    combo.addItemList ({ "one", "two", "three" }, 1);

    // The default is a float, so the stored double is (double) 0.26f rather than exactly 0.26.
    ZoParamAttacher2::attachToSlider (tree, undo, "C_A_i13", 0.26f, unitRange, slider);
    ZoParamAttacher2::attachToComboBox (tree, undo, "Z_d", 7, combo);
    ZoParamAttacher2::attachToButton (tree, undo, "B_A_i13", true, button);

    struct Case { const char* key; juce::var expected; bool isDouble; };
    const Case cases[] = {
        { "C_A_i13", juce::var ((double) 0.26f), true },   // the slider's default, as a double
        { "Z_d", juce::var (1), false },                  // a combo box: 1, whatever the int
        { "B_A_i13", juce::var (0), false },              // a button: 0, whatever the bool
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.key);
        const auto value = tree.getProperty (c.key);
        EXPECT_EQ (value, c.expected);
        EXPECT_EQ (value.isDouble(), c.isDouble);
        // Combo and button properties must be stored as ints, not bools, so isInt is the exact
        // opposite of isDouble here.
        EXPECT_EQ (value.isInt(), ! c.isDouble);
    }

    // Three attaches, one created property each, give 3 changes, heard immediately rather than
    // after the message loop runs.
    EXPECT_EQ (counter.changes, 3);   // the tree's listeners heard each at once
    EXPECT_TRUE (nothingToUndo());
    EXPECT_EQ (slider.getValue(), (double) 0.26f);
    EXPECT_EQ (combo.getSelectedId(), 1);
    EXPECT_FALSE (button.getToggleState());
}

TEST_F (Binder, ExistingPropertiesAreKeptAndShown)
{
    // Set with no undo manager, so these presets leave no undo step; the button's value is the
    // string "1".
    tree.setProperty ("D_A_i10", 0.75, nullptr);
    tree.setProperty ("Z_d", 3, nullptr);
    tree.setProperty ("Y_b", "1", nullptr);
    // Resets the count so that only changes made by the attach calls below are counted.
    counter.changes = 0;

    juce::Slider slider;
    juce::ComboBox combo;
    juce::TextButton button;
    combo.addItemList ({ "one", "two", "three" }, 1);

    ZoParamAttacher2::attachToSlider (tree, undo, "D_A_i10", 0.5f, unitRange, slider);
    // The default 1 is ignored because the tree already holds 3.
    ZoParamAttacher2::attachToComboBox (tree, undo, "Z_d", 1, combo);
    ZoParamAttacher2::attachToButton (tree, undo, "Y_b", false, button);

    EXPECT_EQ ((double) tree.getProperty ("D_A_i10"), 0.75);
    EXPECT_EQ (slider.getValue(), 0.75);
    EXPECT_EQ (combo.getSelectedId(), 3);
    EXPECT_TRUE (button.getToggleState());
    EXPECT_EQ (counter.changes, 0);
    EXPECT_TRUE (nothingToUndo());
}

TEST_F (Binder, EditsGoThroughTheUndoManagerBothWays)
{
    AniStepButton cell;
    ZoParamAttacher2::attachToButton (tree, undo, "B_A_i13", false, cell);

    // Opens a transaction so that the toggle's change lands in a step of its own.
    undo.beginNewTransaction();
    cell.setToggleState (true, juce::sendNotificationSync);
    // An edit stores a bool, while the created default was the int 0, which undo restores below.
    EXPECT_TRUE (tree.getProperty ("B_A_i13").isBool());
    EXPECT_TRUE ((bool) tree.getProperty ("B_A_i13"));

    // Closes the edit's transaction so that undo takes it back whole.
    undo.beginNewTransaction();
    ASSERT_TRUE (undo.undo());
    EXPECT_EQ (tree.getProperty ("B_A_i13"), juce::var (0));
    // The control follows the tree asynchronously, so the message loop is pumped until the toggle
    // state changes.
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return ! cell.getToggleState(); }));

    ASSERT_TRUE (undo.redo());
    EXPECT_TRUE ((bool) tree.getProperty ("B_A_i13"));
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return cell.getToggleState(); }));

    // A change of the tree by anybody else moves the control.
    tree.setProperty ("B_A_i13", false, nullptr);
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return ! cell.getToggleState(); }));
}

TEST_F (Binder, DoubleClickReturnsTheSliderToItsDefaultWithUndo)
{
    tree.setProperty ("D_A_i10", 0.75, nullptr);
    AniStepSlider bar;
    ZoParamAttacher2::attachToSlider (tree, undo, "D_A_i10", 0.5f, unitRange, bar);

    undo.beginNewTransaction();
    // A double click sets the slider's default, 0.5, through the undo manager.
    bar.mouseDoubleClick (WidgetTestSupport::mouseAt (bar));
    EXPECT_EQ ((double) tree.getProperty ("D_A_i10"), 0.5);
    EXPECT_TRUE (tree.getProperty ("D_A_i10").isDouble());

    undo.beginNewTransaction();
    ASSERT_TRUE (undo.undo());
    EXPECT_EQ ((double) tree.getProperty ("D_A_i10"), 0.75);
}

TEST_F (Binder, AnInvalidTreeGetsNothing)
{
    // A default-constructed ValueTree is invalid.
    juce::ValueTree invalid;
    juce::ComboBox combo;
    combo.addItemList ({ "one", "two" }, 1);
    juce::Slider slider;

    ZoParamAttacher2::attachToComboBox (invalid, undo, "Z_d", 2, combo);
    ZoParamAttacher2::attachToSlider (invalid, undo, "Z_x", 0.5f, unitRange, slider);
    EXPECT_EQ (invalid.getNumProperties(), 0);
    EXPECT_TRUE (nothingToUndo());
}
