#include "plugin/PlayingProcessor.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

// "maintree" shows one pattern's lanes at a time. An undo or redo changes the pattern its step
// was made in, whichever pattern is shown when it is pressed and however the switch came; no
// other pattern changes.
namespace
{
    struct Session : PlayingProcessor
    {
        Session()
        {
            p.mainTree.setProperty ("Y_b", 1, nullptr);   // MIDI pattern keys on

            // Every lane key present at its default, as the first editor of an instance makes
            // them: an undo then puts back values that "maintree" may hold already.
            for (int laneType = 0; laneType < 5; ++laneType)
                p.recallSnapState ({}, laneType);

            TestSupport::pumpPastOneShots (100);
            p.undoManager.clearUndoHistory();
        }

        // A MIDI pattern key, outside the undo history; returns once "maintree" shows it.
        bool switchByKey (int pattern)
        {
            key (24 + pattern);
            return TestSupport::pumpUntil ([&] { return p.patternShownInMainTree() == pattern; });
        }

        // Closes the undo step under way, as the processor does 50 ms after the last change.
        void closeStep() { p.timerCallback (PluginProcessor::transactionTimer); }

        // Whether track A's gate at a step of a pattern is `value` both in the model's rows and
        // in the state a save would write (the pattern's snapshot; the shown pattern's lanes are
        // written from "maintree").
        testing::AssertionResult gateIs (int pattern, int step, int value)
        {
            const int row = p.globalData.gateRows[0].stepValues[pattern][step].load();

            juce::XmlElement state ("KESTRUNE");
            p.writeStateElement (state);
            const auto* snapshot = state.getChildByName ("maintree")->getChildByName ("snapmain")
                                       ->getChildByName ("snap" + juce::String (pattern + 1));
            const int saved = snapshot->getIntAttribute ("B_A_i" + juce::String (10 + step));

            if (row == value && saved == value)
                return testing::AssertionSuccess();

            return testing::AssertionFailure() << "pattern " << pattern + 1 << ", step " << step + 1
                                               << ": the rows hold " << row << ", the saved state " << saved;
        }

        // The gates of a pattern as they play: switched to by its key, one pass of the lane.
        std::set<int> plays (int pattern)
        {
            if (p.patternShownInMainTree() != pattern && ! switchByKey (pattern))
                return { -1 };

            return oneBar();
        }

        void undo() { p.undoOrRedo (false); closeStep(); }
        void redo() { p.undoOrRedo (true); closeStep(); }
    };

    const std::set<int> nothing;
}

// Edited in pattern 1, switched to pattern 2 by a MIDI key, undone there.
TEST (UndoPattern, AnUndoAfterAMidiSwitchChangesTheEditsPattern)
{
    Session s;
    s.edit ("B_A_i12", 1.0);
    s.closeStep();
    ASSERT_TRUE (s.switchByKey (1));

    s.undo();
    EXPECT_TRUE (s.gateIs (0, 2, 0));
    EXPECT_TRUE (s.gateIs (1, 2, 0));
    EXPECT_EQ ((int) (double) s.p.mainTree["B_A_i12"], 0);
    EXPECT_EQ (s.plays (1), nothing);
    EXPECT_EQ (s.plays (0), nothing);

    // Redone while pattern 2 is shown again: the step is back in pattern 1 only.
    ASSERT_TRUE (s.switchByKey (1));
    s.redo();
    EXPECT_TRUE (s.gateIs (0, 2, 1));
    EXPECT_TRUE (s.gateIs (1, 2, 0));
    EXPECT_EQ ((int) (double) s.p.mainTree["B_A_i12"], 0);
    EXPECT_EQ (s.plays (1), nothing);
    EXPECT_EQ (s.plays (0), std::set<int> { 2 });
}

// A pattern slot clicked and a step edited before the switch has run (within the undo step's
// 50 ms): the edit belongs to the pattern that was shown, and one undo takes both back.
TEST (UndoPattern, ASlotChoiceAndAnEditBeforeTheSwitchAreOneStep)
{
    Session s;
    s.edit ("Y_a", 1.0);
    s.edit ("B_A_i13", 1.0);
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return s.p.patternShownInMainTree() == 1; }));
    s.closeStep();
    EXPECT_TRUE (s.gateIs (0, 3, 1));
    EXPECT_TRUE (s.gateIs (1, 3, 0));

    s.undo();
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return s.p.patternShownInMainTree() == 0; }));
    EXPECT_TRUE (s.gateIs (0, 3, 0));
    EXPECT_TRUE (s.gateIs (1, 3, 0));
    EXPECT_EQ ((int) (double) s.p.mainTree["B_A_i13"], 0);
    EXPECT_EQ (s.plays (0), nothing);

    s.redo();
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return s.p.patternShownInMainTree() == 1; }));
    EXPECT_TRUE (s.gateIs (0, 3, 1));
    EXPECT_TRUE (s.gateIs (1, 3, 0));
    EXPECT_EQ (s.plays (1), nothing);
    EXPECT_EQ (s.plays (0), std::set<int> { 3 });
}

// The same within the 50 ms, but after the switch: the edit is the new pattern's own step.
TEST (UndoPattern, AnEditJustAfterASlotChoiceIsAStepOfItsOwn)
{
    Session s;
    s.edit ("Y_a", 1.0);
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return s.p.patternShownInMainTree() == 1; }));
    s.edit ("B_A_i13", 1.0);
    s.closeStep();

    s.undo();
    EXPECT_EQ (s.p.patternShownInMainTree(), 1);
    EXPECT_TRUE (s.gateIs (1, 3, 0));
    EXPECT_TRUE (s.gateIs (0, 3, 0));
    EXPECT_EQ ((int) (double) s.p.mainTree["B_A_i13"], 0);

    s.undo();
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return s.p.patternShownInMainTree() == 0; }));

    s.redo();
    s.redo();
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return s.p.patternShownInMainTree() == 1; }));
    EXPECT_TRUE (s.gateIs (1, 3, 1));
    EXPECT_TRUE (s.gateIs (0, 3, 0));
    EXPECT_EQ (s.plays (1), std::set<int> { 3 });
    EXPECT_EQ (s.plays (0), nothing);
}

// Edits in two patterns with MIDI switches back and forth between them: each undo and redo
// changes only the pattern of its own step.
TEST (UndoPattern, EditsInTwoPatternsUndoIntoTheirOwn)
{
    Session s;
    s.edit ("B_A_i14", 1.0);        // pattern 1, step 5
    s.closeStep();
    ASSERT_TRUE (s.switchByKey (1));
    s.edit ("B_A_i15", 1.0);        // pattern 2, step 6
    s.closeStep();
    ASSERT_TRUE (s.switchByKey (0));

    s.undo();                       // pattern 2's step, while pattern 1 is shown
    EXPECT_TRUE (s.gateIs (1, 5, 0));
    EXPECT_TRUE (s.gateIs (0, 4, 1));
    EXPECT_EQ ((int) (double) s.p.mainTree["B_A_i14"], 1);
    EXPECT_EQ ((int) (double) s.p.mainTree["B_A_i15"], 0);

    s.undo();                       // pattern 1's own
    EXPECT_TRUE (s.gateIs (0, 4, 0));
    EXPECT_EQ ((int) (double) s.p.mainTree["B_A_i14"], 0);
    EXPECT_FALSE (s.p.undoManager.canUndo());

    s.redo();
    s.redo();
    EXPECT_TRUE (s.gateIs (0, 4, 1));
    EXPECT_TRUE (s.gateIs (0, 5, 0));
    EXPECT_TRUE (s.gateIs (1, 5, 1));
    EXPECT_TRUE (s.gateIs (1, 4, 0));
    EXPECT_EQ (s.plays (0), std::set<int> { 4 });
    EXPECT_EQ (s.plays (1), std::set<int> { 5 });
}

// A gesture on one of the editor's host-parameter controls (JUCE's attachments) is an undo step
// of its own, closed as the gesture ends. Lane edits around it still go back into the pattern
// they were made in.
TEST (UndoPattern, EditsAfterAParameterControlUndoIntoTheirOwnPattern)
{
    using Parameters = juce::AudioProcessorValueTreeState;

    struct Control
    {
        const char* name;
        std::function<void (Session&)> touch;   // one gesture on a control bound to a parameter
    };

    const Control controls[] = {
        { "the Retrig button", [] (Session& s)
          {
              juce::TextButton button;
              Parameters::ButtonAttachment attachment (s.p.valueTreeState, "A_t", button);
              button.setToggleState (! button.getToggleState(), juce::sendNotificationSync);
          } },
        { "the Swing slider, dragged", [] (Session& s)
          {
              juce::Slider slider;
              slider.setBounds (0, 0, 100, 20);
              slider.setSliderStyle (juce::Slider::LinearHorizontal);
              Parameters::SliderAttachment attachment (s.p.valueTreeState, "A_b", slider);
              slider.mouseDown (WidgetTestSupport::mouseAt (slider, { 50.0f, 10.0f }));
              slider.mouseDrag (WidgetTestSupport::mouseAt (slider, { 80.0f, 10.0f }));
              slider.mouseUp (WidgetTestSupport::mouseAt (slider, { 80.0f, 10.0f }));
          } },
        { "the advance mode box", [] (Session& s)
          {
              juce::ComboBox box;
              box.addItemList ({ "Clock", "Gate", "Midi Trig" }, 1);
              Parameters::ComboBoxAttachment attachment (s.p.valueTreeState, "A_d", box);
              box.setSelectedItemIndex (1, juce::sendNotificationSync);
          } },
    };

    for (const auto& control : controls)
    {
        SCOPED_TRACE (control.name);
        Session s;

        control.touch (s);
        s.edit ("B_A_i12", 1.0);                 // pattern 1, step 3
        ASSERT_TRUE (s.switchByKey (1));
        s.edit ("B_A_i12", 1.0);                 // pattern 2, the same step
        s.closeStep();

        for (int i = 0; i < 10 && s.p.undoManager.canUndo(); ++i)
            s.undo();

        EXPECT_FALSE (s.p.undoManager.canUndo());
        EXPECT_TRUE (s.gateIs (0, 2, 0));
        EXPECT_TRUE (s.gateIs (1, 2, 0));
        EXPECT_EQ (s.plays (1), nothing);
        EXPECT_EQ (s.plays (0), nothing);
    }
}

// Steps of two patterns with a step between them that holds no lane key (a section opened),
// undone and redone while a third pattern is shown.
TEST (UndoPattern, AStepWithoutLaneKeysBetweenTwoPatterns)
{
    Session s;
    s.edit ("B_A_i16", 1.0);                     // pattern 1, step 7
    s.closeStep();
    ASSERT_TRUE (s.switchByKey (2));
    s.edit ("A_h", 2.0);
    s.closeStep();
    s.edit ("B_A_i17", 1.0);                     // pattern 3, step 8
    s.closeStep();
    ASSERT_TRUE (s.switchByKey (1));

    s.undo();
    EXPECT_TRUE (s.gateIs (2, 7, 0));
    EXPECT_TRUE (s.gateIs (0, 6, 1));
    EXPECT_EQ ((int) (double) s.p.mainTree["A_h"], 2);

    s.undo();
    EXPECT_EQ ((int) (double) s.p.mainTree["A_h"], 0);
    EXPECT_TRUE (s.gateIs (0, 6, 1));

    s.undo();
    EXPECT_FALSE (s.p.undoManager.canUndo());
    EXPECT_TRUE (s.gateIs (0, 6, 0));
    EXPECT_TRUE (s.gateIs (1, 6, 0));
    EXPECT_EQ ((int) (double) s.p.mainTree["B_A_i16"], 0);

    for (int i = 0; i < 3; ++i)
        s.redo();

    EXPECT_TRUE (s.gateIs (0, 6, 1));
    EXPECT_TRUE (s.gateIs (2, 7, 1));
    EXPECT_TRUE (s.gateIs (1, 6, 0));
    EXPECT_TRUE (s.gateIs (1, 7, 0));
    EXPECT_EQ ((int) (double) s.p.mainTree["A_h"], 2);
    EXPECT_EQ (s.plays (1), nothing);
    EXPECT_EQ (s.plays (0), std::set<int> { 6 });
    EXPECT_EQ (s.plays (2), std::set<int> { 7 });
}
