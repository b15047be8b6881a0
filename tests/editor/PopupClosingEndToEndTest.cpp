#include "engine/ZoStateKeys.h"
#include "lanes/OpenedEditor.h"
#include "X11Support.h"

#include <gtest/gtest.h>

namespace
{
    // The editor inside a window of the host's at `hostOrigin` of the screen, clicked as a
    // window manager lets clicks through: the host's frame takes the keyboard focus first,
    // so a key reaches the editor only if something in it takes the focus back.
    struct HostedEditor
    {
        HostedEditor (int width, int height)
            : host (hostOrigin.x, hostOrigin.y, width, height),
              opened (host.nativeHandle(), { 0, 0 })
        {
            if (editor().getWidth() != width || editor().getHeight() != height)
            {
                editor().setSize (width, height);
                TestSupport::pumpPastOneShots (100);
            }

            opened.processor.undoManager.clearUndoHistory();
        }

        PluginEditor& editor() { return *opened.editor; }
        juce::ValueTree& tree() { return opened.processor.mainTree; }
        bool canUndo() { return opened.processor.undoManager.canUndo(); }

        // A point of `c` (c's coordinates) on the screen.
        juce::Point<int> onScreen (juce::Component& c, juce::Point<int> at)
        {
            return editor().getLocalPoint (&c, at) + hostOrigin;
        }

        void click (juce::Component& c, juce::Point<int> at)
        {
            const auto p = onScreen (c, at);
            ASSERT_TRUE (X11Input::moveTo (p.x, p.y));
            TestSupport::pumpPastOneShots (50);
            ASSERT_TRUE (X11Input::clickTakingFocusAt (p.x, p.y));
            TestSupport::pumpPastOneShots (150);
        }

        void clickCentre (juce::Component& c) { click (c, c.getLocalBounds().getCentre()); }

        static constexpr juce::Point<int> hostOrigin { 40, 40 };
        X11Support::HostWindow host;
        OpenedEditor opened;
    };

    bool gateStep (juce::ValueTree& tree, int track, int step)
    {
        return (bool) tree[ZoStateKeys::stepKey (ZoStateKeys::gateLane, track, 'i', step)];
    }
}

// Real clicks and keys: the play-mode popup of GATE A, which lies over GATE B's first steps,
// closes on a click elsewhere in the editor (on GATE B's eighth step, which that click leaves
// as it is, with nothing to undo) and on Escape; after it has gone a click on the step edits
// it again.
TEST (PopupClosingEndToEnd, ThePlayModePopupClosesOnAClickElsewhereAndOnEscape)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    HostedEditor hosted (1142, 921);
    auto& editor = hosted.editor();
    ASSERT_TRUE (editor.isShowing());

    auto& strip = editor.mainPanel->laneRow (ZoStateKeys::gateLane, 0).ctrlPanel;
    auto& stepsOfB = *editor.mainPanel->laneRow (ZoStateKeys::gateLane, 1).mbutton;
    auto isOpen = [&] { return editor.findChildWithID (DirSelWindow::windowId) != nullptr; };

    hosted.clickCentre (strip.dirSlider);
    ASSERT_TRUE (TestSupport::pumpUntil (isOpen));
    EXPECT_TRUE (strip.dirWindow.getBoundsInParent().intersects (editor.getLocalArea (&stepsOfB, stepsOfB.stepButtons[0].getBounds())));

    hosted.clickCentre (stepsOfB.stepButtons[7]);
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return ! isOpen(); }));
    TestSupport::pumpPastOneShots (100);
    EXPECT_FALSE (gateStep (hosted.tree(), 1, 7));
    EXPECT_FALSE (hosted.canUndo());

    hosted.clickCentre (stepsOfB.stepButtons[7]);
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return gateStep (hosted.tree(), 1, 7); }));
    hosted.opened.processor.undoManager.clearUndoHistory();

    hosted.clickCentre (strip.dirSlider);
    ASSERT_TRUE (TestSupport::pumpUntil (isOpen));
    ASSERT_TRUE (X11Input::pressKey ("Escape"));
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return ! isOpen(); }));
    EXPECT_EQ ((int) strip.dirSlider.getValue(), 0);
    EXPECT_FALSE (hosted.canUndo());
}

// Real clicks and keys on the About box, in an editor that the host keeps wider than the
// layout (the content drawn at the height's scale, a band at its right): a click on the
// backdrop, where GATE A's third step lies under it, closes the box and the backdrop and
// edits nothing; so does a click in the band, and Escape.
TEST (PopupClosingEndToEnd, TheAboutBoxClosesOnAClickElsewhereAndOnEscape)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    HostedEditor hosted (1400, 921);
    auto& editor = hosted.editor();
    ASSERT_TRUE (editor.isShowing());
    ASSERT_EQ (editor.getWidth(), 1400);

    auto& panel = *editor.mainPanel;
    auto& stepsOfA = *panel.laneRow (ZoStateKeys::gateLane, 0).mbutton;
    auto isOpen = [&] { return editor.aboutBox != nullptr || editor.blurComp.getParentComponent() != nullptr; };

    auto open = [&]
    {
        hosted.click (panel, { 100, 20 });
        ASSERT_TRUE (TestSupport::pumpUntil ([&] { return editor.blurComp.getParentComponent() == &editor; }));
        ASSERT_NE (editor.aboutBox, nullptr);
    };

    open();
    hosted.clickCentre (stepsOfA.stepButtons[2]);
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return ! isOpen(); }));
    TestSupport::pumpPastOneShots (100);
    EXPECT_FALSE (gateStep (hosted.tree(), 0, 2));
    EXPECT_FALSE (hosted.canUndo());

    open();
    const auto content = editor.getLocalArea (&panel, panel.getLocalBounds());
    ASSERT_LT (content.getRight(), 1300);
    hosted.click (editor, { 1350, 400 });
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return ! isOpen(); }));

    open();
    ASSERT_TRUE (X11Input::pressKey ("Escape"));
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return ! isOpen(); }));
    EXPECT_FALSE (hosted.canUndo());
}
