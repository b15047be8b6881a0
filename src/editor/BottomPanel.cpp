/*
 * Puts three child panels side by side in a band. The constructor binds two toggles in the pattern
 * panel: its MIDI-select toggle to the tree key "Y_b" and its retrig toggle to the host parameter
 * "A_t". `resized` cuts fixed-width blocks from the left.
 */
#include "editor/BottomPanel.h"

#include "widgets/ZoParamAttacher2.h"

BottomPanel::BottomPanel (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree mainTree, GlobalData& model,
                          juce::UndoManager& undo)
    : seqCtrlPanel (mainTree, undo, model),
      scalePanel (model, mainTree, undo),
      patternPanel (mainTree, undo, model)
{
    addAndMakeVisible (seqCtrlPanel);
    seqCtrlPanel.setAttachment (parameters);
    addAndMakeVisible (scalePanel);
    addAndMakeVisible (patternPanel);

    // The toggle is bound first, so the view that is then picked can follow the key's current
    // value.
    ZoParamAttacher2::attachToButton (patternPanel.mainTree, undo, "Y_b", false, patternPanel.midiSelectButton);
    patternPanel.showViewForMidiSelect();

    patternPanel.retrigAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        parameters, "A_t", patternPanel.retrigButton);
}

BottomPanel::~BottomPanel() = default;

void BottomPanel::resized()
{
    auto area = getLocalBounds();
    // Each `jmin` keeps a cut within what remains. At width 500, the control block takes 373 and
    // the gap 4, which leaves the scale block 123 and the pattern block nothing.
    seqCtrlPanel.setBounds (area.removeFromLeft (juce::jmin (area.getWidth(), blockWidth)));
    area.removeFromLeft (juce::jmin (area.getWidth(), blockGap));
    scalePanel.setBounds (area.removeFromLeft (juce::jmin (area.getWidth(), blockWidth)));
    area.removeFromLeft (juce::jmin (area.getWidth(), blockGap));
    patternPanel.setBounds (area);
}
