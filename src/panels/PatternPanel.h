#pragma once

#include "engine/GlobalData.h"
#include "panels/PatternButtons.h"
#include "widgets/AniControls.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The pattern block at the right of the bottom panel. For now it shows as an empty block; it
// already has the members the bottom panel binds right after building it: the MIDI pattern
// select toggle (to "Y_b"), the two selector views it switches between, and the "Retrig"
// toggle with the holder of its host-parameter attachment.
class PatternPanel : public juce::Component
{
public:
    PatternPanel (juce::ValueTree mainTree, juce::UndoManager& undo, GlobalData& globalData);
    ~PatternPanel() override;

    void paint (juce::Graphics&) override;

    PatternButton patternGrid;
    PatternButton2 patternKeys;
    AniButton midiSelectButton;
    AniButton retrigButton;

    // Declared after the buttons, so that it is destroyed before them.
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> retrigAttachment;

    juce::ValueTree mainTree;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternPanel)
};
