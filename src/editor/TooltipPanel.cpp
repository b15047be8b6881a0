/*
 * Shows the tooltip of whatever lies under the pointer, and builds the strip that holds it. A
 * timer reads the main mouse source, drops any component outside this line's own window, and
 * writes that component's tooltip into the label. TooltipPanel places the info label, the tooltip
 * line and the "Global Settings" toggle, binds the toggle to "A_g" in the main tree with undo, and
 * on each click asks the enclosing PluginEditor to redo its UI state.
 */
#include "editor/TooltipPanel.h"

#include "editor/PluginEditor.h"
#include "style/ZoStyleRules.h"
#include "widgets/ZoParamAttacher2.h"

TooltipComponent::TooltipComponent() : juce::Label ("tooltip", juce::String())
{
    // Without hover support the timer never starts, so the line stays empty and isPolling() is
    // false.
    if (juce::Desktop::getInstance().getMainMouseSource().canHover())
        startTimer (pollIntervalMs);
}

TooltipComponent::~TooltipComponent()
{
    stopTimer();
}

void TooltipComponent::timerCallback()
{
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    // A pen or touch source counts as nothing under the pointer, which clears the text.
    auto* under = source.isMouse() ? source.getComponentUnderMouse() : nullptr;

    // Every instance in a host shares the one mouse source: what lies under the pointer may
    // belong to another instance's editor, or to the host.
    if (under != nullptr && ! isInOwnWindow (*under))
        under = nullptr;

    // Without notification: no listener runs on each poll, and the same text repaints nothing.
    setText (getTipFor (under), juce::dontSendNotification);
}

bool TooltipComponent::isInOwnWindow (const juce::Component& c) const
{
    // With no parent the top-level component is this line itself, so only it and its children
    // count.
    const auto* window = getTopLevelComponent();
    return &c == window || window->isParentOf (&c);
}

juce::String TooltipComponent::getTipFor (juce::Component* c)
{
    if (c == nullptr)
        return {};

    // Only the component itself is asked; a parent's tooltip is never used.
    auto* client = dynamic_cast<juce::TooltipClient*> (c);

    if (client == nullptr || c->isCurrentlyBlockedByAnotherModalComponent())
        return {};

    return client->getTooltip();
}

//==============================================================================
TooltipPanel::TooltipPanel (juce::ValueTree tree, juce::UndoManager& undo)
    : mainTree (tree)
{
    addAndMakeVisible (infoLabel);
    infoLabel.setLookAndFeel (&infoLabelStyle.get());
    infoLabel.setEditable (false);
    ZoStyle::setColour (infoLabel, juce::Label::textColourId, juce::Colour (0xffc0c0c0));

    addAndMakeVisible (tooltip);
    tooltip.setLookAndFeel (&tooltipStyle.get());
    tooltip.setJustificationType (juce::Justification::centredLeft);
    ZoStyle::setColour (tooltip, juce::Label::textColourId, juce::Colour (0x99ffffff));

    addAndMakeVisible (globalSettingsButton);
    globalSettingsButton.setClickingTogglesState (true);
    globalSettingsButton.setLookAndFeel (&globalSettingsStyle.get());

    const juce::Colour grey (0xffbbbbbb);
    const juce::Colour text (0xb2ffffff);
    globalSettingsButton.setFadingColours (grey, grey, text, text, 0.95f, 0.95f);

    ZoParamAttacher2::attachToButton (mainTree, undo, "A_g", false, globalSettingsButton);

    // After the click has flipped the toggle (and so written "A_g").
    globalSettingsButton.onClick = [this]
    {
        if (auto* editor = findParentComponentOfClass<PluginEditor>())
            editor->uiStateChanged();
    };
}

TooltipPanel::~TooltipPanel()
{
    // Cleared in the body, before any member is destroyed, so no control is left pointing at a
    // style.
    infoLabel.setLookAndFeel (nullptr);
    tooltip.setLookAndFeel (nullptr);
    globalSettingsButton.setLookAndFeel (nullptr);
}

void TooltipPanel::resized()
{
    // In the 32-high strip this gives y = 8, a 16-high line centred vertically.
    tooltip.setBounds (16, getHeight() / 2 - 8, 1000, 16);
    globalSettingsButton.setBounds (999, 4, 128, 24);
}
