#pragma once

#include "widgets/AniControls.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The menu bar in the editor's header (preset navigation, undo and redo, step locks). For now
// it shows as an empty block; it already has the undo and redo buttons that the editor's undo
// poll enables, and takes the main tree from the main panel.
class MenuPanel : public juce::Component
{
public:
    MenuPanel();
    ~MenuPanel() override;

    void paint (juce::Graphics&) override;

    // The main tree whose "A_x" the step-lock toggle shows.
    void setMainTree (juce::ValueTree tree);

    // Disabled until the undo poll finds something to undo or redo.
    AniButton undoButton;
    AniButton redoButton;

    juce::ValueTree mainTree;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MenuPanel)
};
