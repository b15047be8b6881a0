#pragma once

#include "plugin/BrioSeq_ParamProfile.h"
#include "style/BrioSeq_ColorTheme.h"
#include "style/ZoCLAF_IconButtons.h"
#include "style/ZoCLAF_ValueBoxes.h"
#include "widgets/AniControls.h"
#include "widgets/ZoModalPopup.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

class CtrlPanel;

// The play-mode popup of a lane's left strip: six buttons side by side, one per play
// direction. It is never a child of the strip: while open it is the editor's topmost child,
// with the component ID "dirwndw" and the property "prmindex" (the lane type that opened it),
// so that any strip can find and close it.
//
// While open it closes on Escape and on a press anywhere else, which does nothing more (see
// ZoModalPopup); only the direction controls keep their presses, so that a click on one still
// closes this popup, or replaces it with that lane's.
class DirSelWindow : public ZoModalPopup
{
public:
    explicit DirSelWindow (CtrlPanel& owner);

    void paint (juce::Graphics&) override;
    void resized() override;
    bool canModalEventBeSentToComponent (const juce::Component*) override;

    juce::SharedResourcePointer<ZoCLAF_DirSvgButton> buttonStyle;
    int track = 0;
    std::array<AniButton, 6> buttons;
    CtrlPanel& owner;

    static constexpr const char* windowId = "dirwndw";
    static constexpr const char* laneTypeProperty = "prmindex";
    static constexpr juce::uint32 backgroundColour = 0xff40434a;

private:
    void dismiss() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirSelWindow)
};

// The left strip of a lane row: the track letter ("A" to "D") as an outline in the track
// colour (grey while the row is disabled), the lane's play-direction control, which opens the
// play-mode popup on top of the editor, and, everywhere else on the strip, a click that mutes,
// unmutes or solos the track (with Alt: solo this track, or clear every mute and solo).
//
// Mute and solo are host parameters; the strip reads the tracks as they play and writes a
// click's mutes and solos through the processor as one edit, which the mute/solo interlock
// does not answer. A hidden button mirrors the track's mute, so that the main panel re-enables
// the rows whenever any mute changes, whoever changed it.
class CtrlPanel : public juce::Component
{
public:
    // The direction control: a click opens or closes the play-mode popup; it never drags.
    class PopupSlider : public AniSlider
    {
    public:
        explicit PopupSlider (CtrlPanel& strip) : owner (strip) {}

        void mouseDown (const juce::MouseEvent&) override;

        CtrlPanel& owner;
    };

    CtrlPanel (juce::AudioProcessorValueTreeState& parameters, int type, int track);
    ~CtrlPanel() override;

    // Mute and solo (plain click or Alt-click on the strip outside the direction control).
    void mouseDown (const juce::MouseEvent&) override;
    void enablementChanged() override;
    void resized() override;
    void parentSizeChanged() override;

    // Closes the play-mode popup, whichever strip opened it.
    void closeDirSelWindow();

    // Opens this strip's popup, or only closes an open one of the same lane type.
    void dirClicked();

    // Selects play mode i: the direction control (and through its binding the lane's "g") is
    // set, and the popup closes.
    void selectMode (int mode);

    juce::SharedResourcePointer<BrioSeq_ColorTheme> palette;
    juce::SharedResourcePointer<ZoCLAF_Dirbox> dirStyle;
    int type;
    int track;
    juce::Colour trackColour;
    PopupSlider dirSlider { *this };
    DirSelWindow dirWindow { *this };
    juce::TextButton muteButton;
    juce::DrawablePath letterPath;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> muteAttachment;

    // Profile indexes of Mute A (86 to 89) and Solo A (90 to 93).
    static constexpr int firstMuteIndex = BrioSeq_ParamProfile::firstMuteIndex;
    static constexpr int firstSoloIndex = BrioSeq_ParamProfile::firstSoloIndex;

    static constexpr juce::uint32 disabledLetterColour = 0xff51565e;

private:
    void writeMuteSolo (bool alt);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CtrlPanel)
};
