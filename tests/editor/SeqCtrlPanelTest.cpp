/*
 * Tests the sequencer control block of the bottom panel: its layout from the static layoutFor, its
 * caption bands against the stored caption paths, its value-to-text rules, and the two-way binding
 * of its controls to the processor's parameters and main tree. The later tests cover the MIDI
 * transposition key-range caption and the scale popup menu, both driven by the scale keys "A_j",
 * "A_k" and "Z_d" on the main tree. Most tests build an EditorRig and reach the block through
 * controlsOf. Some build a SeqCtrlPanel on a bare PluginProcessor to show what happens without an
 * editor. Menu tests capture the menus with ZoPopupMenus::ScopedCapture and answer them through
 * choose.
 */
#include "editor/EditorRig.h"
#include "resources/ZoCaptionData.h"
#include "widgets/WidgetTestSupport.h"
#include "widgets/ZoPopupMenus.h"

using EditorTestSupport::EditorRig;
using R = juce::Rectangle<int>;
using F = juce::Rectangle<float>;

namespace
{
    // Reaches the block as the editor holds it. Blocks constructed directly in a test have no
    // editor above them, which changes the caption and menu behaviour.
    SeqCtrlPanel& controlsOf (EditorRig& rig) { return rig.panel().bottomPanel.seqCtrlPanel; }

    juce::String noteName (int note)
    {
        // The lookup indexes noteNames with a MIDI note number cast to size_t, so callers must
        // pass notes inside the table.
        const juce::SharedResourcePointer<NoteDispHandler> names;
        return names->noteNames[(size_t) note];
    }

    // Builds the caption the key-range tests expect: the names of the lowest and highest note
    // joined by "~", as in keyRange (36, 60).
    juce::String keyRange (int low, int high) { return noteName (low) + "~" + noteName (high); }

    // "A_j" (scale quantising) and "A_k" (MIDI transposition mode), a void value for missing.
    void setScaleKeys (juce::ValueTree tree, const juce::var& quantize, const juce::var& mode)
    {
        // Both keys are removed first because the cases share one tree in a loop; a void argument
        // must leave its key absent rather than keep the previous case's value.
        tree.removeProperty ("A_j", nullptr);
        tree.removeProperty ("A_k", nullptr);

        // The var keeps its stored type, so cases can write ints or doubles and check that either
        // form is read.
        if (! quantize.isVoid())
            tree.setProperty ("A_j", quantize, nullptr);

        if (! mode.isVoid())
            tree.setProperty ("A_k", mode, nullptr);
    }
}

TEST (SeqCtrlPanel, LayoutAtTheStandardSizeAndWhenSqueezed)
{
    // Expected boxes are float rectangles, as layoutFor returns them; the control bounds are the
    // int rectangles the sliders, box and buttons get.
    struct Case
    {
        const char* name;
        int width, height;
        std::array<F, 5> boxes;
        R clock, swing, octave, transpose, advMode, midiTp, scaleMenu;
    };

    // In the standard case the three columns are 124, 124 and 123 wide with one-unit gaps
    // (124+1+124+1+123 = 373), and the rows are 76 high with one gap (76+1+76 = 153). Box 5 spans
    // columns two and three, from 125 to 373, so it is 248 wide. Each slider is inset 4 from its
    // box and is 8 narrower (124-8 = 116), starting 27 down. In the second row that gives 77+27 =
    // 104.
    const Case cases[] = {
        { "373 by 153", 373, 153,
          { { { 0, 0, 124, 76 }, { 125, 0, 124, 76 }, { 250, 0, 123, 76 }, { 0, 77, 124, 76 }, { 125, 77, 248, 76 } } },
          { 4, 27, 116, 43 }, { 129, 27, 116, 43 }, { 4, 104, 116, 43 }, { 129, 104, 105, 43 },
          { 266, 37, 92, 24 }, { 266, 115, 92, 24 }, { 349, 83, 20, 20 } },
        // Narrower than one column: box 1 takes everything, boxes 2, 3 and 5 nothing.
        { "width 100", 100, 153,
          { { { 0, 0, 100, 76 }, { 100, 0, 0, 76 }, { 100, 0, 0, 76 }, { 0, 77, 100, 76 }, { 100, 77, 0, 76 } } },
          { 4, 27, 92, 43 }, { 104, 27, 0, 43 }, { 4, 104, 92, 43 }, { 104, 104, 0, 43 },
          { 116, 37, 92, 24 }, { 116, 115, 92, 24 }, { 76, 83, 20, 20 } },
        // Lower than one row: the second row has no height; the fixed places stay.
        { "height 60", 373, 60,
          { { { 0, 0, 124, 60 }, { 125, 0, 124, 60 }, { 250, 0, 123, 60 }, { 0, 60, 124, 0 }, { 125, 60, 248, 0 } } },
          { 4, 27, 116, 27 }, { 129, 27, 116, 27 }, { 4, 66, 116, 0 }, { 129, 66, 105, 0 },
          { 266, 37, 92, 24 }, { 266, 115, 92, 24 }, { 349, 83, 20, 20 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PluginProcessor processor;
        // A fresh processor and block per case, outside any editor; setBounds lays the children
        // out, and their bounds are read back below.
        SeqCtrlPanel block (processor.mainTree, processor.undoManager, processor.globalData);
        block.setBounds (0, 0, c.width, c.height);

        // layoutFor is static, so the boxes are checked from the size alone, independently of the
        // component.
        const auto layout = SeqCtrlPanel::layoutFor (c.width, c.height);

        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ (layout.boxes[i], c.boxes[i]) << "box " << i + 1;

        EXPECT_EQ (block.clockSlider.getBounds(), c.clock);
        EXPECT_EQ (block.swingSlider.getBounds(), c.swing);
        EXPECT_EQ (block.octaveSlider.getBounds(), c.octave);
        EXPECT_EQ (block.transposeSlider.getBounds(), c.transpose);
        EXPECT_EQ (block.advModeBox.getBounds(), c.advMode);
        EXPECT_EQ (block.midiTpButton.getBounds(), c.midiTp);
        EXPECT_EQ (block.scaleMenuButton.getBounds(), c.scaleMenu);
    }
}

TEST (SeqCtrlPanel, CaptionsFillTheirNineUnitBands)
{
    const auto layout = SeqCtrlPanel::layoutFor (373, 153);
    // Each band is 9 high and starts 8 inside its box: y 8 in row one and 77+8 = 85 in row two; x
    // 8, 125+8 = 133 and 250+8 = 258.
    const F expected[] = { { 8, 8, 41, 9 }, { 133, 8, 41, 9 }, { 258, 8, 63, 9 }, { 8, 85, 47, 9 }, { 133, 85, 69, 9 } };
    // Picks, for each of the five bands, which of the seven stored caption paths it draws.
    const int stored[] = { 0, 1, 3, 5, 6 };

    for (size_t i = 0; i < 5; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (layout.captions[i], expected[i]);

        // The stored word, fitted into its band, is as high as the band and inside it.
        juce::Path word;
        word.restoreFromString (ZoCaptionData::controlBlockCaptions[stored[i]]);
        // A path with empty bounds has no shape to scale, so the checks below would say nothing;
        // the test stops here instead.
        ASSERT_FALSE (word.getBounds().isEmpty());
        // Proportions are kept, so the word's height reaching exactly 9 shows that the band's
        // height, not its width, limits the fit.
        word.applyTransform (word.getTransformToScaleToFit (expected[i], true));
        EXPECT_NEAR (word.getBounds().getHeight(), 9.0f, 0.01f);
        // The 0.01 margin absorbs float rounding of the transform.
        EXPECT_TRUE (expected[i].expanded (0.01f).contains (word.getBounds()));
    }

    // The words stand on one baseline, glyphs of one height: all seven are about 8.7 high.
    for (const auto* text : ZoCaptionData::controlBlockCaptions)
    {
        juce::Path word;
        word.restoreFromString (text);
        // Glyphs of one height give each stored word about the same height, and a left edge at 0
        // puts each word flush with the start of its band.
        EXPECT_NEAR (word.getBounds().getHeight(), 8.712f, 0.4f);
        EXPECT_NEAR (word.getBounds().getX(), 0.0f, 0.01f);
    }
}

TEST (SeqCtrlPanel, ValueTexts)
{
    // The rules are plain function pointers, so they are static members and need no block to call.
    struct Case { const char* name; juce::String (*rule) (double); double value; const char* text; };

    // Clock values index a division and 6.9 truncates to index 6. Swing shows value times 100;
    // -0.001 giving "-1" rather than "0" means it rounds down, not to nearest. Octave shows value
    // minus 2 and transpose value minus 12, signed, with "+" on positives: octave 3 gives "+1",
    // transpose 11 gives "-1".
    const Case cases[] = {
        { "clock 7", SeqCtrlPanel::clockText, 7.0, "1/16" },
        { "clock 0", SeqCtrlPanel::clockText, 0.0, "1/1" },
        { "clock 13", SeqCtrlPanel::clockText, 13.0, "1/128" },
        { "clock 6.9 truncates", SeqCtrlPanel::clockText, 6.9, "1/12" },
        { "swing 0.333", SeqCtrlPanel::swingText, 0.333, "33" },
        { "swing -0.001", SeqCtrlPanel::swingText, -0.001, "-1" },
        { "swing 0.5", SeqCtrlPanel::swingText, 0.5, "50" },
        { "swing -0.25", SeqCtrlPanel::swingText, -0.25, "-25" },
        { "swing 0", SeqCtrlPanel::swingText, 0.0, "0" },
        { "octave 3", SeqCtrlPanel::octaveText, 3.0, "+1" },
        { "octave 2", SeqCtrlPanel::octaveText, 2.0, "0" },
        { "octave 0", SeqCtrlPanel::octaveText, 0.0, "-2" },
        { "octave 4", SeqCtrlPanel::octaveText, 4.0, "+2" },
        { "transpose 11", SeqCtrlPanel::transposeText, 11.0, "-1" },
        { "transpose 12", SeqCtrlPanel::transposeText, 12.0, "0" },
        { "transpose 24", SeqCtrlPanel::transposeText, 24.0, "+12" },
        { "transpose 0", SeqCtrlPanel::transposeText, 0.0, "-12" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.rule (c.value), juce::String (c.text)) << c.name;

    // The bound sliders use these rules.
    EditorRig rig;
    auto& block = controlsOf (rig);
    // The clock slider starts at its default of 7, which reads "1/16".
    EXPECT_EQ (block.clockSlider.getTextFromValue (block.clockSlider.getValue()), "1/16");
    EXPECT_EQ (block.transposeSlider.getTextFromValue (11.0), "-1");
    EXPECT_EQ (block.octaveSlider.getTextFromValue (3.0), "+1");
    EXPECT_EQ (block.swingSlider.getTextFromValue (0.333), "33");
}

TEST (SeqCtrlPanel, ControlsFollowAndWriteTheirParameters)
{
    EditorRig rig;
    auto& p = rig.processor;
    auto& block = controlsOf (rig);

    // Defaults: clock 7, swing 0, octave 2, advance mode "Clock", MIDI transposition off.
    EXPECT_EQ (block.clockSlider.getValue(), 7.0);
    EXPECT_EQ (block.swingSlider.getValue(), 0.0);
    EXPECT_EQ (block.octaveSlider.getValue(), 2.0);
    EXPECT_EQ (block.advModeBox.getSelectedItemIndex(), 0);
    EXPECT_FALSE (block.midiTpButton.getToggleState());

    // The controls write the host parameters...
    block.clockSlider.setValue (9.0, juce::sendNotificationSync);
    block.swingSlider.setValue (-0.5, juce::sendNotificationSync);
    block.octaveSlider.setValue (4.0, juce::sendNotificationSync);
    float value = 0.0f;
    // Parameter indices as used here: 0 clock, 1 swing, 2 octave, 3 advance mode, 4 MIDI
    // transposition.
    p.getValueFromValueTree (value, 0);
    EXPECT_EQ (value, 9.0f);
    p.getValueFromValueTree (value, 1);
    EXPECT_NEAR (value, -0.5f, 1.0e-6f);
    p.getValueFromValueTree (value, 2);
    EXPECT_EQ (value, 4.0f);

    // ... and the host's changes move them.
    p.setValueToValueTree (0, 3.0f);
    p.setValueToValueTree (4, 1.0f);
    EXPECT_EQ (block.clockSlider.getValue(), 3.0);
    EXPECT_TRUE (block.midiTpButton.getToggleState());

    // A double-click returns a box to its parameter's default.
    EXPECT_TRUE (block.clockSlider.isDoubleClickReturnEnabled());
    // The double-click return value is the parameter's default, 7, not the value the slider holds
    // now.
    EXPECT_EQ (block.clockSlider.getDoubleClickReturnValue(), 7.0);
}

TEST (SeqCtrlPanel, TransposeGoesThroughTheUndoManager)
{
    EditorRig rig;
    auto& p = rig.processor;
    auto& block = controlsOf (rig);

    // The binding created "A_i" as 12 (none) without an undo step.
    EXPECT_EQ ((double) p.mainTree.getProperty ("A_i"), 12.0);
    // Starting the history here leaves only the slider's change to undo.
    rig.startUndoHistoryHere();

    block.transposeSlider.setValue (14.0, juce::sendNotificationSync);
    EXPECT_EQ ((double) p.mainTree.getProperty ("A_i"), 14.0);
    // globalData.transpose mirrors "A_i" as an integer.
    EXPECT_EQ (p.globalData.transpose.load(), 14);
    ASSERT_TRUE (p.undoManager.canUndo());

    p.undoManager.undo();
    EXPECT_EQ ((double) p.mainTree.getProperty ("A_i"), 12.0);
    EXPECT_EQ (block.transposeSlider.getValue(), 12.0);
    // Undo restores the property and moves the slider back, while the double-click return stays at
    // the neutral 12.
    EXPECT_EQ (block.transposeSlider.getDoubleClickReturnValue(), 12.0);
}

TEST (SeqCtrlPanel, AdvanceModeReachesTheMainPanelFromBothSides)
{
    EditorRig rig;
    auto& block = controlsOf (rig);
    auto& gate = rig.panel().gateSec;

    // The host switches to "Midi Trig": the box follows and the GATE section goes inert.
    rig.processor.setValueToValueTree (3, 2.0f);
    EXPECT_EQ (block.advModeBox.getSelectedItemIndex(), 2);
    EXPECT_FALSE (gate.isEnabled());

    // The user picks "Gate": the parameter follows and the section comes back.
    block.advModeBox.setSelectedItemIndex (1, juce::sendNotificationSync);
    float mode = 0.0f;
    rig.processor.getValueFromValueTree (mode, 3);
    EXPECT_EQ (mode, 1.0f);
    EXPECT_TRUE (gate.isEnabled());
}

TEST (SeqCtrlPanel, KeyRangeCaption)
{
    // root, low and high are the expected model root and caption notes. With Scale Dependent
    // active the range 36 to 60 moves up by the root: root 11 gives 47 to 71 and root 5 gives 41
    // to 65. Quantising off or Classic mode leaves it at 36 to 60.
    struct Case { const char* name; juce::var quantize, mode; int root; int low, high; };
    const juce::var missing;

    const Case cases[] = {
        { "keys missing", missing, missing, 11, 36, 60 },
        { "Scale Dependent at root 11", 1, 1, 11, 47, 71 },
        { "Scale Dependent written as doubles", 1.0, 1.0, 5, 41, 65 },
        { "quantising off ignores the mode", 0, 1, 11, 36, 60 },
        { "Classic", 1, 0.0, 11, 36, 60 },
        { "quantising missing counts as on", missing, 1, 3, 39, 63 },
    };

    EditorRig rig;
    auto& p = rig.processor;
    auto& block = controlsOf (rig);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setScaleKeys (p.mainTree, c.quantize, c.mode);

        // The root is the model's, from the scale key "Z_d" (root + 1).
        p.mainTree.setProperty ("Z_d", c.root + 1, nullptr);
        ASSERT_EQ (p.globalData.scaleRoot.load(), c.root);

        // Called directly so the caption is computed from the keys just written.
        block.updateMidiTpDisp();
        EXPECT_EQ (block.midiTpButton.getButtonText(), keyRange (c.low, c.high));
    }

    // Outside an editor the caption is left as it is.
    PluginProcessor loose;
    loose.mainTree.setProperty ("A_k", 1, nullptr);
    loose.mainTree.setProperty ("Z_d", 12, nullptr);
    SeqCtrlPanel alone (loose.mainTree, loose.undoManager, loose.globalData);
    alone.updateMidiTpDisp();
    // With "A_k" 1 and root 11 an editor's block would show 47 to 71; this block keeps the caption
    // it was built with.
    EXPECT_EQ (alone.midiTpButton.getButtonText(), keyRange (36, 60));
}

TEST (SeqCtrlPanel, ScaleMenuItemsTicksAndEnabling)
{
    using WidgetTestSupport::entriesOf;

    // on is the tick on "Scale Quantize" and the enabling of both mode items; classic and
    // dependent are the ticks of the two modes.
    struct Case { const char* name; juce::var quantize, mode; bool on, classic, dependent; };
    const juce::var missing;

    const Case cases[] = {
        { "keys missing", missing, missing, true, true, false },
        { "Scale Dependent", 1, 1.0, true, false, true },
        { "quantising off keeps the ticks", 0, 1.0, false, false, true },
    };

    EditorRig rig;
    rig.settle();
    auto& p = rig.processor;
    auto& block = controlsOf (rig);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setScaleKeys (p.mainTree, c.quantize, c.mode);

        // While in scope the capture records each menu the block would show, with its options, in
        // shown.
        ZoPopupMenus::ScopedCapture menus;
        // Pressing the button first lets the test see that opening the menu releases it.
        block.scaleMenuButton.setState (juce::Button::buttonDown);
        block.openScaleMenu();
        ASSERT_EQ (menus.shown.size(), 1u);

        // The button does not stay pressed once the menu is open.
        EXPECT_EQ (block.scaleMenuButton.getState(), juce::Button::buttonNormal);

        const auto entries = entriesOf (menus.shown[0].menu);
        ASSERT_EQ (entries.size(), 5u);
        EXPECT_EQ (entries[0].id, 1000);
        EXPECT_EQ (entries[0].text, "Scale Quantize");
        EXPECT_TRUE (entries[0].enabled);
        // With both keys missing, quantising counts as on and "Classic" is ticked.
        EXPECT_EQ (entries[0].ticked, c.on);
        EXPECT_TRUE (entries[1].separator);
        EXPECT_TRUE (entries[2].header);
        EXPECT_EQ (entries[2].text, "MODES");
        EXPECT_EQ (entries[3].id, 1002);
        EXPECT_EQ (entries[3].text, "Classic");
        EXPECT_EQ (entries[3].enabled, c.on);
        EXPECT_EQ (entries[3].ticked, c.classic);
        EXPECT_EQ (entries[4].id, 1003);
        EXPECT_EQ (entries[4].text, "Scale Dependent");
        EXPECT_EQ (entries[4].enabled, c.on);
        EXPECT_EQ (entries[4].ticked, c.dependent);

        EXPECT_EQ (menus.shown[0].options.getMinimumWidth(), 180);
        EXPECT_EQ (menus.shown[0].options.getStandardItemHeight(), 40);
        EXPECT_EQ (menus.shown[0].options.getTargetComponent(), &block.scaleMenuButton);
    }
}

TEST (SeqCtrlPanel, ScaleMenuWritesWithoutUndoAndUpdatesTheCaption)
{
    EditorRig rig;
    rig.settle();
    auto& p = rig.processor;
    auto& block = controlsOf (rig);
    p.mainTree.setProperty ("Z_d", 12, nullptr);   // root 11
    rig.startUndoHistoryHere();

    // Each pick opens a new menu under its own capture, so every choice starts from the tree's
    // current keys.
    auto choose = [&] (int item)
    {
        ZoPopupMenus::ScopedCapture menus;
        block.openScaleMenu();
        menus.choose (item);
    };

    // "Scale Dependent": the mode and the caption at once.
    choose (SeqCtrlPanel::scaleDependentItem);
    // The two keys are written with different types: the mode as a double, quantising as an int,
    // checked below.
    EXPECT_TRUE (p.mainTree.getProperty ("A_k").isDouble());
    EXPECT_EQ ((double) p.mainTree.getProperty ("A_k"), 1.0);
    EXPECT_EQ (p.globalData.transposeMode.load(), 1);
    EXPECT_EQ (block.midiTpButton.getButtonText(), keyRange (47, 71));

    // "Scale Quantize" twice: off, then on again, as the whole numbers 0 and 1.
    choose (SeqCtrlPanel::scaleQuantizeItem);
    EXPECT_TRUE (p.mainTree.getProperty ("A_j").isInt());
    EXPECT_EQ ((int) p.mainTree.getProperty ("A_j"), 0);
    EXPECT_FALSE (p.globalData.scaleQuantize.load());
    // Quantising off drops the shift even though the mode is still Scale Dependent.
    EXPECT_EQ (block.midiTpButton.getButtonText(), keyRange (36, 60));
    choose (SeqCtrlPanel::scaleQuantizeItem);
    EXPECT_EQ ((int) p.mainTree.getProperty ("A_j"), 1);
    EXPECT_EQ (block.midiTpButton.getButtonText(), keyRange (47, 71));

    // "Classic", then "Classic" again: the second choice tells no listener.
    choose (SeqCtrlPanel::classicItem);
    EXPECT_EQ ((double) p.mainTree.getProperty ("A_k"), 0.0);

    // Counts only changes of "A_k".
    struct Counter : juce::ValueTree::Listener
    {
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& key) override { changes += key == juce::Identifier ("A_k"); }
        int changes = 0;
    } counter;

    p.mainTree.addListener (&counter);
    choose (SeqCtrlPanel::classicItem);
    p.mainTree.removeListener (&counter);
    // A ValueTree sends no change when a property is set to the value it already holds, so this
    // passes whether the block skips the write or repeats it.
    EXPECT_EQ (counter.changes, 0);

    // Dismissing writes nothing.
    const auto before = p.mainTree.createCopy();
    // Result 0 is the menu's answer when it is dismissed without a choice.
    choose (0);
    EXPECT_TRUE (p.mainTree.isEquivalentTo (before));

    // None of it can be undone.
    EXPECT_FALSE (p.undoManager.canUndo());
}

TEST (SeqCtrlPanel, ScaleMenuNeedsAnEditorWithArea)
{
    // A block outside an editor opens nothing.
    PluginProcessor loose;
    SeqCtrlPanel alone (loose.mainTree, loose.undoManager, loose.globalData);

    {
        ZoPopupMenus::ScopedCapture menus;
        alone.openScaleMenu();
        EXPECT_TRUE (menus.shown.empty());
    }

    // Nor does one in an editor that has no area.
    EditorRig rig;
    // An editor with zero width and height, so the menu has no area to open in.
    rig.editor->setBounds (0, 0, 0, 0);
    ZoPopupMenus::ScopedCapture menus;
    controlsOf (rig).openScaleMenu();
    EXPECT_TRUE (menus.shown.empty());
}

TEST (SeqCtrlPanel, AnswerArrivingAfterTheEditorClosedIsHarmless)
{
    // The capture is created outside the inner block so it outlives the editor and can still
    // deliver an answer after the editor is reset.
    ZoPopupMenus::ScopedCapture menus;
    juce::ValueTree tree;

    {
        EditorRig rig;
        rig.settle();
        controlsOf (rig).openScaleMenu();
        // Keeps a handle on the processor's main tree to read it after the editor is gone.
        tree = rig.processor.mainTree;
        ASSERT_EQ (menus.shown.size(), 1u);
        rig.editor.reset();

        // The answer arrives with no editor left; quantising was on, so a written answer would
        // store "A_j" as 0, and the key stays absent.
        menus.choose (SeqCtrlPanel::scaleQuantizeItem);
        EXPECT_FALSE (tree.hasProperty ("A_j"));
    }
}
