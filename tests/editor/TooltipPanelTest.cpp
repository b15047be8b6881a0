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

// Every instance of the plug-in in a host shares one desktop and its one mouse source: the
// component under the pointer may belong to another instance's editor. Each editor's line shows
// the hints of its own controls only.
TEST (TooltipPanel, EachEditorShowsTheHintsOfItsOwnControlsOnly)
{
    EditorRig first, second;

    for (auto* rig : { &first, &second })
    {
        rig->settle();
        rig->editor->addToDesktop (0);
        rig->editor->setVisible (true);
    }

    first.editor->setTopLeftPosition ({ 0, 0 });
    second.editor->setTopLeftPosition ({ 300, 200 });

    // A move of the mouse reported by the window the control lies in, as the window system
    // reports it; true once the control is what the mouse source has under it.
    const auto hover = [] (juce::Component& control)
    {
        auto* peer = control.getPeer();

        if (peer == nullptr)
            return false;

        const auto at = peer->getComponent().getLocalPoint (&control, control.getLocalBounds().getCentre()).toFloat();
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {},
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                juce::Time::currentTimeMillis());
        return juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse() == &control;
    };

    auto& firstTranspose = first.panel().bottomPanel.seqCtrlPanel.transposeSlider;
    auto& secondArrow = second.panel().laneRow (ZoStateKeys::gateLane, 1).ctrlPanel.dirSlider;

    struct Case { const char* name; juce::Component& control; EditorRig& owner; EditorRig& other; };
    const Case cases[] = {
        { "the second editor's play direction arrow", secondArrow, second, first },
        { "the first editor's TRANSPOSE", firstTranspose, first, second },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto tip = dynamic_cast<juce::TooltipClient&> (c.control).getTooltip();
        ASSERT_TRUE (tip.isNotEmpty());
        ASSERT_TRUE (hover (c.control));

        auto& ownLine = c.owner.panel().tooltipPanel.tooltip;
        auto& otherLine = c.other.panel().tooltipPanel.tooltip;
        otherLine.setText ("stale", juce::dontSendNotification);
        ownLine.timerCallback();
        otherLine.timerCallback();

        EXPECT_EQ (ownLine.getText(), tip);
        EXPECT_EQ (otherLine.getText(), juce::String());
    }
}
