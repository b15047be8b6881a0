#include "editor/MainPanel.h"
#include "lanes/OpenedEditor.h"
#include "plugin/PluginSettingState.h"
#include "X11Support.h"

#include <functional>
#include <memory>
#include <optional>

// Drags whose release never reaches the editor, with real input: the button is let go on the
// desktop after the host hid the editor's window (as Ardour does when its plug-in window closes)
// or after it deleted the editor with its window (as Qtractor and Carla do). The process keeps
// one JUCE, one mouse source, for every editor in it: a drag that JUCE never saw end must not
// take the moves and the press that follow, in the editor shown again or in a new one.

namespace
{
    // The editor's place in the host's window, and a place on the desktop, off every window.
    constexpr juce::Point<int> editorInWindow { 40, 40 };
    constexpr juce::Point<int> onTheDesktop { 1850, 1550 };

    // An empty place of the menu bar, between the name and the preset arrows.
    constexpr juce::Point<int> emptyPlace { 300, 24 };

    void pump (int ms) { TestSupport::pumpPastOneShots (ms); }

    // An editor in a window of the host's at `at` of the screen, as a host embeds it.
    struct HostedEditor
    {
        explicit HostedEditor (juce::Point<int> at) : windowAt (at) {}

        MainPanel& panel() { return *opened.editor->mainPanel; }
        AniStepButton& gate (int step) { return panel().gateSec.rows[0].mbutton->stepButtons[(size_t) step - 1]; }
        MsliderSlider& pitch (int step) { return panel().ptchSec.rows[1].mslider->stepSliders[(size_t) step - 1]; }

        // Where the window system shows the point `at` of `c`, whatever the editor believes.
        juce::Point<int> onScreen (juce::Component& c, juce::Point<int> at) const
        {
            return windowAt + editorInWindow + opened.editor->getLocalPoint (&c, at);
        }

        juce::Point<int> centreOf (juce::Component& c) const { return onScreen (c, c.getLocalBounds().getCentre()); }

        // What a drag can change: every lane's values, and the editor's width.
        juce::String state() const
        {
            return opened.laneValues().joinIntoString (" ") + " width=" + juce::String (opened.editor->getWidth());
        }

        void moveWindow (juce::Point<int> to)
        {
            ASSERT_TRUE (X11Support::moveHostWindow (window->nativeHandle(), to.x, to.y));
            windowAt = to;
            pump (200);
        }

        // As Qtractor and Carla close a plug-in's window: the editor deleted, the window gone.
        // They open a new window, with a new editor, in the same place.
        void deleteEditor()
        {
            opened.close();
            window.reset();
        }

        void makeEditorAgain()
        {
            window = makeWindow();
            opened.open (window->nativeHandle(), editorInWindow);
        }

        std::unique_ptr<X11Support::HostWindow> makeWindow() const
        {
            return std::make_unique<X11Support::HostWindow> (windowAt.x, windowAt.y, 1500, 1200);
        }

        juce::Point<int> windowAt;
        std::unique_ptr<X11Support::HostWindow> window = makeWindow();
        OpenedEditor opened { window->nativeHandle(), editorInWindow };
    };

    // A drag: the press, and the place the held button goes to, in two moves; each move
    // changes something.
    struct Drag
    {
        const char* name;
        std::function<juce::Point<int> (HostedEditor&)> from, to;
        bool onCorner = false;
    };

    const Drag drags[] = {
        { "gate steps 3 to 5 painted",
          [] (HostedEditor& e) { return e.centreOf (e.gate (3)); },
          [] (HostedEditor& e) { return e.centreOf (e.gate (5)); } },
        { "a pitch bar moved",
          [] (HostedEditor& e) { return e.onScreen (e.pitch (5), { 20, e.pitch (5).getHeight() * 3 / 4 }); },
          [] (HostedEditor& e) { return e.onScreen (e.pitch (5), { 20, e.pitch (5).getHeight() / 4 }); } },
        { "the resize corner",
          [] (HostedEditor& e) { auto& c = e.opened.editor->resizeCorner; return e.onScreen (c, { 14, 14 }); },
          [] (HostedEditor& e) { auto& c = e.opened.editor->resizeCorner; return e.onScreen (c, { 54, 54 }); }, true },
    };

    // Presses at d.from, moves the held button to d.to in two moves, each waited for, runs
    // `held` and lets go wherever the pointer is then.
    void drag (HostedEditor& e, const Drag& d, const std::function<void()>& held)
    {
        const auto from = d.from (e), to = d.to (e);

        ASSERT_TRUE (X11Input::moveTo (from.x, from.y));
        pump (100);

        ASSERT_TRUE (X11Input::dragInSteps (from.x, from.y, to.x, to.y, 2, [&] (int step)
        {
            const auto before = e.state();
            EXPECT_TRUE (TestSupport::pumpUntil ([&] { return e.state() != before; })) << "move " << step << " changed nothing";

            if (step == 2)
                held();
        }));
    }
}

// A drag of each kind, its button let go on the desktop while the host had hidden the editor's
// window, or had deleted the editor (the window moved first, or not). Then, with no button
// held, the pointer goes over gate steps 9 and 12, pitch bar 9 and the editor's corner: nothing
// changes, and the step under the pointer shows the hover. A click on step 12 switches it.
TEST (MissedReleaseEndToEnd, MovesAfterAReleaseNeverSeenChangeNothingAndTheNextClickIsAClick)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    struct Leaving
    {
        const char* name;
        bool deletesTheEditor;                      // otherwise the window is hidden, and shown again
        std::optional<juce::Point<int>> movedTo;    // where the host moved its window before the drag
    };

    const Leaving leavings[] = {
        { "the host window hidden and shown again", false, {} },
        { "the editor deleted and made again", true, {} },
        { "the moved window's editor deleted and made again", true, juce::Point<int> { 180, 130 } },
    };

    for (const auto& leaving : leavings)
    {
        for (const auto& d : drags)
        {
            SCOPED_TRACE (juce::String (leaving.name) + ", " + d.name);
            PluginSettingState::getSettingsFile().deleteFile();
            ASSERT_TRUE (X11Input::moveTo (onTheDesktop.x, onTheDesktop.y));

            HostedEditor e ({ 0, 0 });
            ASSERT_TRUE (e.window->isOpen());
            ASSERT_TRUE (e.opened.editor->isShowing());

            if (leaving.movedTo.has_value())
                e.moveWindow (*leaving.movedTo);

            // Each row starts with JUCE holding no drag: a click on an empty place of the menu
            // bar ends one an earlier row left behind, and changes nothing.
            const auto empty = e.onScreen (e.panel(), emptyPlace);
            ASSERT_TRUE (X11Input::clickAt (empty.x, empty.y));
            pump (100);

            drag (e, d, [&]
            {
                if (leaving.deletesTheEditor)
                    e.deleteEditor();
                else
                    e.window->setShown (false);

                pump (100);
                ASSERT_TRUE (X11Input::moveTo (onTheDesktop.x, onTheDesktop.y));
                pump (100);
            });

            pump (200);

            if (leaving.deletesTheEditor)
                e.makeEditorAgain();
            else
                e.window->setShown (true);

            pump (300);
            const auto before = e.state();
            auto& corner = e.opened.editor->resizeCorner;

            for (const auto at : { e.centreOf (e.gate (9)), e.centreOf (e.pitch (9)), e.onScreen (corner, { 4, 4 }),
                                   e.centreOf (e.gate (12)) })
            {
                ASSERT_TRUE (X11Input::moveTo (at.x, at.y));
                pump (50);
            }

            EXPECT_TRUE (TestSupport::pumpUntil ([&] { return e.gate (12).isHovered(); })) << "step 12 shows no hover";
            EXPECT_EQ (e.state(), before) << "a move with no button held changed something";

            const auto step12 = e.gate (12).getToggleState();
            const auto at = e.centreOf (e.gate (12));
            ASSERT_TRUE (X11Input::clickAt (at.x, at.y));
            EXPECT_TRUE (TestSupport::pumpUntil ([&] { return e.gate (12).getToggleState() != step12; }))
                << "the click did not switch step 12";
        }
    }
}

// A drag whose hand rests longer than any check of the editor's (the corner's, the gesture's)
// still takes the move after the rest; and a last move sent together with the release (both
// queued before either is handled) is taken too.
TEST (MissedReleaseEndToEnd, AHeldDragGoesOnAfterAPauseAndTakesItsLastMove)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    for (const auto& d : drags)
    {
        SCOPED_TRACE (d.name);
        PluginSettingState::getSettingsFile().deleteFile();
        HostedEditor e ({ 0, 0 });
        ASSERT_TRUE (e.opened.editor->isShowing());

        const auto from = d.from (e), to = d.to (e);
        auto& corner = e.opened.editor->resizeCorner;
        auto& undo = e.opened.processor.undoManager;
        const auto start = e.state();
        juce::String rested;

        ASSERT_TRUE (X11Input::moveTo (from.x, from.y));
        pump (100);

        ASSERT_TRUE (X11Input::dragInSteps (from.x, from.y, to.x, to.y, 2, [&] (int step)
        {
            if (step > 1)
                return;

            EXPECT_TRUE (TestSupport::pumpUntil ([&] { return e.state() != start; })) << "the first move changed nothing";

            for (int i = 0; i < 10; ++i)
            {
                corner.timerCallback();
                pump (ZoResizeCorner::checkIntervalMs * 2);
            }

            EXPECT_TRUE (undo.gestureHeld()) << "the gesture ended during the rest";
            EXPECT_EQ (corner.isHeld(), d.onCorner) << "the corner's drag ended during the rest";
            rested = e.state();
        }));

        EXPECT_TRUE (TestSupport::pumpUntil ([&] { return e.state() != rested; })) << "the move after the rest was not taken";
        EXPECT_TRUE (TestSupport::pumpUntil ([&] { return ! corner.isHeld() && ! undo.gestureHeld(); }));
    }
}
