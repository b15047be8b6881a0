/*
 * Checks the main panel's layout, bindings and enabling by reading back bounds, visibility and
 * tree values after driving it through its tree keys, host parameters and presses. Most tests
 * build a `LoosePanel`, a panel straight over a `PluginProcessor` with no editor, set tree keys
 * first and bounds second, then compare every block with a table of exact rectangles. The About
 * box and mute tests use `EditorRig` instead, because those paths go through the editor's box,
 * backdrop timer and lane enabling. The tables trace one vertical stack with gaps of 8 between
 * blocks, so one changed height shifts every rectangle below it.
 */
#include "editor/EditorRig.h"
#include "TestSupport.h"

using EditorTestSupport::EditorRig;
using R = juce::Rectangle<int>;

namespace
{
    // A main panel on its own (no editor above it), as the editor builds it.
    struct LoosePanel
    {
        // The panel is handed references to the processor's value tree state, tree, global data
        // and undo manager, so it works on the same state the test then changes through
        // `processor`.
        LoosePanel() : panel (processor.valueTreeState, processor.mainTree, processor.globalData, processor.undoManager) {}

        // Declared before `panel`, so it is built first and outlives it; the panel's constructor
        // reads the processor's members, which must already exist.
        PluginProcessor processor;
        MainPanel panel;
    };
}

TEST (MainPanel, StackAccordionAndBottomPanelRectangles)
{
    struct Case
    {
        const char* name;
        int openSection, bottomHidden, height;
        R gate, pitch, length, hold, velocity, bottom, tooltip;
    };

    // Worked through "standard": gate 48+244+8 puts pitch at 300, 300+308+8 puts length at 616,
    // then hold 656, velocity 696, bottom 736, and the tooltip takes the last 32 of 921. Opening a
    // 308-high section adds 276 (1197), a 244-high one adds 212 (1133). Hiding the bottom drops
    // 153+8 (760).
    const Case cases[] = {
        { "standard", 0, 0, 921,
          { 8, 48, 1125, 244 }, { 8, 300, 1125, 308 }, { 8, 616, 1126, 32 }, { 8, 656, 1125, 32 },
          { 8, 696, 1125, 32 }, { 8, 736, 1126, 153 }, { 0, 889, 1142, 32 } },
        { "LENGTH open", 1, 0, 1197,
          { 8, 48, 1125, 244 }, { 8, 300, 1125, 308 }, { 8, 616, 1126, 308 }, { 8, 932, 1125, 32 },
          { 8, 972, 1125, 32 }, { 8, 1012, 1126, 153 }, { 0, 1165, 1142, 32 } },
        { "HOLD open", 2, 0, 1133,
          { 8, 48, 1125, 244 }, { 8, 300, 1125, 308 }, { 8, 616, 1126, 32 }, { 8, 656, 1125, 244 },
          { 8, 908, 1125, 32 }, { 8, 948, 1126, 153 }, { 0, 1101, 1142, 32 } },
        { "VELOCITY open", 3, 0, 1197,
          { 8, 48, 1125, 244 }, { 8, 300, 1125, 308 }, { 8, 616, 1126, 32 }, { 8, 656, 1125, 32 },
          { 8, 696, 1125, 308 }, { 8, 1012, 1126, 153 }, { 0, 1165, 1142, 32 } },
        { "A_h 5 opens nothing", 5, 0, 921,
          { 8, 48, 1125, 244 }, { 8, 300, 1125, 308 }, { 8, 616, 1126, 32 }, { 8, 656, 1125, 32 },
          { 8, 696, 1125, 32 }, { 8, 736, 1126, 153 }, { 0, 889, 1142, 32 } },
        // Hidden, the bottom panel keeps the bounds it had (none yet).
        { "bottom panel hidden", 0, 1, 760,
          { 8, 48, 1125, 244 }, { 8, 300, 1125, 308 }, { 8, 616, 1126, 32 }, { 8, 656, 1125, 32 },
          { 8, 696, 1125, 32 }, { 0, 0, 0, 0 }, { 0, 728, 1142, 32 } },
        // Too short: blocks shrink to what is left, the later ones to nothing.
        { "height 400", 0, 0, 400,
          { 8, 48, 1125, 244 }, { 8, 300, 1125, 68 }, { 8, 368, 1126, 0 }, { 8, 368, 1125, 0 },
          { 8, 368, 1125, 0 }, { 8, 368, 1126, 0 }, { 0, 368, 1142, 32 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LoosePanel loose;
        auto& p = loose.panel;
        // Both keys are set before `setBounds`, so the layout it runs already sees the open
        // section and the bottom panel's state.
        loose.processor.mainTree.setProperty ("A_h", c.openSection, nullptr);
        loose.processor.mainTree.setProperty ("A_g", c.bottomHidden, nullptr);
        p.setBounds (0, 0, 1142, c.height);

        EXPECT_EQ (p.gateSec.getBounds(), c.gate);
        EXPECT_EQ (p.ptchSec.getBounds(), c.pitch);
        EXPECT_EQ (p.lengSec.getBounds(), c.length);
        EXPECT_EQ (p.holdSec.getBounds(), c.hold);
        EXPECT_EQ (p.veloSec.getBounds(), c.velocity);
        EXPECT_EQ (p.bottomPanel.getBounds(), c.bottom);
        // Only the value 1 hides the bottom panel; 0 shows it.
        EXPECT_EQ (p.bottomPanel.isVisible(), c.bottomHidden != 1);
        EXPECT_EQ (p.tooltipPanel.getBounds(), c.tooltip);
        EXPECT_EQ (p.menuPanel.getBounds(), R (391, 0, 480, 48));

        // At most one of the three sections is open; 5, outside 1 to 3, leaves all closed and the
        // height at 921.
        EXPECT_EQ (p.lengSec.isOpen, c.openSection == 1);
        EXPECT_EQ (p.holdSec.isOpen, c.openSection == 2);
        EXPECT_EQ (p.veloSec.isOpen, c.openSection == 3);
    }
}

TEST (MainPanel, ClosedSectionsKeepTheirRowsLaidOutAtFullSize)
{
    LoosePanel loose;
    auto& p = loose.panel;
    p.setBounds (0, 0, 1142, 921);

    // Closed: the header is the whole section, the rows lie where the open layout put them.
    EXPECT_EQ (p.lengSec.header.getBounds(), R (0, 0, 1126, 32));
    // The closed LENGTH section's fourth row sits at 240, the same slot as PITCH's fourth row,
    // 33+3*69.
    EXPECT_EQ (p.lengSec.rows[3].getBounds(), R (0, 240, 1125, 68));
    EXPECT_EQ (p.holdSec.header.getBounds(), R (0, 0, 1125, 32));
    EXPECT_EQ (p.holdSec.rows[0].getBounds(), R (0, 33, 1125, 52));

    // Open sections: rows in slots of 53 (GATE) and 69 (PITCH), one point below and shorter.
    const int gateRows[] = { 33, 86, 139, 192 };
    // Each row starts one below its slot: 33 = 32+1, and 86 = 33+53.
    const int pitchRows[] = { 33, 102, 171, 240 };

    for (int track = 0; track < 4; ++track)
    {
        EXPECT_EQ (p.laneRow (0, track).getBounds(), R (0, gateRows[track], 1125, 52));
        EXPECT_EQ (p.laneRow (1, track).getBounds(), R (0, pitchRows[track], 1125, 68));
    }

    // Opening LENGTH lays its rows out again at its own width.
    loose.processor.mainTree.setProperty ("A_h", 1, nullptr);
    p.setBounds (0, 0, 1142, 1197);
    EXPECT_EQ (p.lengSec.header.getBounds(), R (0, 0, 1126, 32));
    // The width follows the section's own width once it is laid out open: 1126, where the closed
    // layout had 1125.
    EXPECT_EQ (p.lengSec.rows[3].getBounds(), R (0, 240, 1126, 68));
}

TEST (MainPanel, HeaderLogosAndBottomSplit)
{
    LoosePanel loose;
    auto& p = loose.panel;
    p.setBounds (0, 0, 1142, 921);

    ASSERT_NE (p.headerLogo, nullptr);
    ASSERT_NE (p.headerLogoRight, nullptr);
    // Bounds are taken after each drawable's transform, i.e. where the logo is drawn, not its raw
    // size.
    const auto left = p.headerLogo->getDrawableBounds().transformedBy (p.headerLogo->getTransform());
    const auto right = p.headerLogoRight->getDrawableBounds().transformedBy (p.headerLogoRight->getTransform());
    // The wordmark's ink fitted into (18, 15, 120, 18), centred with its proportions.
    const juce::Rectangle<float> leftArea (18, 15, 120, 18);
    EXPECT_TRUE (leftArea.expanded (0.01f).contains (left)) << left.toString();
    EXPECT_NEAR (left.getCentreY(), leftArea.getCentreY(), 0.01);
    EXPECT_NEAR (left.getWidth(), 120.0f, 0.01);
    // 1063.43 + 62.57 = 1126, so the right logo ends at 1126 and is 24 high from y 12.
    EXPECT_NEAR (right.getX(), 1063.43f, 0.01f);
    EXPECT_NEAR (right.getY(), 12.0f, 0.01f);
    EXPECT_NEAR (right.getWidth(), 62.57f, 0.01f);
    EXPECT_NEAR (right.getHeight(), 24.0f, 0.01f);

    struct Case { int width; R seq, scale, pattern; };
    // Blocks of 373, 373 and the remainder, with gaps of 4: at 1126 the pattern gets 1126-754 =
    // 372. At 500 the scale is cut to 123 and the pattern to nothing. Starts clamp to the width,
    // as 375 shows.
    const Case cases[] = {
        { 1126, { 0, 0, 373, 153 }, { 377, 0, 373, 153 }, { 754, 0, 372, 153 } },
        { 500, { 0, 0, 373, 153 }, { 377, 0, 123, 153 }, { 500, 0, 0, 153 } },
        { 375, { 0, 0, 373, 153 }, { 375, 0, 0, 153 }, { 375, 0, 0, 153 } },
        { 0, { 0, 0, 0, 153 }, { 0, 0, 0, 153 }, { 0, 0, 0, 153 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        // Only the bottom panel is resized, so its split is checked apart from the main panel's
        // layout.
        p.bottomPanel.setSize (c.width, 153);
        EXPECT_EQ (p.bottomPanel.seqCtrlPanel.getBounds(), c.seq);
        EXPECT_EQ (p.bottomPanel.scalePanel.getBounds(), c.scale);
        EXPECT_EQ (p.bottomPanel.patternPanel.getBounds(), c.pattern);
    }
}

TEST (MainPanel, BottomPanelBindsThePatternBlock)
{
    for (auto midiSelect : { -1, 0, 1 })
    {
        SCOPED_TRACE (midiSelect);
        PluginProcessor processor;

        // -1 leaves the key unset, to check the panel's value when nothing was stored.
        if (midiSelect >= 0)
            processor.mainTree.setProperty ("Y_b", midiSelect, nullptr);

        EditorTestSupport::dropStartUpUndoClearing (processor);
        MainPanel panel (processor.valueTreeState, processor.mainTree, processor.globalData, processor.undoManager);
        auto& pattern = panel.bottomPanel.patternPanel;

        // An unset key reads back as 0, the grid's side, and reading it records no undo step.
        EXPECT_EQ ((int) processor.mainTree.getProperty ("Y_b"), juce::jmax (midiSelect, 0));
        EXPECT_EQ (pattern.patternKeys.isVisible(), midiSelect == 1);
        EXPECT_EQ (pattern.patternGrid.isVisible(), midiSelect != 1);
        EXPECT_FALSE (processor.undoManager.canUndo());
        ASSERT_NE (pattern.retrigAttachment, nullptr);

        // The toggles write their tree key with undo and follow the host parameter.
        pattern.midiSelectButton.setToggleState (midiSelect != 1, juce::sendNotificationSync);
        // The toggle writes the key straight through, so the tree follows the button state set
        // above.
        EXPECT_EQ ((bool) processor.mainTree.getProperty ("Y_b"), midiSelect != 1);
        processor.setValueToValueTree (94, 1.0f);   // "A_t"
        EXPECT_TRUE (TestSupport::pumpUntil ([&] { return pattern.retrigButton.getToggleState(); }));
    }
}

TEST (MainPanel, AboutBoxToggleAreaAndTheBoxBounds)
{
    struct Case { int x, y; bool opens; };
    // The area opens the box from x 19 to 199 inclusive and for y below 100; 18, 200 and y 100 are
    // its first misses.
    const Case cases[] = {
        { 19, 10, true }, { 199, 10, true }, { 18, 10, false }, { 200, 10, false },
        { 100, 47, true }, { 100, 99, true }, { 100, 100, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.x) + "," + juce::String (c.y));
        // A fresh rig for each point, so a box left open by one case cannot affect the next.
        EditorRig rig;
        rig.settle();
        auto& editor = *rig.editor;

        EditorTestSupport::pressAt (rig.panel(), { c.x, c.y });
        EXPECT_EQ (editor.aboutBox != nullptr, c.opens);

        if (! c.opens)
            continue;

        // A second press in the area closes the box and takes the backdrop away.
        editor.timerCallback (PluginEditor::backdropTimer);
        EXPECT_TRUE (editor.blurComp.isVisible());
        EXPECT_EQ (editor.blurComp.getParentComponent(), &editor);
        EditorTestSupport::pressAt (rig.panel(), { c.x, c.y });
        EXPECT_EQ (editor.aboutBox, nullptr);
        EXPECT_EQ (editor.blurComp.getParentComponent(), nullptr);
    }

    // Scale 1 and 0.5: 376 by 246 about the middle of its top edge, top 250 units down.
    struct Scaled { float stored; R bounds, shown; };
    // At scale 1 the box is centred: (1142-376)/2 = 383. `bounds` is the box's own rectangle,
    // `shown` the one after its transform in the parent.
    const Scaled scaled[] = {
        { 1.0f, { 383, 250, 376, 246 }, { 383, 250, 376, 246 } },
        { 0.5f, { 97, 125, 376, 246 }, { 191, 125, 188, 123 } },
    };

    for (const auto& s : scaled)
    {
        SCOPED_TRACE (s.stored);
        EditorRig rig (s.stored, 5000);
        rig.settle();
        // 0.5 lies below the resize limits: lay the window out at that scale by hand.
        rig.editor->setBounds (0, 0, (int) (1142 * s.stored), (int) (921 * s.stored));
        EditorTestSupport::pressAt (rig.panel(), { 100, 20 });
        ASSERT_NE (rig.editor->aboutBox, nullptr);
        // The box's own bounds stay 376 by 246 at every scale; only the transform shrinks what is
        // shown.
        EXPECT_EQ (rig.editor->aboutBox->getBounds(), s.bounds);
        EXPECT_EQ (rig.editor->aboutBox->getBoundsInParent(), s.shown);
        EXPECT_TRUE (rig.editor->aboutBox->isAlwaysOnTop());
        EXPECT_EQ (rig.editor->getTimerInterval (PluginEditor::backdropTimer), 100);

        // The backdrop arrives 100 ms later, covering the whole content, below the box.
        rig.editor->timerCallback (PluginEditor::backdropTimer);
        EXPECT_EQ (rig.editor->blurComp.image, rig.editor->backdropImage);
        EXPECT_TRUE (rig.editor->backdropImage.isValid());
        EXPECT_EQ (rig.editor->blurComp.getBounds(), rig.editor->mainPanel->getBounds());
        EXPECT_EQ (rig.editor->blurComp.getTransform(), rig.editor->mainPanel->getTransform());
        // A lower child index means the backdrop is painted beneath the About box.
        EXPECT_LT (rig.editor->getIndexOfChildComponent (&rig.editor->blurComp),
                   rig.editor->getIndexOfChildComponent (rig.editor->aboutBox.get()));

        // Any click on the box closes both.
        EditorTestSupport::pressAt (*rig.editor->aboutBox, { 300, 200 });
        EXPECT_EQ (rig.editor->aboutBox, nullptr);
        EXPECT_EQ (rig.editor->blurComp.getParentComponent(), nullptr);
    }
}

TEST (MainPanel, MutesAndAdvanceModeEnableTheLaneRows)
{
    struct Case { const char* name; float mutes[4]; int advMode; bool rows[4]; bool gate; };
    // Parameter 3 is the advance mode; mode 2, "Midi Trig", disables the whole gate section as
    // well as the muted rows.
    const Case cases[] = {
        { "all on", { 0, 0, 0, 0 }, 0, { true, true, true, true }, true },
        // The mutes are stepped parameters: 0.51 is stored as 1, 0.49 as 0.
        { "0.51 mutes, 0.49 does not", { 0.51f, 0.49f, 1, 0 }, 1, { false, true, false, true }, true },
        { "all muted", { 1, 1, 1, 1 }, 0, { false, false, false, false }, true },
        { "Midi Trig", { 0, 1, 0, 0 }, 2, { true, false, true, true }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EditorRig rig;
        rig.settle();
        auto& panel = rig.panel();

        // Parameters 86 to 89 carry the four tracks' mutes, one per track.
        for (int track = 0; track < 4; ++track)
            rig.processor.setValueToValueTree (86 + track, c.mutes[track]);

        rig.processor.setValueToValueTree (3, (float) c.advMode);
        // Both handlers are called directly so the test does not depend on when the parameter
        // changes reach the panel.
        panel.laneMuteChanged();
        panel.advModeChanged();

        EXPECT_EQ (panel.gateSec.isEnabled(), c.gate);
        bool self = false, children = false;
        panel.gateSec.getInterceptsMouseClicks (self, children);
        EXPECT_EQ (self, c.gate);
        EXPECT_EQ (children, c.gate);

        for (int laneType = 0; laneType < 5; ++laneType)
            for (int track = 0; track < 4; ++track)
            {
                auto& row = panel.laneRow (laneType, track);
                // A row is enabled when its track is not muted, and a gate row (lane type 0) also
                // needs the gate section enabled.
                EXPECT_EQ (row.isEnabled(), c.rows[track] && (laneType != 0 || c.gate)) << laneType << " " << track;
            }

        // Under "Midi Trig" presses below the header reach the main panel (and toggle the box).
        EXPECT_EQ (panel.getComponentAt (100, 60) == &panel, ! c.gate);

        if (! c.gate)
        {
            // Back to "Clock": the section returns and the mutes are applied again.
            rig.processor.setValueToValueTree (3, 0.0f);
            // Track 1's mute is cleared here too, so rows that were off under both the mode and
            // the mute come back.
            rig.processor.setValueToValueTree (87, 0.0f);
            panel.advModeChanged();
            EXPECT_TRUE (panel.gateSec.isEnabled());
            EXPECT_TRUE (panel.laneRow (0, 1).isEnabled());
            EXPECT_TRUE (panel.laneRow (4, 1).isEnabled());
        }
    }

    // Without an editor above it every row is enabled.
    LoosePanel loose;
    // Disabled by hand, then `laneMuteChanged` must turn it back on, since no editor supplies
    // mutes to apply.
    loose.panel.laneRow (2, 2).setEnabled (false);
    loose.panel.laneMuteChanged();
    EXPECT_TRUE (loose.panel.laneRow (2, 2).isEnabled());
}
