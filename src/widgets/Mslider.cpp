// The value lane editor's structure: its bars and lock buttons, the binding to the tree, the
// layout and hit test, the value read-outs, the tooltip and the playhead. How the bars are
// edited is in MsliderEdits.cpp.

#include "widgets/Mslider.h"

#include "style/ZoStyleRules.h"
#include "widgets/ZoModifiers.h"
#include "widgets/ZoParamAttacher2.h"

namespace
{
    // Both marks on, or both off; but the bar under the pointer stays marked as such, so that
    // a change made there (a wheel step) still shows its value.
    void setMarks (juce::Component& bar, bool on, bool underPointer)
    {
        // The bar under the pointer keeps its "mouseover" mark even when the read-out is turned
        // off, but "mousedown" follows `on` alone. For example, on false with the pointer on the
        // bar gives mouseover 1 and mousedown 0; handleAsyncUpdate then raises mousedown to 1
        // after the bar's next value change.
        bar.getProperties().set (MsliderSlider::mouseOverKey, on || underPointer ? 1 : 0);
        bar.getProperties().set (MsliderSlider::mouseDownKey, on ? 1 : 0);
        bar.repaint();
    }
}

//==============================================================================
MsliderSlider::~MsliderSlider()
{
    // Drops any queued handleAsyncUpdate before the bar's members go, so no queued callback runs
    // on a destroyed bar.
    cancelPendingUpdate();
}

// Shift alone marks a column edit and Shift+Cmd a lane edit; without Shift both flags are false,
// so the two are never set together. snapValue and Mslider::barValueChanged read these flags.
void MsliderSlider::recordEditFlags (const juce::MouseEvent& e)
{
    const auto held = ZoModifiers::of (e);
    columnEdit = held.shift && ! held.cmd;
    laneEdit = held.shift && held.cmd;
}

void MsliderSlider::mouseEnter (const juce::MouseEvent& e)
{
    // Each handler notes the flags before the base slider runs, because the base handler may set a
    // value and so call snapValue, which must see this event's keys.
    recordEditFlags (e);
    juce::Slider::mouseEnter (e);
}

void MsliderSlider::mouseExit (const juce::MouseEvent& e)
{
    recordEditFlags (e);
    juce::Slider::mouseExit (e);
}

void MsliderSlider::mouseDown (const juce::MouseEvent& e)
{
    // A press can set the bar's height inside juce::Slider::mouseDown, so the column or lane flag
    // has to be known before then.
    recordEditFlags (e);
    juce::Slider::mouseDown (e);
}

void MsliderSlider::mouseUp (const juce::MouseEvent& e)
{
    recordEditFlags (e);
    juce::Slider::mouseUp (e);
}

void MsliderSlider::paint (juce::Graphics& g)
{
    // The one value position is passed as the slider position and as both the min and max
    // positions, so the style draws a single value.
    const auto position = getPositionOfValue (getValue());
    getLookAndFeel().drawLinearSlider (g, 0, 0, getWidth(), getHeight(), position, position, position,
                                       getSliderStyle(), *this);
}

void MsliderSlider::valueChanged()
{
    // The marks are settled later, once the change has been handled, rather than inside the value
    // change.
    triggerAsyncUpdate();
}

void MsliderSlider::handleAsyncUpdate()
{
    // Only a "mouseover" of exactly 1 counts as shown; any other value, or none at all, counts as
    // 0.
    const auto shown = ZoStyle::readInt (*this, mouseOverKey, 0) == 1 ? 1 : 0;

    // Copies the shown state into "mousedown" and repaints only when they differ or "mousedown"
    // was never set, so repeated changes on a settled bar cost no repaint.
    if (ZoStyle::readInt (*this, mouseDownKey, 0) != shown || ! getProperties().contains (mouseDownKey))
    {
        getProperties().set (mouseDownKey, shown);
        repaint();
    }
}

//==============================================================================
Mslider::Mslider (GlobalData& model, juce::UndoManager& undo)
    : globalData (model),
      undoManager (&undo)
{
    // Every bar starts in white shades; setAttachment later replaces the bar colour and thumb
    // colour with the lane's colour.
    const juce::Colour white { 0xffffffff };

    for (int i = 0; i < cellCount; ++i)
    {
        auto& bar = stepSliders[(size_t) i];
        // The step index is what pitchSnap and preparedFor use to tie a prepared spread to one
        // bar.
        bar.stepIndex = i;
        bar.reportActivityTo (cellsActive);
        // Lets snapValue reach the editor's lane type and pitch snapping.
        bar.owner = this;
        addAndMakeVisible (bar);
        // Bars are named "1" to "16", and stepOf reads the step back from this name.
        bar.setName (juce::String (i + 1));
        bar.setLookAndFeel (&barStyle.get());
        bar.setOpaque (true);   // its style covers every pixel it touches with its background
        bar.setSliderStyle (juce::Slider::LinearBarVertical);
        bar.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        // The bars take no clicks of their own; every mouse event goes to the editor, which passes
        // it to the right bar.
        bar.setInterceptsMouseClicks (false, false);
        // Holding Ctrl, Alt or Cmd switches a drag into velocity mode, which gives the Cmd drag of
        // the pressed bar.
        bar.setVelocityModeParameters (1.0, 1, 0.05, true, juce::ModifierKeys::ctrlAltCommandModifiers);
        ZoStyle::setColour (bar, juce::Slider::backgroundColourId, white.withAlpha ((juce::uint8) 0x1a));
        ZoStyle::setColour (bar, juce::Slider::rotarySliderOutlineColourId, white.withAlpha ((juce::uint8) 0x14));
        ZoStyle::setColour (bar, juce::Slider::trackColourId, white);
        bar.setBarColour (white);
        ZoStyle::setColour (bar, juce::Slider::textBoxOutlineColourId, juce::Colour (0x00000000));
        ZoStyle::setColour (bar, juce::Slider::textBoxTextColourId, white.withAlpha ((juce::uint8) 0xe6));
        bar.setTooltip ({});
        // This action runs for every value change, including those from the menu, randomise, reset
        // and shift; barValueChanged decides whether a change spreads.
        bar.onValueChange = [this, &bar] { barValueChanged (bar); };
    }

    // Added after the bars, so that they lie above them.
    for (auto& lock : lockButtons)
    {
        addAndMakeVisible (lock);
        ZoStepEditing::initLockButton (lock, *lockStyle);
    }
}

// The styles are declared before the bars and locks, so they outlive them.
Mslider::~Mslider() = default;

//==============================================================================
void Mslider::setAttachment (juce::ValueTree& tree, juce::UndoManager& undo, juce::String prefix, int type,
                             int trackIndex, float defaultValue, juce::NormalisableRange<double> range)
{
    // The stored tree is where readStep and writeStep work, and where randomise looks for the
    // step-lock switch.
    laneTree = tree;
    laneType = type;
    track = trackIndex;
    // The lane colour is the theme colour at 12 + track; for example, track 2 takes colour 14.
    laneColour = theme->colours[(size_t) (12 + track)];
    laneColourHalf = laneColour.withAlpha ((juce::uint8) 0x80);

    for (int i = 0; i < cellCount; ++i)
    {
        auto& bar = stepSliders[(size_t) i];
        bar.setBarColour (laneColourHalf);
        bar.thumbColour = laneColour;
        // Bar i is bound to the key for step i under `prefix`, with the lane's default value and
        // range.
        ZoParamAttacher2::attachToSlider (tree, undo, ZoStepEditing::stepKeyUnder (prefix, i), defaultValue, range, bar);
    }

    // For example, the prefix "C_A_i" gives the lock prefix "C_A_j".
    const auto lockPrefix = prefix.dropLastCharacters (1) + "j";

    for (int i = 0; i < cellCount; ++i)
        ZoStepEditing::attachLockButton (lockButtons[(size_t) i], laneColour, theme->colours[11], tree, undo,
                                         ZoStepEditing::stepKeyUnder (lockPrefix, i));
}

void Mslider::setPitchFlag()
{
    for (auto& bar : stepSliders)
        bar.textFromValueFunction = [this] (double value)
        {
            // The value is held to 0..1 before it is looked up, so the text is always a scale
            // note; both the tooltip and the read-out use this text.
            return globalData.scaleData.getScaledPitch (juce::jlimit (0.0, 1.0, value));
        };
}

void Mslider::setResetVal (float value)
{
    // An Alt press on a bar returns it to `value` through the bar's own slider handling.
    for (auto& bar : stepSliders)
        bar.setDoubleClickReturnValue (true, (double) value, juce::ModifierKeys::altModifier);
}

void Mslider::setStepSize (int lastStepIndex)
{
    // lastStep also limits which locks showHideLockBtns enables, how many steps randomise and
    // shift touch, and what the row is told on a move.
    lastStep = lastStepIndex;
    ZoStepEditing::enableSteps (stepSliders, lockButtons, lastStep);
}

void Mslider::setStepPos (int step)
{
    ZoStepEditing::movePlayhead (stepSliders, playheadStep, step);
}

void Mslider::advanceFades()
{
    ZoStepEditing::advanceFades (stepSliders, cellsActive);
}

void Mslider::repaintChangedCells()
{
    ZoStepEditing::repaintChangedCells (*this, stepSliders, cellsActive);
}

void Mslider::showHideLockBtns (bool show)
{
    // Hidden locks are disabled too; shown ones are enabled on the active steps, as
    // setStepSize leaves them.
    for (int i = 0; i < cellCount; ++i)
    {
        auto& lock = lockButtons[(size_t) i];
        lock.setVisible (show);
        // For example, with lastStep 7 and show true, locks 0 to 7 are enabled and locks 8 to 15
        // are shown but disabled.
        lock.setEnabled (show && i <= lastStep);
    }
}

void Mslider::forceLaneDisp (bool on)
{
    for (auto& bar : stepSliders)
        setMarks (bar, on, &bar == hoveredBar);
}

void Mslider::forceValDisp (int step, bool on)
{
    // Steps outside 0..cellCount-1, such as -1, are ignored.
    if (juce::isPositiveAndBelow (step, cellCount))
        setMarks (stepSliders[(size_t) step], on, &stepSliders[(size_t) step] == hoveredBar);
}

juce::String Mslider::getTooltip()
{
    if (hoveredBar == nullptr)
        return {};

    // For example, with the value text "0.5" and the description "Gate", the tooltip reads "
    // Value: 0.5_ Gate".
    return " Value: " + hoveredBar->getTextFromValue (hoveredBar->getValue()) + "_" + tooltipDescription;
}

void Mslider::setTooltip (const juce::String& newTooltip)
{
    // The leading space is what separates the description from the "_" in getTooltip.
    tooltipDescription = " " + newTooltip;
}

void Mslider::enablementChanged()
{
    for (auto& bar : stepSliders)
        bar.setTrigState (false);

    repaintChangedCells();
}

void Mslider::resized()
{
    const auto h = getHeight();
    cellAreas.clear();

    // The cell rectangles are added without merging, so rectangle k stays cell k for the hit test.
    // With height 0 they are empty and are not added, which leaves the list empty.
    for (int k = 0; k < cellCount; ++k)
        cellAreas.addWithoutMerging ({ ZoStepEditing::cellWidth * k, 0, ZoStepEditing::cellWidth, h });

    for (int i = 0; i < cellCount; ++i)
    {
        // The cell without its first column of pixels; the lock in the bar's corner.
        const auto area = i < cellAreas.getNumRectangles() ? cellAreas.getRectangle (i) : juce::Rectangle<int>();
        // The bar leaves out its cell's first pixel column, and its width never goes below 0.
        const juce::Rectangle<int> barBounds { area.getX() + 1, area.getY(), juce::jmax (area.getWidth() - 1, 0),
                                               area.getHeight() };
        auto& bar = stepSliders[(size_t) i];
        // A new layout clears any value read-out left showing from a press.
        bar.getProperties().set (MsliderSlider::mouseDownKey, 0);
        bar.setBounds (barBounds);
        lockButtons[(size_t) i].setBounds (ZoStepEditing::lockBounds (barBounds));
    }

    // Moves and drags are hit-tested along this middle line.
    dragY = h / 2;

    if (cellAreas.isEmpty())
    {
        // With no cells, dragMinX ends up above dragMaxX, which mouseMove and mouseDrag treat as
        // "no bar".
        dragMinX = 1;
        dragMaxX = -1;
        return;
    }

    // For cells w wide starting at x 0, and 16 of them, the hit-test x runs from 1 to 16w - 1, so
    // a clamped x always falls inside a cell.
    dragMinX = cellAreas.getRectangle (0).getX() + 1;
    dragMaxX = cellAreas.getRectangle (cellAreas.getNumRectangles() - 1).getRight() - 1;
}

MsliderSlider* Mslider::getSliderAtLocation (juce::Point<int> p, const juce::MouseEvent& e)
{
    // The first cell that contains `p` wins; the cells do not overlap, so at most one can match.
    for (int k = 0; k < cellAreas.getNumRectangles(); ++k)
    {
        if (! cellAreas.getRectangle (k).contains (p) || k >= cellCount)
            continue;

        auto& bar = stepSliders[(size_t) k];

        if (hoveredBar != nullptr)
        {
            // The previous bar loses its hover mark even when it is hit again. It is only exited,
            // with its read-out cleared, when it is a different bar. The callers assign hoveredBar
            // themselves.
            hoveredBar->getProperties().set (MsliderSlider::mouseOverKey, 0);

            if (hoveredBar != &bar)
            {
                hoveredBar->getProperties().set (MsliderSlider::mouseDownKey, 0);
                hoveredBar->mouseExit (e.getEventRelativeTo (hoveredBar));
                hoveredBar->repaint();
            }
        }

        // A hidden bar matches but is not returned; the previous hover has already been cleared by
        // then.
        if (! bar.isVisible())
            continue;

        bar.getProperties().set (MsliderSlider::mouseOverKey, 1);
        bar.mouseEnter (e.getEventRelativeTo (&bar));
        return &bar;
    }

    return nullptr;
}
