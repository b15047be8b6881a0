#pragma once

#include "engine/GlobalData.h"
#include "style/ZoCLAF_StepBars.h"
#include "style/ZoCLAF_TextButtons.h"
#include "widgets/AniControls.h"
#include "widgets/ZoStepEditing.h"

#include <array>
#include <optional>

class Mslider;

// One bar of the value lane editor: a vertical bar slider 0 to 1 bound to its step's value.
// It takes no mouse events of its own; the editor hands each one on, and the bar first notes
// from the keys held whether a Shift edit would spread over the column (Shift) or the lane
// (Shift+Cmd). On pitch lanes such edits move by scale steps (snapValue).
class MsliderSlider : public AniStepSlider,
                      public juce::AsyncUpdater
{
public:
    MsliderSlider() = default;
    ~MsliderSlider() override;

    // Plain slider behaviour after noting the edit flags; no hover fade.
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    // A colour change only repaints: the bar shows no text box and keeps its layout, so JUCE's
    // own response (a look-and-feel refresh and a new layout) would change nothing.
    void colourChanged() override { repaint(); }

    // The bar as its style draws it. JUCE's own paint would then outline a bar slider without
    // a text box in textBoxOutlineColourId, which the editor makes transparent: that outline
    // changes no pixel and is left out.
    void paint (juce::Graphics&) override;

    // A change made through the bar shows its value text while the pointer is on it
    // ("mousedown" follows "mouseover", once the change has been handled).
    void valueChanged() override;
    void handleAsyncUpdate() override;

    // Plain drags are not snapped. A pitch bar in a Shift edit keeps its value until the
    // pointer selects another scale note, then prepares the values of the column or lane moved
    // by the same number of scale steps; a move that would take any of them outside notes 0 to
    // 47 is refused.
    double snapValue (double attemptedValue, juce::Slider::DragMode) override;

    // The bar's highlight marks read by its style (see ZoCLAF_StepBars.h).
    inline static const juce::Identifier mouseOverKey { "mouseover" };
    inline static const juce::Identifier mouseDownKey { "mousedown" };

    int stepIndex = 0;
    bool columnEdit = false;
    bool laneEdit = false;
    Mslider* owner = nullptr;

private:
    void recordEditFlags (const juce::MouseEvent&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MsliderSlider)
};

// The step editor of a value lane (pitch, step length or velocity): 16 bars 57 points apart,
// each bound to its step key of "maintree" ("C_A_i10" to "C_A_i25"), with a small lock button
// in each bar's corner bound to the step's lock ("C_A_j10"...).
//
// The editor receives every mouse event over the bars and hands it to the right bar: a press
// sets the bar to the pointer's height, a drag paints across the bars, Cmd drags the pressed
// bar alone in velocity mode, Alt returns a bar to the lane's reset value, the menu press opens
// the cell menu, and Shift (with Cmd: the lane) spreads the bar's change over the same step of
// the section's four lanes. Every write goes through the processor's undo manager. The lane row
// drives the playhead, the active steps, the lock buttons, randomise, reset and shift; the lane
// section drives the value read-outs.
//
// A gesture is the editor's only when its press came to the editor: the pointer that comes
// onto it with a button already held (a press elsewhere, such as a section title whose new
// layout put this editor under the pointer) edits nothing until every button is up.
//
// Each mouse event's keys and buttons are its own, read through ZoModifiers::of. Message
// thread only.
class Mslider : public juce::Component,
                public juce::SettableTooltipClient
{
public:
    Mslider (GlobalData& model, juce::UndoManager& undo);
    ~Mslider() override;

    // Binds bar i to prefix + (i + 10) with the lane's default value and range, and lock i to
    // the same key with "j" for the prefix's last letter, in the colours of `track`.
    void setAttachment (juce::ValueTree& tree, juce::UndoManager& undo, juce::String prefix, int laneType, int track,
                        float defaultValue, juce::NormalisableRange<double> range);

    // Pitch lanes: each bar's text is the scale note its value selects.
    void setPitchFlag();

    // The value an Alt-click gives a bar.
    void setResetVal (float value);

    void setStepSize (int lastStepIndex);

    // Moves the playhead highlight to `step` (-1: none); repaintChangedCells shows it.
    void setStepPos (int step);

    // A tick of the editor's clock: the cells' fades under way take one step together.
    void advanceFades();

    // Repaints the cells whose look changed (a fade's step, the playhead), each run of
    // neighbouring cells as one rectangle.
    void repaintChangedCells();

    void showHideLockBtns (bool show);

    // The value read-out of all bars, or of one.
    void forceLaneDisp (bool on);
    void forceValDisp (int step, bool on);

    // " Value: " and the hovered bar's text, "_", and the description; empty with no bar hovered.
    juce::String getTooltip() override;
    void setTooltip (const juce::String& newTooltip) override;

    // Mode 0 re-rolls each active step with probability `value` to a value in `range`; any
    // other mode sets every active step to `value`. Locked steps are skipped while step locks
    // are on ("A_x").
    void trigRndRst (int mode, float value, juce::Range<double> range);

    // Rotates the active steps' values and locks one step later (direction not 0) or earlier.
    void shiftStepValues (int direction);

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void enablementChanged() override;
    void modifierKeysChanged (const juce::ModifierKeys&) override;
    void resized() override;

    // The bar whose cell contains `p` (marked as under the pointer and entered), or nullptr.
    MsliderSlider* getSliderAtLocation (juce::Point<int> p, const juce::MouseEvent& e);

    // Whether a bar is taken to be under the pointer.
    bool holdsHover() const;

    // Lets go of the bar under the pointer (its marks cleared), without telling the row.
    void releaseHover (const juce::MouseEvent& e);

    // The Shift edits: the hovered bar's change spread over its column or its lane.
    void incDecColumnVals();
    void incDecLaneVals();

    void openPopupMenu();

    //==============================================================================
    juce::SharedResourcePointer<BrioSeq_ColorTheme> theme;
    juce::SharedResourcePointer<ZoCLAF_MSlider> barStyle;
    juce::SharedResourcePointer<ZoCLAF_StpLckButton> lockStyle;
    juce::RectangleList<int> cellAreas;
    int laneType = 0;
    int track = 0;
    const int cellCount = ZoStepEditing::numSteps;
    std::array<MsliderSlider, ZoStepEditing::numSteps> stepSliders;
    std::array<AniButton, ZoStepEditing::numSteps> lockButtons;
    MsliderSlider* hoveredBar = nullptr;
    double referenceValue = 0.0;
    int lastStep = 15;
    int dragY = 0;
    int dragMinX = 0;
    int dragMaxX = 0;
    juce::Random random;
    juce::Colour laneColour { 0xffffffff };
    juce::Colour laneColourHalf { 0x00000000 };
    juce::ValueTree laneTree;
    std::array<double, 4> columnPitchValues {};
    std::array<double, ZoStepEditing::numSteps> lanePitchValues {};
    bool firstMove = true;
    int playheadStep = -1;
    juce::String tooltipDescription;
    GlobalData& globalData;
    juce::UndoManager* undoManager;

    // Raised by the bars when one has a fade under way or a new look (see
    // ZoStepEditing::advanceFades).
    bool cellsActive = false;

    // When set, every randomise starts from this seed instead of a fresh one (for tests).
    std::optional<juce::int64> fixedSeed;

private:
    friend class MsliderSlider;

    // A bar's value-change action: the Shift edit of a change made by the gesture in hand.
    void barValueChanged (MsliderSlider& bar);

    // Hands one mouse event of a gesture to a bar; while it runs, the bar's value changes are
    // the gesture's own and may spread over its column or lane.
    template <typename Handing>
    void handToBar (MsliderSlider& bar, Handing&& handing);

    // The pitch snapping prepares the values of one column or lane for one bar; a spread
    // writes them only for that bar, in the same gesture event.
    enum class Prepared { nothing, column, lane };
    bool preparedFor (Prepared kind) const;
    double pitchSnap (MsliderSlider& bar, double attempted);

    int stepOf (const juce::Component& bar) const;
    juce::Identifier stepKeyOf (int forTrack, int step) const;
    double readStep (int forTrack, int step) const;
    void writeStep (int forTrack, int step, double value);
    void spreadChange (bool overLane);

    MsliderSlider* gestureBar = nullptr;

    // Whether the event in hand holds Shift: a change it makes spreads.
    bool gestureShift = false;

    // The pointer came onto the editor with a button held: the gesture under way is another
    // component's.
    bool pressedElsewhere = false;

    Prepared prepared = Prepared::nothing;
    int preparedStep = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mslider)
};
