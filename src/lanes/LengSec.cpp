/*
 * The LENGTH section: lane type 2, rows 69 points apart, collapsible, with a random range; its
 * layout follows isOpen.
 */
#include "lanes/LengSec.h"

LengSec::LengSec (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree tree, juce::UndoManager& undo,
                  GlobalData& data)
    : SecBase ("LENGTH", 2, 69, true, false, true, parameters, tree, undo, data)
{
}

void LengSec::resized()
{
    layOut (isOpen);
}
