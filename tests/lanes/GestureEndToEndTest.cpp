#include "editor/MainPanel.h"
#include "lanes/OpenedEditor.h"
#include "widgets/ZoPopupMenus.h"
#include "X11Support.h"

#include <gtest/gtest.h>

// Run on a screen 1000 pixels tall (see CMakeLists.txt): an open LENGTH or VELOCITY section
// makes the editor taller than the screen, so it shrinks, and what lies under the pointer after
// a click on a section title is not what lay there before it.

namespace
{
    // The editor attached to a host's window, as a host embeds it, at the top of the screen.
    struct EmbeddedEditor
    {
        MainPanel& panel() { return *opened.editor->mainPanel; }
        juce::ValueTree& tree() { return opened.processor.mainTree; }

        // Every lane's steps, locks, directions and lengths, as "key=value".
        juce::StringArray lanes() const { return opened.laneValues(); }

        // The keys whose values differ from `before`.
        juce::String changedSince (const juce::StringArray& before)
        {
            const auto now = lanes();
            juce::StringArray changed;

            for (int i = 0; i < now.size(); ++i)
                if (now[i] != before[i])
                    changed.add (now[i]);

            return changed.joinIntoString (" ");
        }

        X11Support::HostWindow host { 0, 0, 1300, 1000 };
        OpenedEditor opened { host.nativeHandle(), { 40, 40 } };
    };

    void pump (int ms) { TestSupport::pumpPastOneShots (ms); }
}

// Ten clicks on the titles of the collapsible sections, at a hand's pace (the button held 80 to
// 120 ms): each opens or closes its section on the press, the editor takes a new size and
// scale, and the rest of the click never reaches the step that the new layout puts under the
// pointer. No lane changes and no undo step is made.
TEST (GestureEndToEnd, TitleClicksEditNoStep)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    EmbeddedEditor e;
    ASSERT_TRUE (e.host.isOpen());
    ASSERT_TRUE (e.opened.editor->isShowing());

    struct Click { const char* title; int step; int openAfter; };
    const Click clicks[] = {
        { "LENGTH",    6,  1 }, { "LENGTH",   8,  0 }, { "VELOCITY", 3, 3 }, { "HOLD",     10, 2 },
        { "HOLD",      5,  0 }, { "LENGTH",   12, 1 }, { "VELOCITY", 14, 3 }, { "VELOCITY", 2, 0 },
        { "HOLD",      7,  2 }, { "LENGTH",   4,  1 },
    };

    const auto lanesBefore = e.lanes();
    auto& undo = e.opened.processor.undoManager;
    const auto undoBefore = undo.getUndoDescriptions();
    ASSERT_FALSE (undo.canUndo());

    for (size_t i = 0; i < std::size (clicks); ++i)
    {
        const auto& c = clicks[i];
        SCOPED_TRACE (juce::String (c.title) + " above step " + juce::String (c.step) + ", click "
                      + juce::String ((int) i + 1));

        auto& section = juce::String (c.title) == "LENGTH" ? (SecBase&) e.panel().lengSec
                      : juce::String (c.title) == "HOLD"   ? (SecBase&) e.panel().holdSec
                                                           : (SecBase&) e.panel().veloSec;
        auto& title = section.header;
        const juce::Point<int> onTitle { StepPanel::stripWidth + StepPanel::cellWidth * (c.step - 1)
                                             + StepPanel::cellWidth / 2,
                                         juce::jmin (16, title.getHeight() / 2) };
        const auto p = OpenedEditor::onScreen (title, onTitle);

        // The hand comes to the title and rests there a moment before it presses.
        ASSERT_TRUE (X11Input::moveTo (p.x, p.y));
        pump (150);

        const auto hold = 80 + 10 * (int) (i % 5);
        ASSERT_TRUE (X11Input::pressHoldReleaseAt (p.x, p.y, 1, hold, [] (int ms) { pump (ms); }));

        EXPECT_TRUE (TestSupport::pumpUntil ([&] { return (int) e.tree()["A_h"] == c.openAfter; }));
        pump (300);

        // The editor shrank to the screen: the open layout would be 1197 points tall.
        if (i == 0)
            EXPECT_LT (e.opened.editor->getHeight(), 1000);

        EXPECT_EQ (e.changedSince (lanesBefore), "");
        EXPECT_FALSE (undo.canUndo());
    }

    EXPECT_EQ (undo.getUndoDescriptions(), undoBefore);
}

// A right click whose press and release both reach the program before it handles the press
// (as `xdotool click 3` sends them, or a busy host passes them on): on a gate cell and on a
// value bar it opens the cell menu and changes nothing.
TEST (GestureEndToEnd, AQuickRightClickOpensTheCellMenu)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    EmbeddedEditor e;
    ASSERT_TRUE (e.opened.editor->isShowing());

    auto& gates = *e.panel().gateSec.rows[0].mbutton;
    auto& pitches = *e.panel().ptchSec.rows[1].mslider;
    const juce::Point<int> targets[] = {
        OpenedEditor::onScreen (gates.stepButtons[2], gates.stepButtons[2].getLocalBounds().getCentre()),
        OpenedEditor::onScreen (pitches.stepSliders[4], { 20, 10 }),
    };

    const auto lanesBefore = e.lanes();
    ZoPopupMenus::ScopedCapture menus;

    for (size_t i = 0; i < std::size (targets); ++i)
    {
        SCOPED_TRACE (i == 0 ? "gate A step 3" : "pitch B step 5");
        const auto p = targets[i];
        ASSERT_TRUE (X11Input::moveTo (p.x, p.y));
        pump (150);

        ASSERT_TRUE (X11Input::pressAndReleaseAt (p.x, p.y, 3));
        EXPECT_TRUE (TestSupport::pumpUntil ([&] { return menus.shown.size() == i + 1; }));
        pump (200);

        EXPECT_EQ (e.changedSince (lanesBefore), "");
        EXPECT_FALSE (e.opened.processor.undoManager.canUndo());
    }
}
