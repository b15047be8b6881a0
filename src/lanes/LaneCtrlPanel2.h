#pragma once

#include "engine/GlobalData.h"
#include "style/BrioSeq_ColorTheme.h"
#include "style/ZoCLAF_IconButtons.h"
#include "style/ZoCLAF_TextButtons.h"
#include "style/ZoCLAF_ValueBoxes.h"
#include "widgets/AniControls.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MainPanel;
class SecHeadPanel;

// The section menu: a panel in a call-out box beside a section header's menu button, acting on
// the section's four lanes at once. It nudges the four lanes' active steps, sets all four
// lanes' length, randomises them or resets them to a default value, and clears their step
// locks. Its three settings (Length, Density, Default Value) are kept per section in
// "maintree" under "X_" + the lane-type prefix + "a", "b", "c", created with their defaults
// (without undo) the first time the menu opens, and edited with undo.
//
// Closing it switches the header's menu button off 200 ms later. The header may be gone by
// then (the editor closed while the menu was open): the panel holds it weakly, and takes the
// header off the box's key listeners as soon as either goes.
class LaneCtrlPanel2 : public juce::Component,
                       private juce::ComponentListener
{
public:
    LaneCtrlPanel2 (SecHeadPanel& header, GlobalData& data, juce::Colour textColour);
    ~LaneCtrlPanel2() override;

    // Binds the three sliders to the section's "X_" keys (creating missing ones without undo).
    void setAttachment (juce::ValueTree& mainTree, juce::UndoManager& undo, int sectionIndex);

    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override { return false; }
    void resized() override;

    // The header's menu button's click: opens the menu when the click switched it on.
    static void open (SecHeadPanel& header);

    static constexpr int width = 200;
    static constexpr int height = 311;

    juce::SharedResourcePointer<BrioSeq_ColorTheme> palette;
    juce::SharedResourcePointer<ZoCLAF_NudgeButton> nudgeStyle;
    juce::SharedResourcePointer<ZoCLAF_RndRstButton> textButtonStyle;
    juce::SharedResourcePointer<ZoCLAF_Numbox2> numberBoxStyle;
    juce::SharedResourcePointer<ZoCLAF_RstLocksButton> resetLocksStyle;
    AniButton shiftLeftButton, shiftRightButton, randomizeButton, resetButton, resetLocksButton;
    AniSlider lengthSlider, densitySlider, defaultValueSlider;
    juce::DrawablePath headingPath;
    juce::DrawablePath captionPath;
    juce::Component::SafePointer<SecHeadPanel> header;
    GlobalData& globalData;
    int sectionIndex = 0;

    // The box the panel sits in, whose keys the header hears.
    juce::Component::SafePointer<juce::CallOutBox> callOutBox;

private:
    MainPanel* mainPanel() const;
    void shift (int direction);
    void randomizeOrReset (int mode);
    void lengthChanged();
    void detachKeyListener();

    void componentBeingDeleted (juce::Component&) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LaneCtrlPanel2)
};
