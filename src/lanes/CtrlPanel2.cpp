/*
 * Builds the lane row's right strip and connects it to the lane's state in two later calls:
 * setAttachment binds the step-count box to the tree and starts listening to its Value, and
 * attachParameters binds the hidden random sliders. A change of the box reaches stepCountChanged
 * two ways, through onValueChange with spreading allowed and through valueChanged without it, and
 * both hand the new last step to the enclosing StepPanel; outside a StepPanel they do nothing.
 * isReady is true only between the end of construction and the start of destruction, and the lane
 * menu checks it before starting the menu button's off timer.
 */
#include "lanes/CtrlPanel2.h"

#include "editor/PluginEditor.h"
#include "engine/ZoStateKeys.h"
#include "lanes/LaneCtrlPanel.h"
#include "lanes/StepPanel.h"
#include "plugin/PluginProcessor.h"
#include "style/ZoStyleRules.h"
#include "widgets/ZoParamAttacher2.h"

// Until setAttachment runs, the strip is coloured white with no hover brightening, and the box is
// not bound to anything.
CtrlPanel2::CtrlPanel2 (int laneType, int trackIndex, GlobalData& data, bool randomRange)
    : type (laneType),
      track (trackIndex),
      hasRandomRange (randomRange),
      globalData (data)
{
    addAndMakeVisible (diceButton);
    diceButton.setLookAndFeel (&iconStyle.get());
    diceButton.setButtonText ("dice");
    diceButton.setTooltip ("Randomize all active lane values according to the lane menu settings.");
    diceButton.onClick = [this] { randomize(); };

    addAndMakeVisible (menuButton);
    menuButton.setLookAndFeel (&iconStyle.get());
    menuButton.setButtonText ("menu");
    menuButton.setTooltip ("Open the lane menu to set randomization, range and default values.");
    // The toggle flips before onClick runs, so open sees the new state and returns at once when
    // this click switched the button off.
    menuButton.setClickingTogglesState (true);
    menuButton.onClick = [this] { LaneCtrlPanel::open (*this); };

    addAndMakeVisible (stepSizeBox);
    stepSizeBox.setName ("Step Size");
    stepSizeBox.setLookAndFeel (&boxStyle.get());
    stepSizeBox.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    stepSizeBox.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    stepSizeBox.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    stepSizeBox.baseColour = juce::Colour (0xff27282c);
    stepSizeBox.fadeGain = 0.06f;
    stepSizeBox.setTooltip ("Adjust the amount of steps in the corresponding lane to create polyrhythms and "
                            "non-linearities.");
    // The box stores the last step index, and the text shows it one higher: value 15 reads "16",
    // value 0 reads "1".
    stepSizeBox.setRange (0.0, 15.0, 1.0);
    stepSizeBox.textFromValueFunction = [] (double value) { return juce::String ((int) value + 1); };

    colourWith (juce::Colours::white, 0.0f, 0.0f);
    // Set last, so the flag only turns true once every child is set up.
    isReady = true;
}

CtrlPanel2::~CtrlPanel2()
{
    // Cleared first, so a lane menu closing while the strip is going does not start the off timer
    // on it.
    isReady = false;
    stopTimer (menuButtonOffTimer);
    stepSizeBox.getValueObject().removeListener (this);
}

// The same colour goes to both buttons and the box text; only the buttons' on colour is the darker
// one.
void CtrlPanel2::colourWith (juce::Colour c, float onGain, float offGain)
{
    // The on colour is c darkened to 0.625 of each channel (cut, not rounded).
    const auto darker = juce::Colour::fromRGBA ((juce::uint8) ((float) c.getRed() * 0.625f),
                                                (juce::uint8) ((float) c.getGreen() * 0.625f),
                                                (juce::uint8) ((float) c.getBlue() * 0.625f), c.getAlpha());

    for (auto* b : { &diceButton, &menuButton })
    {
        ZoStyle::setColour (*b, juce::TextButton::buttonOnColourId, darker);

        for (auto id : { juce::TextButton::buttonColourId, juce::TextButton::textColourOffId,
                         juce::TextButton::textColourOnId })
            ZoStyle::setColour (*b, id, c);

        b->baseOnColour = c;
        b->baseColour = c;
        b->fadeOnGain = onGain;
        b->fadeGain = offGain;
    }

    ZoStyle::setColour (stepSizeBox, juce::Slider::textBoxTextColourId, c);
}

// Updates type but not track; trackIndex only picks the colour here, and the colours switch to the
// track's with hover gains 0.19 on and 0.8 off.
void CtrlPanel2::setAttachment (juce::ValueTree& tree, juce::UndoManager& undo, juce::String prefix, int laneType,
                                int trackIndex)
{
    mainTree = tree;
    type = laneType;
    // The track is clamped to 0 to 3, so only palette entries 12 to 15 are used.
    trackColour = palette->colours[(size_t) (12 + juce::jlimit (0, 3, trackIndex))];
    colourWith (trackColour, 0.19f, 0.8f);

    ZoParamAttacher2::attachToSlider (tree, undo, prefix + "h", lastStepDefault, { 0.0, 15.0, 1.0 }, stepSizeBox);

    // Runs for changes made on the box itself (and the row's flag drag), not for changes of the
    // property that reach the box from the tree.
    stepSizeBox.onValueChange = [this] { stepCountChanged (true); };
    // Runs once at once, without spreading, so the row takes the stored last step before any
    // change arrives.
    stepCountChanged (false);
    // Added after the first call; from here on every change of the Value, from the box or from the
    // tree, runs valueChanged.
    stepSizeBox.getValueObject().addListener (this);
}

void CtrlPanel2::attachParameters (juce::AudioProcessorValueTreeState& parameters)
{
    // Built from the current type, so a type passed to setAttachment before this call is the one
    // used.
    paramPrefix = ZoStateKeys::laneTypePrefix (type) + ZoStateKeys::trackPrefix (track);

    using Attachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    // Probability is always bound; the range sliders are bound only on lanes with a random range
    // and otherwise stay unbound.
    probAttachment = std::make_unique<Attachment> (parameters, paramPrefix + "a", probSlider);

    if (hasRandomRange)
    {
        rangeLoAttachment = std::make_unique<Attachment> (parameters, paramPrefix + "c", rangeLoSlider);
        rangeHiAttachment = std::make_unique<Attachment> (parameters, paramPrefix + "d", rangeHiSlider);
    }
}

// Changes that arrive here never spread to other tracks, whichever Value sent them.
void CtrlPanel2::valueChanged (juce::Value&)
{
    stepCountChanged (false);
}

void CtrlPanel2::stepCountChanged (bool spreadWithShift)
{
    auto* row = findParentComponentOfClass<StepPanel>();

    if (row == nullptr)
        return;

    // The box moves in steps of 1, so the cast loses nothing.
    const auto lastStep = (int) stepSizeBox.getValue();
    // The row takes the new length before the flag is moved onto the new last cell and shown.
    row->stepSizeChanged (lastStep, spreadWithShift);
    row->placeFlag (lastStep);

    if (! row->stepFlag.isVisible())
        row->stepFlag.setVisible (true);

    row->watchFlag();
}

juce::Range<double> CtrlPanel2::randomRange() const
{
    // The two ends may be set in either order: low 70 and high 20 give the range 20 to 70.
    const auto lo = rangeLoSlider.getValue();
    const auto hi = rangeHiSlider.getValue();
    return { juce::jmin (lo, hi), juce::jmax (lo, hi) };
}

void CtrlPanel2::randomize()
{
    // Mode 0 with the probability slider's value, the same mode the lane menu's randomize uses
    // with its Density box.
    if (auto* row = findParentComponentOfClass<StepPanel>())
        row->trigRndRst (0, (float) probSlider.getValue());
}

void CtrlPanel2::resetLocks()
{
    // No tree means setAttachment never ran, so there is no lane to clear.
    if (! mainTree.isValid())
        return;

    if (auto* editor = findParentComponentOfClass<PluginEditor>(); editor != nullptr && editor->pluginProcessor != nullptr)
        editor->pluginProcessor->resetLocks (type, track);
}

void CtrlPanel2::enablementChanged()
{
    // Repainted so the buttons redraw in their enabled or disabled look.
    diceButton.repaint();
    menuButton.repaint();
}

void CtrlPanel2::timerCallback (int timerId)
{
    // Stopped first, so every timer here fires once per start.
    stopTimer (timerId);

    if (timerId == menuButtonOffTimer)
        menuButton.setToggleState (false, juce::dontSendNotification);
}

void CtrlPanel2::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    auto remaining = juce::jmax (w - 16, 0);
    const auto innerHeight = juce::jmax (h - 10, 0);
    auto x = 8;

    // Hands out widths from what is left of the row, left to right. For a width of 100, 84 remain:
    // the box gets 8 to 40, the dice 42 to 74, and the menu only 16 from 76.
    auto take = [&] (int wanted)
    {
        const auto width = juce::jmin (remaining, wanted);
        remaining -= width;
        const auto left = x;
        x += width;
        return std::make_pair (left, width);
    };

    const auto [boxX, boxW] = take (32);
    // The box's top is innerHeight / 2 - 20: with a height of 60, innerHeight is 50 and the top is
    // 5.
    stepSizeBox.setBounds (boxX, innerHeight / 2 - 20, boxW, 50);
    take (2);

    // The buttons start 10 from the top and stop 10 short of the bottom.
    const auto buttonHeight = juce::jmax (h - 20, 0);
    const auto [diceX, diceW] = take (32);
    diceButton.setBounds (diceX, 10, diceW, buttonHeight);
    take (2);

    const auto [menuX, menuW] = take (32);
    menuButton.setBounds (menuX, 10, menuW, buttonHeight);
}
