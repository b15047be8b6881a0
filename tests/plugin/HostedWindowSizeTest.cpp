#include "plugin/HostedRig.h"
#include "plugin/HostedView.h"
#include "plugin/PluginSettingState.h"
#include "TestSupport.h"
#include "X11Input.h"
#include "X11Support.h"

#include <gtest/gtest.h>

using PluginHost::HostedRig;
using PluginHost::HostedView;
using PluginHost::loadLayout;
using PluginHost::savedScale;

// The view in a window that behaves as Ardour 7.3's on openbox, on a 1920 x 1200 screen: the
// window never becomes smaller than its first size, hands sizes back a message later, and
// shows the view below its title and tool bars (54 high) with a frame 5 high below it. It
// embeds the view in a window 1 x 1 until it has been given its size, and speaks XEmbed.
namespace
{
    constexpr int screenHeight = 1200;
    constexpr int viewTop = 54;
    constexpr int frameBottom = 5;

    bool hasArdoursScreen()
    {
        const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
        return X11Support::countWindows() >= 0 && display != nullptr && display->totalArea.getHeight() == screenHeight;
    }

    // A fresh editor view in an Ardour-like window, past the editor's start-up one-shots; the
    // window is `left` from the screen's left edge.
    struct ArdourWindow
    {
        explicit ArdourWindow (HostedRig& rig, int left = 0) : hosted (*rig.plugin)
        {
            hosted.frame.keepsFirstSize = true;
            attached = hosted.attach (viewTop, left);

            for (auto size : { juce::Rectangle<int> (1, 1), hosted.frame.windowSize })
            {
                Steinberg::ViewRect r (0, 0, size.getWidth(), size.getHeight());
                hosted.view->onSize (&r);
            }

            if (attached)
                hosted.window->notifyEmbedded();

            settle();
        }

        static void settle() { TestSupport::pumpPastOneShots (600); }

        // The window's frame ends on the screen.
        bool onScreen() const { return viewTop + hosted.frame.windowSize.getHeight() + frameBottom <= screenHeight; }

        HostedView hosted;
        bool attached = false;
    };

    // A project saved with VELOCITY open, in an Ardour-like window, and whether the window
    // ended on the screen; an empty project when the view could not be made.
    juce::MemoryBlock projectWithVelocityOpen (bool& onScreen)
    {
        HostedRig rig;
        onScreen = false;

        if (rig.plugin == nullptr)
            return {};

        ArdourWindow window (rig);

        if (! window.attached || ! loadLayout (rig, 3, 0))
            return {};

        ArdourWindow::settle();
        onScreen = window.onScreen();
        return rig.componentState();
    }
}

// Each test starts without a settings file (the editor opens at scale 1), on Ardour's screen.
class HostedWindowSize : public testing::Test
{
protected:
    void SetUp() override
    {
        if (! hasArdoursScreen())
            GTEST_SKIP() << "needs a 1920 x 1200 display";

        PluginSettingState::getSettingsFile().deleteFile();
    }
};

// With no settings file: VELOCITY opened, the project saved and loaded again in a new host
// (a restart). The window's first size then comes from the editor before it is on the screen:
// it leaves room for the host's bars, so the window, frame included, ends on the screen. No
// size of the host's is stored; closing VELOCITY gives the editor the whole window the host
// keeps, not a fit of it.
TEST_F (HostedWindowSize, ARestartWithATallSectionOpenKeepsTheWindowOnTheScreenAndTheScale)
{
    bool onScreen = false;
    const auto project = projectWithVelocityOpen (onScreen);
    ASSERT_FALSE (project.isEmpty());
    EXPECT_TRUE (onScreen);

    HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr) << rig.error;
    rig.setComponentState (project);
    ArdourWindow window (rig);
    ASSERT_TRUE (window.attached);

    EXPECT_TRUE (window.onScreen()) << window.hosted.frame.windowSize.toString();
    EXPECT_EQ (window.hosted.size(), window.hosted.frame.windowSize);
    EXPECT_EQ (savedScale(), -1.0);

    ASSERT_TRUE (loadLayout (rig, 0, 0));
    ArdourWindow::settle();
    EXPECT_EQ (window.hosted.size(), window.hosted.frame.windowSize);
    EXPECT_EQ (window.hosted.size().getWidth(), 1142);
    EXPECT_EQ (savedScale(), -1.0);
}

// The user drags the window to about 1.1 times its size; HOLD opens (too tall: fitted) and
// closes again, then LENGTH and VELOCITY do. Each time the window ends on the screen, the
// dragged size comes back, and the stored scale stays the dragged one.
TEST_F (HostedWindowSize, TheDraggedSizeComesBackAfterASectionThatNeededAFit)
{
    HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr) << rig.error;
    ArdourWindow window (rig);
    ASSERT_TRUE (window.attached);

    const auto dragged = window.hosted.hostResizes (1255, 1045);
    ArdourWindow::settle();
    ASSERT_EQ (window.hosted.size(), dragged);
    const auto draggedScale = dragged.getWidth() / 1142.0;
    EXPECT_NEAR (savedScale(), draggedScale, 1e-6);

    struct Case { const char* name; int openSection; };
    const Case cases[] = { { "HOLD", 2 }, { "LENGTH", 1 }, { "VELOCITY", 3 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (loadLayout (rig, c.openSection, 0));
        ArdourWindow::settle();
        EXPECT_TRUE (window.onScreen()) << window.hosted.frame.windowSize.toString();
        EXPECT_NEAR (savedScale(), draggedScale, 1e-6);

        ASSERT_TRUE (loadLayout (rig, 0, 0));
        ArdourWindow::settle();
        // The user's width, and the height of its scale (the host's own may be a point more).
        EXPECT_EQ (window.hosted.size().getWidth(), dragged.getWidth());
        EXPECT_NEAR (window.hosted.size().getHeight(), dragged.getHeight(), 1);
        EXPECT_EQ (window.hosted.frame.windowSize, window.hosted.size());
        EXPECT_NEAR (savedScale(), draggedScale, 1e-6);
    }
}

// After a restart with VELOCITY open, VELOCITY closed: the window keeps its first height, with
// a band below the content. A drag of the editor's own corner (at the window's bottom right,
// below the band) scales the content as it is shown, by the pointer's way, with no jump; a
// drag far past the screen stores no scale whose editor the screen cannot show. The scale is
// written once the drag ends.
TEST_F (HostedWindowSize, ACornerDragOverTheBandScalesTheContentAsShown)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    bool onScreen = false;
    const auto project = projectWithVelocityOpen (onScreen);
    ASSERT_FALSE (project.isEmpty());

    // The pointer's way stays on the screen (the corner is 46 pixels above its bottom).
    struct Case { const char* name; int dx, dy; double lowest, highest; bool eachMoveGrows; };
    const Case cases[] = {
        // 1142 x 921 shown, 30 pixels right and 40 down: the larger way, 961 / 921. Steeper
        // than the window's own proportions: the window's size with its band would make
        // the content jump to the band's height at once.
        { "a short drag", 30, 40, 1142.0 * 961.0 / 921.0 - 2.0, 1142.0 * 961.0 / 921.0 + 2.0, true },
        // As far as the work area allows: the closed layout's height no more than the room
        // below the host's bars, above the margin for its frame.
        { "a drag past the screen", 400, 40, 1142.0 * (screenHeight - 64 - 32) / 921.0 - 3.0,
          1142.0 * (screenHeight - 64 - 32) / 921.0 + 1.0, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PluginSettingState::getSettingsFile().deleteFile();
        HostedRig rig;
        ASSERT_NE (rig.plugin, nullptr) << rig.error;
        rig.setComponentState (project);
        ArdourWindow window (rig);
        ASSERT_TRUE (window.attached);
        ASSERT_TRUE (loadLayout (rig, 0, 0));
        ArdourWindow::settle();

        const auto before = window.hosted.size();
        ASSERT_EQ (before.getWidth(), 1142);
        ASSERT_GT (before.getHeight(), 921 + 100) << "no band below the content";

        // The settings file is written as the drag ends, not at its moves: after each move, once
        // the window has followed it, there is still no file. A move past the screen's limit
        // changes nothing to wait for: the file is looked at after a short while.
        const int x = before.getWidth() - 4, y = viewTop + before.getHeight() - 4;
        auto last = before;
        ASSERT_TRUE (X11Input::dragInSteps (x, y, x + c.dx, y + c.dy, 3, [&] (int step)
        {
            const auto followed = TestSupport::pumpUntil ([&] { return window.hosted.size() != last; },
                                                          c.eachMoveGrows ? 20000 : 500);
            EXPECT_TRUE (followed || ! c.eachMoveGrows) << "move " << step << " changed nothing";
            last = window.hosted.size();
            EXPECT_LE (savedScale(), 0.0) << "the settings file was written at move " << step;
        }));
        ASSERT_TRUE (TestSupport::pumpUntil ([] { return savedScale() > 0.0; })) << "no scale stored";
        ArdourWindow::settle();

        const auto width = savedScale() * 1142.0;
        EXPECT_GE (width, c.lowest);
        EXPECT_LE (width, c.highest);
        EXPECT_TRUE (window.onScreen()) << window.hosted.frame.windowSize.toString();
        EXPECT_NEAR (window.hosted.size().getWidth(), width, 1.5);
    }
}

// The editor closed while its corner is still held after a drag (the host closes it, or the
// user closes the window with the keyboard): the drag never ends, and the dragged scale is
// written as the editor closes.
TEST_F (HostedWindowSize, AnEditorClosedWhileItsCornerIsHeldWritesTheDraggedScale)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr) << rig.error;
    auto window = std::make_unique<ArdourWindow> (rig);
    ASSERT_TRUE (window->attached);

    const auto before = window->hosted.size();
    const int x = before.getWidth() - 4, y = viewTop + before.getHeight() - 4;
    juce::Rectangle<int> dragged;

    ASSERT_TRUE (X11Input::dragInSteps (x, y, x + 40, y + 40, 2, [&] (int step)
    {
        const auto last = window != nullptr ? window->hosted.size() : juce::Rectangle<int>();
        EXPECT_TRUE (window != nullptr && TestSupport::pumpUntil ([&] { return window->hosted.size() != last; }, 20000))
            << "move " << step << " changed nothing";

        if (step == 2 && window != nullptr)
        {
            dragged = window->hosted.size();
            EXPECT_LE (savedScale(), 0.0) << "written while the corner is held";
            window.reset();
        }
    }));

    ArdourWindow::settle();
    ASSERT_GT (dragged.getWidth(), before.getWidth());
    EXPECT_NEAR (savedScale() * 1142.0, dragged.getWidth(), 1.0);
}

// Ardour's plug-in window closed (hidden) while the editor's corner is held after a drag; the
// button is let go outside any window of ours, or over another editor of ours in the same host,
// which JUCE then hands the release. The drag ends as the window is hidden: the size it had
// reached is written, and kept. Shown again, the pointer's first moves over the editor change
// nothing, and a new drag of the corner resizes it again from its first move.
TEST_F (HostedWindowSize, AnEditorHiddenWhileItsCornerIsHeldKeepsTheSizeItReached)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    // Where the pointer goes after the window is hidden, and is let go: on the right half of
    // the screen, outside the editor's window, over the other editor where there is one.
    constexpr int otherLeft = 778, releaseX = 1400, releaseY = 500;

    struct Case { const char* name; bool overAnotherEditor; };
    const Case cases[] = {
        { "let go outside any window of ours", false },
        { "let go over another editor of ours", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PluginSettingState::getSettingsFile().deleteFile();

        // The other editor's window first, so that the dragged one is made above it.
        std::unique_ptr<HostedRig> otherRig;
        std::unique_ptr<ArdourWindow> other;

        if (c.overAnotherEditor)
        {
            otherRig = std::make_unique<HostedRig>();
            ASSERT_NE (otherRig->plugin, nullptr) << otherRig->error;
            other = std::make_unique<ArdourWindow> (*otherRig, otherLeft);
            ASSERT_TRUE (other->attached);
        }

        HostedRig rig;
        ASSERT_NE (rig.plugin, nullptr) << rig.error;
        ArdourWindow window (rig);
        ASSERT_TRUE (window.attached);

        const auto before = window.hosted.size();
        const int x = before.getWidth() - 4, y = viewTop + before.getHeight() - 4;
        juce::Rectangle<int> reached;

        ASSERT_TRUE (X11Input::dragInSteps (x, y, x + 40, y + 40, 2, [&] (int step)
        {
            const auto last = window.hosted.size();
            EXPECT_TRUE (TestSupport::pumpUntil ([&] { return window.hosted.size() != last; }, 20000))
                << "move " << step << " changed nothing";

            if (step < 2)
                return;

            reached = window.hosted.size();
            EXPECT_LE (savedScale(), 0.0) << "written while the corner is held";
            window.hosted.window->setShown (false);
            EXPECT_TRUE (TestSupport::pumpUntil ([] { return savedScale() > 0.0; }, 5000))
                << "nothing written as the window was hidden";

            // The button still held, the pointer goes on, and is let go there.
            for (const auto dx : { 0, 30 })
            {
                X11Input::moveTo (releaseX + dx, releaseY);
                TestSupport::pumpMessages (200);
            }
        }));

        ArdourWindow::settle();
        ASSERT_GT (reached.getWidth(), before.getWidth());
        EXPECT_EQ (window.hosted.size(), reached);
        EXPECT_NEAR (savedScale() * 1142.0, reached.getWidth(), 1.0);

        // Shown again: the pointer comes over the editor, and moves there.
        window.hosted.window->setShown (true);
        ArdourWindow::settle();

        for (const auto at : { juce::Point<int> (400, 300), juce::Point<int> (420, 330) })
        {
            X11Input::moveTo (at.x, at.y);
            TestSupport::pumpMessages (200);
        }

        EXPECT_EQ (window.hosted.size(), reached) << "a move after the drag's end resized the editor";
        EXPECT_NEAR (savedScale() * 1142.0, reached.getWidth(), 1.0);

        // A new drag of the corner, inwards: its press is a press, and each move resizes.
        const int x2 = reached.getWidth() - 4, y2 = viewTop + reached.getHeight() - 4;
        auto last = reached;

        ASSERT_TRUE (X11Input::dragInSteps (x2, y2, x2 - 40, y2 - 40, 2, [&] (int step)
        {
            EXPECT_TRUE (TestSupport::pumpUntil ([&] { return window.hosted.size() != last; }, 20000))
                << "move " << step << " of a new drag changed nothing";
            last = window.hosted.size();
        }));

        ArdourWindow::settle();
        EXPECT_LT (window.hosted.size().getWidth(), reached.getWidth());
        EXPECT_NEAR (savedScale() * 1142.0, window.hosted.size().getWidth(), 1.0);
    }
}
