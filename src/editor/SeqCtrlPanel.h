#pragma once

#include "engine/GlobalData.h"
#include "style/BrioSeq_ColorTheme.h"
#include "style/NoteDispHandler.h"
#include "style/ZoCLAF_CtrlBox.h"
#include "style/ZoCLAF_IconButtons.h"
#include "style/ZoCLAF_Menus.h"
#include "style/ZoCLAF_MidiKeyButton.h"
#include "widgets/AniControls.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

// The global sequencer controls at the left of the bottom panel, 373 by 153: five dark boxes
// with outlined captions, holding the master clock division ("A_a"), the swing ("A_b"), the
// advance mode ("A_d"), the global octave ("A_c"), the global transposition ("A_i" of the main
// tree, with undo), the MIDI-transposition toggle ("A_e") whose caption names the keys that
// transpose, and the scale menu, which writes "A_j" (scale quantising) and "A_k" (Classic or
// Scale Dependent MIDI transposition) straight into the main tree, without undo.
//
// A change of the advance mode, by the user or by the host, re-applies it in the main panel.
class SeqCtrlPanel : public juce::Component
{
public:
    SeqCtrlPanel (juce::ValueTree tree, juce::UndoManager& undoManager, GlobalData& globalData);
    ~SeqCtrlPanel() override;

    // Binds clock, swing and octave, the MIDI-transposition toggle and the advance mode to the
    // host parameters; called once by the bottom panel.
    void setAttachment (juce::AudioProcessorValueTreeState& state);

    // Rewrites the MIDI-transposition caption from the current root and scale settings.
    void updateMidiTpDisp();

    // The caption for these settings: the names of the lowest and highest transposing keys
    // joined by "~". Missing keys read as "A_j" 1 and "A_k" 0.
    juce::String midiTpCaption() const;

    // Opens the scale menu (the scale menu button's click).
    void openScaleMenu();

    void resized() override;

    // The value texts of the four value boxes.
    static juce::String clockText (double value);
    static juce::String swingText (double value);
    static juce::String octaveText (double value);
    static juce::String transposeText (double value);

    // The scale menu's items.
    static constexpr int scaleQuantizeItem = 1000;
    static constexpr int classicItem = 1002;
    static constexpr int scaleDependentItem = 1003;

    // Where everything goes in a block of this size.
    struct Layout
    {
        std::array<juce::Rectangle<float>, 5> boxes;      // CLOCK, SWING, ADV.MODE, OCTAVE, TRANSPOSE
        std::array<juce::Rectangle<float>, 5> captions;   // in the same order
        juce::Rectangle<int> clock, swing, octave, transpose, advMode, midiTp, scaleMenu;
    };

    static Layout layoutFor (int width, int height);

    //==============================================================================
    juce::SharedResourcePointer<BrioSeq_ColorTheme> theme;
    juce::SharedResourcePointer<ZoCLAF_CtrlBox> ctrlBoxStyle;
    juce::SharedResourcePointer<ZoCLAF_MidiKeyButton> midiKeyStyle;
    juce::SharedResourcePointer<NoteDispHandler> noteNames;
    juce::SharedResourcePointer<ZoCLAF_IconMenuButton> iconMenuStyle;
    ZoCLAF_MenuBox menuBoxStyle;

    juce::DrawablePath boxOutlines;
    juce::DrawablePath captionOutlines;
    juce::Colour panelBgColour;

    AniSlider swingSlider;
    AniSlider octaveSlider;
    AniSlider transposeSlider;
    AniSlider clockSlider;
    AniButton midiTpButton;
    AniCombo advModeBox;
    AniButton scaleMenuButton;

    // Declared after the controls, so that they are destroyed before them.
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, 3> sliderAttachments;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> midiTpAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> advModeAttachment;

    juce::ValueTree mainTree;
    GlobalData& globalData;

private:
    void setUpValueBox (AniSlider& slider, const juce::String& name, const juce::String& tooltip, int prmid);
    int readWholeNumber (const juce::Identifier& key, int missing) const;
    void scaleMenuChosen (int result, bool quantizeWasOn);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SeqCtrlPanel)
};
