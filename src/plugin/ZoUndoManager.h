#pragma once

#include <juce_data_structures/juce_data_structures.h>

class PluginProcessor;

// The processor's one undo history: host parameters, the scale and every edit of "maintree".
//
// "maintree" shows the lanes of one pattern at a time, so a lane key of "maintree" means a
// different thing in each pattern. A change of such a key (a lane's "h" or "g", a step's "i"
// or "j") is recorded with the pattern whose lanes "maintree" showed when it was made, and
// undone and redone in that pattern: in "maintree" while that pattern is shown, otherwise in
// the pattern's rows and its snapshot, whichever pattern is shown and however the switch came.
// Every other key written through setProperty is recorded with its tree.
//
// The processor closes an undo step once its edits pause (PluginProcessor's transactionTimer).
// A gesture of the user in the editor (a press, what it drags, its release) is one step
// however long the hand pauses on the way: while a GestureHold exists, a pause closes nothing,
// and the last hold to end closes the step. Undo and Redo made while a gesture is held close
// the step as they always do: what the gesture changes after them is a step of its own.
//
// A step that changes nothing is not kept: a drag that ends where it began would leave an
// Undo that seems to do nothing. Message thread only.
class ZoUndoManager : public juce::UndoManager
{
public:
    // Until a processor is attached, lane keys are recorded as any other property.
    void attachLanes (PluginProcessor& processor) noexcept { lanes = &processor; }

    // Sets `key` of `tree` to `value` as an edit that can be undone: through `undo`, or without
    // undo when it is null. Nothing is recorded when the value is already there. The controls
    // of the editor write their properties through this; a lane key written straight through
    // juce::ValueTree::setProperty with this manager would be recorded without its pattern.
    static void setProperty (juce::ValueTree& tree, const juce::Identifier& key, const juce::var& value,
                             juce::UndoManager* undo);

    // Closes the step under way, so that the next change opens a new one. When every key the
    // step wrote through setProperty holds, before and after it and now, one value, and the
    // step holds nothing else, it is taken back out of the history (JUCE's
    // undoCurrentTransactionOnly, which writes the values it already holds): the step before
    // it is the next Undo's again, and the Redo steps that its first change set aside come
    // back (cmake/JuceDataStructuresPatch.cmake makes them this step's own).
    void closeStep();

    // While one exists, a pause in the edits closes no undo step; when the last one goes, the
    // step under way closes, so that the next change opens a new one.
    class GestureHold
    {
    public:
        explicit GestureHold (ZoUndoManager& manager) noexcept;
        ~GestureHold();

    private:
        ZoUndoManager& manager;
        JUCE_DECLARE_NON_COPYABLE (GestureHold)
    };

    bool gestureHeld() const noexcept { return heldGestures > 0; }

private:
    bool stepChangesNothing() const;

    PluginProcessor* lanes = nullptr;
    int heldGestures = 0;
};
