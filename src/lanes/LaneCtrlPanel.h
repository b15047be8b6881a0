#pragma once

#include "engine/GlobalData.h"
#include "style/ZoCLAF_IconButtons.h"
#include "style/ZoCLAF_TextButtons.h"
#include "style/ZoCLAF_ValueBoxes.h"
#include "widgets/AniControls.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

class CtrlPanel2;
class StepPanel;

// The lane menu: a panel in a call-out box beside a lane's menu button, acting on that one
// lane. It nudges the lane's active steps one step left or right, randomises them (Randomize)
// or sets them to the lane's default value (Reset), clears the lane's step locks, and shows the
// lane's random settings as number boxes bound to the lane's host parameters: probability and
// default value on every lane, the random range on value lanes, and the minimum and maximum on
// step-length and velocity lanes. Its height follows the lane type.
//
// Closing it passes the lane's default value to the row's step editor (as the value a
// double-click gives a bar) and switches the menu button off 200 ms later. Both reach back to
// the strip that opened it, which may be gone by then (the editor closed while the menu was
// open): the panel holds it weakly, and lets go of its parameter bindings the moment the strip
// goes, while the processor still stands.
class LaneCtrlPanel : public juce::Component,
                      private juce::ComponentListener
{
public:
    LaneCtrlPanel (CtrlPanel2& owner, GlobalData& globalData, juce::Colour trackColour, int laneType,
                   bool stepLocksEnabled);
    ~LaneCtrlPanel() override;

    // Binds the number boxes of the lane type to the lane's parameters.
    void setAttachment (juce::AudioProcessorValueTreeState& parameters, int laneType, int track);

    void paint (juce::Graphics&) override;
    void resized() override;

    // The menu button's click: opens the menu for the strip when the click switched it on.
    static void open (CtrlPanel2& strip);

    // The panel's width, and its height by lane type (the strip's content height plus 39).
    static constexpr int width = 191;
    static constexpr int heightAboveContent = 39;

    // The number boxes by index: "a" Density, "c" High Value, "d" Low Value, "b" Default Value,
    // "e" Maximum, "f" Minimum (the captions are crossed over on purpose: the engine takes the
    // lower and the higher of each pair, in either order). The boxes a lane type does not lay out
    // are hidden.
    enum Box { densityBox, highValueBox, lowValueBox, defaultValueBox, maximumBox, minimumBox };

    juce::SharedResourcePointer<ZoCLAF_NudgeButton> nudgeStyle;
    juce::SharedResourcePointer<ZoCLAF_RndRstButton> textButtonStyle;
    juce::SharedResourcePointer<ZoCLAF_Numbox2> numberBoxStyle;
    juce::SharedResourcePointer<ZoCLAF_RstLocksButton> resetLocksStyle;
    int laneType;
    AniButton shiftLeftButton, shiftRightButton, randomizeButton, resetButton, resetLocksButton;
    std::array<AniSlider, 6> sliders;
    juce::DrawablePath headingPath;
    juce::DrawablePath captionPath;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, 6> attachments;
    juce::Component::SafePointer<CtrlPanel2> owner;
    GlobalData& globalData;

private:
    StepPanel* row() const;
    void randomizeOrReset (int mode);
    void releaseBindings();

    void componentBeingDeleted (juce::Component&) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LaneCtrlPanel)
};
