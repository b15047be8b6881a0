#include "plugin/ZoParamBase.h"

#include <cmath>

namespace
{
    // Fills the table and builds the 95 parameters from it, in index order, in one group.
    juce::AudioProcessorValueTreeState::ParameterLayout makeParameterLayout (BrioSeq_ParamProfile& profile)
    {
        profile.makeMyParamProfiles();

        auto group = std::make_unique<juce::AudioProcessorParameterGroup> ("global", "Global", " | ");

        for (int i = 0; i < BrioSeq_ParamProfile::numParams; ++i)
        {
            // No value-from-text function: text typed in the host is read as a plain number.
            const auto attributes = juce::AudioProcessorValueTreeStateParameterAttributes()
                                        .withStringFromValueFunction (profile.valueToTextFunctions[(size_t) i])
                                        .withAutomatable (! profile.notAutomatableIndices.contains (i))
                                        .withDiscrete (profile.discreteIndices.contains (i));

            group->addChild (std::make_unique<juce::AudioProcessorValueTreeState::Parameter> (
                juce::ParameterID { profile.paramIds[i], profile.versionHints[i] },
                profile.paramNames[i],
                profile.paramRanges[i],
                profile.defaultValues[i],
                attributes));
        }

        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        layout.add (std::move (group));
        return layout;
    }
}

ZoParamBase::ZoParamBase (GlobalData& model, juce::AudioProcessor& processor)
    : valueTreeState (processor, nullptr, "KESRTUNE", makeParameterLayout (profile)),
      paramModel (model)
{
    // The parameter state records nothing: whoever changes a parameter (the host, MIDI, the
    // interlock), only the editor's gestures are undo steps (ZoParamGestures).
    undoManager.setMaxNumberOfStoredUnits (maxUndoUnits, minUndoTransactions);

    // The parameter state calls its listeners on the first notification of each parameter
    // even when the value did not change. Notify every parameter once now, while nobody
    // listens yet, so that the parameter callback later runs only for real changes.
    for (const auto& id : profile.paramIds)
        if (auto* parameter = valueTreeState.getParameter (id))
            parameter->sendValueChangedMessageToListeners (parameter->getValue());
}

ZoParamBase::~ZoParamBase() = default;

void ZoParamBase::timerCallback (int) {}

void ZoParamBase::initUnitParams (int, int) {}

void ZoParamBase::fillParamIdList()
{
    paramIdList.clearQuick();
    paramIdList.addArray (profile.paramIds);
}

juce::RangedAudioParameter* ZoParamBase::parameterAt (int index) const
{
    if (! juce::isPositiveAndBelow (index, paramIdList.size()))
        return nullptr;

    return valueTreeState.getParameter (paramIdList.getReference (index));
}

void ZoParamBase::getValueFromValueTree (float& value, int index) const
{
    if (! juce::isPositiveAndBelow (index, paramIdList.size()))
        return;

    if (auto* raw = valueTreeState.getRawParameterValue (paramIdList.getReference (index)))
        value = raw->load();
}

void ZoParamBase::setValueToValueTree (int index, float value)
{
    if (std::isnan (value))
        return;

    if (auto* parameter = parameterAt (index))
    {
        // Clamped to the range and moved to the nearest step before it is normalised (every
        // range is linear), so the host hears exactly the value the parameter then holds.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }
}
