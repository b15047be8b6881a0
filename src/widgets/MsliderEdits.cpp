// How the value lane editor is edited: the pointer model over its bars, the Shift edits that
// spread a bar's change over its column or its lane, the scale-step snapping of pitch bars,
// the cell menu, randomise, reset and shift by one step.

#include "widgets/Mslider.h"

#include "editor/PluginEditor.h"
#include "engine/ZoCompat.h"
#include "engine/ZoStateKeys.h"
#include "plugin/ZoUndoManager.h"
#include "widgets/ZoModifiers.h"
#include "widgets/ZoScaleSteps.h"

#include <utility>

namespace
{
    juce::MouseEvent relativeTo (const juce::MouseEvent& e, juce::Component& c)
    {
        return e.getEventRelativeTo (&c);
    }
}

//==============================================================================
double MsliderSlider::snapValue (double attemptedValue, juce::Slider::DragMode)
{
    // Without a Shift flag a drag is not snapped at all.
    if (! laneEdit && ! columnEdit)
        return attemptedValue;

    const auto current = getValue();

    // An attempt that does not move the value returns the current value exactly, so no change is
    // reported.
    if (ZoCompat::approximatelyEqual (attemptedValue, current))
        return current;

    // Only pitch lanes snap; other lanes spread a change by adding it in spreadChange.
    if (owner == nullptr || owner->laneType != ZoStateKeys::pitchLane)
        return attemptedValue;

    return owner->pitchSnap (*this, attemptedValue);
}

double Mslider::pitchSnap (MsliderSlider& bar, double attempted)
{
    using namespace ZoScaleSteps;

    // Cleared first, so that an attempt on the same note or a refused move leaves nothing for
    // spreadChange to write.
    prepared = Prepared::nothing;
    const auto tables = globalData.scaleData.getTables();
    const auto& degrees = tables->degreeLists[0];
    const auto current = bar.getValue();
    const auto from = noteOfValue (current, degrees);
    const auto to = noteOfValue (attempted, degrees);

    // The bar stays where it is until the pointer selects another scale note.
    if (from == to)
        return current;

    // `steps` is the scale offset between the two notes; every other value in the column or lane
    // is moved by that same offset, and the bar's own note is held to 0..topNote.
    const auto steps = globalData.scaleData.getOfst (to, from);
    const auto ownValue = valueOfNote (juce::jlimit (0, topNote, to), degrees);
    auto refused = false;

    // Every other note of the column or lane moves by the same number of scale steps, or the
    // move is refused as a whole.
    const auto moved = [&] (double old)
    {
        // The loops below stop at the first refusal, so once `refused` is true it is never cleared
        // again.
        const auto note = globalData.scaleData.getNoteWithOfst (noteOfValue (juce::jlimit (0.0, 1.0, old), degrees), steps);
        refused = note < 0 || note > topNote;
        return valueOfNote (juce::jlimit (0, topNote, note), degrees);
    };

    // A lane edit fills all cellCount values of this track, and a column edit fills this step on
    // each of the tracks. The bar's own slot takes its new note value either way.
    if (bar.laneEdit)
    {
        for (int k = 0; k < cellCount && ! refused; ++k)
            lanePitchValues[(size_t) k] = k == bar.stepIndex ? ownValue : moved (readStep (track, k));
    }
    else
    {
        for (int t = 0; t < ZoStateKeys::numTracks && ! refused; ++t)
            columnPitchValues[(size_t) t] = t == track ? ownValue : moved (readStep (t, bar.stepIndex));
    }

    referenceValue = current;

    // On a refusal the bar keeps its value and `prepared` stays at nothing, so spreadChange writes
    // nothing.
    if (refused)
        return current;

    prepared = bar.laneEdit ? Prepared::lane : Prepared::column;
    preparedStep = bar.stepIndex;
    return attempted;
}

bool Mslider::preparedFor (Prepared kind) const
{
    // A preparation counts only for the bar now under the pointer, and only for the same kind of
    // edit.
    return prepared == kind && hoveredBar != nullptr && preparedStep == hoveredBar->stepIndex;
}

//==============================================================================
template <typename Handing>
void Mslider::handToBar (MsliderSlider& bar, Handing&& handing)
{
    // gestureBar is set only while this event is being handed on and is restored afterwards, so
    // barValueChanged sees it only for changes this event makes synchronously.
    const juce::ScopedValueSetter<MsliderSlider*> inHand (gestureBar, &bar);
    // Each event starts with no preparation, so values prepared by an earlier event are never
    // written.
    prepared = Prepared::nothing;
    handing();
}

void Mslider::barValueChanged (MsliderSlider& bar)
{
    // Only a change that the gesture in hand makes to the bar under it spreads. The bars'
    // flags stay from their last mouse event, and this action also runs, later, for the
    // changes of the menu, randomise, reset and shift: those never spread.
    if (&bar != gestureBar || &bar != hoveredBar)
        return;

    if (bar.laneEdit)
        incDecLaneVals();
    else if (bar.columnEdit)
        incDecColumnVals();
}

void Mslider::incDecColumnVals()
{
    spreadChange (false);
}

void Mslider::incDecLaneVals()
{
    spreadChange (true);
}

void Mslider::spreadChange (bool overLane)
{
    const auto shift = gestureShift;

    if (laneType == ZoStateKeys::pitchLane)
    {
        // The values the snapping prepared for this bar, its own step included.
        if (! shift || ! preparedFor (overLane ? Prepared::lane : Prepared::column))
            return;

        const auto step = hoveredBar->stepIndex;

        if (overLane)
            for (int k = 0; k < cellCount; ++k)
                writeStep (track, k, lanePitchValues[(size_t) k]);
        else
            for (int t = 0; t < ZoStateKeys::numTracks; ++t)
                writeStep (t, step, columnPitchValues[(size_t) t]);

        return;
    }

    // Other lanes add the bar's change since the last update, each write held to 0..1.
    const auto value = hoveredBar != nullptr ? hoveredBar->getValue() : 0.0;

    // For example, with a reference of 0.4 and the bar now at 0.55, the change is 0.15, so another
    // track's step at 0.9 becomes 1.0 after clamping.
    if (shift && hoveredBar != nullptr && ! ZoCompat::approximatelyEqual (value, referenceValue))
    {
        const auto change = value - referenceValue;
        const auto step = stepOf (*hoveredBar);

        if (overLane)
        {
            for (int k = 0; k < cellCount; ++k)
                if (k != step)
                    writeStep (track, k, juce::jlimit (0.0, 1.0, readStep (track, k) + change));
        }
        else
        {
            for (int t = 0; t < ZoStateKeys::numTracks; ++t)
                if (t != track)
                    writeStep (t, step, juce::jlimit (0.0, 1.0, readStep (t, step) + change));
        }
    }

    // The reference always moves on to the bar's value, even without Shift, so each spread adds
    // only the change made since the last update.
    referenceValue = value;
}

//==============================================================================
void Mslider::mouseEnter (const juce::MouseEvent& e)
{
    ZoStepEditing::passFirstMovement (*this, firstMove, e);
    // A pointer that arrives with a button held marks the gesture under way as another
    // component's.
    pressedElsewhere = ZoModifiers::of (e).anyButton();
}

void Mslider::mouseMove (const juce::MouseEvent& e)
{
    // A movement over another row's editor: the pointer is not here.
    if (ZoStepEditing::cameToAnother (*this, e))
    {
        releaseHover (e);
        return;
    }

    // Only the horizontal position counts: every x of the row falls in some cell.
    auto* bar = dragMaxX < dragMinX ? nullptr
                                    : getSliderAtLocation ({ juce::jlimit (dragMinX, dragMaxX, e.x), dragY }, e);

    if (bar != nullptr)
    {
        if (bar != hoveredBar)
        {
            if (hoveredBar != nullptr)
                hoveredBar->mouseExit (relativeTo (e, *hoveredBar));

            hoveredBar = bar;
        }

        bar->mouseEnter (relativeTo (e, *bar));
        // A plain move resets the spread's reference, so the next Shift change counts from here.
        referenceValue = bar->getValue();
    }

    // A move event comes with no button held, so any press that started elsewhere is over by now.
    pressedElsewhere = false;
    const auto held = ZoModifiers::of (e);
    const auto onEnabledBar = hoveredBar != nullptr && hoveredBar->isEnabled();
    // Shift marks the column of the hovered bar, and Shift+Cmd marks its lane; a disabled or
    // missing bar marks neither.
    const auto column = held.shift && onEnabledBar ? stepOf (*hoveredBar) : -1;
    const auto lane = held.shift && held.cmd && onEnabledBar ? stepOf (*hoveredBar) : -1;

    auto* row = ZoStepEditing::findRow (*this);

    if (row == nullptr)
        return;

    // Selecting the lane clears the column flags, and selecting a column (or -1) clears the lane,
    // so the row shows one selection at a time.
    if (lane >= 0)
    {
        row->selLane (track);
        row->selectColumnFlags (false);
    }
    else
    {
        row->selLane (-1);
        row->selColumn (column);
    }

    ZoStepEditing::postFlagCommand (*this, lastStep);
}

void Mslider::mouseDown (const juce::MouseEvent& e)
{
    // A press is ignored until a move or a release clears the flag.
    if (pressedElsewhere)
        return;

    // Ends the previous bar's press before the new hit test.
    if (hoveredBar != nullptr)
        hoveredBar->mouseUp (relativeTo (e, *hoveredBar));

    // Unlike moves and drags, a press is hit-tested at its real position.
    auto* bar = getSliderAtLocation (e.getPosition(), e);
    hoveredBar = bar;

    if (bar == nullptr)
        return;

    const auto held = ZoModifiers::of (e);
    gestureShift = held.shift;

    // A menu press opens the cell menu only while the editor is enabled, but the bar still becomes
    // the hovered one.
    if (! held.menu)
        handToBar (*bar, [&] { bar->mouseDown (relativeTo (e, *bar)); });
    else if (isEnabled())
        openPopupMenu();
}

void Mslider::mouseDrag (const juce::MouseEvent& e)
{
    const auto held = ZoModifiers::of (e);

    if (held.menu || pressedElsewhere)
        return;

    gestureShift = held.shift;

    // Hit-tested along the middle of the row: a drag that leaves the row vertically keeps
    // painting along it.
    auto* bar = dragMaxX < dragMinX ? nullptr
                                    : getSliderAtLocation ({ juce::jlimit (dragMinX, dragMaxX, e.x), dragY }, e);

    // With Cmd held, the pressed bar keeps the drag wherever the pointer goes, which is the
    // velocity-mode drag. A drag that stays on the hovered bar is also passed straight on.
    if ((held.cmd && hoveredBar != nullptr) || (bar != nullptr && bar == hoveredBar))
    {
        // Cmd keeps the pressed bar in hand wherever the pointer goes.
        auto& pressed = *hoveredBar;
        handToBar (pressed, [&] { pressed.mouseDrag (relativeTo (e, pressed)); });
    }
    else if (bar != nullptr)
    {
        // Painting: the bar the pointer reaches is pressed in its turn.
        const auto before = bar->getValue();

        if (hoveredBar != nullptr)
        {
            hoveredBar->getProperties().set (MsliderSlider::mouseDownKey, 0);
            hoveredBar->mouseUp (relativeTo (e, *hoveredBar));
        }

        // hoveredBar is still the previous bar during this press, so barValueChanged does not
        // spread it; the explicit spread below does it once. On pitch lanes, this press's
        // snapValue prepares the values that spread writes.
        handToBar (*bar, [&] { bar->mouseDown (relativeTo (e, *bar)); });
        hoveredBar = bar;

        if (! held.shift)
            return;

        if (before >= 0.0)
            referenceValue = before;

        if (held.cmd)
            incDecLaneVals();
        else
            incDecColumnVals();
    }
    else
    {
        return;
    }

    if (held.shift)
    {
        if (auto* row = ZoStepEditing::findRow (*this))
        {
            if (held.cmd)
                row->selLane (track);
            else
                row->selColumn (hoveredBar != nullptr ? stepOf (*hoveredBar) : -1);
        }
    }
}

void Mslider::mouseUp (const juce::MouseEvent& e)
{
    // The release of a foreign gesture ends it without editing and clears the flag.
    if (std::exchange (pressedElsewhere, false) || hoveredBar == nullptr)
        return;

    auto& bar = *hoveredBar;
    bar.getProperties().set (MsliderSlider::mouseDownKey, 0);
    bar.mouseUp (relativeTo (e, bar));

    // Released outside the editor: the bar is no longer under the pointer.
    if (! getLocalBounds().contains (e.getPosition()))
    {
        bar.getProperties().set (MsliderSlider::mouseOverKey, 0);
        bar.mouseExit (relativeTo (e, bar));
    }

    bar.repaint();
    // No bar is hovered after a release until the next move or press.
    hoveredBar = nullptr;
}

void Mslider::mouseExit (const juce::MouseEvent& e)
{
    if (hoveredBar != nullptr)
    {
        hoveredBar->getProperties().set (MsliderSlider::mouseOverKey, 0);
        hoveredBar->getProperties().set (MsliderSlider::mouseDownKey, 0);
        hoveredBar->mouseExit (relativeTo (e, *hoveredBar));
        hoveredBar = nullptr;
    }

    // Clears the marks on every bar and ends any press or hover, not only on the tracked bar.
    for (auto& bar : stepSliders)
    {
        bar.getProperties().set (MsliderSlider::mouseOverKey, 0);
        bar.getProperties().set (MsliderSlider::mouseDownKey, 0);
        bar.mouseUp (relativeTo (e, bar));
        bar.mouseExit (relativeTo (e, bar));
    }

    // Leaving the editor clears the row's column and lane selection.
    if (auto* row = ZoStepEditing::findRow (*this))
    {
        row->selColumn (-1);
        row->selLane (-1);
    }
}

bool Mslider::holdsHover() const
{
    return hoveredBar != nullptr;
}

void Mslider::releaseHover (const juce::MouseEvent& e)
{
    if (hoveredBar == nullptr)
        return;

    auto& bar = *hoveredBar;
    // Cleared before the bar is told to exit, so the editor no longer counts the bar as hovered
    // while that runs.
    hoveredBar = nullptr;
    bar.getProperties().set (MsliderSlider::mouseOverKey, 0);
    bar.getProperties().set (MsliderSlider::mouseDownKey, 0);
    bar.mouseExit (relativeTo (e, bar));
    bar.repaint();
}

void Mslider::mouseDoubleClick (const juce::MouseEvent&)
{
}

void Mslider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The wheel is ignored while a drag is under way.
    if (e.mouseWasDraggedSinceMouseDown())
        return;

    auto* bar = getSliderAtLocation (e.getPosition(), e);

    if (bar == nullptr)
        return;

    // The wheeled bar becomes the hovered one, so that barValueChanged lets a Shift wheel step
    // spread.
    hoveredBar = bar;
    gestureShift = ZoModifiers::of (e).shift;

    if (bar->isEnabled())
        handToBar (*bar, [&] { bar->mouseWheelMove (relativeTo (e, *bar), wheel); });
}

void Mslider::modifierKeysChanged (const juce::ModifierKeys&)
{
    ZoStepEditing::followKeys (*this, track, hoveredBar != nullptr ? stepOf (*hoveredBar) : -1, false);
}

//==============================================================================
void Mslider::openPopupMenu()
{
    const auto step = hoveredBar != nullptr ? stepOf (*hoveredBar) : -1;

    ZoStepEditing::openCellMenu (*this, laneType, track, step, [this, step] (PluginEditor& window)
    {
        // The reset value is written with a notification, but no gesture is in hand, so it never
        // spreads.
        const auto value = ZoStepEditing::readResetValue (window, laneType, track);
        stepSliders[(size_t) step].setValue ((double) value, juce::sendNotification);
    });
}

void Mslider::trigRndRst (int mode, float value, juce::Range<double> range)
{
    const auto locked = ZoStepEditing::locksOn (laneTree);
    const auto count = lastStep + 1;
    // A step is skipped when step locks are on and its lock button is held.
    const auto skipped = [&] (int i) { return ZoStepEditing::isHeld (locked, lockButtons, i); };

    if (mode != 0)
    {
        for (int i = 0; i < count; ++i)
            if (! skipped (i))
                stepSliders[(size_t) i].setValue ((double) value, juce::sendNotification);

        return;
    }

    // The generator is reseeded, from fixedSeed when set, before each randomise.
    ZoStepEditing::reseed (random, fixedSeed);

    for (int i = 0; i < count; ++i)
    {
        // For example, with value 0.3 a step is re-rolled only when nextFloat gives at most 0.3.
        if (skipped (i) || random.nextFloat() > value)
            continue;

        const auto d = random.nextDouble();
        // For example, the range 0.2..0.8 with d = 0.5 gives 0.5.
        stepSliders[(size_t) i].setValue (range.getStart() + d * range.getLength(), juce::sendNotification);
    }
}

void Mslider::shiftStepValues (int direction)
{
    // The rotation reads and writes each bar through these two functions; each write notifies,
    // without spreading.
    ZoStepEditing::rotateSteps (stepSliders, lockButtons, lastStep, direction,
                                [] (MsliderSlider& bar) { return bar.getValue(); },
                                [] (MsliderSlider& bar, double v) { bar.setValue (v, juce::sendNotification); });
}

//==============================================================================
int Mslider::stepOf (const juce::Component& bar) const
{
    // Reads the step back from the bar's name, which the constructor sets to i + 1.
    return ZoStepEditing::stepFromText (bar.getName());
}

juce::Identifier Mslider::stepKeyOf (int forTrack, int step) const
{
    // The lane type is held to 0..4 and the track to 0..3 before the key is built.
    return ZoStateKeys::stepKey (juce::jlimit (0, 4, laneType), juce::jlimit (0, 3, forTrack), 'i', step);
}

double Mslider::readStep (int forTrack, int step) const
{
    // The stored value is converted through its text to a double.
    return laneTree.getProperty (stepKeyOf (forTrack, step)).toString().getDoubleValue();
}

void Mslider::writeStep (int forTrack, int step, double value)
{
    // Before setAttachment stores a valid tree, writes are dropped.
    if (laneTree.isValid())
        ZoUndoManager::setProperty (laneTree, stepKeyOf (forTrack, step), value, undoManager);
}
