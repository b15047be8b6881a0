#pragma once

#include "editor/BottomPanel.h"
#include "editor/MenuPanel.h"
#include "editor/TooltipPanel.h"
#include "engine/GlobalData.h"
#include "lanes/GateSec.h"
#include "lanes/HoldSec.h"
#include "lanes/LengSec.h"
#include "lanes/PtchSec.h"
#include "lanes/VeloSec.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>
#include <vector>

// The editor's content, 1142 units wide: the header with the two logos and the menu bar, the
// five lane sections stacked GATE, PITCH, LENGTH, HOLD, VELOCITY (the three collapsible ones
// as an accordion driven by "A_h"), the bottom panel that "A_g" hides, and the tooltip strip.
// It draws nothing of its own but the window's background under its content: being opaque, it
// spares the editor, and the host's window around it, painting that background first under
// every area it covers (the whole window at its first paint). It runs the editor's one clock,
// which ticks the lane rows (their playheads, their cells' fades, their pointer checks), keeps
// the lane rows enabled by the track mutes and the GATE section by the advance mode, toggles
// the About box from the header's left part, and hands a newly loaded main tree to the scale
// editor and the menu bar.
class MainPanel : public juce::Component,
                  public juce::MultiTimer
{
public:
    MainPanel (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree mainTree, GlobalData& model,
               juce::UndoManager& undo);
    ~MainPanel() override;

    // The lane types of the sections in the order the panel builds them (the order of the
    // members below), and the keys all their lane rows bind to, in the order they bind them,
    // with the values their bindings create them with (StepPanel::boundKeys).
    static constexpr std::array<int, 5> sectionBuildOrder { 0, 3, 2, 1, 4 };
    static std::vector<juce::NamedValueSet::NamedValue> laneKeys();

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback (int timerId) override;

    // Gives a (re)loaded main tree to the scale editor and then to the menu bar.
    void setScaleVt (juce::ValueTree tree);

    // Enables the five lane rows of each track whose mute is off (not above 0.5).
    void laneMuteChanged();

    // "Midi Trig" makes the GATE section inert; the other modes bring it back and re-apply
    // the mutes.
    void advModeChanged();

    // The section of a lane type (0 GATE, 1 PITCH, 2 LENGTH, 3 HOLD, 4 VELOCITY) and one of
    // its lane rows (track 0 to 3, clamped).
    SecBase& section (int laneType);
    StepPanel& laneRow (int laneType, int track);

    // Timer 1: started by other panels after a slot or lane-length change; it only stops.
    static constexpr int oneShotTimer = 1;

    // Timer 2: the editor's one clock, every StepPanel::clockIntervalMs. Each tick runs the
    // twenty lane rows' clockTick in turn; some ticks with the pointer checks, which read the
    // pointer once for all the rows: every other tick when JUCE has heard of the mouse since the
    // last check (the component under it, its buttons or the modifier keys changed), every
    // eighth tick otherwise.
    static constexpr int clockTimer = 2;
    void clockTick();
    static constexpr juce::uint32 pointerCheckTicks = 2;
    static constexpr juce::uint32 restingPointerCheckTicks = 8;

    // The stack, top to bottom, in base units.
    static constexpr int headerHeight = 48;
    static constexpr int tooltipHeight = 32;
    static constexpr int gap = 8;
    static constexpr int gateHeight = 244;
    static constexpr int pitchHeight = 308;
    static constexpr int lengthOpenHeight = 308;
    static constexpr int holdOpenHeight = 244;
    static constexpr int velocityOpenHeight = 308;
    static constexpr int closedHeight = 32;
    static constexpr int bottomHeight = 153;

    // Presses in this part of the header toggle the About box.
    static bool isInAboutArea (juce::Point<int> p) noexcept { return p.x >= 19 && p.x <= 199 && p.y < 100; }

    juce::Component headerBand;   // holds the two logos; takes no clicks
    std::unique_ptr<juce::Drawable> headerLogo;
    std::unique_ptr<juce::Drawable> headerLogoRight;
    GateSec gateSec;
    HoldSec holdSec;
    LengSec lengSec;
    PtchSec ptchSec;
    VeloSec veloSec;
    MenuPanel menuPanel;
    BottomPanel bottomPanel;
    TooltipPanel tooltipPanel;
    juce::ValueTree mainTree;

private:
    juce::uint32 clockTicks = 0;

    // What JUCE had heard of the mouse at a pointer check: the component under it (only
    // compared, never followed) and the raw flags of the buttons and modifier keys.
    struct MouseHeard
    {
        const void* under = nullptr;
        int flags = 0;

        bool operator== (const MouseHeard& o) const noexcept { return under == o.under && flags == o.flags; }
    };

    static MouseHeard mouseHeard();
    MouseHeard heardAtLastCheck;

    void layOutHeader (float width, float headerBottom);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainPanel)
};
