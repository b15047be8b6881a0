#pragma once

#include "style/ZoCLAF_TextButtons.h"
#include "style/ZoCLAF_ToggleButtons.h"
#include "widgets/AniControls.h"
#include "widgets/ZoStepEditing.h"

#include <array>
#include <optional>

// The step editor of an on/off lane (gate or hold): 16 toggle cells 57 points apart, showing
// the step numbers "1" to "16", each bound to its step key of "maintree" ("B_A_i10" to
// "B_A_i25"), and over each cell a small lock button bound to the step's lock ("B_A_j10"...).
//
// The cells take no clicks themselves: the editor hit-tests every mouse event and drives them.
// A press toggles a cell and a drag paints that state across the cells it crosses (also when
// the pointer wanders above or below the row); Alt returns a cell to the lane's reset value;
// Shift copies the cell's new state into the same step of the other three tracks, Shift+Cmd
// into the whole lane; the menu press opens the cell menu (copy and paste of cells, columns
// and lanes). Every write goes through the processor's undo manager. The lane row drives the
// playhead, the active steps, the lock buttons, randomise, reset and shift.
//
// A gesture is the editor's only when its press came to the editor: the pointer that comes
// onto it with a button already held (a press elsewhere, such as a section title whose new
// layout put this editor under the pointer) edits nothing until every button is up.
//
// Each mouse event's keys and buttons are its own, read through ZoModifiers::of. Message
// thread only.
class Mbutton : public juce::Component,
                public juce::SettableTooltipClient
{
public:
    explicit Mbutton (juce::UndoManager& undo);
    ~Mbutton() override;

    // Binds the cells to prefix + "10" to "25" and the locks to the same keys with "j" for the
    // prefix's last letter, in the colours of `track`. Called once by the lane row.
    void setAttachment (juce::ValueTree& tree, juce::UndoManager& undo, juce::String prefix, int laneType, int track);

    // Steps 0 to lastStepIndex (and their locks) are enabled, the others disabled.
    void setStepSize (int lastStepIndex);

    // Moves the playhead highlight to `step` (-1: none); repaintChangedCells shows it.
    void setStepPos (int step);

    // A tick of the editor's clock: the cells' fades under way take one step together.
    void advanceFades();

    // Repaints the cells whose look changed (a fade's step, the playhead), each run of
    // neighbouring cells as one rectangle.
    void repaintChangedCells();

    void showHideLockBtns (bool show);

    // Mode 0 re-rolls each active step with probability `value` (a step starting a group of
    // four comes on with chance 0.6, any other with 0.5); any other mode sets every active
    // step on when `value` is above 0.5, else off. Locked steps are skipped while step locks
    // are on ("A_x").
    void trigRndRst (int mode, float value);

    // Rotates the active steps and their locks one step later (direction not 0) or earlier.
    void shiftStepValues (int direction);

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void enablementChanged() override;
    void modifierKeysChanged (const juce::ModifierKeys&) override;
    void resized() override;

    // The enabled, visible cell at `p`, or nullptr.
    AniStepButton* getButtonAtLocation (juce::Point<int> p);

    // Whether a cell is taken to be under the pointer (hovered, or held by a gesture).
    bool holdsHover() const;

    // Lets go of every cell, as when the pointer leaves the editor, without telling the row.
    void releaseHover (const juce::MouseEvent& e);

    // The state of the cell under the gesture goes into the same step of the other tracks (a
    // Shift gesture).
    void togglesColumnVals();

    // The cell menu for the cell under the gesture.
    void openPopupMenu();

    //==============================================================================
    juce::SharedResourcePointer<BrioSeq_ColorTheme> theme;
    juce::SharedResourcePointer<ZoCLAF_StepGateButton2> cellStyle;
    juce::SharedResourcePointer<ZoCLAF_StpLckButton> lockStyle;
    int laneType = 0;
    int track = 0;
    const int cellCount = ZoStepEditing::numSteps;
    int lastStep = 15;
    int playheadStep = -1;
    int releasedIndex = 0;
    bool firstMove = true;
    juce::RectangleList<int> cellAreas;
    juce::ValueTree laneTree;
    std::array<AniStepButton, ZoStepEditing::numSteps> stepButtons;
    std::array<AniButton, ZoStepEditing::numSteps> lockButtons;
    AniStepButton* hoveredCell = nullptr;
    bool paintState = false;

    // The pointer came onto the editor with a button held: the gesture under way is another
    // component's.
    bool pressedElsewhere = false;
    int dragY = 0;
    juce::Random random;

    // When set, every randomise starts from this seed instead of a fresh one (for tests).
    std::optional<juce::int64> fixedSeed;

    juce::UndoManager* undoManager;

    // Raised by the cells when one has a fade under way or a new look (see
    // ZoStepEditing::advanceFades).
    bool cellsActive = false;

private:
    // Every cell but `cell` lets go of its hover; `cell` (if any) is entered, unless told not.
    void hoverOnly (AniStepButton* cell, const juce::MouseEvent& e, bool enterIt = true);

    int stepOf (const juce::Button& cell) const;
    juce::Identifier stepKeyOf (int forTrack, int step) const;
    void writeStep (int forTrack, int step, bool on);
    void resetCell (AniStepButton& cell, PluginEditor& window);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mbutton)
};
