// The processor's undo steps and the writes that lane keys undo and redo through
// (ZoUndoManager records each lane-key change with its pattern).

#include "plugin/PluginProcessor.h"

#include <algorithm>
#include <optional>

void PluginProcessor::beginUndoStep()
{
    undoManager.beginNewTransaction();
}

void PluginProcessor::undoOrRedo (bool redo)
{
    if (redo ? ! undoManager.canRedo() : ! undoManager.canUndo())
        return;

    if (redo)
        undoManager.redo();
    else
        undoManager.undo();

    // What comes next is a step of its own. A step of host parameters alone changes no tree,
    // and the host hears of it here.
    beginUndoStep();
    noteStateChange();
}

void PluginProcessor::writeLaneKey (int pattern, const juce::Identifier& key, const juce::var& value)
{
    // The shown pattern's lanes are "maintree": its listeners (the model, the editor) follow.
    if (pattern == patternInMainTree)
    {
        if (value.isVoid())
            mainTree.removeProperty (key, nullptr);
        else
            mainTree.setProperty (key, value, nullptr);

        return;
    }

    const auto name = key.toString();
    const int laneType = ZoStateKeys::patternLaneType (name);

    if (laneType < 0 || ! juce::isPositiveAndBelow (pattern, ZoStateKeys::numPatterns))
        return;

    // Another pattern: its rows, read as the tree listener reads a value (a missing value is
    // the key's default), and its snapshot, which a switch to it recalls and a save writes.
    // What is shown and what plays stay as they are.
    const auto number = value.isVoid() ? ZoStateKeys::keyDefault (name).value_or (0.0)
                                       : value.toString().getDoubleValue();
    globalData.parameterChanged (name, (float) number, pattern);

    if (auto snapshot = snapshotOf (pattern); snapshot.isValid())
        updateSnapVt (snapshot, pattern, laneType);
}

float PluginProcessor::settledValue (int index) const
{
    const auto& all = getParameters();

    if (! juce::isPositiveAndBelow (index, all.size()))
        return 0.0f;

    const int slot = index - BrioSeq_ParamProfile::firstMuteIndex;

    if (juce::isPositiveAndBelow (slot, MuteSoloInterlock::numSlots))
        if (const auto waiting = interlock.waitingOutcome (slot))
            return *waiting ? 1.0f : 0.0f;

    return all[index]->getValue();
}

void PluginProcessor::restoreParameters (const std::vector<ZoParamGestures::Change>& changes, bool after)
{
    const auto& all = getParameters();

    // Mutes and solos come back as a whole outcome.
    const auto isMuteOrSolo = [] (const ZoParamGestures::Change& c)
    {
        return juce::isPositiveAndBelow (c.index - BrioSeq_ParamProfile::firstMuteIndex, MuteSoloInterlock::numSlots);
    };

    std::optional<InterlockAside> aside;

    if (std::any_of (changes.begin(), changes.end(), isMuteOrSolo))
        aside.emplace (*this);

    for (const auto& change : changes)
    {
        if (! juce::isPositiveAndBelow (change.index, all.size()))
            continue;

        auto* parameter = all[change.index];
        const float value = after ? change.after : change.before;

        if (parameter->getValue() == value)
            continue;

        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (value);
        parameter->endChangeGesture();
    }
}
