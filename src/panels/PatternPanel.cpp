#include "panels/PatternPanel.h"

#include "widgets/ZoPlaceholder.h"

PatternPanel::PatternPanel (juce::ValueTree tree, juce::UndoManager&, GlobalData&)
    : mainTree (tree)
{
    addChildComponent (patternGrid);
    addChildComponent (patternKeys);
    midiSelectButton.setClickingTogglesState (true);
    retrigButton.setClickingTogglesState (true);
    retrigButton.setButtonText ("Retrig");
}

PatternPanel::~PatternPanel() = default;

void PatternPanel::paint (juce::Graphics& g)
{
    ZoPlaceholder::paintBlock (g, *this);
}
