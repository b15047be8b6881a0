#pragma once

#include "lanes/SecBase.h"

// The HOLD section: the hold lanes of tracks A to D; collapsible.
class HoldSec : public SecBase
{
public:
    HoldSec (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree tree, juce::UndoManager& undo,
             GlobalData& data);

    void resized() override;

    // Whether the section shows its rows; the main panel's layout sets it before each
    // placement. Closed, the header takes the whole section.
    bool isOpen = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoldSec)
};
