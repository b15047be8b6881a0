#pragma once

#include "engine/GlobalData.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The scale block of the bottom panel: the container ScalePanel and the scale editor
// ScaleType1Panel inside it. For now both show as an empty block; the editor's commands
// already reach them: setValueTree after a load, initialize for a new preset, and the two
// numbered timers that refresh the editor.

class ScaleType1Panel : public juce::Component,
                        public juce::MultiTimer
{
public:
    ScaleType1Panel (GlobalData& globalData, juce::ValueTree mainTree, juce::UndoManager& undoManager);
    ~ScaleType1Panel() override;

    // Takes the scale tree of the given main tree.
    void setValueTree (juce::ValueTree mainTree);

    // Back to the default scale (the "New preset" command).
    void initialize();

    void timerCallback (int timerId) override;

    static constexpr int rootRefreshTimer = 0;
    static constexpr int redrawTimer = 1;

    juce::ValueTree scaleTree;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScaleType1Panel)
};

class ScalePanel : public juce::Component
{
public:
    ScalePanel (GlobalData& globalData, juce::ValueTree mainTree, juce::UndoManager& undoManager);
    ~ScalePanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    ScaleType1Panel type1Panel;
    juce::ValueTree mainTree;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScalePanel)
};
