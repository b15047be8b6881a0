#pragma once

#include "style/ZoCLAF_TextButtons.h"
#include "style/ZoCLAF_TextOrIconButtons.h"
#include "widgets/AniControls.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The menu bar in the editor's header, a row of buttons from left to right: "<" and ">" step
// to the previous and next preset, the preset name opens the preset browser, "menu" the global
// preset menu, then undo, redo and the step-lock toggle ("A_x" of the main tree, written
// without undo). It draws nothing itself; each button is drawn by its style.
//
// The buttons reach the editor up the parent chain and do nothing without one. The name
// follows the processor's preset name from 500 ms after construction on; the toggle is bound
// once the main panel hands over the main tree. Message thread only.
class MenuPanel : public juce::Component,
                  public juce::Value::Listener,
                  public juce::MultiTimer
{
public:
    MenuPanel();
    ~MenuPanel() override;

    void resized() override;
    void valueChanged (juce::Value&) override;
    void timerCallback (int timerId) override;

    // Binds the step-lock toggle to "A_x" of the tree (created as 0 when missing, without
    // undo); a click then writes "A_x" and, 100 ms later, stepLockOff runs. An invalid tree is
    // only stored.
    void setMainTree (juce::ValueTree tree);

    // With the toggle off, sets the 224 keys "B_d0" to "O_d15" of the main tree to 0, without
    // undo; with it on, nothing.
    void stepLockOff();

    // Shows the preset name, "Preset Sequence" while it is empty.
    void updatePresetName();

    static constexpr int stepLockOffTimer = 0;
    static constexpr int stepLockOffDelayMs = 100;
    static constexpr int nameFollowDelayMs = 500;

    // Widths and gaps from the left, in the bar's units; the bar is 480 wide in the header.
    static constexpr int arrowWidth = 32, nameWidth = 209, iconWidth = 32;
    static constexpr int nameGap = 8, menuGap = 16, redoGap = 16, lockGap = 32;

private:
    // Declared first: the styles outlive the buttons that use them.
    juce::SharedResourcePointer<ZoCLAF_PresetButton> presetButtonStyle;
    juce::SharedResourcePointer<ZoCLAF_StpLockButton> lockButtonStyle;

public:
    AniButton prevButton, nextButton, presetNameButton, menuButton;
    AniButton undoButton;      // disabled until the editor's undo poll finds something to undo
    AniButton redoButton;
    AniButton lockButton;
    juce::Value presetName;    // the processor's preset name, once the start-up one-shot has run
    juce::ValueTree mainTree;

private:
    void followPresetName();
    void undoOrRedo (bool redo);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MenuPanel)
};
