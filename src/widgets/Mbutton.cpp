/*
 * Edits one on/off lane: a row of cellCount step cells, each bound to a step property of the
 * lane's value tree, with a lock button over each. The cells take no clicks, so the editor
 * hit-tests the pointer itself and forwards enter and exit to them; hover, toggling and drag
 * painting are all decided here. A press toggles a cell and keeps the new state in paintState,
 * which a drag then writes into each cell it crosses; Shift and Cmd widen the write to the step's
 * column across tracks or to the whole lane. The owner drives fades and repaints through
 * advanceFades and repaintChangedCells, and the cells report work through the shared cellsActive
 * flag. Direct step writes reach the tree only after setAttachment has set laneTree.
 */
#include "widgets/Mbutton.h"

#include "editor/PluginEditor.h"
#include "engine/ZoStateKeys.h"
#include "plugin/ZoUndoManager.h"
#include "style/ZoStyleRules.h"
#include "widgets/ZoModifiers.h"
#include "widgets/ZoParamAttacher2.h"

#include <algorithm>
#include <utility>

namespace
{
    // The cell's index, stored at construction; mouseUp reads it back into releasedIndex.
    const juce::Identifier indexKey { "index" };
    // Set to 1 on every cell, but only when the lane type is the gate lane.
    const juce::Identifier isGateKey { "isgate" };
    // The cell colours until setAttachment replaces them with the lane's colour.
    const juce::Colour unboundCellColour { 0xffffafe4 };
}

Mbutton::Mbutton (juce::UndoManager& undo)
    : undoManager (&undo)
{
    for (int i = 0; i < cellCount; ++i)
    {
        auto& cell = stepButtons[(size_t) i];
        // All cells raise the same flag, so the row's fade and repaint passes can be skipped while
        // no cell has work.
        cell.reportActivityTo (cellsActive);
        addAndMakeVisible (cell);
        cell.setButtonText (juce::String (i + 1));
        // The editor hit-tests the pointer and forwards enter and exit, so one press can paint
        // many cells during a drag.
        cell.setInterceptsMouseClicks (false, false);
        cell.setLookAndFeel (&cellStyle.get());
        cell.setOpaque (true);   // its style covers every pixel it touches with its background
        cell.setClickingTogglesState (true);
        cell.getProperties().set (indexKey, i);
        ZoStyle::setColour (cell, juce::TextButton::textColourOnId, juce::Colour (0xff202121));
        ZoStyle::setColour (cell, juce::TextButton::textColourOffId, unboundCellColour);
        ZoStyle::setColour (cell, juce::TextButton::buttonOnColourId, unboundCellColour);
        ZoStyle::setColour (cell, juce::TextButton::buttonColourId, unboundCellColour);
    }

    for (auto& lock : lockButtons)
    {
        addAndMakeVisible (lock);
        ZoStepEditing::initLockButton (lock, *lockStyle);
    }
}

// The styles are declared before the cells and locks, so they outlive them.
Mbutton::~Mbutton() = default;

//==============================================================================
void Mbutton::setAttachment (juce::ValueTree& tree, juce::UndoManager& undo, juce::String prefix, int type, int trackIndex)
{
    laneTree = tree;
    laneType = type;
    track = trackIndex;
    // The lane colour is theme colour 12 + track: track 2 uses colour 14.
    const auto laneColour = theme->colours[(size_t) (12 + track)];
    // The lock keys use the step prefix with its last character replaced by "j": "x1i" gives
    // "x1j".
    const auto lockPrefix = prefix.dropLastCharacters (1) + "j";

    for (int i = 0; i < cellCount; ++i)
    {
        auto& cell = stepButtons[(size_t) i];
        ZoParamAttacher2::attachToButton (tree, undo, ZoStepEditing::stepKeyUnder (prefix, i), false, cell);

        if (laneType == ZoStateKeys::gateLane)
            cell.getProperties().set (isGateKey, 1);

        ZoStyle::setColour (cell, juce::TextButton::textColourOffId, laneColour);
        ZoStyle::setColour (cell, juce::TextButton::buttonOnColourId, laneColour);
        ZoStyle::setColour (cell, juce::TextButton::buttonColourId, laneColour);
    }

    for (int i = 0; i < cellCount; ++i)
        ZoStepEditing::attachLockButton (lockButtons[(size_t) i], laneColour, theme->colours[11], tree, undo,
                                         ZoStepEditing::stepKeyUnder (lockPrefix, i));
}

void Mbutton::setStepSize (int lastStepIndex)
{
    // lastStep bounds the random, fixed and rotating operations: steps 0 to lastStep inclusive.
    lastStep = lastStepIndex;
    ZoStepEditing::enableSteps (stepButtons, lockButtons, lastStep);
}

void Mbutton::setStepPos (int step)
{
    ZoStepEditing::movePlayhead (stepButtons, playheadStep, step);
}

void Mbutton::advanceFades()
{
    ZoStepEditing::advanceFades (stepButtons, cellsActive);
}

void Mbutton::repaintChangedCells()
{
    ZoStepEditing::repaintChangedCells (*this, stepButtons, cellsActive);
}

void Mbutton::showHideLockBtns (bool show)
{
    for (auto& lock : lockButtons)
        lock.setVisible (show);
}

void Mbutton::trigRndRst (int mode, float value)
{
    const auto locked = ZoStepEditing::locksOn (laneTree);
    const auto skipped = [&] (int i) { return ZoStepEditing::isHeld (locked, lockButtons, i); };

    // Any non-zero mode sets every step up to lastStep that is not held to one state: on only for
    // a value above 0.5, so 0.6 turns them all on and 0.5 turns them all off.
    if (mode != 0)
    {
        for (int i = 0; i <= lastStep; ++i)
            if (! skipped (i))
                stepButtons[(size_t) i].setToggleState (value > 0.5f, juce::sendNotification);

        return;
    }

    ZoStepEditing::reseed (random, fixedSeed);

    for (int i = 0; i <= lastStep; ++i)
    {
        // value is the chance that a step is redrawn: with 0.3, a draw above 0.3 skips the step,
        // so about 30% of the free steps get a new state and the rest keep theirs.
        if (skipped (i) || random.nextFloat() > value)
            continue;

        // A step that starts a group of four comes on a little more often.
        const auto on = i % 4 == 0 ? random.nextFloat() > 0.4f : random.nextBool();
        stepButtons[(size_t) i].setToggleState (on, juce::sendNotification);
    }
}

void Mbutton::shiftStepValues (int direction)
{
    ZoStepEditing::rotateSteps (stepButtons, lockButtons, lastStep, direction,
                                [] (AniStepButton& cell) { return cell.getToggleState(); },
                                [] (AniStepButton& cell, bool on) { cell.setToggleState (on, juce::sendNotification); });
}

//==============================================================================
void Mbutton::mouseMove (const juce::MouseEvent& e)
{
    ZoStepEditing::passFirstMovement (*this, firstMove, e);

    // A movement over another row's editor: the pointer is not here.
    if (ZoStepEditing::cameToAnother (*this, e))
    {
        releaseHover (e);
        return;
    }

    // Gaps, disabled cells and hidden cells give null, which releases every cell's hover below.
    auto* cell = getButtonAtLocation (e.getPosition());

    // Only a change of cell reaches the cells, so moving within one cell restarts no fade.
    if (cell != hoveredCell)
    {
        hoverOnly (cell, e);
        hoveredCell = cell;
    }

    // A move event comes with no button down, so any press begun outside has ended.
    pressedElsewhere = false;
    const auto held = ZoModifiers::of (e);

    if (auto* row = ZoStepEditing::findRow (*this))
    {
        // Shift+Cmd over a cell selects the lane, Shift alone selects the cell's column, and
        // anything else clears both selections.
        if (held.shift && held.cmd && cell != nullptr)
        {
            row->selLane (track);
            row->selectColumnFlags (false);
        }
        else
        {
            row->selColumn (held.shift && cell != nullptr ? stepOf (*cell) : -1);
            row->selLane (-1);
        }
    }
}

void Mbutton::mouseEnter (const juce::MouseEvent& e)
{
    ZoStepEditing::passFirstMovement (*this, firstMove, e);

    const auto held = ZoModifiers::of (e);
    // A button already down on entry belongs to a press begun elsewhere; the press, drag and
    // release that follow are ignored until mouseUp clears the flag.
    pressedElsewhere = held.anyButton();

    auto* cell = getButtonAtLocation (e.getPosition());

    if (! held.shift)
    {
        hoverOnly (cell, e);
        hoveredCell = cell;
    }
    else
    {
        // Under Shift the column shows instead of the cell's hover.
        hoverOnly (nullptr, e);

        if (cell != nullptr)
            if (auto* row = ZoStepEditing::findRow (*this))
                row->selColumn (stepOf (*cell));
    }

    ZoStepEditing::postFlagCommand (*this, lastStep);
}

void Mbutton::mouseExit (const juce::MouseEvent& e)
{
    releaseHover (e);

    if (auto* row = ZoStepEditing::findRow (*this))
    {
        row->selColumn (-1);
        row->selLane (-1);
    }
}

void Mbutton::mouseDown (const juce::MouseEvent& e)
{
    if (pressedElsewhere)
        return;

    auto* cell = getButtonAtLocation (e.getPosition());
    hoveredCell = cell;
    // The other cells let go, but the pressed cell is sent no new enter and keeps the hover it
    // has.
    hoverOnly (cell, e, false);

    if (cell == nullptr)
        return;

    const auto held = ZoModifiers::of (e);

    // Alt resets the cell to the lane's reset value; with the menu modifier also held, the menu
    // wins.
    if (held.alt && ! held.menu)
    {
        if (auto* window = ZoStepEditing::findEditor (*this))
            resetCell (*cell, *window);

        return;
    }

    if (held.menu)
    {
        if (isEnabled())
            openPopupMenu();

        return;
    }

    // The new state becomes paintState, which a drag then copies into each cell it reaches.
    cell->setToggleState (! cell->getToggleState(), juce::sendNotification);
    paintState = cell->getToggleState();

    if (! held.shift)
        return;

    // Shift alone copies the pressed cell's new state into the same step of every other track.
    if (! held.cmd)
    {
        togglesColumnVals();
        return;
    }

    // Shift+Cmd fills the whole lane, the steps beyond the last one and locked ones too.
    const auto clicked = stepOf (*cell);

    for (int i = 0; i < cellCount; ++i)
        if (i != clicked)
            writeStep (track, i, paintState);
}

void Mbutton::mouseDrag (const juce::MouseEvent& e)
{
    if (pressedElsewhere)
        return;

    // The hit test runs along the middle of the row: a drag that leaves the row vertically
    // keeps painting along it.
    auto* cell = getButtonAtLocation ({ e.x, dragY });
    const auto held = ZoModifiers::of (e);

    if (hoveredCell != nullptr && hoveredCell != cell)
        hoveredCell->mouseExit (e.getEventRelativeTo (hoveredCell));

    if (cell != nullptr && cell != hoveredCell)
    {
        hoveredCell = cell;
        // A cell is written once per entry: while the pointer stays on it, hoveredCell already
        // equals it and nothing is rewritten.
        cell->setToggleState (paintState, juce::sendNotification);

        // Under Shift, the entered cell's column follows it in the other tracks and the cell gets
        // no hover.
        if (held.shift)
            togglesColumnVals();
        else
            cell->mouseEnter (e.getEventRelativeTo (cell));
    }
    else
    {
        hoveredCell = cell;
    }

    if (auto* row = ZoStepEditing::findRow (*this))
    {
        const auto onCell = held.shift && cell != nullptr;
        row->selColumn (onCell && ! held.cmd ? stepOf (*cell) : -1);
        row->selLane (onCell && held.cmd ? track : -1);
    }
}

void Mbutton::mouseUp (const juce::MouseEvent&)
{
    // The flag is cleared by the same test, so the next press is handled again.
    if (std::exchange (pressedElsewhere, false) || hoveredCell == nullptr)
        return;

    releasedIndex = (int) hoveredCell->getProperties()[indexKey];
    hoveredCell = nullptr;
}

void Mbutton::modifierKeysChanged (const juce::ModifierKeys&)
{
    ZoStepEditing::followKeys (*this, track, hoveredCell != nullptr ? stepOf (*hoveredCell) : -1, true);
}

void Mbutton::enablementChanged()
{
    // A change of enablement drops the playhead from every cell: a hovered cell shows full
    // brightness at once and any other starts fading out; the changed cells are then repainted at
    // once.
    for (auto& cell : stepButtons)
        cell.setTrigState (false);

    repaintChangedCells();
}

void Mbutton::resized()
{
    const auto h = getHeight();
    cellAreas.clear();

    // The hit areas tile the row without gaps, while each button starts one pixel further right;
    // with a cellWidth of 20, cell 3's area spans x 60 to 79 and its button x 61 to 79.
    for (int i = 0; i < cellCount; ++i)
        cellAreas.addWithoutMerging ({ ZoStepEditing::cellWidth * i, 0, ZoStepEditing::cellWidth, h });

    for (int i = 0; i < cellCount; ++i)
    {
        const juce::Rectangle<int> cell { ZoStepEditing::cellWidth * i + 1, 0, ZoStepEditing::cellWidth - 1, h };
        stepButtons[(size_t) i].setBounds (cell);
        lockButtons[(size_t) i].setBounds (ZoStepEditing::lockBounds (cell));
    }

    dragY = h / 2;
}

bool Mbutton::holdsHover() const
{
    // The hover is held either by the editor's own tracking or by any cell still flagged as
    // hovered.
    return hoveredCell != nullptr
        || std::any_of (stepButtons.begin(), stepButtons.end(), [] (const AniStepButton& c) { return c.isHovered(); });
}

void Mbutton::releaseHover (const juce::MouseEvent& e)
{
    hoverOnly (nullptr, e);
    hoveredCell = nullptr;
}

// Cells that are not hovered ignore the exit, so every other cell can be told to let go, whichever
// path gave it its hover.
void Mbutton::hoverOnly (AniStepButton* cell, const juce::MouseEvent& e, bool enterIt)
{
    // Every other cell lets go, whichever way its hover came: only a hovered one reacts.
    for (auto& c : stepButtons)
        if (&c != cell)
            c.mouseExit (e.getEventRelativeTo (&c));

    if (cell != nullptr && enterIt)
        cell->mouseEnter (e.getEventRelativeTo (cell));
}

//==============================================================================
AniStepButton* Mbutton::getButtonAtLocation (juce::Point<int> p)
{
    for (auto& cell : stepButtons)
        if (cell.getBounds().contains (p))
            return cell.isEnabled() && cell.isVisible() ? &cell : nullptr;

    return nullptr;
}

void Mbutton::togglesColumnVals()
{
    if (hoveredCell == nullptr)
        return;

    // paintState takes the hovered cell's state, so the column is made to match that cell.
    paintState = hoveredCell->getToggleState();
    const auto step = stepOf (*hoveredCell);

    for (int t = 0; t < ZoStateKeys::numTracks; ++t)
        if (t != track)
            writeStep (t, step, paintState);
}

void Mbutton::openPopupMenu()
{
    if (hoveredCell == nullptr)
        return;

    const auto step = stepOf (*hoveredCell);

    ZoStepEditing::openCellMenu (*this, laneType, track, step,
                                 [this, step] (PluginEditor& window) { resetCell (stepButtons[(size_t) step], window); });
}

//==============================================================================
int Mbutton::stepOf (const juce::Button& cell) const
{
    return ZoStepEditing::stepFromText (cell.getButtonText());
}

juce::Identifier Mbutton::stepKeyOf (int forTrack, int step) const
{
    // The lane type is held to 0..4 and the track to 0..3, so a track of 5 gives track 3's key.
    return ZoStateKeys::stepKey (juce::jlimit (0, 4, laneType), juce::jlimit (0, 3, forTrack), 'i', step);
}

void Mbutton::writeStep (int forTrack, int step, bool on)
{
    // Until setAttachment has set a valid tree, the write is dropped.
    if (laneTree.isValid())
        ZoUndoManager::setProperty (laneTree, stepKeyOf (forTrack, step), on ? 1.0 : 0.0, undoManager);
}

void Mbutton::resetCell (AniStepButton& cell, PluginEditor& window)
{
    cell.setToggleState (ZoStepEditing::readResetValue (window, laneType, track) > 0.5f, juce::sendNotification);
}
