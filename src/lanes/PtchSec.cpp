/*
 * The PITCH section: lane type 1, rows 69 points apart, not collapsible, always laid out open.
 */
#include "lanes/PtchSec.h"

PtchSec::PtchSec (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree tree, juce::UndoManager& undo,
                  GlobalData& data)
    : SecBase ("PITCH", 1, 69, false, true, true, parameters, tree, undo, data)
{
}

void PtchSec::resized()
{
    layOut (true);
}
