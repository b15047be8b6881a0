#pragma once

#include "lanes/SecBase.h"

// The GATE section: the gate lanes of tracks A to D.
class GateSec : public SecBase
{
public:
    GateSec (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree tree, juce::UndoManager& undo,
             GlobalData& data);

    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GateSec)
};
