// Edit operations of the processor: copy and paste of a step (cell), of one step of the four
// tracks of a lane type (column) and of a whole lane, the last step of a block of lanes, and
// clearing and copying whole patterns.
//
// The cell, column and lane operations work on "maintree", which holds the playing pattern;
// the tree listener carries every change into the model. The pattern operations work on the
// snapshot trees under "snapmain" and load the model's rows of the target pattern from them;
// when the target is the playing pattern they also recall it into "maintree".
//
// Values are read through their text form as numbers and narrowed to float (a missing key
// reads as its default); pastes write doubles. Only a lane paste goes through the undo
// manager: the other pastes and the pattern operations are not undo steps.

#include "plugin/PluginProcessor.h"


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
// Cells and columns: step values only, pasted without undo.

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

    mainTree.setProperty (ZoStateKeys::stepKey (laneType, track, 'i', step), (double) value, nullptr);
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

    for (int track = 0; track < ZoStateKeys::numTracks; ++track)
    {
        const auto value = columnClip[laneType][track];

        if (value >= 0.0f)
            mainTree.setProperty (ZoStateKeys::stepKey (laneType, track, 'i', step), (double) value, nullptr);
    }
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

    // Every write goes through the undo manager; the transaction timer closes the step once
    // the burst is over, so the whole paste undoes at once.
    const auto paste = [this] (const juce::Identifier& key, float value)
    {
        ZoUndoManager::setProperty (mainTree, key, (double) value, &undoManager);
    };

    for (int step = 0; step < ZoStateKeys::numSteps; ++step)
    {
        paste (ZoStateKeys::stepKey (laneType, track, 'i', step), laneClipValues[step]);
        paste (ZoStateKeys::stepKey (laneType, track, 'j', step), laneClipLocks[step]);
    }

    paste (ZoStateKeys::laneKey (laneType, track, 'g'), laneClipDirection);
    paste (ZoStateKeys::laneKey (laneType, track, 'h'), laneClipLastStep);
}

//==============================================================================
// The last step of the other three lanes of a lane type; the caller's own lane is written by
// its own control.

void PluginProcessor::changeBlkStpSize (int laneType, int track, int size)
{
    if (! (isLaneType (laneType) && isTrack (track) && isStep (size)))
        return;

    for (int other = 0; other < ZoStateKeys::numTracks; ++other)
        if (other != track)
            mainTree.setProperty (ZoStateKeys::laneKey (laneType, other, 'h'), (double) size, nullptr);
}

//==============================================================================
// Whole patterns. Only the target pattern changes: its snapshot, then its rows in the model
// (loaded from the snapshot), then, when it is the pattern "maintree" shows, "maintree"
// (recalled from the snapshot). The snapshot edits themselves are not passed into the model by
// the tree listener. The pattern "maintree" shows is the playing one, except in the moment
// between a pattern choice and its switch, which then recalls the chosen pattern itself.

void PluginProcessor::clearPtrn (int pattern)
{
    if (! isPattern (pattern))
        return;

    auto snapshot = snapshotOf (pattern);

    if (! snapshot.isValid())
        return;

    snapshot.removeAllChildren (nullptr);
    snapshot.removeAllProperties (nullptr);

    globalData.loadSinglePatternDataFromVt (snapshot, pattern);

    if (pattern == patternInMainTree)
        for (int laneType = 0; laneType < ZoStateKeys::numLaneTypes; ++laneType)
            recallSnapState (snapshot, laneType);
}

void PluginProcessor::copyPasteSnapshot (int source, int target)
{
    if (! (isPattern (source) && isPattern (target)))
        return;

    auto sourceSnapshot = snapshotOf (source);
    auto targetSnapshot = snapshotOf (target);

    if (! (sourceSnapshot.isValid() && targetSnapshot.isValid()))
        return;

    const int playing = patternInMainTree;

    // The shown pattern's snapshot lags behind its rows until the pattern is left, so it is
    // stored afresh before every copy from it, not only the first.
    if (source == playing)
        for (int laneType = 0; laneType < ZoStateKeys::numLaneTypes; ++laneType)
            updateSnapVt (sourceSnapshot, source, laneType);

    firstSnapCopy = false;

    // Keys the source lacks are removed from the target, then every key of the source is set.
    if (sourceSnapshot != targetSnapshot)
        targetSnapshot.copyPropertiesFrom (sourceSnapshot, nullptr);

    globalData.loadSinglePatternDataFromVt (targetSnapshot, target);

    if (target == playing)
        for (int laneType = 0; laneType < ZoStateKeys::numLaneTypes; ++laneType)
            recallSnapState (targetSnapshot, laneType);
}
