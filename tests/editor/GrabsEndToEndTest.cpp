#include "engine/ZoStateKeys.h"
#include "lanes/LaneCtrlPanel.h"
#include "lanes/OpenedEditor.h"
#include "plugin/PluginProcessor.h"
#include "x11/ZoXGrab.h"
#include "X11Support.h"

#include <gtest/gtest.h>

#include <memory>

// The grabs of the keyboard and the pointer that the editor's menus and boxes hold while they
// are open, driven by real input: none is held once nothing is open, however fast the box came
// and went; a grab the server refused or ended is asked for again while the box is open; an
// editor that closes lets go only of what its own boxes hold.
namespace
{
    constexpr juce::Point<int> hostOrigin { 40, 40 };
    constexpr int editorWidth = 1142, editorHeight = 921;
    constexpr juce::Point<int> inHostsOwnArea { hostOrigin.x + 500, hostOrigin.y + editorHeight + 60 };

    int openLevels() { return juce::Component::getNumCurrentlyModalComponents(); }

    bool holdsAGrab() { return ZoXGrab::holdsKeyboard() || ZoXGrab::holdsPointer(); }

    // An editor in a host's window taller than the editor, at `origin` of the screen.
    struct HostedEditor
    {
        explicit HostedEditor (juce::Point<int> at) : origin (at), host (at.x, at.y, editorWidth, editorHeight + 120)
        {
            opened = std::make_unique<OpenedEditor> (host.nativeHandle(), juce::Point<int>());
            editor().setSize (editorWidth, editorHeight);
            TestSupport::pumpPastOneShots (100);
        }

        ~HostedEditor() { close(); }

        void close()
        {
            if (opened == nullptr || opened->editor == nullptr)
                return;

            opened->processor.editorBeingDeleted (opened->editor.get());
            opened->editor.reset();
        }

        PluginEditor& editor() { return *opened->editor; }
        MainPanel& panel() { return *editor().mainPanel; }

        juce::Point<int> centreOnScreen (juce::Component& c)
        {
            return editor().getLocalPoint (&c, c.getLocalBounds().getCentre()) + origin;
        }

        // A click at a hand's pace, as a window manager lets it through.
        void click (juce::Component& c)
        {
            const auto p = centreOnScreen (c);
            ASSERT_TRUE (X11Input::moveTo (p.x, p.y));
            TestSupport::pumpPastOneShots (50);
            ASSERT_TRUE (X11Input::clickTakingFocusAt (p.x, p.y));
        }

        bool gateStepOn (int track, int step)
        {
            return (bool) opened->processor.mainTree[ZoStateKeys::stepKey (ZoStateKeys::gateLane, track, 'i', step)];
        }

        void setGateStep (int track, int step, bool on)
        {
            opened->processor.mainTree.setProperty (ZoStateKeys::stepKey (ZoStateKeys::gateLane, track, 'i', step), on ? 1 : 0, nullptr);
        }

        juce::Point<int> origin;
        X11Support::HostWindow host;
        std::unique_ptr<OpenedEditor> opened;
    };

    template <typename Panel>
    Panel* panelInOpenBox (juce::Component& editor)
    {
        for (auto* child : editor.getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                for (auto* c : box->getChildren())
                    if (auto* found = dynamic_cast<Panel*> (c))
                        return found;

        return nullptr;
    }
}

// The play-mode popup opened and closed by two presses on the direction control that reach the
// program together, so that no tick of the holder's poll comes between them: afterwards, and
// after a click in the host's window, no grab is held: the host's window gets that click, and
// another client can take the keyboard and the pointer.
TEST (GrabsEndToEnd, ABoxOpenedAndClosedBeforeAnyTickLeavesNoGrab)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    HostedEditor hosted (hostOrigin);
    ASSERT_TRUE (hosted.editor().isShowing());
    auto& strip = hosted.panel().laneRow (ZoStateKeys::gateLane, 0).ctrlPanel;
    auto isOpen = [&] { return hosted.editor().findChildWithID (DirSelWindow::windowId) != nullptr; };
    const auto mode = (int) strip.dirSlider.getValue();

    const auto p = hosted.centreOnScreen (strip.dirSlider);
    ASSERT_TRUE (X11Input::moveTo (p.x, p.y));
    TestSupport::pumpPastOneShots (50);
    ASSERT_TRUE (X11Input::pressAndReleaseAt (p.x, p.y, 1));
    ASSERT_TRUE (X11Input::pressAndReleaseAt (p.x, p.y, 1));
    ASSERT_TRUE (X11Input::moveTo (inHostsOwnArea.x, inHostsOwnArea.y));
    TestSupport::pumpPastOneShots (100);

    EXPECT_FALSE (isOpen());
    EXPECT_EQ ((int) strip.dirSlider.getValue(), mode);
    EXPECT_TRUE (TestSupport::pumpUntil ([] { return ! holdsAGrab(); }));

    hosted.host.takePresses();
    ASSERT_TRUE (X11Input::clickAt (inHostsOwnArea.x, inHostsOwnArea.y));
    TestSupport::pumpPastOneShots (100);
    EXPECT_EQ (hosted.host.takePresses(), 1);
    EXPECT_FALSE (holdsAGrab());
    EXPECT_TRUE (X11Support::anotherClientCanGrab());
}

// Another client holds the keyboard when a lane's menu panel opens: the server refuses the
// panel the keyboard, the panel still works with the mouse (its nudge arrow nudges), and it
// takes the keyboard as soon as the other client lets go, while it is still open: Escape then
// closes it. Then the host hides its window while the menu bar's menu is open: the server ends
// both grabs, which no longer count as held.
TEST (GrabsEndToEnd, ARefusedOrEndedGrabIsAskedForAgainWhileTheBoxIsOpen)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    HostedEditor hosted (hostOrigin);
    ASSERT_TRUE (hosted.editor().isShowing());
    auto& menuStrip = hosted.panel().laneRow (ZoStateKeys::gateLane, 0).ctrlPanel2;

    {
        X11Support::OtherClientsKeyboardGrab other;
        ASSERT_TRUE (other.isHeld());

        hosted.setGateStep (0, 2, true);
        hosted.setGateStep (0, 3, false);
        hosted.click (menuStrip.menuButton);
        ASSERT_TRUE (TestSupport::pumpUntil ([] { return openLevels() == 1 && ZoXGrab::holdsPointer(); }));
        TestSupport::pumpPastOneShots (50);
        EXPECT_FALSE (ZoXGrab::holdsKeyboard());

        auto* panel = panelInOpenBox<LaneCtrlPanel> (hosted.editor());
        ASSERT_NE (panel, nullptr);
        hosted.click (panel->shiftRightButton);
        EXPECT_TRUE (TestSupport::pumpUntil ([&] { return ! hosted.gateStepOn (0, 2) && hosted.gateStepOn (0, 3); }));
        EXPECT_EQ (openLevels(), 1);
    }

    EXPECT_TRUE (TestSupport::pumpUntil ([] { return ZoXGrab::holdsKeyboard(); }));
    ASSERT_TRUE (X11Input::pressKey ("Escape"));
    EXPECT_TRUE (TestSupport::pumpUntil ([] { return openLevels() == 0 && ! holdsAGrab(); }));
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return ! menuStrip.menuButton.getToggleState(); }));

    hosted.click (hosted.panel().menuPanel.menuButton);
    ASSERT_TRUE (X11Input::moveTo (inHostsOwnArea.x, inHostsOwnArea.y));
    ASSERT_TRUE (TestSupport::pumpUntil ([] { return openLevels() == 1 && ZoXGrab::holdsKeyboard() && ZoXGrab::holdsPointer(); }));

    hosted.host.setShown (false);
    EXPECT_TRUE (TestSupport::pumpUntil ([] { return ! holdsAGrab(); }));
    EXPECT_TRUE (X11Support::anotherClientCanGrab());
    EXPECT_EQ (openLevels(), 1);

    // Shown again, the menu either holds both grabs again, or has been closed by JUCE (which
    // closes the menus that block a window as that window is configured) and holds none.
    hosted.host.setShown (true);
    EXPECT_TRUE (TestSupport::pumpUntil ([] { return openLevels() == 0 ? ! holdsAGrab()
                                                                       : ZoXGrab::holdsKeyboard() && ZoXGrab::holdsPointer(); }));

    if (openLevels() > 0)
        ASSERT_TRUE (X11Input::pressKey ("Escape"));

    EXPECT_TRUE (TestSupport::pumpUntil ([] { return openLevels() == 0 && ! holdsAGrab(); }));
    EXPECT_TRUE (X11Support::anotherClientCanGrab());
}

// Two editors open at once, each in a host's window of its own; one closes while the other's
// menu bar's menu is open: the menu stays open and keeps both grabs, and Escape closes it.
TEST (GrabsEndToEnd, AnEditorThatClosesLeavesAnotherEditorsMenuAndGrabsAlone)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    for (const auto closeFirst : { true, false })
    {
        SCOPED_TRACE (closeFirst ? "the first editor's menu open, the second editor closed"
                                 : "the second editor's menu open, the first editor closed");

        HostedEditor first (hostOrigin), second ({ hostOrigin.x + 700, hostOrigin.y + editorHeight + 150 });
        auto& withMenu = closeFirst ? first : second;
        auto& closing = closeFirst ? second : first;
        ASSERT_TRUE (withMenu.editor().isShowing());
        ASSERT_TRUE (closing.editor().isShowing());

        withMenu.click (withMenu.panel().menuPanel.menuButton);
        ASSERT_TRUE (TestSupport::pumpUntil ([] { return openLevels() == 1 && ZoXGrab::holdsKeyboard() && ZoXGrab::holdsPointer(); }));

        closing.close();
        TestSupport::pumpPastOneShots (100);
        EXPECT_EQ (openLevels(), 1);
        EXPECT_TRUE (ZoXGrab::holdsKeyboard());
        EXPECT_TRUE (ZoXGrab::holdsPointer());
        EXPECT_FALSE (X11Support::anotherClientCanGrab());

        ASSERT_TRUE (X11Input::pressKey ("Escape"));
        EXPECT_TRUE (TestSupport::pumpUntil ([] { return openLevels() == 0 && ! holdsAGrab(); }));
        EXPECT_TRUE (X11Support::anotherClientCanGrab());
    }
}
