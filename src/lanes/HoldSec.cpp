/*
 * Builds the HOLD section from SecBase and lays it out open or closed, as isOpen stands.
 */
#include "lanes/HoldSec.h"

HoldSec::HoldSec (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree tree, juce::UndoManager& undo,
                  GlobalData& data)
    : SecBase ("HOLD", 3, 53, true, false, false, parameters, tree, undo, data)
{
}

void HoldSec::resized()
{
    layOut (isOpen);
}
