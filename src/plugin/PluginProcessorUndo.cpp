// The processor's undo steps and the writes that lane keys undo and redo through
// (ZoUndoManager records each lane-key change with its pattern).

#include "plugin/PluginProcessor.h"

void PluginProcessor::beginUndoStep()
{
    undoManager.closeStep();
}

void PluginProcessor::undoOrRedo (bool redo)
{
    // The step under way first: one that changes nothing goes, and the Undo takes back the
    // step before it.
    beginUndoStep();

    if (redo ? ! undoManager.canRedo() : ! undoManager.canUndo())
        return;

    // A step of host parameters writes them as edits, which the host hears.
    editsBegin();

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

    if (const auto waiting = interlock.waitingOutcome (ZoParamGestures::muteSoloSlot (index)))
        return *waiting ? 1.0f : 0.0f;

    return all[index]->getValue();
}

void PluginProcessor::restoreParameters (const std::vector<ZoParamGestures::Change>& changes, bool after, bool interlocked)
{
    const auto& all = getParameters();

    const auto write = [] (juce::AudioProcessorParameter& parameter, float value)
    {
        parameter.beginChangeGesture();
        parameter.setValueNotifyingHost (value);
        parameter.endChangeGesture();
    };

    // The mutes and solos are written through the interlock, which may add its answer.
    MuteSoloInterlock::Step mutesAndSolos;

    for (const auto& change : changes)
    {
        if (! juce::isPositiveAndBelow (change.index, all.size()))
            continue;

        auto* parameter = all[change.index];
        const float value = after ? change.after : change.before;

        if (const int slot = ZoParamGestures::muteSoloSlot (change.index); slot >= 0)
            mutesAndSolos[(size_t) slot] = value > 0.5f;
        else if (parameter->getValue() != value)
            write (*parameter, value);
    }

    writeMutesAndSolos (mutesAndSolos, interlocked);
}

void PluginProcessor::editMutesAndSolos (const MuteSoloInterlock::Step& values)
{
    // Begun before the interlock takes back what it owes: the step's "before" is what the
    // tracks played.
    const ZoParamGestures::Edit edit (paramGestures, BrioSeq_ParamProfile::firstMuteIndex);
    writeMutesAndSolos (values, true);
}

void PluginProcessor::writeMutesAndSolos (const MuteSoloInterlock::Step& step, bool interlocked)
{
    interlock.writeStep (step, interlocked, [this] (const MuteSoloInterlock::Step& writes)
    {
        std::vector<std::pair<juce::AudioProcessorParameter*, bool>> changes;

        for (int slot = 0; slot < MuteSoloInterlock::numSlots; ++slot)
            if (const auto value = writes[(size_t) slot])
                changes.emplace_back (getParameters()[BrioSeq_ParamProfile::firstMuteIndex + slot], *value);

        for (const auto& [parameter, on] : changes)
            parameter->beginChangeGesture();

        for (const auto& [parameter, on] : changes)
            parameter->setValueNotifyingHost (on ? 1.0f : 0.0f);

        for (const auto& [parameter, on] : changes)
            parameter->endChangeGesture();
    });
}
