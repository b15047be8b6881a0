#include "lanes/OpenedEditor.h"
#include "plugin/TestPlayHead.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    // Plays `blocks` blocks of 512 samples from the start and returns the sample positions of
    // the note-ons that come out.
    std::vector<juce::int64> play (PluginProcessor& processor, int blocks)
    {
        PluginHost::TestPlayHead transport;
        processor.setPlayHead (&transport);
        juce::AudioBuffer<float> audio (2, 512);
        juce::MidiBuffer midi;
        std::vector<juce::int64> noteOns;

        for (int b = 0; b < blocks; ++b)
        {
            midi.clear();
            processor.processBlock (audio, midi);

            for (const auto m : midi)
                if (m.getMessage().isNoteOn())
                    noteOns.push_back ((juce::int64) b * 512 + m.samplePosition);

            transport.advance (512, 48000.0);
        }

        processor.setPlayHead (nullptr);
        return noteOns;
    }
}

// Real clicks on the display go the whole way: through the X server and JUCE's window to the
// lane editor, the tree, the model and the engine.
TEST (LaneEditorEndToEnd, ClicksReachTheTreeAndTheEngine)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    OpenedEditor opened;
    auto& editor = *opened.editor;
    auto& tree = opened.processor.mainTree;
    ASSERT_TRUE (editor.isShowing());
    ASSERT_EQ (editor.getHeight(), 921);

    // Nothing plays while every gate is off.
    EXPECT_TRUE (play (opened.processor, 40).empty());

    // A click on step 5 of track A's gate lane switches it on...
    auto& gates = *editor.mainPanel->gateSec.rows[0].mbutton;
    opened.click (gates, gates.stepButtons[4].getBounds().getCentre());
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return (bool) tree["B_A_i14"]; }));
    EXPECT_FALSE ((bool) tree["B_A_i13"]);
    EXPECT_EQ (opened.processor.globalData.gateRows[0].stepValues[0][4].load(), 1);

    // ... and the engine plays that step, and only that one, once per pass of the lane.
    const auto noteOns = play (opened.processor, 200);
    const auto stepLength = (double) opened.processor.globalData.samplesPerStep.load();
    ASSERT_FALSE (noteOns.empty());
    ASSERT_GT (stepLength, 0.0);
    EXPECT_NEAR ((double) noteOns.front() / stepLength, 4.0, 0.01);

    for (size_t i = 1; i < noteOns.size(); ++i)
        EXPECT_NEAR ((double) (noteOns[i] - noteOns[i - 1]) / stepLength, 16.0, 0.01);

    // A click on the LENGTH header (away from its menu button) opens the section.
    auto& header = editor.mainPanel->lengSec.header;
    opened.click (header, { 200, 16 });
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return (int) tree["A_h"] == 1; }));
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return editor.getHeight() == 1197; }));
    EXPECT_TRUE (editor.mainPanel->lengSec.isOpen);
}

// A wheel step on the bar under the pointer shows that bar's value, as a drag does: moving
// over the row clears the section's value read-outs, but not the mark of the bar under the
// pointer.
TEST (LaneEditorEndToEnd, AWheelStepShowsTheValueOfTheBarUnderThePointer)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    OpenedEditor opened;
    auto& lane = *opened.editor->mainPanel->ptchSec.rows[0].mslider;
    auto& bar = lane.stepSliders[3];
    const auto p = OpenedEditor::onScreen (bar, bar.getLocalBounds().getCentre());
    auto mark = [&bar] (const juce::Identifier& key) { return (int) bar.getProperties()[key]; };

    ASSERT_TRUE (X11Input::moveTo (p.x - 3, p.y));
    TestSupport::pumpPastOneShots (50);
    ASSERT_TRUE (X11Input::moveTo (p.x, p.y));
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return mark (MsliderSlider::mouseOverKey) == 1; }));
    EXPECT_EQ (mark (MsliderSlider::mouseDownKey), 0);

    const auto before = bar.getValue();
    ASSERT_TRUE (X11Input::wheelAt (p.x, p.y, true));
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return bar.getValue() > before; }));
    TestSupport::pumpPastOneShots (50);
    EXPECT_EQ (mark (MsliderSlider::mouseOverKey), 1);
    EXPECT_EQ (mark (MsliderSlider::mouseDownKey), 1);

    // Moving on to the next bar hides it.
    auto& next = lane.stepSliders[4];
    const auto q = OpenedEditor::onScreen (next, next.getLocalBounds().getCentre());
    ASSERT_TRUE (X11Input::moveTo (q.x, q.y));
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return (int) next.getProperties()[MsliderSlider::mouseOverKey] == 1; }));
    EXPECT_EQ (mark (MsliderSlider::mouseDownKey), 0);
}
