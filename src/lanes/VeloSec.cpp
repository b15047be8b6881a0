/*
 * Sets up the velocity lanes' section through SecBase and lays it out according to its open state.
 */
#include "lanes/VeloSec.h"

VeloSec::VeloSec (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree tree, juce::UndoManager& undo,
                  GlobalData& data)
    : SecBase ("VELOCITY", 4, 69, true, false, true, parameters, tree, undo, data)
{
}

void VeloSec::resized()
{
    layOut (isOpen);
}
