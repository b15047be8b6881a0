// Edit operations of the processor: copy and paste of a step (cell), of one step of the four
// tracks of a lane type (column) and of a whole lane, the last step of a block of lanes, the
// locks of a lane, and clearing and copying whole patterns.
//
// Every operation that changes lanes is an undo step, undone and redone in the pattern it was
// made in, whichever pattern is shown then. The cell, column and lane operations, the last
// steps and the locks work on "maintree", which holds the shown pattern: each key is written
// through ZoUndoManager (a change of a lane key recorded with its pattern), and the tree
// listener carries it into the model. The pastes, chosen from a menu, are steps of their own;
// the other writes join the step under way, which the processor closes 50 ms after the last
// change, or at the release of the user's gesture that made them (a Shift spread of a last
// step goes with the box's own write, the section's length with its slider's). The pattern
// operations work on the snapshot trees under "snapmain" and load the model's rows of the
// target pattern from them; when the target is the shown pattern they also recall it into
// "maintree". Each is one undo step (ZoPatternUndo).
//
// Values are read through their text form as numbers and narrowed to float (a missing key
// reads as its default); pastes write doubles.

#include "plugin/PluginProcessor.h"

#include "plugin/ZoPatternUndo.h"


namespace
{
    bool isLaneType (int laneType) noexcept { return juce::isPositiveAndBelow (laneType, ZoStateKeys::numLaneTypes); }
    bool isTrack (int track) noexcept       { return juce::isPositiveAndBelow (track, ZoStateKeys::numTracks); }
    bool isStep (int step) noexcept         { return juce::isPositiveAndBelow (step, ZoStateKeys::numSteps); }
    bool isPattern (int pattern) noexcept   { return juce::isPositiveAndBelow (pattern, ZoStateKeys::numPatterns); }

    // A property read through its text as a number, narrowed to float; `fallback` when the key
    // is missing. Text that is no number reads 0, as everywhere else; a value that is not
    // finite as a float (an "inf" text, a double beyond the float range) also reads 0, so a
    // clipboard never holds one.
    float readNumber (const juce::ValueTree& tree, const juce::Identifier& key, float fallback)
    {
        const auto* stored = tree.getPropertyPointer (key);

        if (stored == nullptr)
            return fallback;

        const auto value = (float) stored->toString().getDoubleValue();
        return std::isfinite (value) ? value : 0.0f;
    }
}

//==============================================================================
// Cells and columns: step values only.

void PluginProcessor::copyCell (int laneType, int track, int step)
{
    if (! (isLaneType (laneType) && isTrack (track) && isStep (step)))
        return;

    cellClip[laneType] = readNumber (mainTree, ZoStateKeys::stepKey (laneType, track, 'i', step),
                                     laneTypeDefaults[laneType]);
}

void PluginProcessor::pasteCell (int laneType, int track, int step)
{
    if (! (isLaneType (laneType) && isTrack (track) && isStep (step)))
        return;

    const auto value = cellClip[laneType];

    if (value < 0.0f)
        return;

    beginUndoStep();
    ZoUndoManager::setProperty (mainTree, ZoStateKeys::stepKey (laneType, track, 'i', step), (double) value, &undoManager);
    beginUndoStep();
}

void PluginProcessor::copyColumn (int laneType, int step)
{
    if (! (isLaneType (laneType) && isStep (step)))
        return;

    for (int track = 0; track < ZoStateKeys::numTracks; ++track)
        columnClip[laneType][track] = readNumber (mainTree, ZoStateKeys::stepKey (laneType, track, 'i', step),
                                                  laneTypeDefaults[laneType]);
}

void PluginProcessor::pasteColumn (int laneType, int step)
{
    if (! (isLaneType (laneType) && isStep (step)))
        return;

    beginUndoStep();

    for (int track = 0; track < ZoStateKeys::numTracks; ++track)
    {
        const auto value = columnClip[laneType][track];

        if (value >= 0.0f)
            ZoUndoManager::setProperty (mainTree, ZoStateKeys::stepKey (laneType, track, 'i', step), (double) value,
                                        &undoManager);
    }

    beginUndoStep();
}

//==============================================================================
// Lanes: 16 values, 16 locks, the direction and the last step.

void PluginProcessor::copyLane (int laneType, int track)
{
    if (! (isLaneType (laneType) && isTrack (track)))
        return;

    laneClipType = laneType;

    for (int step = 0; step < ZoStateKeys::numSteps; ++step)
    {
        laneClipValues[step] = readNumber (mainTree, ZoStateKeys::stepKey (laneType, track, 'i', step),
                                           laneTypeDefaults[laneType]);
        laneClipLocks[step] = readNumber (mainTree, ZoStateKeys::stepKey (laneType, track, 'j', step), 0.0f);
    }

    laneClipDirection = readNumber (mainTree, ZoStateKeys::laneKey (laneType, track, 'g'), 0.0f);
    laneClipLastStep = readNumber (mainTree, ZoStateKeys::laneKey (laneType, track, 'h'), 15.0f);
}

void PluginProcessor::pasteLane (int laneType, int track)
{
    // Nothing before the first lane copy, nothing across lane types.
    if (! (isLaneType (laneType) && isTrack (track)) || laneType != laneClipType)
        return;

    // Every write goes through the undo manager, in a step of its own: the whole paste undoes
    // at once.
    const auto paste = [this] (const juce::Identifier& key, float value)
    {
        ZoUndoManager::setProperty (mainTree, key, (double) value, &undoManager);
    };

    beginUndoStep();

    for (int step = 0; step < ZoStateKeys::numSteps; ++step)
    {
        paste (ZoStateKeys::stepKey (laneType, track, 'i', step), laneClipValues[step]);
        paste (ZoStateKeys::stepKey (laneType, track, 'j', step), laneClipLocks[step]);
    }

    paste (ZoStateKeys::laneKey (laneType, track, 'g'), laneClipDirection);
    paste (ZoStateKeys::laneKey (laneType, track, 'h'), laneClipLastStep);
    beginUndoStep();
}

//==============================================================================
// The last step of the other three lanes of a lane type; the caller's own lane is written by
// its own control, in the same undo step.

void PluginProcessor::changeBlkStpSize (int laneType, int track, int size)
{
    if (! (isLaneType (laneType) && isTrack (track) && isStep (size)))
        return;

    for (int other = 0; other < ZoStateKeys::numTracks; ++other)
        if (other != track)
            ZoUndoManager::setProperty (mainTree, ZoStateKeys::laneKey (laneType, other, 'h'), (double) size, &undoManager);
}

//==============================================================================
// The lane menu's "Reset Locks": the 16 locks of one lane become 0. The section menu resets
// its four lanes one after the other, in one undo step.

void PluginProcessor::resetLocks (int laneType, int track)
{
    if (! (isLaneType (laneType) && isTrack (track)))
        return;

    for (int step = 0; step < ZoStateKeys::numSteps; ++step)
        ZoUndoManager::setProperty (mainTree, ZoStateKeys::stepKey (laneType, track, 'j', step), 0, &undoManager);
}

// The section menu's Length: the last step of the four lanes of a lane type, in the undo step of
// the slider's own setting.

void PluginProcessor::setSectionLength (int laneType, int lastStep)
{
    if (! (isLaneType (laneType) && isStep (lastStep)))
        return;

    for (int track = 0; track < ZoStateKeys::numTracks; ++track)
        ZoUndoManager::setProperty (mainTree, ZoStateKeys::laneKey (laneType, track, 'h'), (double) lastStep, &undoManager);
}

//==============================================================================
// Whole patterns. Only the target pattern changes: its snapshot, then its rows in the model
// (loaded from the snapshot), then, when it is the pattern "maintree" shows, "maintree"
// (recalled from the snapshot). The snapshot edits themselves are not passed into the model by
// the tree listener. The pattern "maintree" shows is the playing one, except in the moment
// between a pattern choice and its switch, which then recalls the chosen pattern itself.
// Each operation is one undo step of the target pattern (ZoPatternUndo); inside it, every
// write goes without undo.

void PluginProcessor::clearPtrn (int pattern)
{
    if (! isPattern (pattern) || ! snapshotOf (pattern).isValid())
        return;

    ZoPatternUndo::perform (*this, undoManager, pattern, [this, pattern]
    {
        auto snapshot = snapshotOf (pattern);
        snapshot.removeAllChildren (nullptr);
        snapshot.removeAllProperties (nullptr);

        globalData.loadSinglePatternDataFromVt (snapshot, pattern);

        if (pattern == patternInMainTree)
            for (int laneType = 0; laneType < ZoStateKeys::numLaneTypes; ++laneType)
                recallSnapState (snapshot, laneType);
    });
}

void PluginProcessor::copyPasteSnapshot (int source, int target)
{
    if (! (isPattern (source) && isPattern (target)))
        return;

    auto sourceSnapshot = snapshotOf (source);
    auto targetSnapshot = snapshotOf (target);

    if (! (sourceSnapshot.isValid() && targetSnapshot.isValid()))
        return;

    // The shown pattern's snapshot lags behind its rows until the pattern is left, so it is
    // stored afresh before every copy from it, not only the first. That store changes what the
    // snapshot holds, not what it stands for (the shown pattern is saved and left from its
    // rows), so it is no part of the undo step.
    if (source == patternInMainTree)
        for (int laneType = 0; laneType < ZoStateKeys::numLaneTypes; ++laneType)
            updateSnapVt (sourceSnapshot, source, laneType);

    firstSnapCopy = false;

    ZoPatternUndo::perform (*this, undoManager, target, [this, sourceSnapshot, targetSnapshot, target]() mutable
    {
        // Keys the source lacks are removed from the target, then every key of the source is set.
        if (sourceSnapshot != targetSnapshot)
            targetSnapshot.copyPropertiesFrom (sourceSnapshot, nullptr);

        globalData.loadSinglePatternDataFromVt (targetSnapshot, target);

        if (target == patternInMainTree)
            for (int laneType = 0; laneType < ZoStateKeys::numLaneTypes; ++laneType)
                recallSnapState (targetSnapshot, laneType);
    });
}
