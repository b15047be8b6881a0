#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Common base of the two data models (GlobalData and ScaleData): a value-tree listener whose
// callbacks do nothing until a model overrides them, and the model's own mutex.
class ZoDataModelBase : public juce::ValueTree::Listener
{
public:
    ZoDataModelBase() = default;
    ~ZoDataModelBase() override = default;

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override {}
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override {}
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override {}
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override {}
    void valueTreeParentChanged (juce::ValueTree&) override {}
    void valueTreeRedirected (juce::ValueTree&) override {}

    virtual void setParamVal (const juce::String& /*id*/, float /*value*/) {}

protected:
    // Taken only on the message thread, never by the audio thread.
    juce::CriticalSection modelLock;

private:
    JUCE_DECLARE_NON_COPYABLE (ZoDataModelBase)
};
