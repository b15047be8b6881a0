#pragma once

#include "engine/GlobalData.h"
#include "style/BrioSeq_ColorTheme.h"
#include "style/ZoCLAF_IconButtons.h"
#include "style/ZoCLAF_ValueBoxes.h"
#include "widgets/AniControls.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

// The right strip of a lane row: the step-count box (the lane's last step 0 to 15, shown as 1
// to 16, bound to the lane's "h" key), the dice, which re-rolls the lane's active steps at
// once with the lane's probability and random range, and the lane-menu toggle. Three hidden
// sliders hold the lane's random parameters ("a" probability, "c" and "d" the random range)
// for the dice, the row and the lane menu to read. It also clears the lane's step locks.
//
// The step-count box's value runs the row's length change twice: at once for a change made on
// the box (or by the row's flag drag), and later from the property's listener for any change of
// "h" (undo, a pattern switch, a loaded state, another lane's Shift spread). Only the first
// may spread the new length to the lane type's other tracks.
class CtrlPanel2 : public juce::Component,
                   public juce::Value::Listener,
                   public juce::MultiTimer
{
public:
    CtrlPanel2 (int type, int track, GlobalData& globalData, bool hasRandomRange);
    ~CtrlPanel2() override;

    // Binds the step-count box to prefix + "h" with undo (default 15) in the track's colours.
    static constexpr float lastStepDefault = 15.0f;
    void setAttachment (juce::ValueTree& tree, juce::UndoManager& undo, juce::String prefix, int type, int track);

    // Binds the hidden sliders to the lane's parameters "a", and "c" and "d" when it has them.
    void attachParameters (juce::AudioProcessorValueTreeState& parameters);

    // The lane's 16 step locks of the current pattern become 0, as an undo step (through the
    // processor); nothing outside an editor.
    void resetLocks();

    void enablementChanged() override;
    void resized() override;
    void timerCallback (int timerId) override;
    void valueChanged (juce::Value&) override;

    // The dice: re-rolls the row's active steps with the lane's probability (and range).
    void randomize();

    // The lane's random range from the hidden sliders, low end first.
    juce::Range<double> randomRange() const;

    juce::SharedResourcePointer<ZoCLAF_IconButton> iconStyle;
    juce::SharedResourcePointer<ZoCLAF_StepSizebox> boxStyle;
    juce::SharedResourcePointer<BrioSeq_ColorTheme> palette;
    int type;
    int track;
    bool isReady = false;
    bool hasRandomRange;
    juce::Colour trackColour { juce::Colours::white };
    juce::String paramPrefix;
    AniButton diceButton;
    AniButton menuButton;
    juce::Slider rangeLoSlider { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };
    juce::Slider rangeHiSlider { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };
    AniSlider stepSizeBox;
    juce::Slider probSlider { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };
    const std::array<int, 5> laneMenuHeights { 232, 304, 411, 232, 411 };
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> probAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> rangeLoAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> rangeHiAttachment;
    GlobalData& globalData;
    juce::ValueTree mainTree;

    // Timer 0: switches the menu button off, 200 ms after the lane menu has closed.
    static constexpr int menuButtonOffTimer = 0;

private:
    // Re-reads the box: the row takes the new last step (spreading it with Shift only when
    // asked) and shows its flag on the new last cell for a moment.
    void stepCountChanged (bool spreadWithShift);

    void colourWith (juce::Colour c, float onGain, float offGain);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CtrlPanel2)
};
