#pragma once

#include "engine/GlobalData.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The sequencer control block at the left of the bottom panel (clock, swing, advance mode,
// octave, transposition). For now it shows as an empty block; the calls other panels make on
// it already exist.
class SeqCtrlPanel : public juce::Component
{
public:
    SeqCtrlPanel (juce::ValueTree tree, juce::UndoManager& undoManager, GlobalData& globalData);
    ~SeqCtrlPanel() override;

    void paint (juce::Graphics&) override;

    // Binds the block's controls to the host parameters; called once by the bottom panel.
    void setAttachment (juce::AudioProcessorValueTreeState& state);

    // Rewrites the MIDI-transposition caption from the current root and scale.
    void updateMidiTpDisp();

    juce::ValueTree mainTree;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SeqCtrlPanel)
};
