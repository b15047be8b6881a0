#include "lanes/StepPanel.h"

#include "editor/PluginEditor.h"
#include "engine/ZoCompat.h"
#include "engine/ZoStateKeys.h"
#include "lanes/SecBase.h"
#include "x11/ZoPointer.h"
#include "plugin/PluginProcessor.h"
#include "widgets/ZoModifiers.h"
#include "widgets/ZoParamAttacher2.h"

#include <cmath>

namespace
{
    // A section frame: the outline of (left, top + 1) to (right, bottom - 0.5), never less than
    // a line high, stroked 1 point wide.
    juce::Path framePath (float left, float top, float width, float height)
    {
        const auto y1 = top + 1.0f;
        const auto y2 = juce::jmax (top + height - 0.5f, y1);

        juce::Path outline;
        outline.startNewSubPath (left, y1);
        outline.lineTo (left + width, y1);
        outline.lineTo (left + width, y2);
        outline.lineTo (left, y2);
        outline.closeSubPath();

        juce::Path stroked;
        juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
            .createStrokedPath (stroked, outline);
        return stroked;
    }

    // A mouse event at `at` of `c`, for handing on a leaving that the window system never
    // reported.
    juce::MouseEvent pointerEventAt (juce::Component& c, juce::Point<int> at)
    {
        const auto now = juce::Time::getCurrentTime();
        const auto p = at.toFloat();
        return { juce::Desktop::getInstance().getMainMouseSource(), p, juce::ModifierKeys::currentModifiers,
                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY, &c, &c, now, p, now, 0, false };
    }

    // The play-direction control's range: the six play modes 0 to 5 in whole steps. A stored
    // direction outside them holds the lane on its step; the control keeps it as it is instead
    // of writing the nearest mode back into the lane (which would change how it plays). Every
    // change the control makes itself (the popup's buttons, the wheel) stays within 0 to 5.
    juce::NormalisableRange<double> directionRange()
    {
        juce::NormalisableRange<double> range (
            0.0, 5.0,
            [] (double start, double end, double proportion) { return start + (end - start) * proportion; },
            [] (double start, double end, double value) { return (value - start) / (end - start); },
            [] (double, double, double value) { return std::round (value); });
        range.interval = 1.0;
        return range;
    }
}

StepPanel::StepPanel (int laneType, int trackIndex, juce::AudioProcessorValueTreeState& parameters,
                      juce::ValueTree tree, juce::UndoManager& undoManager, GlobalData& data, bool hasRandomRange)
    : type (laneType),
      track (trackIndex),
      ctrlPanel (parameters, laneType, trackIndex),
      ctrlPanel2 (laneType, trackIndex, data, hasRandomRange),
      globalData (data),
      mainTree (tree)
{
    stepFlag.constrainer.owner = this;

    const auto lanePrefix = ZoStateKeys::laneTypePrefix (type) + ZoStateKeys::trackPrefix (track);
    const auto stepPrefix = lanePrefix + "i";

    addAndMakeVisible (stripBackground);
    stripBackground.setFill (palette->colours[3]);

    if (type == ZoStateKeys::gateLane || type == ZoStateKeys::holdLane)
    {
        mbutton = std::make_unique<Mbutton> (undoManager);
        addAndMakeVisible (*mbutton);
        mbutton->setAttachment (tree, undoManager, stepPrefix, type, track);
    }
    else if (juce::isPositiveAndBelow (type, ZoStateKeys::numLaneTypes))
    {
        mslider = std::make_unique<Mslider> (globalData, undoManager);
        addAndMakeVisible (*mslider);
        mslider->setAttachment (tree, undoManager, stepPrefix, type, track, ZoStateKeys::laneTypeDefault (type),
                                { 0.0, 1.0, 0.0, 1.0 });

        if (type == ZoStateKeys::pitchLane)
        {
            mslider->setPitchFlag();
        }
        else
        {
            // Step lengths in percent, velocities in MIDI units: the value in single precision
            // times the factor, rounded down.
            const auto factor = type == ZoStateKeys::lengthLane ? 100.0f : 127.0f;

            for (auto& bar : mslider->stepSliders)
                bar.textFromValueFunction = [factor] (double v)
                {
                    return juce::String ((int) std::floor ((float) v * factor));
                };
        }
    }

    addAndMakeVisible (ctrlPanel);
    ZoParamAttacher2::attachToSlider (tree, undoManager, ZoStateKeys::laneKey (type, track, 'g'), directionDefault,
                                      directionRange(), ctrlPanel.dirSlider);
    ctrlPanel.dirSlider.setDoubleClickReturnValue (false, 0.0);

    addAndMakeVisible (ctrlPanel2);
    ctrlPanel2.setAttachment (tree, undoManager, lanePrefix, type, track);
    ctrlPanel2.attachParameters (parameters);

    addAndMakeVisible (stepFlag);
    stepFlag.setAlwaysOnTop (true);
    stepFlag.setVisible (false);
    stepFlag.setFlagColour (palette->colours[(size_t) (12 + juce::jlimit (0, 3, track))]);

    // By then the processor's parameters have settled (a host restoring a state sets them
    // after the editor opens).
    juce::Timer::callAfterDelay (resetValueDelayMs, [safe = juce::Component::SafePointer<StepPanel> (this)]
    {
        if (safe != nullptr)
            safe->refreshResetValue();
    });
}

std::vector<juce::NamedValueSet::NamedValue> StepPanel::boundKeys (int type, int track)
{
    const auto onOffLane = type == ZoStateKeys::gateLane || type == ZoStateKeys::holdLane;
    const auto stepDefault = onOffLane ? juce::var (0) : juce::var ((double) ZoStateKeys::laneTypeDefault (type));

    std::vector<juce::NamedValueSet::NamedValue> keys;
    keys.reserve (2 * numCells + 2);

    for (auto field : { 'i', 'j' })
        for (int step = 0; step < numCells; ++step)
            keys.emplace_back (ZoStateKeys::stepKey (type, track, field, step), field == 'i' ? stepDefault : juce::var (0));

    keys.emplace_back (ZoStateKeys::laneKey (type, track, 'g'), (double) directionDefault);
    keys.emplace_back (ZoStateKeys::laneKey (type, track, 'h'), (double) CtrlPanel2::lastStepDefault);
    return keys;
}

StepPanel::~StepPanel()
{
    stopTimer (flagDragTimer);
}

void StepPanel::parentHierarchyChanged()
{
    auto* s = findParentComponentOfClass<SecBase>();
    ownSection = s != nullptr && s->laneType == type ? s : nullptr;
}

//==============================================================================
void StepPanel::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto left = juce::jmin (stripWidth, w);
    const auto right = juce::jmin (type == ZoStateKeys::lengthLane ? 117 : 116, w - left);

    ctrlPanel.setBounds (0, 0, left, h);
    ctrlPanel2.setBounds (w - right, 0, right, h);

    if (auto* editor = stepEditor())
        editor->setBounds (left, 0, w - left - right, h);

    // Only the rows of track D round their strips' bottom-outer corners.
    const auto round = track == 3;
    juce::Path strips;
    strips.addRoundedRectangle (0.0f, 0.0f, (float) left, (float) h, 2.0f, 2.0f, false, false, round, false);
    strips.addRoundedRectangle ((float) (w - right), 0.0f, (float) right, (float) h, 2.0f, 2.0f,
                                false, false, false, round);
    stripBackground.leftStrip = { 0, 0, left, h };
    stripBackground.rightStrip = { w - right, 0, right, h };
    stripBackground.setPath (strips);

    cellRects.clear();

    for (int k = 0; k < numCells; ++k)
        cellRects.addWithoutMerging ({ left + cellWidth * k, 0, cellWidth, h });

    if (cellRects.getNumRectangles() == numCells)
    {
        auto& c = stepFlag.constrainer;
        c.cells.clearQuick();

        for (const auto& r : cellRects)
            c.cells.add (r);

        c.xRange = juce::Range<int>::between (cellRects.getRectangle (0).getRight() - MyConstrainer2::flagSize,
                                              cellRects.getRectangle (numCells - 1).getRight()
                                                  - MyConstrainer2::flagSize);
        c.flagY = cellRects.getRectangle (0).getY();

        // The flag keeps marking its step: the section shows the other rows' flags where they
        // last stood, so each stands on its own lane's cell, even if it was placed before the
        // first layout.
        placeFlag (stepFlag.flagStep);
    }
}

void StepPanel::placeFlag (int step)
{
    const auto cell = juce::isPositiveAndBelow (step, cellRects.getNumRectangles()) ? cellRects.getRectangle (step)
                                                                                    : juce::Rectangle<int>();
    stepFlag.flagStep = step;
    stepFlag.setBounds (cell.getRight() - MyConstrainer2::flagSize, cell.getY(), MyConstrainer2::flagSize,
                        MyConstrainer2::flagSize);
}

//==============================================================================
void StepPanel::handleCommandMessage (int commandId)
{
    if (! isEnabled() || commandId < stepFlagCommandBase || commandId > stepFlagCommandBase + 999)
        return;

    placeFlag (commandId - stepFlagCommandBase);

    if (! stepFlag.isVisible())
    {
        stepFlag.setVisible (true);

        if (ZoStepEditing::locksOn (mainTree))
            showLockButtons (true);
    }

    watchFlag();
}

void StepPanel::StripBackground::paint (juce::Graphics& g)
{
    // This component's coordinates are the row's moved by its position.
    if (g.clipRegionIntersects (leftStrip - getPosition()) || g.clipRegionIntersects (rightStrip - getPosition()))
        juce::DrawablePath::paint (g);
}

void StepPanel::timerCallback (int timerId)
{
    if (timerId == flagDragTimer)
        commitFlagDrag();
}

void StepPanel::clockTick (bool checkPointer)
{
    if (mbutton != nullptr)
        mbutton->advanceFades();
    else if (mslider != nullptr)
        mslider->advanceFades();

    pollPlayhead();

    if (mbutton != nullptr)
        mbutton->repaintChangedCells();
    else if (mslider != nullptr)
        mslider->repaintChangedCells();

    if (! checkPointer)
        return;

    if (flagWatched)
        hideFlagOnceLeft();

    releaseHoverOnceLeft();
}

void StepPanel::hideFlagOnceLeft()
{
    const auto firstCell = cellRects.getNumRectangles() > 0 ? cellRects.getRectangle (0) : juce::Rectangle<int>();
    const auto lastCell = cellRects.getNumRectangles() >= numCells ? cellRects.getRectangle (numCells - 1)
                                                                   : juce::Rectangle<int>();
    const auto stepArea = juce::Rectangle<int>::leftTopRightBottom (firstCell.getX() - 1, 0, lastCell.getRight() + 1,
                                                                    getHeight());

    if (stepFlag.isDragging || stepArea.contains (ZoPointer::positionIn (*this)) || ZoPointer::anyButtonDown())
        return;

    stepFlag.setVisible (false);
    flagWatched = false;
    showLockButtons (false);
}

void StepPanel::pollPlayhead()
{
    if (! juce::isPositiveAndBelow (type, ZoStateKeys::numLaneTypes) || cellRects.getNumRectangles() != numCells)
        return;

    // The engine's flag first: it is down at most ticks, and isEnabled walks up the parents.
    auto changed = false;
    globalData.withRow (type, track, [&changed] (auto& row) { changed = row.stepChanged.load() == 1; });

    if (! changed || ! isEnabled() || ! isVisible())
        return;

    const auto step = globalData.getStepPos (type, track);

    if (mbutton != nullptr)
        mbutton->setStepPos (step);
    else if (mslider != nullptr)
        mslider->setStepPos (step);
}

// The window system tells the step editor that the pointer has left only while the editor's
// window still hears of the pointer: a host that takes the pointer for itself (for its menus,
// its drags) keeps the leaving from us, and the editor would hold its hover, and the section its
// frames, until the pointer came back. So at every pointer check of the clock, with no button
// held: a hover of this row's editor ends once the pointer is off the editor, and the section's
// frames go once the pointer is over none of its four step editors.
void StepPanel::releaseHoverOnceLeft()
{
    auto* editor = stepEditor();
    auto* s = section();
    const auto hovering = (mbutton != nullptr && mbutton->holdsHover()) || (mslider != nullptr && mslider->holdsHover());
    const auto framed = s != nullptr && (s->columnOverlay.isVisible() || s->laneOverlay.isVisible());

    if (editor == nullptr || ! (hovering || framed) || ZoPointer::anyButtonDown())
        return;

    const auto pointer = ZoPointer::positionIn (*this);
    // An editor hidden within the window (a collapsed section's) is under no pointer. Only the
    // components below the top-level one count: whether that one is on the screen is the host's.
    const auto isOver = [this, pointer] (juce::Component& c)
    {
        for (auto* p = &c; p->getParentComponent() != nullptr; p = p->getParentComponent())
            if (! p->isVisible())
                return false;

        return getLocalArea (&c, c.getLocalBounds()).contains (pointer);
    };

    if (hovering && ! isOver (*editor))
    {
        const auto e = pointerEventAt (*editor, editor->getLocalPoint (this, pointer));

        if (mbutton != nullptr)
            mbutton->releaseHover (e);
        else
            mslider->releaseHover (e);
    }

    if (! framed)
        return;

    for (auto& row : s->rows)
        if (auto* rowEditor = row.stepEditor(); rowEditor != nullptr && isOver (*rowEditor))
            return;

    selColumn (-1);
    selLane (-1);
}

//==============================================================================
void StepPanel::selLane (int lane)
{
    auto* s = section();

    if (s == nullptr)
        return;

    if (lane == -1)
    {
        s->laneOverlay.setVisible (false);
        s->laneOverlay.setPath (juce::Path());

        for (int k = 0; k < 4; ++k)
            s->forceLaneDisp (k, false);

        return;
    }

    const auto& r = s->laneRects[(size_t) juce::jlimit (0, 3, lane)];
    s->laneOverlay.setPath (framePath ((float) stripWidth, (float) r.getY(), (float) r.getWidth(), (float) r.getHeight()));
    s->columnOverlay.setVisible (false);
    s->laneOverlay.setVisible (true);
    s->forceStpDisp (s->selectedColumn, false);
    s->forceLaneDisp (lane, true);
}

void StepPanel::selColumn (int step)
{
    if (auto* s = section())
    {
        if (step >= 0)
        {
            if (s->selectedColumn >= 0)
                s->forceStpDisp (s->selectedColumn, false);

            s->selectedColumn = step;
            auto& r = s->columnRect;
            r.setX (stripWidth + cellWidth * step);
            s->columnOverlay.setPath (framePath ((float) r.getX(), (float) r.getY(), (float) r.getWidth(),
                                                 (float) r.getHeight()));
            s->laneOverlay.setVisible (false);
            s->columnOverlay.setVisible (true);
        }
        else
        {
            s->columnOverlay.setVisible (false);
            s->columnOverlay.setPath (juce::Path());
        }

        s->forceStpDisp (s->selectedColumn, step >= 0);
    }

    selectColumnFlags (step >= 0);
}

void StepPanel::selectColumnFlags (bool show)
{
    if (auto* s = section())
        for (int t = 0; t < 4; ++t)
            if (t != track)
                s->rows[(size_t) t].stepFlag.setVisible (show);
}

//==============================================================================
void StepPanel::stepSizeChanged (int lastStep, bool spreadWithShift)
{
    if (spreadWithShift)
    {
        const auto keys = ZoModifiers::now();

        if (keys.shift && ! keys.cmd)
            if (auto* editor = findParentComponentOfClass<PluginEditor>())
                editor->pluginProcessor->changeBlkStpSize (type, track, lastStep);
    }

    if (mbutton != nullptr)
        mbutton->setStepSize (lastStep);
    else if (mslider != nullptr)
        mslider->setStepSize (lastStep);
}

void StepPanel::trigRndRst (int mode, float value)
{
    if (mslider != nullptr)
        mslider->trigRndRst (mode, value, ctrlPanel2.randomRange());
    else if (mbutton != nullptr)
        mbutton->trigRndRst (mode, value);
}

void StepPanel::shiftStepValues (int direction)
{
    if (mslider != nullptr)
        mslider->shiftStepValues (direction);
    else if (mbutton != nullptr)
        mbutton->shiftStepValues (direction);
}

void StepPanel::refreshResetValue()
{
    if (mslider == nullptr)
        return;

    if (auto* editor = findParentComponentOfClass<PluginEditor>())
        mslider->setResetVal (ZoStepEditing::readResetValue (*editor, type, track));
}

juce::Component* StepPanel::stepEditor() const
{
    if (mbutton != nullptr)
        return mbutton.get();

    return mslider.get();
}

void StepPanel::showLockButtons (bool show)
{
    if (mbutton != nullptr)
        mbutton->showHideLockBtns (show);
    else if (mslider != nullptr)
        mslider->showHideLockBtns (show);
}

//==============================================================================
void StepPanel::mouseDown (const juce::MouseEvent& e)
{
    flagDragger.startDraggingComponent (&stepFlag, e);
}

void StepPanel::mouseDrag (const juce::MouseEvent& e)
{
    flagDragger.dragComponent (&stepFlag, e, &stepFlag.constrainer);
    startTimer (flagDragTimer, flagDragCommitMs);
}

void StepPanel::mouseUp (const juce::MouseEvent&)
{
    // The release commits the cell the drag has reached, within the drag's undo step.
    if (isTimerRunning (flagDragTimer))
        commitFlagDrag();
}

void StepPanel::commitFlagDrag()
{
    stopTimer (flagDragTimer);
    const auto step = stepFlag.constrainer.snappedStep;

    if (! juce::isPositiveAndBelow (step, numCells))
        return;

    stepFlag.flagStep = step;

    // The box's action (with Shift, the spread to the other three tracks) runs now, in the
    // drag's undo step, not a message later, after the release has closed it.
    if (! ZoCompat::approximatelyEqual (ctrlPanel2.stepSizeBox.getValue(), (double) step))
        ctrlPanel2.stepSizeBox.setValue ((double) step, juce::sendNotificationSync);
}
