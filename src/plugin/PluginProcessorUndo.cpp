// The processor's undo steps. JUCE's undo manager records each change of "maintree" as the
// change of a property of that tree. "maintree" shows the lanes of one pattern at a time, so a
// lane key's old value, put back while "maintree" shows another pattern, would land in that
// other pattern. Each step is therefore named after the pattern it was made in (a pattern
// switch begins a new step), and a step made in a pattern that is not shown is undone and
// redone with that pattern's lanes in "maintree" for the moment.

#include "plugin/PluginProcessor.h"
#include "plugin/ZoBookkeeping.h"

namespace
{
    const juce::String stepNamePrefix ("pattern ");

    juce::String undoStepName (int pattern) { return stepNamePrefix + juce::String (pattern); }

    // The pattern a step was made in, or -1 for a step that names none.
    int patternOfUndoStep (const juce::String& name)
    {
        if (! name.startsWith (stepNamePrefix))
            return -1;

        const int pattern = name.getTrailingIntValue();
        return juce::isPositiveAndBelow (pattern, ZoStateKeys::numPatterns) ? pattern : -1;
    }
}

void PluginProcessor::beginUndoStep()
{
    undoManager.beginNewTransaction (undoStepName (patternInMainTree));
}

void PluginProcessor::undoOrRedo (bool redo)
{
    if (redo ? ! undoManager.canRedo() : ! undoManager.canUndo())
        return;

    const int pattern = patternOfUndoStep (redo ? undoManager.getRedoDescription() : undoManager.getUndoDescription());

    if (pattern >= 0 && pattern != patternInMainTree)
        replayIntoPattern (pattern, redo);
    else if (redo)
        undoManager.redo();
    else
        undoManager.undo();

    // The undo manager begins an unnamed step after each undo and redo.
    beginUndoStep();
    noteStateChange();
}

void PluginProcessor::replayIntoPattern (int pattern, bool redo)
{
    // "maintree" shows the step's pattern while the undo manager replays the step: each value
    // lands in that pattern's rows, and a value that pattern holds already changes nothing,
    // whatever the shown pattern holds. Then the shown pattern's lanes come back as they were.
    // Its rows never change, so neither does what it plays.
    const int shownPattern = patternInMainTree;
    juce::ValueTree shown ("lanes");
    shown.copyPropertiesFrom (mainTree, nullptr);

    juce::ValueTree replayed ("lanes");

    for (int laneType = 0; laneType < ZoStateKeys::numLaneTypes; ++laneType)
        updateSnapVt (replayed, pattern, laneType);

    patternInMainTree = pattern;

    for (int laneType = 0; laneType < ZoStateKeys::numLaneTypes; ++laneType)
        copySnapshotLanes (replayed, mainTree, laneType);

    if (redo)
        undoManager.redo();
    else
        undoManager.undo();

    // The step's pattern is not shown: a switch to it recalls its snapshot, and a save writes
    // it, so the snapshot takes its rows.
    if (auto snapshot = snapshotOf (pattern); snapshot.isValid())
    {
        const ZoBookkeeping refreshing;

        for (int laneType = 0; laneType < ZoStateKeys::numLaneTypes; ++laneType)
            updateSnapVt (snapshot, pattern, laneType);
    }

    patternInMainTree = shownPattern;

    for (int laneType = 0; laneType < ZoStateKeys::numLaneTypes; ++laneType)
        copySnapshotLanes (shown, mainTree, laneType);
}
