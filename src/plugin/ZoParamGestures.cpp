#include "plugin/ZoParamGestures.h"

#include "plugin/BrioSeq_ParamProfile.h"
#include "plugin/PluginProcessor.h"

#include <algorithm>

namespace
{
    bool isMuteOrSolo (int index) noexcept
    {
        return index >= BrioSeq_ParamProfile::firstMuteIndex && index < BrioSeq_ParamProfile::firstSoloIndex + 4;
    }

    // One gesture's changes. The values are in place when the step is recorded: its first
    // perform writes nothing.
    class ParameterStep : public juce::UndoableAction
    {
    public:
        ParameterStep (PluginProcessor& p, std::vector<ZoParamGestures::Change> c)
            : processor (p), changes (std::move (c))
        {
        }

        bool perform() override
        {
            if (! std::exchange (recorded, false))
                processor.restoreParameters (changes, true);

            return true;
        }

        bool undo() override
        {
            processor.restoreParameters (changes, false);
            return true;
        }

        int getSizeInUnits() override { return (int) (sizeof (*this) + changes.size() * sizeof (changes[0])); }

    private:
        PluginProcessor& processor;
        const std::vector<ZoParamGestures::Change> changes;
        bool recorded = true;
    };
}

ZoParamGestures::ZoParamGestures (PluginProcessor& p, int count) : processor (p)
{
    const auto& all = processor.getParameters();

    for (int i = 0; i < juce::jmin (count, all.size()); ++i)
    {
        parameters.push_back (all[i]);
        all[i]->addListener (this);
    }

    before.resize (parameters.size());
}

ZoParamGestures::~ZoParamGestures()
{
    for (auto* parameter : parameters)
        parameter->removeListener (this);
}

void ZoParamGestures::parameterGestureChanged (int index, bool starting)
{
    // Undo and Redo write as the user's edits; they are no new step.
    if (! juce::MessageManager::existsAndIsCurrentThread() || processor.undoManager.isPerformingUndoRedo()
        || ! juce::isPositiveAndBelow (index, (int) parameters.size()))
        return;

    const auto found = std::find (open.begin(), open.end(), index);

    if (starting)
    {
        if (found != open.end())
            return;

        if (open.empty())
        {
            for (size_t i = 0; i < parameters.size(); ++i)
                before[i] = parameters[i]->getValue();

            touched.clear();
        }

        open.push_back (index);

        if (std::find (touched.begin(), touched.end(), index) == touched.end())
            touched.push_back (index);

        return;
    }

    if (found == open.end())
        return;

    open.erase (found);

    if (open.empty())
        record();
}

void ZoParamGestures::closeOpenGestures()
{
    if (open.empty())
        return;

    open.clear();
    record();
}

void ZoParamGestures::record()
{
    std::vector<int> indices (touched);

    // A mute or a solo brings the other seven: the interlock answers one with the others.
    if (std::any_of (touched.begin(), touched.end(), isMuteOrSolo))
        for (int index = BrioSeq_ParamProfile::firstMuteIndex; index < BrioSeq_ParamProfile::firstSoloIndex + 4; ++index)
            if (std::find (indices.begin(), indices.end(), index) == indices.end())
                indices.push_back (index);

    std::sort (indices.begin(), indices.end());
    touched.clear();

    std::vector<Change> changes;

    for (const int index : indices)
    {
        const float after = processor.settledValue (index);

        if (after != before[(size_t) index])
            changes.push_back ({ index, before[(size_t) index], after });
    }

    if (changes.empty())
        return;

    auto& undo = processor.undoManager;
    undo.beginNewTransaction();
    undo.perform (new ParameterStep (processor, std::move (changes)));
    undo.beginNewTransaction();
}
