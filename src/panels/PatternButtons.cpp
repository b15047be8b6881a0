/*
 * Drives twelve radio slot buttons from a hidden slider bound to the tree key "Y_a", which holds a
 * pattern index from 0 to 11. A click on a slot writes the slider synchronously and starts the
 * main panel's one-shot timer. A value change coming from outside starts a short timer, after
 * which the matching slot is lit without sending a notification. Both instantiations share this
 * logic and differ only in layout: a grid, or a keyboard.
 */
#include "panels/PatternButtons.h"

#include "editor/MainPanel.h"
#include "widgets/ZoParamAttacher2.h"

namespace
{
    const juce::Identifier indexKey ("index");

    // JUCE's connected-edge flags of each slot, the same in both views: the twelve read as one
    // block of two rows.
    constexpr int connectedEdges[12] = { 10, 3, 3, 3, 3, 9, 6, 3, 3, 3, 3, 5 };

    // After a slot click the main panel's timer 1 runs this long.
    constexpr int mainPanelTimerMs = 300;

    // The grid: slot k at (53 (k mod 6), 33 (k div 6)), 52 by 32.
    constexpr int gridPitchX = 53, gridPitchY = 33, gridSlotWidth = 52, gridSlotHeight = 32;

    // The keyboard: x of each slot; white keys at y 34, black keys at y 0, all 34 by 34.
    constexpr int keyX[12] = { 0, 22, 42, 64, 84, 126, 148, 168, 190, 210, 232, 252 };
    // On the keyboard, slots 1, 3, 6, 8 and 10 are black keys and sit in the top row.
    constexpr bool blackKey[12] = { false, true, false, true, false, false, true, false, true, false, true, false };
    constexpr int keySide = 34;
}

template <typename SlotStyle>
PatternSelector<SlotStyle>::PatternSelector()
{
    for (int i = 0; i < (int) slotButtons.size(); ++i)
    {
        auto& slot = slotButtons[(size_t) i];
        addAndMakeVisible (slot);
        // All slots share one radio group, so lighting one slot turns the others off.
        slot.setRadioGroupId (1000);
        slot.setLookAndFeel (&slotStyle.get());
        slot.setClickingTogglesState (true);

        slot.setFadingColours (juce::Colour (0xff737fbc), juce::Colour (0xff27282c), juce::Colour (0xb2ffffff),
                               juce::Colour (0xff1a1b1e), 0.19f, 0.07f);

        slot.setTooltip ("Select active pattern. Right click to access editing features.");
        slot.setButtonText (juce::String (i + 1));
        // The index is stored on the button so that buttonClicked can recover it from a Button
        // pointer.
        slot.getProperties().set (indexKey, i);
        slot.addListener (this);
        slot.setConnectedEdges (connectedEdges[i]);
    }

    patternSlider.setName ("ClockType");
    patternSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    patternSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
}

template <typename SlotStyle>
PatternSelector<SlotStyle>::~PatternSelector()
{
    // The timer and listeners go first, and the look-and-feel is reset so that no slot keeps
    // pointing at the style.
    stopTimer (selectionTimer);
    patternSlider.getValueObject().removeListener (this);

    for (auto& slot : slotButtons)
    {
        slot.removeListener (this);
        slot.setLookAndFeel (nullptr);
    }
}

template <typename SlotStyle>
void PatternSelector<SlotStyle>::bind (juce::ValueTree& tree, juce::UndoManager& undo)
{
    ZoParamAttacher2::attachToSlider (tree, undo, "Y_a", 0.0f, { 0.0, 11.0, 1.0, 1.0 }, patternSlider);
    // The listener is added after the attachment, so the value the attachment sets does not start
    // the timer.
    patternSlider.getValueObject().addListener (this);

    // The index is clamped so that a stored value outside 0 to 11 still lights a slot; for
    // example, 14 lights slot 11.
    shownIndex = juce::jlimit (0, 11, (int) patternSlider.getValue());
    slotButtons[(size_t) shownIndex].setToggleState (true, juce::dontSendNotification);
}

template <typename SlotStyle>
void PatternSelector<SlotStyle>::valueChanged (juce::Value&)
{
    // Restarting the timer on each change folds a burst of changes into a single showSlot.
    startTimer (selectionTimer, selectionDelayMs);
}

template <typename SlotStyle>
void PatternSelector<SlotStyle>::buttonClicked (juce::Button* button)
{
    // Clicking the lit slot leaves it lit and changes nothing.
    if (button == nullptr || ! button->getToggleState())
        return;

    const auto index = button->getProperties()[indexKey].toString().getIntValue();

    if (index < 0 || index >= (int) slotButtons.size() || index == shownIndex)
        return;

    shownIndex = index;
    // shownIndex is set before the write, so the timer that the write starts finds the value equal
    // to shownIndex and does nothing.
    patternSlider.setValue (index, juce::sendNotificationSync);

    if (auto* mainPanel = findParentComponentOfClass<MainPanel>())
        mainPanel->startTimer (MainPanel::oneShotTimer, mainPanelTimerMs);
}

template <typename SlotStyle>
void PatternSelector<SlotStyle>::timerCallback (int)
{
    // The cast truncates the slider value.
    const auto value = (int) patternSlider.getValue();

    if (value >= 0 && value < (int) slotButtons.size() && value != shownIndex)
        showSlot (value);

    stopTimer (selectionTimer);
}

template <typename SlotStyle>
void PatternSelector<SlotStyle>::showSlot (int index)
{
    shownIndex = index;
    // The slot is lit without a notification, so buttonClicked does not fire and the slider is not
    // written back.
    slotButtons[(size_t) index].setToggleState (true, juce::dontSendNotification);
}

// The template's bodies live in this file, so each slot style the code uses is instantiated here.
template class PatternSelector<ZoCLAF_PatternButton>;
template class PatternSelector<ZoCLAF_PatternButton2>;

//==============================================================================
void PatternButton::resized()
{
    for (int k = 0; k < (int) slotButtons.size(); ++k)
        slotButtons[(size_t) k].setBounds (gridPitchX * (k % 6), gridPitchY * (k / 6), gridSlotWidth, gridSlotHeight);
}

void PatternButton2::resized()
{
    for (int k = 0; k < (int) slotButtons.size(); ++k)
        slotButtons[(size_t) k].setBounds (keyX[k], blackKey[k] ? 0 : keySide, keySide, keySide);
}
