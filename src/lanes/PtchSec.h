#pragma once

#include "lanes/SecBase.h"

// The PITCH section: the pitch lanes of tracks A to D.
class PtchSec : public SecBase
{
public:
    PtchSec (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree tree, juce::UndoManager& undo,
             GlobalData& data);

    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PtchSec)
};
