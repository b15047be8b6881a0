#include "plugin/ZoParamBase.h"

#include "plugin/HostKind.h"

#include <cmath>

namespace
{
    // Whether the host is told that parameter `index` is stepped. A host that would keep a
    // stepped parameter of more than two values as a whole number of its own, and so bring it
    // back at its lowest, is shown such a parameter as a continuous one: it then keeps the
    // 0 to 1 value, and the parameter still takes only its steps (a value between two steps
    // moves to the nearest).
    bool showsStepped (const BrioSeq_ParamProfile& profile, int index, bool hostKeepsSteppedValuesWhole)
    {
        if (! profile.discreteIndices.contains (index))
            return false;

        const auto& range = profile.paramRanges.getReference (index);
        return ! (hostKeepsSteppedValuesWhole && range.end - range.start > range.interval);
    }

    // Fills the table and builds the 95 parameters from it, in index order, in one group.
    juce::AudioProcessorValueTreeState::ParameterLayout makeParameterLayout (BrioSeq_ParamProfile& profile)
    {
        profile.makeMyParamProfiles();

        const auto hostKeepsSteppedValuesWhole = HostKind::keepsSteppedValuesWhole (juce::PluginHostType::getHostPath());
        auto group = std::make_unique<juce::AudioProcessorParameterGroup> ("global", "Global", " | ");

        for (int i = 0; i < BrioSeq_ParamProfile::numParams; ++i)
        {
            // No value-from-text function: text typed in the host is read as a plain number.
            const auto attributes = juce::AudioProcessorValueTreeStateParameterAttributes()
                                        .withStringFromValueFunction (profile.valueToTextFunctions[(size_t) i])
                                        .withAutomatable (! profile.notAutomatableIndices.contains (i))
                                        .withDiscrete (showsStepped (profile, i, hostKeepsSteppedValuesWhole));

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
