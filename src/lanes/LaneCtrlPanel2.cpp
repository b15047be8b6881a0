/*
 * Builds and runs the section menu: the constructor styles the five shared buttons and three
 * number boxes and listens for the header's deletion, and setAttachment binds the three sliders to
 * the section's "X_" keys and picks how each value is shown. open() builds the panel, hands it to
 * LaneMenuParts::launch and then records the box, so the header can be taken off the box's key
 * listeners when either the panel or the header goes. Nudge, Randomize and Reset walk every
 * track's row of the section's lane through MainPanel, and Length goes to the processor. Every
 * path back to the header checks the weak pointer first, since the header can be deleted while the
 * menu is still open.
 */
#include "lanes/LaneCtrlPanel2.h"

#include "editor/MainPanel.h"
#include "editor/PluginEditor.h"
#include "engine/ZoStateKeys.h"
#include "lanes/LaneMenuParts.h"
#include "lanes/SecBase.h"
#include "lanes/SecHeadPanel.h"
#include "plugin/PluginProcessor.h"
#include "widgets/ZoParamAttacher2.h"

#include <cmath>

namespace
{
    using Step = LaneMenuParts::Step;

    constexpr int margin = 12;
    constexpr float pointHeight = 13.0f;

    juce::String onOffText (double v) { return v > 0.5 ? "ON" : "OFF"; }
    juce::String wholeText (double v) { return juce::String ((int) std::floor (v)); }
}

LaneCtrlPanel2::LaneCtrlPanel2 (SecHeadPanel& h, GlobalData& data, juce::Colour textColour)
    : header (&h),
      globalData (data)
{
    // While the header is being deleted it still answers this callback before its weak pointer is
    // cleared, so the box can drop it as a key listener then; after that, `header` is null and
    // nothing can reach it.
    h.addComponentListener (this);

    for (auto* shape : { &headingPath, &captionPath })
    {
        addAndMakeVisible (shape);
        shape->setFill (juce::Colour (0xb2ffffff));
    }

    LaneMenuParts::setUpButtons (
        *this, { shiftLeftButton, shiftRightButton, randomizeButton, resetButton, resetLocksButton },
        { nudgeStyle.get(), textButtonStyle.get(), resetLocksStyle.get() }, juce::Colour (0xe6c6c7c9),
        [this] (int direction) { shift (direction); },
        [this] (int mode) { randomizeOrReset (mode); },
        [this]
        {
            // The locks are cleared by the header's parent section, reached through a posted
            // command message, so the click returns before the section acts.
            if (header != nullptr)
                if (auto* section = header->getParentComponent())
                    section->postCommandMessage (SecBase::resetLocksCommand);
        });

    lengthSlider.setTooltip ("Adjust the step size.");
    densitySlider.setTooltip ("Adjust the probability of the value randomization.");
    defaultValueSlider.setTooltip ("Define the default value upon reset. Right click on a step will set it to the "
                                   "default value.");

    for (auto* s : { &lengthSlider, &densitySlider, &defaultValueSlider })
    {
        addAndMakeVisible (s);
        LaneMenuParts::styleNumberBox (*s, numberBoxStyle.get(), textColour);
    }
}

LaneCtrlPanel2::~LaneCtrlPanel2()
{
    if (header != nullptr)
    {
        // The menu button goes off 200 ms after the panel closes; this only happens while the
        // header still exists.
        header->startTimer (SecHeadPanel::menuButtonOffTimer, 200);
        header->removeComponentListener (this);
    }

    // The header may already be off the listeners if its deletion came first; detachKeyListener
    // checks both pointers, so a second call does nothing.
    detachKeyListener();
}

void LaneCtrlPanel2::componentBeingDeleted (juce::Component&)
{
    detachKeyListener();
}

void LaneCtrlPanel2::detachKeyListener()
{
    if (callOutBox != nullptr && header != nullptr)
        callOutBox->removeKeyListener (header.getComponent());
}

void LaneCtrlPanel2::setAttachment (juce::ValueTree& mainTree, juce::UndoManager& undo, int index)
{
    // Out-of-range indices are clamped, so -1 becomes lane type 0 and 7 becomes 4.
    sectionIndex = juce::jlimit (0, 4, index);
    const auto prefix = "X_" + ZoStateKeys::laneTypePrefix (sectionIndex);

    // Bound first, the Length action installed afterwards: opening the menu writes no length.
    ZoParamAttacher2::attachToSlider (mainTree, undo, prefix + "a", 15.0f, { 0.0, 15.0, 1.0 }, lengthSlider);
    // Length is stored from 0 to 15 but shown from 1 to 16: a stored 3 reads "4".
    lengthSlider.textFromValueFunction = [] (double v) { return juce::String ((int) v + 1); };
    lengthSlider.onValueChange = [this] { lengthChanged(); };

    ZoParamAttacher2::attachToSlider (mainTree, undo, prefix + "b", 1.0f, { 0.0, 1.0 }, densitySlider);
    // A density of 0.375 reads "37%", because the text is floored.
    densitySlider.textFromValueFunction = [] (double v) { return wholeText (v * 100.0) + "%"; };

    const auto onOff = sectionIndex == ZoStateKeys::gateLane || sectionIndex == ZoStateKeys::holdLane;
    // An interval of 1 makes gate and hold defaults snap to 0 or 1, which onOffText shows as OFF
    // or ON.
    const juce::NormalisableRange<double> valueRange (0.0, 1.0, onOff ? 1.0 : 0.0);
    ZoParamAttacher2::attachToSlider (mainTree, undo, prefix + "c", ZoStateKeys::laneTypeDefault (sectionIndex),
                                      valueRange, defaultValueSlider);

    switch (sectionIndex)
    {
        case ZoStateKeys::pitchLane:
            defaultValueSlider.textFromValueFunction = [this] (double v) { return globalData.scaleData.getScaledPitch (v); };
            break;
        case ZoStateKeys::lengthLane:
            // 0.5 reads "50" here, and on velocity lanes 0.5 × 127 = 63.5 floors to "63".
            defaultValueSlider.textFromValueFunction = [] (double v) { return wholeText (v * 100.0); };
            break;
        case ZoStateKeys::veloLane:
            defaultValueSlider.textFromValueFunction = [] (double v) { return wholeText (v * 127.0); };
            break;
        default:
            defaultValueSlider.textFromValueFunction = onOffText;
            break;
    }
}

MainPanel* LaneCtrlPanel2::mainPanel() const
{
    return header != nullptr ? header->findParentComponentOfClass<MainPanel>() : nullptr;
}

void LaneCtrlPanel2::lengthChanged()
{
    if (header == nullptr)
        return;

    // The slider's value is cut to an int before it reaches the processor, so Length changes only
    // when the value crosses a whole step.
    if (auto* editor = header->findParentComponentOfClass<PluginEditor>(); editor != nullptr && editor->pluginProcessor != nullptr)
        editor->pluginProcessor->setSectionLength (sectionIndex, (int) lengthSlider.getValue());
}

void LaneCtrlPanel2::shift (int direction)
{
    // Each of the section's tracks is nudged; nothing happens if the header or its MainPanel is
    // gone.
    if (auto* panel = mainPanel())
        for (int track = 0; track < ZoStateKeys::numTracks; ++track)
            panel->laneRow (sectionIndex, track).shiftStepValues (direction);
}

void LaneCtrlPanel2::randomizeOrReset (int mode)
{
    // Randomize (mode 0) passes the density as its value and Reset (mode 1) passes the default
    // value.
    const auto value = (float) (mode == 0 ? densitySlider : defaultValueSlider).getValue();

    if (auto* panel = mainPanel())
        for (int track = 0; track < ZoStateKeys::numTracks; ++track)
            panel->laneRow (sectionIndex, track).trigRndRst (mode, value);
}

void LaneCtrlPanel2::paint (juce::Graphics& g)
{
    LaneMenuParts::paintBackground (g, *this);
}

void LaneCtrlPanel2::resized()
{
    // The bands ask for 288 points, but a 311-point panel with 12-point margins leaves only 287,
    // so layOut gives the last band (Reset Locks) 23.
    const std::vector<Step> steps {
        Step::heading (16, "NUDGE STEPS"),
        Step::gap (8),
        Step::pair (24, shiftLeftButton, shiftRightButton),
        Step::gap (4),
        Step::row (28, "Length", 80, lengthSlider, 52),
        Step::gap (24),
        Step::button (24, randomizeButton),
        Step::gap (4),
        Step::row (28, "Density", 80, densitySlider, 64),
        Step::gap (24),
        Step::button (24, resetButton),
        Step::gap (4),
        Step::row (28, "Default Value", 84, defaultValueSlider, 53),
        Step::gap (24),
        Step::button (24, resetLocksButton),
    };

    LaneMenuParts::layOut (steps, margin, { getWidth(), getHeight() }, pointHeight, pointHeight, headingPath,
                           captionPath);
}

//==============================================================================
void LaneCtrlPanel2::open (SecHeadPanel& header)
{
    // A click that switched the button off opens nothing; the box already open is closed by its
    // own dismissal.
    if (! header.menuButton.getToggleState())
        return;

    auto* editor = header.findParentComponentOfClass<PluginEditor>();

    if (editor == nullptr)
        return;

    // The Reset Locks button is enabled from the editor's step-lock setting as it stands at
    // opening time, and it is not updated while the menu stays open.
    const auto locksEnabled = editor->isStepLockEnable();
    auto panel = std::make_unique<LaneCtrlPanel2> (header, header.globalData, juce::Colour (0xffc6c7c9));
    panel->setAttachment (header.mainTree, header.undoManager, header.sectionIndex);
    panel->resetLocksButton.setEnabled (locksEnabled);
    panel->setSize (width, height);

    // The raw pointer is kept before ownership moves to the box, so the panel can be reached after
    // launch.
    auto* content = panel.get();
    auto& box = LaneMenuParts::launch (std::move (panel), header.menuButton, *editor);
    // The box takes no focus, and its key presses reach the header; the panel's keyPressed returns
    // false, so none of them are consumed there.
    box.setWantsKeyboardFocus (false);
    box.addKeyListener (&header);
    // This is recorded only after launch, so detachKeyListener has no box to act on until then.
    content->callOutBox = &box;
}
