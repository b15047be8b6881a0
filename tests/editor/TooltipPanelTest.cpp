#include "editor/EditorRig.h"
#include "TestSupport.h"

using EditorTestSupport::EditorRig;

namespace
{
    struct TipButton : juce::TextButton
    {
        TipButton() { setTooltip ("Undo_Undo the last edit"); }
    };
}

TEST (TooltipPanel, TheLineShowsOnlyTheTooltipOfTheComponentItself)
{
    TooltipComponent line;
    EXPECT_EQ (line.getName(), "tooltip");
    EXPECT_TRUE (line.isPolling());

    juce::Component plain;
    TipButton withTip;
    juce::TextButton withoutTip;
    juce::Component parent;
    juce::Label child;   // a tooltip client without a tip, inside a parent that has none either
    parent.addAndMakeVisible (child);

    struct Case { const char* name; juce::Component* c; juce::String expected; };
    const Case cases[] = {
        { "nothing under the pointer", nullptr, {} },
        { "not a tooltip client", &plain, {} },
        { "a client with a tip", &withTip, "Undo_Undo the last edit" },
        { "a client without one", &withoutTip, {} },
        { "a child: its parents are not consulted", &child, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (line.getTipFor (c.c), c.expected);
    }

    // Behind a modal dialog the widgets give nothing.
    juce::Component dialog;
    dialog.enterModalState (false);
    EXPECT_EQ (line.getTipFor (&withTip), juce::String());
    dialog.exitModalState (0);
    TestSupport::pumpPastOneShots (20);
    EXPECT_EQ (line.getTipFor (&withTip), "Undo_Undo the last edit");

    // A poll with the pointer over nothing of ours empties the line without notifying.
    line.setText ("stale", juce::dontSendNotification);
    line.timerCallback();
    EXPECT_EQ (line.getText(), juce::String());
}

TEST (TooltipPanel, LayoutAndTheGlobalSettingsToggle)
{
    EditorRig rig;
    rig.settle();
    auto& editor = *rig.editor;
    auto& strip = rig.panel().tooltipPanel;

    EXPECT_EQ (strip.tooltip.getBounds(), juce::Rectangle<int> (16, 8, 1000, 16));
    EXPECT_EQ (strip.globalSettingsButton.getBounds(), juce::Rectangle<int> (999, 4, 128, 24));
    EXPECT_TRUE (strip.infoLabel.getBounds().isEmpty());
    EXPECT_EQ (rig.processor.mainTree.getProperty ("A_g"), juce::var (0));
    EXPECT_EQ (strip.globalSettingsButton.findColour (juce::TextButton::buttonColourId), juce::Colour (0xffbbbbbb));

    // A click hides the bottom panel and shrinks the window by 161 units; another brings both back.
    auto& undo = rig.processor.undoManager;
    undo.beginNewTransaction();
    strip.globalSettingsButton.triggerClick();
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return editor.getHeight() == 760; }));
    EXPECT_TRUE ((bool) rig.processor.mainTree.getProperty ("A_g"));
    EXPECT_FALSE (rig.panel().bottomPanel.isVisible());
    EXPECT_EQ (strip.getBounds(), juce::Rectangle<int> (0, 728, 1142, 32));

    undo.beginNewTransaction();
    strip.globalSettingsButton.triggerClick();
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return editor.getHeight() == 921; }));
    EXPECT_TRUE (rig.panel().bottomPanel.isVisible());

    // The click went through the undo manager; a change of "A_g" by undo flips the toggle.
    undo.beginNewTransaction();
    ASSERT_TRUE (undo.undo());
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return strip.globalSettingsButton.getToggleState(); }));
}
