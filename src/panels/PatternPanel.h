#pragma once

#include "engine/GlobalData.h"
#include "panels/PatternButtons.h"
#include "style/BrioSeq_ColorTheme.h"
#include "style/NoteDispHandler.h"
#include "style/ZoCLAF_IconButtons.h"
#include "style/ZoCLAF_MidiKeyButton.h"
#include "style/ZoCLAF_TextButtons.h"
#include "style/ZoCLAF_ValueBoxes.h"
#include "widgets/AniControls.h"
#include "widgets/DdMidiFileItem.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The pattern block at the right of the bottom panel: the caption PATTERN, the pattern
// selector in its grid or keyboard view, the MIDI pattern-select toggle (which also switches
// to the keyboard view), "Retrig", the export length "Bar Size" (1 to 128 bars, kept only
// while the panel lives), the Generate button and the drag tile.
//
// Generate renders the current pattern offline, on the message thread, with the processor's
// one offline engine (MidiFileGenerator); the tile is disabled during the render and enabled
// by two timers once the model's export flags say a render has finished. Before a host has
// prepared the processor there is nothing to render with: Generate does nothing and the tile
// stays disabled.
//
// The bottom panel binds the MIDI toggle to "Y_b" and "Retrig" to the host parameter "A_t"
// right after building the panel.
class PatternPanel : public juce::Component,
                     public juce::MultiTimer
{
public:
    PatternPanel (juce::ValueTree mainTree, juce::UndoManager& undo, GlobalData& globalData);
    ~PatternPanel() override;

    void resized() override;
    void timerCallback (int timerId) override;

    // The Generate button's action.
    void generate();

    // The view switch of the MIDI toggle: the keyboard view while it is on, the grid while off.
    void showViewForMidiSelect();

    // The export length's text: 2 to the power of the value, "1" to "128".
    static juce::String barSizeText (double value);

    static constexpr int exportPollTimer = 0;
    static constexpr int exportEnableTimer = 3;
    static constexpr int exportPollMs = 300;
    static constexpr int exportEnableMs = 100;

    juce::SharedResourcePointer<BrioSeq_ColorTheme> theme;
    juce::SharedResourcePointer<ZoCLAF_MidiKeyButton> midiKeyStyle;
    juce::SharedResourcePointer<NoteDispHandler> noteNames;
    juce::SharedResourcePointer<ZoCLAF_Barbox> barBoxStyle;
    juce::SharedResourcePointer<ZoCLAF_GenButton> generateStyle;
    juce::SharedResourcePointer<ZoCLAF_ClkGateButton> toggleStyle;

    juce::DrawablePath backgroundPath;
    juce::DrawablePath captionPath;
    PatternButton patternGrid;
    PatternButton2 patternKeys;
    AniButton midiSelectButton;
    AniButton generateButton;
    AniButton retrigButton;
    AniSlider barSizeSlider;
    DdMidiFileItem midiFileItem;

    // Declared after the buttons, so that it is destroyed before them.
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> retrigAttachment;

    juce::ValueTree mainTree;
    GlobalData& globalData;

private:
    void styleButton (AniButton& button);
    juce::String patternKeyRange() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternPanel)
};
