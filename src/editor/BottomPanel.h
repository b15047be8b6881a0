#pragma once

#include "editor/SeqCtrlPanel.h"
#include "engine/GlobalData.h"
#include "panels/PatternPanel.h"
#include "panels/ScalePanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The band below the lane sections: the sequencer control block, the scale block and the
// pattern block side by side, 373, 373 and the rest wide with gaps of 4. It binds the pattern
// block's MIDI pattern-select toggle to "Y_b" (showing the keyboard view while it is on, the
// grid while off) and its "Retrig" toggle to the host parameter "A_t".
class BottomPanel : public juce::Component
{
public:
    BottomPanel (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree mainTree, GlobalData& model,
                 juce::UndoManager& undo);
    ~BottomPanel() override;

    void resized() override;

    static constexpr int blockWidth = 373;
    static constexpr int blockGap = 4;

    SeqCtrlPanel seqCtrlPanel;
    ScalePanel scalePanel;
    PatternPanel patternPanel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BottomPanel)
};
