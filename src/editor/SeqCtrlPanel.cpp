#include "editor/SeqCtrlPanel.h"

#include "widgets/ZoPlaceholder.h"

SeqCtrlPanel::SeqCtrlPanel (juce::ValueTree tree, juce::UndoManager&, GlobalData&)
    : mainTree (tree)
{
}

SeqCtrlPanel::~SeqCtrlPanel() = default;

void SeqCtrlPanel::paint (juce::Graphics& g)
{
    ZoPlaceholder::paintBlock (g, *this);
}

void SeqCtrlPanel::setAttachment (juce::AudioProcessorValueTreeState&) {}

void SeqCtrlPanel::updateMidiTpDisp() {}
