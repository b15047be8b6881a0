#include "lanes/LaneTestSupport.h"
#include "plugin/InterlockedTracks.h"
#include "TestSupport.h"
#include "widgets/WidgetTestSupport.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using EditorTestSupport::EditorRig;
using LaneTestSupport::Held;
using R = juce::Rectangle<int>;

namespace
{
    float parameter (PluginProcessor& p, int index)
    {
        float v = -1.0f;
        p.getValueFromValueTree (v, index);
        return v;
    }

    void clickStrip (CtrlPanel& strip)
    {
        strip.mouseDown (WidgetTestSupport::mouseAt (strip, { 20.0f, 10.0f }));
    }

    // What the host hears of the eight mutes and solos (86 to 93), in order: 'b' a gesture
    // begins, 'v' a value, 'e' a gesture ends.
    struct HostHears : juce::AudioProcessorListener
    {
        explicit HostHears (PluginProcessor& p) : processor (p) { processor.addListener (this); }
        ~HostHears() override { processor.removeListener (this); }

        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { note ('v', index); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { note ('b', index); }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { note ('e', index); }

        void note (char kind, int index)
        {
            if (index >= 86 && index < 94)
                heard.push_back ({ kind, index });
        }

        // One gesture over exactly `changed`: every begin, then every value, then every end.
        testing::AssertionResult oneGestureOver (const std::vector<int>& changed) const
        {
            std::string expected, got;

            for (const char kind : { 'b', 'v', 'e' })
                for (const int index : changed)
                    expected += kind + std::to_string (index) + " ";

            auto sorted = heard;
            std::stable_sort (sorted.begin(), sorted.end(), [] (const auto& a, const auto& b)
                              { return std::string ("bve").find (a.first) < std::string ("bve").find (b.first)
                                       || (a.first == b.first && a.second < b.second); });

            for (const auto& [kind, index] : sorted)
                got += kind + std::to_string (index) + " ";

            if (sorted == heard && got == expected)
                return testing::AssertionSuccess();

            std::string inOrder;

            for (const auto& [kind, index] : heard)
                inOrder += kind + std::to_string (index) + " ";

            return testing::AssertionFailure() << "heard " << inOrder << "where one gesture over the changes is " << expected;
        }

        PluginProcessor& processor;
        std::vector<std::pair<char, int>> heard;
    };

    // The eight as the tracks play them: what the interlock still has to write counts as
    // written.
    std::vector<int> played (PluginProcessor& p)
    {
        std::vector<int> values;

        for (int index = 86; index < 94; ++index)
            values.push_back ((int) p.settledValue (index));

        return values;
    }

    std::vector<int> written (PluginProcessor& p)
    {
        std::vector<int> values;

        for (int index = 86; index < 94; ++index)
            values.push_back ((int) parameter (p, index));

        return values;
    }
}

// A plain click toggles the track's mute and switches every solo off; Alt-click solos the
// track, or, when it is muted or every other track is, clears all mutes and solos. The writes
// go through the host parameters 86 to 93 as one edit, which the processor's interlock does
// not answer: one undo step, and one gesture over the parameters that change, of which alone
// the host hears.
TEST (CtrlPanel, MuteAndSoloClicks)
{
    struct Case
    {
        const char* name;
        int track;
        bool alt;
        float mutesBefore[4], solosBefore[4];
        float mutesAfter[4], solosAfter[4];
    };

    const Case cases[] = {
        { "plain click mutes", 1, false, { 0, 0, 0, 0 }, { 0, 0, 0, 0 }, { 0, 1, 0, 0 }, { 0, 0, 0, 0 } },
        { "plain click on a muted track unmutes", 1, false, { 0, 1, 0, 0 }, { 0, 0, 0, 0 }, { 0, 0, 0, 0 }, { 0, 0, 0, 0 } },
        { "plain click clears the solos", 0, false, { 1, 1, 0, 1 }, { 0, 0, 1, 0 }, { 0, 1, 0, 1 }, { 0, 0, 0, 0 } },
        { "Alt on a muted track clears all", 0, true, { 1, 0, 1, 0 }, { 0, 1, 0, 0 }, { 0, 0, 0, 0 }, { 0, 0, 0, 0 } },
        { "Alt with the other three muted clears all", 1, true, { 1, 0, 1, 1 }, { 0, 0, 0, 0 }, { 0, 0, 0, 0 }, { 0, 0, 0, 0 } },
        { "Alt with A and C muted solos B", 1, true, { 1, 0, 1, 0 }, { 0, 0, 0, 0 }, { 1, 0, 1, 1 }, { 0, 1, 0, 0 } },
        { "Alt solos D", 3, true, { 0, 0, 0, 0 }, { 1, 0, 0, 0 }, { 1, 1, 1, 0 }, { 0, 0, 0, 1 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EditorRig rig;
        rig.settle();
        auto& p = rig.processor;

        p.interlockGuard = true;

        for (int t = 0; t < 4; ++t)
        {
            p.setValueToValueTree (86 + t, c.mutesBefore[t]);
            p.setValueToValueTree (90 + t, c.solosBefore[t]);
        }

        p.interlockGuard = false;

        // The rows follow the mutes through the strips' hidden mirrors.
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ (rig.panel().laneRow (2, t).isEnabled(), c.mutesBefore[t] < 0.5f);

        auto& strip = rig.panel().laneRow (2, c.track).ctrlPanel;
        Held keys (false, c.alt, false);
        std::vector<int> changed;

        for (int t = 0; t < 4; ++t)
            if (c.mutesBefore[t] != c.mutesAfter[t])
                changed.push_back (86 + t);

        for (int t = 0; t < 4; ++t)
            if (c.solosBefore[t] != c.solosAfter[t])
                changed.push_back (90 + t);

        {
            // The host hears of the parameters that change, in one gesture, and of no other.
            const HostHears host (p);
            clickStrip (strip);
            EXPECT_TRUE (host.oneGestureOver (changed));
        }

        const auto expect = [&] (const float (&mutes)[4], const float (&solos)[4])
        {
            for (int t = 0; t < 4; ++t)
            {
                SCOPED_TRACE (t);
                EXPECT_EQ (parameter (p, 86 + t), mutes[t]);
                EXPECT_EQ (parameter (p, 90 + t), solos[t]);
                EXPECT_EQ (rig.panel().laneRow (4, t).isEnabled(), mutes[t] < 0.5f);
                EXPECT_EQ (rig.panel().laneRow (2, t).ctrlPanel.muteButton.getToggleState(), mutes[t] > 0.5f);
            }
        };

        expect (c.mutesAfter, c.solosAfter);

        // The interlock stood aside: nothing it could still write, or run later, changes the
        // outcome.
        for (int tick = 0; tick < 3; ++tick)
            p.timerCallback (PluginProcessor::interlockWriteTimer);

        p.timerCallback (PluginProcessor::interlockGuardTimer);
        expect (c.mutesAfter, c.solosAfter);

        // The click is one undo step, all eight values at once.
        ASSERT_TRUE (p.undoManager.canUndo());
        p.undoOrRedo (false);
        expect (c.mutesBefore, c.solosBefore);
        EXPECT_FALSE (p.undoManager.canUndo());

        p.undoOrRedo (true);
        expect (c.mutesAfter, c.solosAfter);
    }
}

// A click on a letter while the interlock's outcome of the host's solo B still waits (its
// guard down or still up, no block since): the click reads the tracks as they play, solo B
// with A, C and D muted, and Undo brings them back so. What the outcome still has to write in
// a slot the click writes is taken back; the rest of it is still written.
TEST (CtrlPanel, AClickWhileTheInterlocksOutcomeWaitsReadsTheTracksAsTheyPlay)
{
    struct Case
    {
        const char* name;
        int track;
        bool alt;
        bool guardDown;
        std::vector<int> after;
    };

    //                                                                mutes A-D     solos A-D
    const std::vector<int> soloB                                   { 1, 0, 1, 1,   0, 1, 0, 0 };
    const Case cases[] = {
        { "plain click on D, guard down",   3, false, true,  { 1, 0, 1, 0,   0, 0, 0, 0 } },
        { "plain click on D, guard up",     3, false, false, { 1, 0, 1, 0,   0, 0, 0, 0 } },
        { "plain click on B",               1, false, true,  { 1, 1, 1, 1,   0, 0, 0, 0 } },
        { "plain click on A",               0, false, false, { 0, 0, 1, 1,   0, 0, 0, 0 } },
        { "Alt on B, the others muted",     1, true,  true,  { 0, 0, 0, 0,   0, 0, 0, 0 } },
        { "Alt on C, C muted",              2, true,  false, { 0, 0, 0, 0,   0, 0, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EditorRig rig;
        rig.settle();
        auto& p = rig.processor;
        p.interlockGuard = false;
        rig.startUndoHistoryHere();

        // The host switches solo B on; no block runs, and the message thread's ticks have not
        // yet written the outcome.
        p.getParameters()[91]->setValueNotifyingHost (1.0f);

        if (c.guardDown)
            p.timerCallback (PluginProcessor::interlockGuardTimer);

        ASSERT_EQ (played (p), soloB);
        ASSERT_NE (written (p), soloB);

        Held keys (false, c.alt, false);
        clickStrip (rig.panel().laneRow (2, c.track).ctrlPanel);
        EXPECT_EQ (played (p), c.after);

        // Whatever the interlock still writes, or runs when its guard drops, leaves that.
        for (int round = 0; round < 2; ++round)
        {
            for (int tick = 0; tick < 3; ++tick)
                p.timerCallback (PluginProcessor::interlockWriteTimer);

            p.timerCallback (PluginProcessor::interlockGuardTimer);
        }

        EXPECT_EQ (written (p), c.after);
        EXPECT_TRUE (interlocked (written (p)));

        ASSERT_TRUE (p.undoManager.canUndo());
        p.undoOrRedo (false);
        EXPECT_EQ (written (p), soloB);
        EXPECT_TRUE (interlocked (written (p)));
        EXPECT_FALSE (p.undoManager.canUndo());

        p.undoOrRedo (true);
        EXPECT_EQ (written (p), c.after);
    }
}

// The letter is the track colour, grey while the row is disabled; a strip without an editor
// above it ignores clicks.
TEST (CtrlPanel, LetterColourAndALooseStrip)
{
    EditorRig rig;
    rig.settle();
    auto& row = rig.panel().laneRow (0, 2);
    auto& strip = row.ctrlPanel;
    const auto trackC = juce::Colour (0xffebe2b0);

    EXPECT_EQ (strip.letterPath.getFill().colour, trackC);
    const auto letter = strip.letterPath.getDrawableBounds();
    EXPECT_TRUE (juce::Rectangle<float> (8, 15, 32, 22).contains (letter)) << letter.toString();
    EXPECT_GT (letter.getHeight(), 8.0f);
    EXPECT_EQ (strip.dirSlider.getBounds(), R (52, 10, 32, 32));

    row.setEnabled (false);
    EXPECT_EQ (strip.letterPath.getFill().colour, juce::Colour (0xff51565e));
    row.setEnabled (true);
    EXPECT_EQ (strip.letterPath.getFill().colour, trackC);

    PluginProcessor processor;
    CtrlPanel loose (processor.valueTreeState, 0, 1);
    clickStrip (loose);
    loose.dirClicked();
    EXPECT_EQ (parameter (processor, 87), 0.0f);
    EXPECT_FALSE (loose.dirWindow.isVisible());
}

// The play-mode popup: opened on top of the editor below the direction control, 272 by 45 at
// the editor's base width; one open at a time; a control of the same lane type only closes
// it, another lane type's replaces it; choosing a mode writes "g" as one undo step.
TEST (CtrlPanel, PlayModePopup)
{
    EditorRig rig;
    rig.settle();
    auto& editor = *rig.editor;
    auto& tree = rig.processor.mainTree;
    auto& undo = rig.processor.undoManager;

    auto openPopup = [&] { return dynamic_cast<DirSelWindow*> (editor.findChildWithID ("dirwndw")); };
    auto& pitchA = rig.panel().laneRow (1, 0).ctrlPanel;
    auto& pitchB = rig.panel().laneRow (1, 1).ctrlPanel;
    auto& gateA = rig.panel().laneRow (0, 0).ctrlPanel;

    pitchA.dirSlider.mouseDown (WidgetTestSupport::mouseAt (pitchA.dirSlider));
    auto* popup = openPopup();
    ASSERT_EQ (popup, &pitchA.dirWindow);
    EXPECT_GT (editor.getIndexOfChildComponent (popup), editor.getIndexOfChildComponent (editor.mainPanel.get()));
    EXPECT_EQ ((int) popup->getProperties()["prmindex"], 1);
    EXPECT_EQ (popup->track, 0);

    // The control sits at (60, 351, 32, 32) in the editor: 35 left of it, 6 below it.
    EXPECT_EQ (popup->getBounds(), R (25, 389, 272, 45));

    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE (i);
        const auto& b = popup->buttons[(size_t) i];
        EXPECT_EQ (b.getBounds(), R (45 * i, 0, i < 5 ? 45 : 47, 45));
        EXPECT_EQ (b.getToggleState(), i == 0);
        EXPECT_EQ (b.findColour (juce::TextButton::buttonOnColourId), pitchA.trackColour);
        EXPECT_EQ (b.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff40434a));
        EXPECT_EQ ((int) b.getProperties()["index"], i);
    }

    EXPECT_EQ (popup->buttons[3].getTooltip(), "Play mode: Pendulum (repeats the first and last step ).");

    // Track B's pitch control only closes A's; a second click opens B's.
    pitchB.dirSlider.mouseDown (WidgetTestSupport::mouseAt (pitchB.dirSlider));
    EXPECT_EQ (openPopup(), nullptr);
    pitchB.dirSlider.mouseDown (WidgetTestSupport::mouseAt (pitchB.dirSlider));
    EXPECT_EQ (openPopup(), &pitchB.dirWindow);

    // A gate control replaces it at once.
    gateA.dirSlider.mouseDown (WidgetTestSupport::mouseAt (gateA.dirSlider));
    EXPECT_EQ (openPopup(), &gateA.dirWindow);
    EXPECT_EQ (pitchB.dirWindow.getParentComponent(), nullptr);

    // "Play mode: Random." writes 4 with undo and closes the popup.
    undo.clearUndoHistory();
    auto& random = gateA.dirWindow.buttons[4];
    EXPECT_EQ (random.getTooltip(), "Play mode: Random.");
    random.triggerClick();
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return openPopup() == nullptr; }));
    EXPECT_EQ (LaneTestSupport::valueOf (tree, "B_A_g"), 4.0);
    EXPECT_EQ (gateA.dirSlider.getValue(), 4.0);
    ASSERT_TRUE (undo.canUndo());
    undo.undo();
    EXPECT_EQ (LaneTestSupport::valueOf (tree, "B_A_g"), 0.0);
    EXPECT_FALSE (undo.canUndo());

    // A stored direction out of range stays as it is (the lane holds its step; the control
    // writes nothing back) and opens the popup with the nearest end lit; the wheel steps it to
    // that end. A resize of the row closes the popup.
    for (auto [stored, nearest] : { std::pair { 9, 5 }, std::pair { -1, 0 } })
    {
        SCOPED_TRACE (stored);
        undo.clearUndoHistory();
        tree.setProperty ("B_A_g", stored, nullptr);
        TestSupport::pumpPastOneShots (30);
        EXPECT_EQ (LaneTestSupport::valueOf (tree, "B_A_g"), (double) stored);
        EXPECT_EQ (rig.processor.globalData.gateRows[0].direction[0].load(), stored);
        EXPECT_EQ (gateA.dirSlider.getValue(), (double) stored);
        EXPECT_FALSE (undo.canUndo());

        gateA.dirSlider.mouseDown (WidgetTestSupport::mouseAt (gateA.dirSlider));
        ASSERT_EQ (openPopup(), &gateA.dirWindow);

        for (int i = 0; i < 6; ++i)
            EXPECT_EQ (gateA.dirWindow.buttons[(size_t) i].getToggleState(), i == nearest) << i;

        auto& row = rig.panel().laneRow (0, 0);
        row.setSize (row.getWidth() - 1, 40);
        EXPECT_EQ (openPopup(), nullptr);

        juce::MouseWheelDetails wheel {};
        wheel.deltaY = stored > 0 ? -0.1f : 0.1f;
        gateA.dirSlider.mouseWheelMove (WidgetTestSupport::mouseAt (gateA.dirSlider), wheel);
        EXPECT_EQ (LaneTestSupport::valueOf (tree, "B_A_g"), (double) nearest);
    }

    // The control of a muted track opens nothing.
    rig.panel().laneRow (1, 3).setEnabled (false);
    auto& pitchD = rig.panel().laneRow (1, 3).ctrlPanel;
    pitchD.dirSlider.mouseDown (WidgetTestSupport::mouseAt (pitchD.dirSlider));
    EXPECT_EQ (openPopup(), nullptr);
}

// Closing the editor with a popup open leaves nothing of it among the editor's children.
TEST (CtrlPanel, EditorClosesWithThePopupOpen)
{
    EditorRig rig;
    rig.settle();
    auto& strip = rig.panel().laneRow (3, 2).ctrlPanel;
    strip.dirSlider.mouseDown (WidgetTestSupport::mouseAt (strip.dirSlider));
    ASSERT_EQ (strip.dirWindow.getParentComponent(), rig.editor.get());
    rig.editor.reset();
    SUCCEED();
}
