/*
 * Attaches one Watch, a parameter listener, to each two-step discrete parameter given at
 * construction. A Watch calls the shared marked callback whenever a set value differs from what
 * its parameter then holds. It removes itself from its parameter when the owner's vector of
 * watches is destroyed.
 */
#include "plugin/SnappedHostValues.h"

#include <utility>

class SnappedHostValues::Watch : private juce::AudioProcessorParameter::Listener
{
public:
    Watch (juce::AudioProcessorParameter& watched, const std::function<void()>& whenSnapped)
        : parameter (watched), marked (whenSnapped)
    {
        parameter.addListener (this);
    }

    ~Watch() override
    {
        parameter.removeListener (this);
    }

private:
    void parameterValueChanged (int, float given) override
    {
        // Any difference: a switch holds exactly the 0 or 1 it is given, as the editor, the
        // interlock and the hosts' check boxes give them.
        if (given != parameter.getValue())
            marked();
    }

    void parameterGestureChanged (int, bool) override {}

    juce::AudioProcessorParameter& parameter;
    // Refers to the owner's marked, which is declared before watches and so is destroyed after
    // every Watch.
    const std::function<void()>& marked;

    JUCE_DECLARE_NON_COPYABLE (Watch)
};

SnappedHostValues::SnappedHostValues (const juce::Array<juce::AudioProcessorParameter*>& parameters,
                                      std::function<void()> whenSnapped)
    : marked (std::move (whenSnapped))
{
    for (auto* parameter : parameters)
        if (parameter != nullptr && parameter->isDiscrete() && parameter->getNumSteps() == 2)
            watches.push_back (std::make_unique<Watch> (*parameter, marked));
}

SnappedHostValues::~SnappedHostValues() = default;
