/*
 * Exercises the pattern panel inside a full editor rig and on its own: its layout at 372 by 153,
 * the export length texts, the MIDI toggle that swaps the grid and keyboard views, the retrigger
 * button tied to host parameter "A_t", and the two timers that enable the MIDI file drag tile
 * after generate(). Timer stages are often driven by calling timerCallback directly so each step
 * can be checked without waiting; pumpUntil and pumpPastOneShots run the message loop where the
 * real timers must fire.
 */
#include "editor/EditorRig.h"
#include "TestSupport.h"

using EditorTestSupport::EditorRig;
using R = juce::Rectangle<int>;

namespace
{
    PatternPanel& panelOf (EditorRig& rig) { return rig.panel().bottomPanel.patternPanel; }
}

TEST (PatternPanel, LayoutAtTheStandardSize)
{
    EditorRig rig;
    rig.settle();
    auto& panel = panelOf (rig);
    // ASSERT because all child bounds below are relative to the panel, so a wrong panel position
    // would make them meaningless.
    ASSERT_EQ (panel.getBounds(), R (754, 0, 372, 153));

    struct Row { const char* name; juce::Component& child; R bounds; };
    const Row rows[] = {
        { "grid", panel.patternGrid, { 27, 29, 317, 65 } },
        { "keyboard", panel.patternKeys, { 42, 28, 286, 68 } },
        { "MIDI toggle", panel.midiSelectButton, { 17, 116, 82, 24 } },
        { "Retrig", panel.retrigButton, { 103, 116, 66, 24 } },
        { "Bar Size", panel.barSizeSlider, { 238, 116, 80, 24 } },
        { "Generate", panel.generateButton, { 242, 116, 20, 24 } },
        { "drag tile", panel.midiFileItem, { 319, 116, 36, 24 } },
    };

    // Generate (242..262) lies inside Bar Size's span (238..318); the point (250, 128) is in both,
    // and getComponentAt returning Generate shows it is in front.
    for (const auto& row : rows)
        EXPECT_EQ (row.child.getBounds(), row.bounds) << row.name;

    // Generate lies over the export length and takes the presses there.
    EXPECT_EQ (panel.getComponentAt (250, 128), &panel.generateButton);

    EXPECT_EQ (panel.backgroundPath.getPath().getBounds(), juce::Rectangle<float> (0, 0, 372, 153));

    // The caption fills the band 48 by 10 at (16, 7) as far as its proportions allow.
    const auto caption = panel.captionPath.getPath().getBounds();
    // The 0.01 expansion tolerates float rounding at the band's edges.
    EXPECT_TRUE (juce::Rectangle<float> (16, 7, 48, 10).expanded (0.01f).contains (caption));
    // Scaled to fit while keeping its proportions, at least one side meets the band exactly.
    EXPECT_TRUE (std::abs (caption.getWidth() - 48.0f) < 0.01f || std::abs (caption.getHeight() - 10.0f) < 0.01f);
}

TEST (PatternPanel, ExportLengthTextsAndStart)
{
    const char* const texts[] = { "1", "2", "4", "8", "16", "32", "64", "128" };

    // Value v shows 2 to the power v bars: 0 gives "1", 5 gives "32", 7 gives "128".
    for (int v = 0; v < 8; ++v)
        EXPECT_EQ (PatternPanel::barSizeText (v), texts[v]);

    PluginProcessor processor;
    {
        PatternPanel panel (processor.mainTree, processor.undoManager, processor.globalData);
        panel.barSizeSlider.setValue (5.0);
        EXPECT_EQ (panel.barSizeSlider.getTextFromValue (panel.barSizeSlider.getValue()), "32");
        // The maximum of 7 caps the length at 128 bars; the interval of 1 keeps the value an
        // index.
        EXPECT_EQ (panel.barSizeSlider.getMaximum(), 7.0);
        EXPECT_EQ (panel.barSizeSlider.getInterval(), 1.0);
    }

    // A new panel starts again at one bar.
    PatternPanel panel (processor.mainTree, processor.undoManager, processor.globalData);
    // The 5 set on the first panel does not carry over to a new panel on the same processor.
    EXPECT_EQ (panel.barSizeSlider.getValue(), 0.0);
    EXPECT_FALSE (panel.midiFileItem.isEnabled());
}

TEST (PatternPanel, MidiToggleSwitchesTheViewAndWritesWithUndo)
{
    EditorRig rig;
    rig.settle();
    auto& p = rig.processor;
    auto& panel = panelOf (rig);
    EXPECT_TRUE (panel.patternGrid.isVisible());
    EXPECT_FALSE (panel.patternKeys.isVisible());
    rig.startUndoHistoryHere();

    // The click's handling is posted, so the pump lets it write before the checks.
    panel.midiSelectButton.triggerClick();
    TestSupport::pumpPastOneShots (20);
    EXPECT_TRUE (panel.midiSelectButton.getToggleState());
    // One click sets "Y_b", the shared midiPatternOn flag, an undo step and the view swap
    // together.
    EXPECT_EQ ((int) p.mainTree.getProperty ("Y_b"), 1);
    EXPECT_TRUE (p.globalData.midiPatternOn.load());
    EXPECT_TRUE (p.undoManager.canUndo());
    EXPECT_FALSE (panel.patternGrid.isVisible());
    EXPECT_TRUE (panel.patternKeys.isVisible());

    panel.midiSelectButton.triggerClick();
    TestSupport::pumpPastOneShots (20);
    EXPECT_TRUE (panel.patternGrid.isVisible());
    EXPECT_FALSE (panel.patternKeys.isVisible());

    // Opened with the toggle on, the editor shows the keyboard.
    p.mainTree.setProperty ("Y_b", 1, nullptr);
    // A new editor reads "Y_b" as it is built and picks its view from it.
    rig.editor.reset (dynamic_cast<PluginEditor*> (p.createEditor()));
    EXPECT_TRUE (panelOf (rig).patternKeys.isVisible());
    EXPECT_FALSE (panelOf (rig).patternGrid.isVisible());
}

TEST (PatternPanel, RetrigFollowsItsHostParameter)
{
    EditorRig rig;
    auto& p = rig.processor;
    auto& retrig = panelOf (rig).retrigButton;
    const auto index = p.paramIdList.indexOf ("A_t");
    // ASSERT keeps a missing parameter's negative index out of the calls below.
    ASSERT_GE (index, 0);

    // Writing the parameter through the processor updates the button's toggle with no pumping
    // needed.
    p.setValueToValueTree (index, 1.0f);
    EXPECT_TRUE (retrig.getToggleState());

    retrig.triggerClick();
    TestSupport::pumpPastOneShots (20);
    // Preloaded with 1 so the check proves the click wrote 0.
    float value = 1.0f;
    p.getValueFromValueTree (value, index);
    EXPECT_EQ (value, 0.0f);
    EXPECT_FALSE (p.globalData.retrigger.load());
}

TEST (PatternPanel, TileIsEnabledOnlyThroughTheTwoTimersAfterARender)
{
    EditorRig rig;
    rig.settle();
    // The processor must be prepared or generate renders nothing.
    rig.processor.prepareToPlay (48000.0, 512);
    auto& panel = panelOf (rig);
    auto& tile = panel.midiFileItem;
    EXPECT_FALSE (tile.isEnabled());

    // generate marks the export ready and starts a 300 ms poll, but leaves the tile disabled.
    panel.generate();
    EXPECT_FALSE (tile.isEnabled());
    EXPECT_TRUE (rig.processor.globalData.midiExportReady.load());
    EXPECT_EQ (panel.getTimerInterval (PatternPanel::exportPollTimer), 300);

    // The poll sees the render finished and hands over to the 100 ms enable timer.
    panel.timerCallback (PatternPanel::exportPollTimer);
    // The poll stops itself once the render is not busy and starts the 100 ms enable timer.
    EXPECT_FALSE (panel.isTimerRunning (PatternPanel::exportPollTimer));
    EXPECT_EQ (panel.getTimerInterval (PatternPanel::exportEnableTimer), 100);
    EXPECT_FALSE (tile.isEnabled());

    panel.timerCallback (PatternPanel::exportEnableTimer);
    EXPECT_FALSE (panel.isTimerRunning (PatternPanel::exportEnableTimer));
    EXPECT_TRUE (tile.isEnabled());

    // Generate again disables the tile at once; the real timers enable it again.
    panel.generate();
    EXPECT_FALSE (tile.isEnabled());
    // pumpUntil lets both real timers run in turn until the tile is enabled.
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return tile.isEnabled(); }));

    // While a render counts as busy, the poll keeps waiting.
    panel.generate();
    // With the busy flag set, the poll keeps running; the flag is cleared afterwards so the rig
    // ends in a plain state.
    rig.processor.globalData.midiExportBusy = true;
    panel.timerCallback (PatternPanel::exportPollTimer);
    EXPECT_TRUE (panel.isTimerRunning (PatternPanel::exportPollTimer));
    EXPECT_FALSE (tile.isEnabled());
    rig.processor.globalData.midiExportBusy = false;
}

TEST (PatternPanel, GenerateBeforeTheHostPreparedRendersNothing)
{
    EditorRig rig;
    rig.settle();
    auto& panel = panelOf (rig);
    auto& generator = rig.processor.midiFileGenerator;
    // Unprepared: generate leaves the generator's block size at 0, adds no events and starts no
    // poll.
    ASSERT_FALSE (rig.processor.isPrepared());

    panel.barSizeSlider.setValue (7.0);
    panel.generate();

    EXPECT_EQ (generator.blockSize, 0);
    EXPECT_EQ (generator.recEngine.outputSeq.getNumEvents(), 0);
    EXPECT_FALSE (rig.processor.globalData.midiExportReady.load());
    EXPECT_FALSE (panel.isTimerRunning (PatternPanel::exportPollTimer));
    // Pumping for 500 ms shows no timer enables the tile later on.
    TestSupport::pumpPastOneShots (500);
    EXPECT_FALSE (panel.midiFileItem.isEnabled());
}

TEST (PatternPanel, WithoutAnEditorTheTileFollowsTheLastRender)
{
    PluginProcessor processor;
    PatternPanel panel (processor.mainTree, processor.undoManager, processor.globalData);

    // Without an editor, generate starts the poll even though nothing is rendered, and the two
    // callbacks leave the tile enabled exactly when midiExportReady was already set.
    for (const bool ready : { false, true })
    {
        SCOPED_TRACE (ready);
        processor.globalData.midiExportReady = ready;
        panel.generate();
        EXPECT_EQ (processor.midiFileGenerator.recEngine.outputSeq.getNumEvents(), 0);
        ASSERT_TRUE (panel.isTimerRunning (PatternPanel::exportPollTimer));
        panel.timerCallback (PatternPanel::exportPollTimer);
        panel.timerCallback (PatternPanel::exportEnableTimer);
        EXPECT_EQ (panel.midiFileItem.isEnabled(), ready);
    }
}

TEST (PatternPanel, KeyRangeCaptionAndItsOneShot)
{
    const juce::SharedResourcePointer<NoteDispHandler> names;
    // Keys 24 to 35 are the twelve keys of the keyboard view, so the caption names their first and
    // last.
    const auto range = names->noteNames[24] + "~" + names->noteNames[35];

    {
        EditorRig rig;
        EXPECT_EQ (panelOf (rig).midiSelectButton.getButtonText(), range);
        // After the one-shot has run, the caption is still the key range.
        TestSupport::pumpPastOneShots (600);
        EXPECT_EQ (panelOf (rig).midiSelectButton.getButtonText(), range);
    }

    // An editor closed before the one-shot fires leaves it nothing to do.
    {
        EditorRig rig;
        // The editor is destroyed while its one-shot is still pending.
        rig.editor.reset();
    }

    // The one-shot fires with no editor left, and this must pass without touching the destroyed
    // panel.
    TestSupport::pumpPastOneShots (600);
}
