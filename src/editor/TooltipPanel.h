#pragma once

#include "style/ZoCLAF_Labels.h"
#include "style/ZoCLAF_ToggleButtons.h"
#include "widgets/AniControls.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The one-line tooltip: every 123 ms it shows the tooltip of the component directly under
// the mouse pointer (not its parents'), empty over anything without one, outside its own
// window (the editor it belongs to: another instance's editor has a line of its own), behind a
// modal dialog, or when the main pointer is a pen or touch. It has no pop-up and no delay. It
// polls only where the main pointer can hover.
class TooltipComponent : public juce::Label,
                         private juce::Timer
{
public:
    TooltipComponent();
    ~TooltipComponent() override;

    // The poll (the timer's work; tests call it directly).
    void timerCallback() override;

    // The text to show for a component: its tooltip, or empty.
    virtual juce::String getTipFor (juce::Component* c);

    bool isPolling() const noexcept { return isTimerRunning(); }

    static constexpr int pollIntervalMs = 123;

private:
    // Whether c lies in the window this line is part of (its top-level component).
    bool isInOwnWindow (const juce::Component& c) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TooltipComponent)
};

// The 32-unit strip at the bottom of the editor: the tooltip line and the "Global Settings"
// toggle, which hides or shows the bottom panel through "A_g" (1 hidden) and has the editor
// recompute its height at once (the editor also follows every other change of "A_g").
class TooltipPanel : public juce::Component
{
public:
    TooltipPanel (juce::ValueTree mainTree, juce::UndoManager& undo);
    ~TooltipPanel() override;

    void resized() override;

    juce::SharedResourcePointer<ZoCLAF_InfoSvgLabel> infoLabelStyle;
    juce::SharedResourcePointer<ZoCLAF_TooltipLabel> tooltipStyle;
    juce::SharedResourcePointer<ZoCLAF_GlobalSettingButton> globalSettingsStyle;

    juce::Label infoLabel;
    AniButton globalSettingsButton;
    TooltipComponent tooltip;
    juce::ValueTree mainTree;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TooltipPanel)
};
