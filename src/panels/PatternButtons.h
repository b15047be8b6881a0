#pragma once

#include "style/ZoCLAF_PatternButtons.h"
#include "widgets/SnapButtonBase.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>

// The two views of the pattern selector over the current pattern "Y_a" (0 to 11): the grid
// PatternButton (2 rows of 6) and the keyboard PatternButton2 (one piano octave, for MIDI
// pattern selection, where keys 24 to 35 choose patterns 1 to 12). Both hold twelve
// pattern-slot buttons over a hidden slider bound to "Y_a", exist at all times and follow
// "Y_a" whether shown or not.
//
// A click on a slot writes "Y_a" through the undo manager (one undoable pattern switch). Any
// change of "Y_a" (the other view, MIDI pattern keys, undo, a loaded state) lights the slot
// 100 ms after the last change: a debounce, so a burst of changes lights only the last.
template <typename SlotStyle>
class PatternSelector : public juce::Component,
                        public juce::Button::Listener,
                        public juce::Value::Listener,
                        public juce::MultiTimer
{
public:
    PatternSelector();
    ~PatternSelector() override;

    // Binds the hidden slider to "Y_a" of `tree` (creating it as 0 when missing) and lights
    // the slot of its value. Called once, after the selector has been added to its panel.
    void bind (juce::ValueTree& tree, juce::UndoManager& undo);

    void buttonClicked (juce::Button*) override;
    void valueChanged (juce::Value&) override;

    // Shows the slider's value on the slots (the debounce's end; tests call it directly).
    void timerCallback (int timerId) override;

    static constexpr int selectionTimer = 0;
    static constexpr int selectionDelayMs = 100;

    juce::SharedResourcePointer<SlotStyle> slotStyle;
    int shownIndex = 0;
    juce::Slider patternSlider { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };
    std::array<SnapButtonBase, 12> slotButtons { SnapButtonBase (0), SnapButtonBase (1), SnapButtonBase (2),
                                                 SnapButtonBase (3), SnapButtonBase (4), SnapButtonBase (5),
                                                 SnapButtonBase (6), SnapButtonBase (7), SnapButtonBase (8),
                                                 SnapButtonBase (9), SnapButtonBase (10), SnapButtonBase (11) };

private:
    void showSlot (int index);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternSelector)
};

// The grid view, 317 by 65: slots of 52 by 32 on a pitch of 53 by 33.
class PatternButton : public PatternSelector<ZoCLAF_PatternButton>
{
public:
    void resized() override;
};

// The keyboard view, 286 by 68: white keys 1, 3, 5, 6, 8, 10, 12 below, black keys above.
class PatternButton2 : public PatternSelector<ZoCLAF_PatternButton2>
{
public:
    void resized() override;
};
