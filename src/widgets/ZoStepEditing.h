#pragma once

#include "engine/ZoStateKeys.h"
#include "widgets/AniControls.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class PluginEditor;
class PluginProcessor;

// What the two step editors (Mbutton for the on/off lanes, Mslider for the value lanes) share:
// the calls they make into the lane row and the lane section around them, the lock buttons,
// the lane's reset value, the step-lock switch, the cell menu and the random source.
//
// The step editors sit in a lane row (StepPanel), which sits in a lane section (SecBase). They
// find both as the first ancestor of the kind, through the two small interfaces below, which
// the row and the section implement; a test puts doubles of its own in their place.

// The lane row: the highlights a step editor asks for while Shift is held, and the row's
// command 1000 + n (see stepFlagCommandBase), which it receives as a command message.
class ZoLaneRowHost
{
public:
    virtual ~ZoLaneRowHost() = default;

    // The section's one-step column highlight over `step`, or none for -1.
    virtual void selColumn (int step) = 0;

    // The section's lane highlight over the lane of `track`, or none for -1.
    virtual void selLane (int track) = 0;

    // Shows or hides the lane-length flags of the section's other rows.
    virtual void selectColumnFlags (bool show) = 0;
};

// The lane section: it hears the first mouse movement over each of its step editors.
class ZoLaneSectionHost
{
public:
    virtual ~ZoLaneSectionHost() = default;

    virtual void passMouseEvent (const juce::MouseEvent&) = 0;
};

namespace ZoStepEditing
{
    constexpr int numSteps = ZoStateKeys::numSteps;

    // Every step cell is 57 points wide, laid out from the editor's left edge.
    constexpr int cellWidth = 57;

    // The command a step editor posts to its row when the mouse comes onto it: this plus the
    // lane's last step index (the row shows its lane-length flag there, and the lock buttons
    // when step locks are on).
    constexpr int stepFlagCommandBase = 1000;

    //==============================================================================
    // The first lane row and lane section above `c`, or nullptr.
    ZoLaneRowHost* findRow (juce::Component& c);
    ZoLaneSectionHost* findSection (juce::Component& c);

    // Posts stepFlagCommandBase + lastStep to the row, when there is one.
    void postFlagCommand (juce::Component& editor, int lastStep);

    // The first mouse movement over a step editor also goes to its section, once in the
    // editor's life.
    void passFirstMovement (juce::Component& editor, bool& firstMove, const juce::MouseEvent& e);

    // Whether `e` came to another component: the section hands the first movement over one of
    // its step editors to all four as it came, and the pointer is over the one it came to, not
    // over the others (which take it as the pointer being elsewhere).
    bool cameToAnother (const juce::Component& editor, const juce::MouseEvent& e);

    // The highlights that follow the keys while a step is under the pointer (hoveredStep, -1
    // for none): Shift with the button held shows the step's column, with Cmd the lane;
    // without Shift the column goes (and the lane too, when `clearLaneWithoutShift`); the
    // other rows' length flags follow Shift.
    void followKeys (juce::Component& editor, int track, int hoveredStep, bool clearLaneWithoutShift);

    // The first editor window above `c`, or nullptr.
    PluginEditor* findEditor (juce::Component& c);

    // The step a cell's text or a bar's name stands for: the number less one, at least 0.
    int stepFromText (const juce::String& text);

    // The key of step `step` under a step-value or step-lock prefix ("B_A_i", "B_A_j"): the
    // prefix followed by the step number plus 10. The 20 lanes' own keys are made once
    // (ZoStateKeys::stepKey); any other prefix makes its key from the text.
    juce::Identifier stepKeyUnder (const juce::String& prefix, int step);

    //==============================================================================
    // The host parameter that holds a lane's reset value ("B_A_b" for gate A): profile index
    // 20 x track + {7, 9, 13, 19, 21}[laneType]; -1 for a lane type outside 0..4.
    int resetParameterIndex (int laneType, int track) noexcept;

    // The lane's reset value (plain units), read through the window's processor; 0 for a lane
    // type outside 0..4.
    float readResetValue (PluginEditor& window, int laneType, int track);

    // Whether step locks are in force: "A_x" of the tree, its text read as a whole number,
    // above 0 (a missing key reads 0).
    bool locksOn (const juce::ValueTree& tree);

    //==============================================================================
    // A lock button as the editors build it: empty text, the lock style, clicking toggles,
    // its resting colours and the tooltip "Step Lock".
    void initLockButton (AniButton& lock, juce::LookAndFeel& style);

    // Colours a lock button for the lane (`laneColour` when on, palette entry 11 when off,
    // with its hover fades), hides it and binds its state to the step's lock key.
    void attachLockButton (AniButton& lock, juce::Colour laneColour, juce::Colour offColour, juce::ValueTree& tree,
                           juce::UndoManager& undo, const juce::Identifier& key);

    // The 8 x 8 lock box at the bottom-right corner of a cell, 2 points inside it.
    juce::Rectangle<int> lockBounds (juce::Rectangle<int> cell);

    // Steps 0 to lastStep and their locks enabled, the others disabled.
    template <typename Cells, typename Locks>
    void enableSteps (Cells& cells, Locks& locks, int lastStep)
    {
        for (size_t i = 0; i < cells.size(); ++i)
        {
            cells[i].setEnabled ((int) i <= lastStep);
            locks[i].setEnabled ((int) i <= lastStep);
        }
    }

    // Moves the playhead highlight from the cell it is on (none for -1) to `step`. The same
    // step again turns it off and on at once. The cells it changes are repainted by the next
    // repaintChangedCells.
    template <typename Cells>
    void movePlayhead (Cells& cells, int& playheadStep, int step)
    {
        if (playheadStep != -1)
            cells[(size_t) playheadStep].setTrigState (false);

        playheadStep = step;

        if (step >= 0)
            cells[(size_t) step].setTrigState (true);
    }

    // The cells of a step editor, ticked by the editor's clock. Each cell raises `active`
    // when a fade of its starts or its look changes; a tick that finds it down has nothing to
    // do.
    //
    // One tick for the fades under way: each takes its next step, all together.
    template <typename Cells>
    void advanceFades (Cells& cells, bool active)
    {
        if (! active)
            return;

        for (auto& cell : cells)
            cell.fadeTick();
    }

    // Repaints the cells whose look changed since the last call: each run of neighbouring
    // cells as one rectangle of the step editor, which holds them. `active` stays up while a
    // fade runs.
    template <typename Cells>
    void repaintChangedCells (juce::Component& stepEditor, Cells& cells, bool& active)
    {
        if (! active)
            return;

        active = false;
        juce::Rectangle<int> run;

        for (auto& cell : cells)
        {
            active = active || cell.isFading();

            if (cell.takeLookChange())
            {
                run = run.isEmpty() ? cell.getBounds() : run.getUnion (cell.getBounds());
                continue;
            }

            if (! run.isEmpty())
                stepEditor.repaint (std::exchange (run, {}));
        }

        if (! run.isEmpty())
            stepEditor.repaint (run);
    }

    // Whether step i is left alone by randomise and reset: step locks are on and its lock is.
    template <typename Locks>
    bool isHeld (bool locksInForce, const Locks& locks, int i)
    {
        return locksInForce && locks[(size_t) i].getToggleState();
    }

    // Rotates the values one place: direction not 0 moves every value one step later (the
    // last comes round to the front), direction 0 one step earlier.
    template <typename T>
    void rotateOnePlace (std::vector<T>& values, int direction)
    {
        if (values.size() < 2)
            return;

        if (direction != 0)
            std::rotate (values.rbegin(), values.rbegin() + 1, values.rend());
        else
            std::rotate (values.begin(), values.begin() + 1, values.end());
    }

    // Rotates the values of steps 0 to lastStep one place (see rotateOnePlace) and the states
    // of their locks with them, writing both back with notification.
    template <typename Cells, typename Locks, typename Get, typename Set>
    void rotateSteps (Cells& cells, Locks& locks, int lastStep, int direction, Get get, Set set)
    {
        const auto count = (size_t) juce::jmax (lastStep + 1, 0);
        std::vector<decltype (get (cells[0]))> values;
        std::vector<bool> lockStates;

        for (size_t i = 0; i < count; ++i)
        {
            values.push_back (get (cells[i]));
            lockStates.push_back (locks[i].getToggleState());
        }

        rotateOnePlace (values, direction);
        rotateOnePlace (lockStates, direction);

        for (size_t i = 0; i < count; ++i)
            set (cells[i], values[i]);

        for (size_t i = 0; i < count; ++i)
            locks[i].setToggleState (lockStates[i], juce::sendNotification);
    }

    // Seeds a randomise: from the system, or, when a seed is given (tests), from that.
    void reseed (juce::Random& random, std::optional<juce::int64> fixedSeed);

    //==============================================================================
    // The cell menu of both editors.
    enum CellMenuItem
    {
        resetCellItem = 1,
        copyCellItem,
        pasteCellItem,
        copyColumnItem,
        pasteColumnItem,
        copyLaneItem,
        pasteLaneItem
    };

    // "Reset Cell", "Copy Cell", "Paste Cell", a separator, "Copy Column", "Paste Column", a
    // separator, "Copy Lane", "Paste Lane": ids 1 to 7, all enabled and unticked.
    juce::PopupMenu cellMenu();

    // Items 2 to 7: the processor's copy and paste of the cell, column or lane. Item 1 (reset)
    // is the editor's own, and other ids do nothing.
    void performCopyPaste (int item, PluginProcessor& processor, int laneType, int track, int step);

    // Opens the cell menu for `step` of the editor (which needs an editor window above it) with
    // ZoPopupMenus' small-menu options (under the pointer, "Reset Cell" lit, so Return resets
    // the step) and, once an item is chosen, runs the copy and paste
    // items on the processor and `resetCell` for item 1, only while the step editor and the
    // window are still there. Tests see and answer the menu through ZoPopupMenus.
    void openCellMenu (juce::Component& stepEditor, int laneType, int track, int step,
                       std::function<void (PluginEditor&)> resetCell);
}
