#pragma once

#include "engine/GlobalData.h"
#include "lanes/CtrlPanel.h"
#include "lanes/CtrlPanel2.h"
#include "lanes/StepSizeFlag.h"
#include "style/BrioSeq_ColorTheme.h"
#include "widgets/Mbutton.h"
#include "widgets/Mslider.h"
#include "widgets/ZoStepEditing.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

class SecBase;

// One lane row: lane type `type` (0 gate, 1 pitch, 2 step length, 3 hold, 4 velocity) of track
// `track` (0 to 3). From left to right: the left strip (letter, direction, mute and solo), the
// step editor of the lane's 16 steps (57 points a cell from x 96), and the right strip (step
// count, dice, lane menu), with the lane-length flag above the cells.
//
// The row binds the pieces to the lane's keys, moves the editor's playhead from the engine's
// step of the lane, shows the flag and the lock buttons while the mouse works on the lane, turns
// a flag drag into the lane's last step, and draws the section's column and lane frames that the
// step editor asks for while Shift is held. It has no clock of its own: at every tick of the
// editor's clock (clockTick) it advances its cells' fades, polls the playhead while the row is
// enabled, repaints the cells that changed, and hides the flag, and lets go of a hover or a
// frame, once the pointer has left them without the window system saying so.
//
// The main panel enables and disables the row with its track's mute.
class StepPanel : public juce::Component,
                  public juce::MultiTimer,
                  public ZoLaneRowHost
{
public:
    StepPanel (int type, int track, juce::AudioProcessorValueTreeState& parameters, juce::ValueTree tree,
               juce::UndoManager& undoManager, GlobalData& globalData, bool hasRandomRange);
    ~StepPanel() override;

    // The keys of "maintree" that the row's controls bind to, in the order they bind, each with
    // the value its binding creates it with when the tree lacks it: the 16 step values (a bar's
    // default as a double, a cell's int 0), the 16 step locks (the int 0), the play direction
    // and the last step (doubles).
    static std::vector<juce::NamedValueSet::NamedValue> boundKeys (int type, int track);

    // The section's lane frame over lane `lane` (a track), or none for -1.
    void selLane (int lane) override;

    // The section's column frame over step `step`, or none for a negative step; the other rows'
    // flags show while a column is selected.
    void selColumn (int step) override;

    // Shows or hides the lane-length flags of the section's other three rows.
    void selectColumnFlags (bool show) override;

    // The lane's last step is now `lastStep`. Only a change made by a gesture on this row
    // spreads it, with Shift (and not Cmd) held, to the lane type's other three tracks.
    void stepSizeChanged (int lastStep, bool spreadWithShift);

    // Re-rolls (mode 0, probability `value`) or sets (any other mode) the active steps of the
    // lane; a value lane draws from its random range (the right strip's hidden sliders).
    void trigRndRst (int mode, float value);

    // Rotates the active steps (and their locks) one step later (direction not 0) or earlier.
    void shiftStepValues (int direction);

    // Value lanes: the lane's default value (its host parameter "b") becomes the value a
    // double-click or an Alt-click gives a bar. Needs the editor above the row.
    void refreshResetValue();

    // The flag marks step `step`: it goes to the top-right corner of that cell (a cell the row
    // does not have counts as an empty one at the origin).
    void placeFlag (int step);

    void mouseMove (const juce::MouseEvent&) override {}
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void resized() override;
    void parentHierarchyChanged() override;
    void handleCommandMessage (int commandId) override;
    void timerCallback (int timerId) override;

    // One tick of the editor's clock (MainPanel runs it for all twenty rows, every
    // clockIntervalMs): the fades under way take a step, the playhead moves to the engine's
    // step of the lane, the cells that changed are repainted and, when `checkPointer` (at the
    // clock's pace of pointer checks), the pointer is checked against the flag and the hover.
    // A fade that the playhead starts takes its first step at the next tick, as one the mouse
    // starts between ticks does.
    void clockTick (bool checkPointer = true);

    // The flag, shown by the mouse coming onto the lane or by a change of its step count, hides
    // at the first pointer check that finds the pointer off the steps with no button held (and
    // so do the lock buttons).
    void watchFlag() noexcept { flagWatched = true; }
    bool watchesFlag() const noexcept { return flagWatched; }

    // The cells' frame of reference for the section: cells start here, 57 points apart.
    static constexpr int stripWidth = 96;
    static constexpr int cellWidth = ZoStepEditing::cellWidth;
    static constexpr int numCells = ZoStepEditing::numSteps;

    // Posted by the step editor when the mouse comes onto it: this plus the lane's last step.
    static constexpr int stepFlagCommandBase = ZoStepEditing::stepFlagCommandBase;

    // A flag drag commits the cell it snapped to 10 ms after its last movement, and at its
    // release.
    static constexpr int flagDragTimer = 1;
    static constexpr int flagDragCommitMs = 10;

    // The editor's clock: the fades' rate (ten ticks a fade).
    static constexpr int clockIntervalMs = 1000 / BrioSeq_ColorTheme::fadeRateHz;
    static constexpr int resetValueDelayMs = 500;
    static constexpr float directionDefault = 0.0f;

    juce::SharedResourcePointer<BrioSeq_ColorTheme> palette;
    const int type;
    const int track;
    CtrlPanel ctrlPanel;
    CtrlPanel2 ctrlPanel2;

    // The step editor: an on/off editor on gate and hold lanes, a value editor on the others.
    std::unique_ptr<Mbutton> mbutton;
    std::unique_ptr<Mslider> mslider;

    juce::RectangleList<int> cellRects;
    StepSizeFlag stepFlag;
    juce::ComponentDragger flagDragger;
    // The strips' background, one path of two rounded rectangles. A drawable paints in every
    // paint of its parent (JUCE leaves it unclipped), so this one skips a paint whose clip
    // touches neither strip: the step cells between them repaint often.
    struct StripBackground : juce::DrawablePath
    {
        void paint (juce::Graphics&) override;

        // The two strips in the row's coordinates.
        juce::Rectangle<int> leftStrip, rightStrip;
    };

    StripBackground stripBackground;
    GlobalData& globalData;
    juce::ValueTree mainTree;

private:
    // The section this row belongs to, or nullptr: looked up whenever the row's parents
    // change, as every tick asks for it.
    SecBase* section() const { return ownSection; }
    SecBase* ownSection = nullptr;

    juce::Component* stepEditor() const;
    void showLockButtons (bool show);
    void hideFlagOnceLeft();
    void commitFlagDrag();
    void pollPlayhead();
    void releaseHoverOnceLeft();

    bool flagWatched = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepPanel)
};
