// The processor's undo steps. JUCE's undo manager records each change of "maintree" as the
// change of a property of that tree. "maintree" shows the lanes of one pattern at a time, so a
// lane key's old value, put back while "maintree" shows another pattern, would land in that
// other pattern. Each step is therefore named after the pattern it was made in (a pattern
// switch begins a new step), and an undo or redo of a step made in a pattern that is not shown
// is replayed into that pattern's rows and snapshot instead.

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
    // The undo manager puts the step's values into "maintree"; the tree listener takes the lane
    // keys among them into the step's own pattern (passToModel) and notes which they were.
    juce::ValueTree shown ("shown");
    shown.copyPropertiesFrom (mainTree, nullptr);

    replayPattern = pattern;
    replayedKeys.clear();
    replayedLaneTypes = 0;

    if (redo)
        undoManager.redo();
    else
        undoManager.undo();

    replayPattern = -1;

    // "maintree" gets back the lanes of the pattern it shows, which the model still holds...
    for (const auto& key : replayedKeys)
    {
        if (const auto* value = shown.getPropertyPointer (key))
            mainTree.setProperty (key, *value, nullptr);
        else
            mainTree.removeProperty (key, nullptr);
    }

    // ... and the step's pattern, which is not shown, keeps its snapshot in step with its rows:
    // a switch to it recalls the snapshot, and a save writes it.
    if (auto snapshot = snapshotOf (pattern); snapshot.isValid())
    {
        const ZoBookkeeping refreshing;

        for (int laneType = 0; laneType < ZoStateKeys::numLaneTypes; ++laneType)
            if ((replayedLaneTypes & (1 << laneType)) != 0)
                updateSnapVt (snapshot, pattern, laneType);
    }
}
