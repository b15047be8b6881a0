#include "editor/EditorRig.h"
#include "lanes/LaneCtrlPanel2.h"
#include "lanes/LaneTestSupport.h"
#include "x11/ZoPointer.h"
#include "TestSupport.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

using EditorTestSupport::EditorRig;

namespace
{
    // An editor on the display whose mouse events come through its window, as the window
    // system delivers them: JUCE finds the component under the pointer and tells it and its
    // parents' listeners. The pauses of a slow hand are made by firing what would fire in them:
    // the lane-length flags' commits and the processor's undo-step close.
    struct DragRig : EditorRig
    {
        DragRig()
        {
            settle();
            // Below and right of the real pointer, which stays off the window: a crossing of it
            // would tell JUCE that no button is held.
            editor->setTopLeftPosition (juce::Desktop::getMousePosition() + juce::Point<int> (10, 10));
            editor->addToDesktop (0);
            editor->setVisible (true);
            TestSupport::pumpPastOneShots (500);   // past the editor's start-up one-shots (300, 400 ms)
            startUndoHistoryHere();
        }

        ~DragRig() { juce::ModifierKeys::currentModifiers = {}; }

        // One event of the pointer at `at` of `c`, with the left button held or not.
        void send (juce::Component& c, juce::Point<int> at, bool buttonDown)
        {
            auto* peer = editor->getPeer();
            ASSERT_NE (peer, nullptr);
            const auto mods = juce::ModifierKeys (buttonDown ? juce::ModifierKeys::leftButtonModifier : 0);
            juce::ModifierKeys::currentModifiers = mods;   // as JUCE notes the buttons of each event
            time += 1000;   // far apart: no two presses make a double click
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                    editor->getLocalPoint (&c, at).toFloat(), mods,
                                    juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation, time);
        }

        void press (juce::Component& c, juce::Point<int> at)
        {
            send (c, at, false);
            send (c, at, true);
        }

        // A pause longer than the processor waits before it closes an undo step.
        void pause()
        {
            for (int laneType = 0; editor != nullptr && laneType < 5; ++laneType)
                for (int track = 0; track < 4; ++track)
                    if (auto& row = panel().laneRow (laneType, track); row.isTimerRunning (StepPanel::flagDragTimer))
                        row.timerCallback (StepPanel::flagDragTimer);

            if (processor.isTimerRunning (PluginProcessor::transactionTimer))
                processor.timerCallback (PluginProcessor::transactionTimer);
        }

        // What an undo step can change: "maintree" (and its children) and the host parameters,
        // each as a key and its value.
        using State = std::map<juce::String, juce::String>;

        State state()
        {
            State s;
            const std::function<void (const juce::ValueTree&, const juce::String&)> add = [&] (auto& tree, auto& path)
            {
                for (int i = 0; i < tree.getNumProperties(); ++i)
                    s[path + tree.getPropertyName (i).toString()] = tree[tree.getPropertyName (i)].toString();

                for (const auto& child : tree)
                    add (child, path + child.getType().toString() + "/");
            };

            add (processor.mainTree, {});

            for (auto* parameter : processor.getParameters())
                s["parameter " + juce::String (parameter->getParameterIndex())] = juce::String (parameter->getValue());

            return s;
        }

        // The keys whose values differ, with both values ("missing" for a key one lacks), or
        // only the keys.
        static juce::String differences (const State& a, const State& b, bool keysOnly = false)
        {
            juce::StringArray out;
            auto both = a;
            both.insert (b.begin(), b.end());

            for (const auto& [key, unused] : both)
            {
                const auto x = a.find (key), y = b.find (key);
                const auto left = x != a.end() ? x->second : juce::String ("missing");
                const auto right = y != b.end() ? y->second : juce::String ("missing");

                if (left != right)
                    out.add (keysOnly ? key : key + ": " + left + " / " + right);
            }

            return out.joinIntoString (", ");
        }

        int undoSteps() const { return processor.undoManager.getUndoDescriptions().size(); }

        juce::int64 time = juce::Time::currentTimeMillis();
    };

    // A drag: the component pressed, where, and where the pointer then goes (all in that
    // component's coordinates), with a pause before each move and before the release.
    struct Drag
    {
        const char* name;
        std::function<juce::Component& (DragRig&)> pressed;
        juce::Point<int> start;
        std::vector<juce::Point<int>> moves;
        bool shift = false;
        std::function<void (DragRig&)> before = {};   // opens what the drag needs
    };

    juce::Point<int> centreOf (juce::Component& c) { return c.getLocalBounds().getCentre(); }

    LaneCtrlPanel2* openSectionMenu (DragRig& rig, int section)
    {
        auto& button = rig.panel().section (section).header.menuButton;
        button.setToggleState (true, juce::sendNotificationSync);
        return LaneTestSupport::openMenu<LaneCtrlPanel2> (*rig.editor);
    }

    // The value boxes turn up with the pointer moving up or right, 250 pixels over their range.
    std::vector<juce::Point<int>> boxMoves (juce::Point<int> from, int direction)
    {
        return { from.translated (0, -20 * direction), from.translated (0, -40 * direction),
                 from.translated (0, -60 * direction) };
    }

    const std::vector<Drag>& drags()
    {
        using C = juce::Component;
        static const auto stepBox = [] (DragRig& r) -> C& { return r.panel().laneRow (1, 0).ctrlPanel2.stepSizeBox; };
        static const auto flag = [] (DragRig& r) -> C& { return r.panel().laneRow (0, 0).stepFlag; };
        static const auto showFlag = [] (DragRig& r)
        {
            auto& row = r.panel().laneRow (0, 0);
            row.placeFlag (15);
            row.stepFlag.setVisible (true);
        };

        // The flag's left edge is pressed 4 points in; the moves take it into cells 13, 11, 9.
        const auto flagMoves = [] { return std::vector<juce::Point<int>> { { 4 - 57 * 2, 6 }, { 4 - 57 * 4, 6 }, { 4 - 57 * 6, 6 } }; };

        static const std::vector<Drag> all {
            { "the length number", stepBox, { 16, 25 }, boxMoves ({ 16, 25 }, -1) },
            { "the length number with Shift", stepBox, { 16, 25 }, boxMoves ({ 16, 25 }, -1), true },
            { "the length flag", flag, { 4, 6 }, flagMoves(), false, showFlag },
            { "the length flag with Shift", flag, { 4, 6 }, flagMoves(), true, showFlag },
            { "a section's length",
              [] (DragRig& r) -> C& { return LaneTestSupport::openMenu<LaneCtrlPanel2> (*r.editor)->lengthSlider; },
              { 20, 10 }, boxMoves ({ 20, 10 }, -1), false, [] (DragRig& r) { openSectionMenu (r, 0); } },
            { "gate steps painted",
              [] (DragRig& r) -> C& { return *r.panel().laneRow (0, 1).mbutton; },
              { 28, 20 }, { { 57 + 28, 20 }, { 2 * 57 + 28, 20 }, { 3 * 57 + 28, 20 } } },
            { "a pitch bar moved",
              [] (DragRig& r) -> C& { return *r.panel().laneRow (1, 2).mslider; },
              { 28, 60 }, { { 28, 40 }, { 28, 20 }, { 28, 70 } } },
            { "pitch bars painted",
              [] (DragRig& r) -> C& { return *r.panel().laneRow (1, 3).mslider; },
              { 28, 60 }, { { 57 + 28, 40 }, { 2 * 57 + 28, 20 }, { 3 * 57 + 28, 70 } } },
            { "the transpose box",
              [] (DragRig& r) -> C& { return r.panel().bottomPanel.seqCtrlPanel.transposeSlider; },
              { 20, 10 }, boxMoves ({ 20, 10 }, 1) },
            { "the swing box (a host parameter)",
              [] (DragRig& r) -> C& { return r.panel().bottomPanel.seqCtrlPanel.swingSlider; },
              { 20, 10 }, boxMoves ({ 20, 10 }, 1) },
        };

        return all;
    }
}

// A drag is one undo step, however long the hand pauses on the way: one Undo takes all of it
// back, and nothing before it; a click right after the release is a step of its own.
TEST (DragUndo, EachDragIsOneStep)
{
    for (const auto& d : drags())
    {
        SCOPED_TRACE (d.name);
        DragRig rig;
        std::optional<LaneTestSupport::Held> shift;

        if (d.shift)
            shift.emplace (true, false, false);

        if (d.before)
            d.before (rig);

        rig.startUndoHistoryHere();
        const auto before = rig.state();
        auto& pressed = d.pressed (rig);

        rig.press (pressed, d.start);

        for (auto at : d.moves)
        {
            rig.pause();
            rig.send (pressed, at, true);
        }

        rig.pause();
        rig.send (pressed, d.moves.back(), false);
        const auto dragged = rig.state();
        ASSERT_NE (DragRig::differences (dragged, before), "");
        EXPECT_EQ (rig.undoSteps(), 1);

        // A click on a gate step of track D at once (a call-out box closed first, and the shield
        // that keeps a menu's closing press from the editor gone).
        shift.reset();
        auto& cells = *rig.panel().laneRow (0, 3).mbutton;

        if (LaneTestSupport::openCallOut (*rig.editor) != nullptr)
        {
            ASSERT_TRUE (LaneTestSupport::closeCallOut (*rig.editor));
            const auto cell = rig.editor->getLocalPoint (&cells, juce::Point<int> (10 * 57 + 28, 20));
            ASSERT_TRUE (TestSupport::pumpUntil ([&] { return rig.editor->getComponentAt (cell) == &cells; }));
        }

        rig.press (cells, { 10 * 57 + 28, 20 });
        rig.send (cells, { 10 * 57 + 28, 20 }, false);
        rig.pause();
        EXPECT_EQ (rig.undoSteps(), 2);

        auto& p = rig.processor;
        p.undoOrRedo (false);
        EXPECT_EQ (DragRig::differences (rig.state(), dragged), "");
        p.undoOrRedo (false);
        EXPECT_EQ (DragRig::differences (rig.state(), before), "");
        EXPECT_FALSE (p.undoManager.canUndo());
        p.undoOrRedo (true);
        EXPECT_EQ (DragRig::differences (rig.state(), dragged), "");
    }
}

// Undo while a drag is still held takes back what the drag has done so far; what it does
// after that is one step of its own, which the next Undo takes back.
TEST (DragUndo, UndoWhileTheDragIsHeld)
{
    DragRig rig;
    auto& p = rig.processor;
    auto& bars = *rig.panel().laneRow (1, 3).mslider;
    const auto before = rig.state();

    rig.press (bars, { 28, 60 });
    rig.pause();
    rig.send (bars, { 57 + 28, 40 }, true);
    rig.pause();

    p.undoOrRedo (false);
    EXPECT_EQ (DragRig::differences (rig.state(), before), "");

    rig.send (bars, { 2 * 57 + 28, 20 }, true);
    rig.pause();
    rig.send (bars, { 3 * 57 + 28, 70 }, true);
    rig.pause();
    rig.send (bars, { 3 * 57 + 28, 70 }, false);
    const auto dragged = rig.state();
    EXPECT_EQ (DragRig::differences (dragged, before, true), "C_D_i12, C_D_i13");
    EXPECT_EQ (rig.undoSteps(), 1);

    p.undoOrRedo (false);
    EXPECT_EQ (DragRig::differences (rig.state(), before), "");
    EXPECT_FALSE (p.undoManager.canUndo());
}

// A gesture whose release never reaches the editor still ends: nothing stays open to gather
// the edits that follow. It ends when the editor goes, when the pressed control goes (a menu
// closed under the hand), and when the window server reports no button held at two checks
// (the release went to a window of the host's). Each time the drag is one step, and the edit
// after it another.
TEST (DragUndo, AGestureEndsWithoutItsRelease)
{
    struct Case
    {
        const char* name;
        bool inSectionMenu;
        bool buttonHeld;                             // as the window server reports it
        std::function<void (DragRig&)> leave;        // what happens instead of the release
    };

    const Case cases[] = {
        { "the editor closed", false, true, [] (DragRig& r) { r.editor.reset(); } },
        { "the menu closed under the hand", true, true,
          [] (DragRig& r) { ASSERT_TRUE (LaneTestSupport::closeCallOut (*r.editor)); } },
        { "released over another window", false, false, [] (DragRig&) {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        DragRig rig;
        auto& p = rig.processor;

        juce::Component* box = nullptr;

        if (c.inSectionMenu)
        {
            auto* menu = openSectionMenu (rig, 0);
            ASSERT_NE (menu, nullptr);
            box = &menu->lengthSlider;
        }

        auto& pressed = box != nullptr ? *box : rig.panel().laneRow (1, 0).ctrlPanel2.stepSizeBox;
        rig.startUndoHistoryHere();

        // The window server's answer, for as long as this row runs.
        struct PointerSource
        {
            ZoPointer::Source previous;
            ~PointerSource() { ZoPointer::setSource (previous); }
        };

        const PointerSource pointer { ZoPointer::setSource ([held = c.buttonHeld] { return ZoPointer::Reading { {}, held }; }) };
        const auto at = centreOf (pressed);
        rig.press (pressed, at);
        rig.pause();
        rig.send (pressed, at.translated (0, 20), true);
        rig.pause();
        rig.send (pressed, at.translated (0, 40), true);
        rig.pause();
        ASSERT_TRUE (p.undoManager.gestureHeld());

        c.leave (rig);
        EXPECT_TRUE (TestSupport::pumpUntil ([&] { return ! p.undoManager.gestureHeld(); }));
        EXPECT_EQ (rig.undoSteps(), 1);

        // An edit after it: a step of its own.
        ZoUndoManager::setProperty (p.mainTree, "B_D_i20", 1.0, &p.undoManager);
        rig.pause();
        EXPECT_EQ (rig.undoSteps(), 2);
    }
}

// A value box of a host parameter held as the editor goes: the processor ends the box's change
// gesture for every listener of the parameter (the plug-in wrapper, which tells the host, is
// one), once, and only after the box and the main panel have gone: no control is left to end
// it again or to begin another. The drag is one step.
TEST (DragUndo, AValueBoxHeldAsTheEditorGoesIsEndedAfterTheControls)
{
    struct Heard : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
        {
            calls << "begin " << index << ", ";
        }

        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
        {
            calls << "end " << index << (box != nullptr || panel != nullptr ? " with the controls there, " : ", ");
        }

        juce::Component::SafePointer<juce::Component> box, panel;
        juce::String calls;
    };

    DragRig rig;
    auto& p = rig.processor;
    const auto swing = p.getParameters()[1]->getValue();
    auto& box = rig.panel().bottomPanel.seqCtrlPanel.swingSlider;

    Heard heard;
    heard.box = &box;
    heard.panel = &rig.panel();
    p.addListener (&heard);

    rig.press (box, { 20, 10 });
    rig.pause();
    rig.send (box, { 20, -10 }, true);
    rig.pause();
    rig.send (box, { 20, -30 }, true);
    ASSERT_NE (p.getParameters()[1]->getValue(), swing);

    rig.editor.reset();
    p.removeListener (&heard);
    EXPECT_EQ (heard.calls, "begin 1, end 1, ");
    EXPECT_EQ (rig.undoSteps(), 1);
    p.undoOrRedo (false);
    EXPECT_EQ (p.getParameters()[1]->getValue(), swing);
}

// A drag that ends where it began changes nothing and leaves no step: the Undo after it takes
// back the edit made before it, and the Redo brings that edit back. (A drag over gate steps
// paints one state: it cannot take a step back within the gesture.)
TEST (DragUndo, ADragThatEndsWhereItBeganIsNoStep)
{
    using C = juce::Component;
    const auto stepBox = [] (DragRig& r) -> C& { return r.panel().laneRow (1, 0).ctrlPanel2.stepSizeBox; };
    const auto flag = [] (DragRig& r) -> C& { return r.panel().laneRow (0, 0).stepFlag; };
    const auto pitchBars = [] (DragRig& r) -> C& { return *r.panel().laneRow (1, 2).mslider; };

    const auto showFlag = [] (DragRig& r)
    {
        auto& row = r.panel().laneRow (0, 0);
        row.placeFlag (15);
        row.stepFlag.setVisible (true);
    };

    // A press sets the bar to the pointer's height: it is there before the drag.
    const auto barAtPress = [pitchBars] (DragRig& r)
    {
        r.press (pitchBars (r), { 28, 60 });
        r.send (pitchBars (r), { 28, 60 }, false);
        r.pause();
    };

    // Each drag goes back to where it was pressed (on the screen: the flag moves with it).
    const Drag cases[] = {
        { "the length number", stepBox, { 16, 25 }, boxMoves ({ 16, 25 }, -1) },
        { "the length number with Shift", stepBox, { 16, 25 }, boxMoves ({ 16, 25 }, -1), true },
        { "the length flag", flag, { 4, 6 }, { { 4 - 57 * 2, 6 }, { 4 - 57 * 4, 6 } }, false, showFlag },
        { "a section's length",
          [] (DragRig& r) -> C& { return LaneTestSupport::openMenu<LaneCtrlPanel2> (*r.editor)->lengthSlider; },
          { 20, 10 }, boxMoves ({ 20, 10 }, -1), false, [] (DragRig& r) { openSectionMenu (r, 0); } },
        { "a pitch bar", pitchBars, { 28, 60 }, { { 28, 40 }, { 28, 20 } }, false, barAtPress },
        { "the transpose box",
          [] (DragRig& r) -> C& { return r.panel().bottomPanel.seqCtrlPanel.transposeSlider; },
          { 20, 10 }, boxMoves ({ 20, 10 }, 1) },
        { "the swing box (a host parameter)",
          [] (DragRig& r) -> C& { return r.panel().bottomPanel.seqCtrlPanel.swingSlider; },
          { 20, 10 }, boxMoves ({ 20, 10 }, 1) },
    };

    for (const auto& d : cases)
    {
        SCOPED_TRACE (d.name);
        DragRig rig;
        auto& p = rig.processor;
        std::optional<LaneTestSupport::Held> shift;

        if (d.shift)
            shift.emplace (true, false, false);

        if (d.before)
            d.before (rig);

        rig.startUndoHistoryHere();
        const auto before = rig.state();

        ZoUndoManager::setProperty (p.mainTree, "B_D_i20", 1.0, &p.undoManager);
        rig.pause();
        const auto edited = rig.state();

        auto& pressed = d.pressed (rig);
        const auto start = rig.editor->getLocalPoint (&pressed, d.start);
        rig.press (pressed, d.start);

        for (auto at : d.moves)
        {
            rig.pause();
            rig.send (pressed, at, true);
        }

        rig.pause();
        rig.send (*rig.editor, start, true);
        rig.pause();
        rig.send (*rig.editor, start, false);
        rig.pause();
        ASSERT_EQ (DragRig::differences (rig.state(), edited), "");
        EXPECT_EQ (rig.undoSteps(), 1);

        p.undoOrRedo (false);
        EXPECT_EQ (DragRig::differences (rig.state(), before), "");
        EXPECT_FALSE (p.undoManager.canUndo());
        p.undoOrRedo (true);
        EXPECT_EQ (DragRig::differences (rig.state(), edited), "");
        EXPECT_FALSE (p.undoManager.canRedo());
    }
}
