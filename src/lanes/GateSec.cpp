/*
 * Builds the GATE section from SecBase with the gate lanes' fixed arguments, and always lays it
 * out open.
 */
#include "lanes/GateSec.h"

GateSec::GateSec (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree tree, juce::UndoManager& undo,
                  GlobalData& data)
    : SecBase ("GATE", 0, 53, false, true, false, parameters, tree, undo, data)
{
}

void GateSec::resized()
{
    layOut (true);
}
