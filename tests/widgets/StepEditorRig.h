#pragma once

#include "TestSupport.h"
#include "editor/EditorRig.h"
#include "widgets/ZoModifiers.h"
#include "widgets/ZoStepEditing.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// What the step editor tests share: doubles of the lane row and the lane section around a
// step editor, a processor with its editor window above them (the cell menu and the resets
// reach the processor through it), a pointer that holds keys through the modifier seam, and a
// recorder of the tree's writes.
namespace StepEditorTestSupport
{
    // The lane row as a step editor sees it: it records the highlight calls in order, and the
    // commands posted to it.
    struct RowDouble : juce::Component,
                       ZoLaneRowHost
    {
        void selColumn (int step) override;
        void selLane (int track) override;
        void selectColumnFlags (bool show) override;
        void handleCommandMessage (int commandId) override;

        juce::StringArray calls;     // "column 3", "lane -1", "flags 1"
        std::vector<int> commands;
        int column = -1;
        int lane = -1;
        bool flags = false;
    };

    struct SectionDouble : juce::Component,
                           ZoLaneSectionHost
    {
        void passMouseEvent (const juce::MouseEvent&) override { ++passed; }

        int passed = 0;
    };

    // A processor and its editor window, with a section double in the window holding a row
    // double, in which a test mounts its step editor 96 points from the row's left edge.
    struct LaneRig
    {
        LaneRig();
        ~LaneRig();

        void mount (juce::Component& stepEditor, int height);

        juce::ValueTree& tree() { return editorRig.processor.mainTree; }
        juce::UndoManager& undo() { return editorRig.processor.undoManager; }
        PluginProcessor& processor() { return editorRig.processor; }

        EditorTestSupport::EditorRig editorRig;
        SectionDouble section;
        RowDouble row;
    };

    // Keys a gesture holds, as flags.
    enum Key { none = 0, shift = 1, alt = 2, ctrl = 4, cmd = 8, right = 16 };

    // The keys as the modifier seam and as JUCE's events carry them. On Linux JUCE reports
    // Cmd and Ctrl as one key, so `cmd` and `ctrl` give the same event modifier.
    ZoModifiers::Keys keysOf (int keyFlags, bool leftButton);
    juce::ModifierKeys modsOf (int keyFlags, bool buttonDown);

    // A pointer over a component: it sends the component's mouse handlers the events a user's
    // gesture gives, each handled while its keys are held through the seam (Linux's meaning
    // unless given) and carried by the event.
    class Pointer
    {
    public:
        explicit Pointer (juce::Component& target, int keyFlags = none,
                          ZoModifiers::Meaning meaning = ZoModifiers::Meaning::linuxAndWindows);

        // Changes the keys held from now on (as a user presses or lets go of one) and tells the
        // component, as JUCE does.
        void hold (int keyFlags);

        void enter (juce::Point<int>);
        void move (juce::Point<int>);
        void exit (juce::Point<int>);
        void press (juce::Point<int>);
        void drag (juce::Point<int>);
        void release (juce::Point<int>);
        void click (juce::Point<int> p) { press (p); release (p); }
        void wheel (juce::Point<int>, float deltaY);

    private:
        juce::MouseEvent event (juce::Point<int> p, bool down, bool dragged);

        template <typename Send>
        void send (bool leftButton, Send&& sending)
        {
            const ZoModifiers::ScopedHeld keys (keysOf (flags, leftButton), meaning);
            sending();
        }

        juce::Component& target;
        int flags;
        ZoModifiers::Meaning meaning;
        juce::Point<int> pressedAt;
        juce::Time pressTime;
        bool buttonDown = false;
    };

    // Records every property write under a tree, in order, as "key=value".
    struct WriteRecorder : juce::ValueTree::Listener
    {
        explicit WriteRecorder (juce::ValueTree tree);
        ~WriteRecorder() override;

        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

        juce::ValueTree tree;
        juce::StringArray writes;
    };

    // A list of writes or calls as one printable line.
    std::string joined (const juce::StringArray& items);

    // The centre of step `step`'s cell in a step editor of the given height.
    juce::Point<int> cellCentre (int step, int height);

    // The value a press at `y` gives a bar of the given height (JUCE's absolute drag of a
    // vertical bar: one point of border at each end).
    double valueAtY (int y, int height);
}
