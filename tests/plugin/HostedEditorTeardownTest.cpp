#include "editor/PluginEditor.h"
#include "plugin/HostedRig.h"
#include "plugin/HostedView.h"
#include "plugin/PluginProcessor.h"
#include "TestSupport.h"
#include "X11Input.h"
#include "X11Support.h"

#include <gtest/gtest.h>

namespace
{
    // Where the editor (opened at scale 1, at the screen's top left) has the points a user
    // clicks here, found in an editor of this program's own, which lays out as the bundle's.
    struct EditorPoints
    {
        juce::Point<int> lengthTitle, undo;
        std::vector<juce::Point<int>> gateCells;
    };

    EditorPoints editorPoints()
    {
        PluginProcessor processor;
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        TestSupport::pumpPastOneShots (200);   // the main panel's layout

        auto& window = dynamic_cast<PluginEditor&> (*editor);
        auto& panel = *window.mainPanel;
        EditorPoints points;
        points.lengthTitle = window.getLocalPoint (&panel.lengSec.header, juce::Point<int> { 200, 16 });
        points.undo = window.getLocalPoint (&panel.menuPanel.undoButton,
                                            panel.menuPanel.undoButton.getLocalBounds().getCentre());

        for (const auto step : { 1, 6, 11 })
        {
            auto& cell = panel.gateSec.rows[0].mbutton->stepButtons[(size_t) step];
            points.gateCells.push_back (window.getLocalPoint (&cell, cell.getLocalBounds().getCentre()));
        }

        processor.editorBeingDeleted (editor.get());
        return points;
    }

    void clickAndWait (juce::Point<int> p, int ms)
    {
        ASSERT_TRUE (X11Input::moveTo (p.x, p.y));
        TestSupport::pumpPastOneShots (60);
        ASSERT_TRUE (X11Input::clickAt (p.x, p.y));
        TestSupport::pumpPastOneShots (ms);
    }
}

// A host closes the editor the way it likes: it lets go of the view (removed) and destroys
// the window it lent the view, in either order, at once, while the editor's timers and row
// polls are running and the screen's other windows move. X errors go to the process's one
// handler, the host's, which may end the program on the first: none may come from the
// plug-in, neither before the view is removed nor after. Each way is gone through twice, after
// a LENGTH section opened and closed, an undo and the pointer moving over the rows.
TEST (HostedEditorTeardown, AHostWindowDestroyedAroundRemovedRaisesNoXError)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    X11Support::makeWindowManagerAtoms();   // as on a desktop: only the host's errors count
    const auto points = editorPoints();

    PluginSettingState::getSettingsFile().deleteFile();   // the editor opens at scale 1
    PluginHost::HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr) << rig.error;

    // Another top-level window on the screen, moved while the editor goes.
    X11Support::HostWindow other (1300, 900, 200, 200);
    ASSERT_TRUE (other.isOpen());

    struct Case { const char* name; bool windowFirst; };
    const Case cases[] = {
        { "removed, then the window destroyed", false },
        { "the window destroyed, then removed", true },
        { "removed, then the window destroyed (again)", false },
        { "the window destroyed, then removed (again)", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        X11Support::XErrorCounter errors;

        {
            PluginHost::HostedView hosted (*rig.plugin);
            ASSERT_NE (hosted.view, nullptr);
            ASSERT_TRUE (hosted.attach());
            TestSupport::pumpPastOneShots (800);

            clickAndWait (points.lengthTitle, 400);   // LENGTH opens
            clickAndWait (points.lengthTitle, 400);   // and closes
            clickAndWait (points.undo, 100);          // undo: it opens again

            for (const auto p : points.gateCells)
            {
                ASSERT_TRUE (X11Input::moveTo (p.x, p.y));
                TestSupport::pumpPastOneShots (40);
            }

            auto moveOthers = [&] (int times)
            {
                for (int i = 0; i < times; ++i)
                {
                    X11Support::moveHostWindow (other.nativeHandle(), 1300 + 7 * (i % 5), 900);
                    TestSupport::pumpPastOneShots (50);
                }
            };

            if (c.windowFirst)
            {
                hosted.window.reset();
                moveOthers (6);
                hosted.view->removed();
                hosted.attached = false;
            }
            else
            {
                hosted.view->removed();
                hosted.attached = false;
                hosted.window.reset();
            }

            moveOthers (20);
        }

        TestSupport::pumpPastOneShots (500);
        EXPECT_EQ (errors.count(), 0) << errors.describe();
    }
}
