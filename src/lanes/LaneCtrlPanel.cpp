/*
 * Builds the lane menu that the right strip's menu toggle opens on the editor. open makes a panel,
 * binds its number boxes to the lane's parameters and hands it to LaneMenuParts::launch. The lane
 * type decides which boxes are laid out and bound: types 1, 2 and 4 have a random range, and 2 and
 * 4 also have Maximum and Minimum. The panel listens to its strip so that it can drop its bindings
 * when the strip is deleted. When it closes, it refreshes the row's reset value and starts the
 * timer that switches the toggle off.
 */
#include "lanes/LaneCtrlPanel.h"

#include "editor/PluginEditor.h"
#include "engine/ZoStateKeys.h"
#include "lanes/CtrlPanel2.h"
#include "lanes/LaneMenuParts.h"
#include "lanes/StepPanel.h"
#include "plugin/PluginProcessor.h"

namespace
{
    using Step = LaneMenuParts::Step;

    // The tooltips, the sliders and the attachments all use the same box index as boxLetters. Box
    // 0 binds prefix + "a", the probability that the strip's hidden probSlider reads, and boxes 1
    // and 2 bind "c" and "d", the strip's random range.
    const char* const boxTooltips[6] = {
        "Adjust the probability of the value randomization.",
        "Adjust the range of the value randomization.",
        "Adjust the range of the value randomization.",
        "Define the default value upon reset. Right click on a step will set it to the default value.",
        "Adjust the maximum range of the value action. Acts as an attenuverter.",
        "Adjust the minimum range of the value action. Acts as an attenuverter.",
    };

    // The parameter letter of each box.
    const char boxLetters[6] = { 'a', 'c', 'd', 'b', 'e', 'f' };

    // Value lanes are types 1, 2 and 4; of these, only 2 and 4 also have Maximum and Minimum.
    bool isValueLane (int laneType) { return laneType == 1 || laneType == 2 || laneType == 4; }
    bool hasMinMax (int laneType) { return laneType == 2 || laneType == 4; }

    // Whether the lane type lays the box out (resized): Density and Default Value on every lane,
    // the random range on value lanes, Maximum and Minimum on step-length and velocity lanes.
    bool laysOut (int laneType, size_t box)
    {
        switch (box)
        {
            case LaneCtrlPanel::highValueBox:
            case LaneCtrlPanel::lowValueBox:   return isValueLane (laneType);
            case LaneCtrlPanel::maximumBox:
            case LaneCtrlPanel::minimumBox:    return hasMinMax (laneType);
            // Any other box, Density and Default Value among them, is laid out on every lane type.
            default:                           return true;
        }
    }

    constexpr int margin = 8;
    constexpr float headingPointHeight = 12.0f;
    constexpr float captionPointHeight = 13.0f;
}

LaneCtrlPanel::LaneCtrlPanel (CtrlPanel2& strip, GlobalData& data, juce::Colour trackColour, int type,
                              bool stepLocksEnabled)
    : laneType (type),
      owner (&strip),
      globalData (data)
{
    // Listening to the strip is how the panel learns that the strip is being deleted.
    strip.addComponentListener (this);

    for (auto* shape : { &headingPath, &captionPath })
    {
        addAndMakeVisible (shape);
        shape->setFill (juce::Colour (0xb2ffffff));
    }

    // Every callback looks up its target when it runs: the row's shift and randomize do nothing
    // outside a StepPanel, and reset locks does nothing without a strip.
    LaneMenuParts::setUpButtons (
        *this, { shiftLeftButton, shiftRightButton, randomizeButton, resetButton, resetLocksButton },
        { nudgeStyle.get(), textButtonStyle.get(), resetLocksStyle.get() }, trackColour.withAlpha ((juce::uint8) 0xe6),
        [this] (int direction) { if (auto* r = row()) r->shiftStepValues (direction); },
        [this] (int mode) { randomizeOrReset (mode); },
        [this] { if (owner != nullptr) owner->resetLocks(); });

    // Enabled by the step-lock switch as it was when the menu opened; laid out either way.
    resetLocksButton.setEnabled (stepLocksEnabled);

    // The boxes the lane type leaves out stay hidden, unbound and without bounds.
    for (size_t i = 0; i < sliders.size(); ++i)
    {
        // Added hidden, and then shown only for the boxes this lane type lays out.
        auto& s = sliders[i];
        addChildComponent (s);
        s.setVisible (laysOut (laneType, i));
        s.setTooltip (boxTooltips[i]);
        s.setName ("Dens");
        LaneMenuParts::styleNumberBox (s, numberBoxStyle.get(), trackColour);
        s.setRange (0.0, 100.0, 1.0);
    }
}

// Stops listening, updates the row, schedules the toggle's switch-off, and drops the bindings
// last.
LaneCtrlPanel::~LaneCtrlPanel()
{
    if (owner != nullptr)
    {
        owner->removeComponentListener (this);

        // The lane's default value becomes the bars' double-click value only now.
        if (auto* r = row())
            r->refreshResetValue();

        // Only a strip that is not being destroyed gets the timer; the button goes off 200 ms
        // later.
        if (owner->isReady)
            owner->startTimer (CtrlPanel2::menuButtonOffTimer, 200);
    }

    releaseBindings();
}

void LaneCtrlPanel::componentBeingDeleted (juce::Component&)
{
    // The strip goes with the editor; the parameters it was bound to may follow soon after.
    releaseBindings();
}

void LaneCtrlPanel::releaseBindings()
{
    // The display functions are cleared too, because the pitch ones capture this panel.
    for (auto& a : attachments)
        a.reset();

    for (auto& s : sliders)
        s.textFromValueFunction = nullptr;
}

StepPanel* LaneCtrlPanel::row() const
{
    // Null when there is no strip, or when the strip is not inside a StepPanel.
    return owner != nullptr ? owner->findParentComponentOfClass<StepPanel>() : nullptr;
}

void LaneCtrlPanel::setAttachment (juce::AudioProcessorValueTreeState& parameters, int type, int track)
{
    const auto prefix = ZoStateKeys::laneTypePrefix (type) + ZoStateKeys::trackPrefix (track);

    // Binds one box to prefix plus its letter: with a prefix P, the Default Value box (letter 'b')
    // binds P + "b".
    auto bind = [&] (int box)
    {
        attachments[(size_t) box] = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
            parameters, prefix + juce::String::charToString ((juce::juce_wchar) boxLetters[box]), sliders[(size_t) box]);
    };

    bind (densityBox);
    bind (defaultValueBox);

    if (isValueLane (type))
    {
        bind (highValueBox);
        bind (lowValueBox);
    }

    if (hasMinMax (type))
    {
        bind (maximumBox);
        bind (minimumBox);
    }

    // On pitch lanes, Default, High and Low show their values as pitches of the current scale.
    if (type == ZoStateKeys::pitchLane)
        for (auto box : { defaultValueBox, highValueBox, lowValueBox })
            sliders[(size_t) box].textFromValueFunction = [this] (double value)
            {
                return globalData.scaleData.getScaledPitch (value);
            };
}

void LaneCtrlPanel::randomizeOrReset (int mode)
{
    // Mode 0 takes the Density box's value, and any other mode the Default Value box's.
    const auto value = (float) sliders[mode == 0 ? densityBox : defaultValueBox].getValue();

    if (auto* r = row())
        r->trigRndRst (mode, value);
}

void LaneCtrlPanel::paint (juce::Graphics& g)
{
    LaneMenuParts::paintBackground (g, *this);
}

void LaneCtrlPanel::resized()
{
    // Every lane type starts with the nudge buttons, randomize and Density; the rest depends on
    // the type.
    std::vector<Step> steps {
        Step::heading (16, "NUDGE STEPS"),
        Step::gap (8),
        Step::pair (24, shiftLeftButton, shiftRightButton),
        Step::gap (24),
        Step::button (24, randomizeButton),
        Step::gap (4),
        Step::row (28, "Density", 80, sliders[densityBox], 52),
    };

    auto add = [&steps] (std::initializer_list<Step> more) { steps.insert (steps.end(), more); };

    // Lanes without a value range show only reset, Default Value and reset locks after Density.
    if (! isValueLane (laneType))
    {
        add ({ Step::gap (24), Step::button (24, resetButton), Step::gap (4),
               Step::row (28, "Default Value", 84, sliders[defaultValueBox], 53), Step::gap (24),
               Step::button (24, resetLocksButton) });
    }
    else
    {
        // Pitch lanes get wider boxes for their pitch text.
        const auto boxWidth = laneType == ZoStateKeys::pitchLane ? 56 : 52;
        add ({ Step::gap (4), Step::row (28, "High Value", 80, sliders[highValueBox], boxWidth), Step::gap (8),
               Step::row (28, "Low Value", 80, sliders[lowValueBox], boxWidth), Step::gap (24) });

        // The RANGE block appears only on lanes with Maximum and Minimum.
        if (hasMinMax (laneType))
            add ({ Step::heading (16, "RANGE"), Step::gap (8),
                   Step::row (28, "Maximum", 80, sliders[maximumBox], 52), Step::gap (8),
                   Step::row (28, "Minimum", 80, sliders[minimumBox], 52), Step::gap (24) });

        add ({ Step::button (24, resetButton), Step::gap (4),
               Step::row (28, "Default Value", 84, sliders[defaultValueBox], boxWidth), Step::gap (24),
               Step::button (24, resetLocksButton) });
    }

    // Places the steps top to bottom within the margin, and cuts the headings and captions into
    // the two shapes.
    LaneMenuParts::layOut (steps, margin, { getWidth(), getHeight() }, headingPointHeight, captionPointHeight,
                           headingPath, captionPath);
}

//==============================================================================
void LaneCtrlPanel::open (CtrlPanel2& strip)
{
    // A click that switched the toggle off opens nothing.
    if (! strip.menuButton.getToggleState())
        return;

    auto* editor = strip.findParentComponentOfClass<PluginEditor>();

    if (editor == nullptr)
        return;

    // Clamped to 0 to 4 so that it indexes the five menu heights: type 2 makes the panel 411 plus
    // heightAboveContent tall.
    const auto type = juce::jlimit (0, 4, strip.type);
    // The step-lock switch is read once here, so later changes of it do not reach an open menu.
    auto panel = std::make_unique<LaneCtrlPanel> (strip, strip.globalData, strip.trackColour, type,
                                                  editor->isStepLockEnable());
    panel->setAttachment (editor->pluginProcessor->valueTreeState, type, strip.track);
    panel->setSize (width, strip.laneMenuHeights[(size_t) type] + heightAboveContent);

    // The panel's ownership passes to launch.
    LaneMenuParts::launch (std::move (panel), strip.menuButton, *editor);
}
