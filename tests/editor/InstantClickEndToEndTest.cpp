#include "engine/ZoStateKeys.h"
#include "lanes/OpenedEditor.h"
#include "panels/FactoryScales.h"
#include "plugin/PluginProcessor.h"
#include "plugin/ZoFileChooser.h"
#include "x11/ZoXGrab.h"
#include "X11Support.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Clicks that do not come at a hand's pace, while a menu or box of the editor is open: the press
// and its release reach the program together (as `xdotool click`, tap-to-click touchpads and
// remote desktops send them), so the press is handled when the button already reads as up, and
// JUCE handles every queued event in one go. Whatever closes in that press must not be deleted
// while JUCE still delivers the press to it. Run under AddressSanitizer, as the suite is, a
// component deleted too early is a report, not a quiet pass.
namespace
{
    constexpr juce::Point<int> hostOrigin { 40, 40 };
    constexpr int editorWidth = 1142, editorHeight = 921;

    // The host's own strip below the editor, where a press reaches the host's window itself.
    constexpr juce::Point<int> inHostsOwnArea { hostOrigin.x + 500, hostOrigin.y + editorHeight + 60 };

    int openLevels() { return juce::Component::getNumCurrentlyModalComponents(); }

    juce::Point<int> onScreen (juce::Component& editor, juce::Component& c, juce::Point<int> at)
    {
        return editor.getLocalPoint (&c, at) + hostOrigin;
    }

    juce::Point<int> centreOnScreen (juce::Component& editor, juce::Component& c)
    {
        return onScreen (editor, c, c.getLocalBounds().getCentre());
    }

    // The open box's area on the screen: the innermost menu window, or a box inside the editor.
    juce::Rectangle<int> openBoxOnScreen (juce::Component& editor)
    {
        auto* box = juce::Component::getCurrentlyModalComponent();

        if (box == nullptr)
            return {};

        if (box->isOnDesktop())
            return box->getScreenBounds();

        return editor.getLocalArea (box, box->getLocalBounds()) + hostOrigin;
    }

    // A click at a hand's pace, as a window manager lets it through: the host's window takes the
    // focus first. The pointer then leaves for the host's strip.
    void clickIn (juce::Component& editor, juce::Component& c)
    {
        const auto p = centreOnScreen (editor, c);
        ASSERT_TRUE (X11Input::moveTo (p.x, p.y));
        TestSupport::pumpPastOneShots (50);
        ASSERT_TRUE (X11Input::clickTakingFocusAt (p.x, p.y));
        ASSERT_TRUE (X11Input::moveTo (inHostsOwnArea.x, inHostsOwnArea.y));
    }

    void rightClickIn (juce::Component& editor, juce::Component& c)
    {
        const auto p = centreOnScreen (editor, c);
        ASSERT_TRUE (X11Input::moveTo (p.x, p.y));
        TestSupport::pumpPastOneShots (50);
        ASSERT_TRUE (X11Input::pressAndReleaseAt (p.x, p.y, 3));
        ASSERT_TRUE (X11Input::moveTo (inHostsOwnArea.x, inHostsOwnArea.y));
    }

    // The message thread busy with something else while the input queues up.
    void keepMessageThreadBusy (int milliseconds)
    {
        juce::Thread::sleep (milliseconds);
    }

    // The editor in a host's window taller than the editor, a gate step per track that the
    // clicks on the editor aim at, and what must stay as it was.
    struct Rig
    {
        Rig()
        {
            editor().setSize (editorWidth, editorHeight);
            TestSupport::pumpPastOneShots (100);
        }

        PluginEditor& editor() { return *opened.editor; }
        MainPanel& panel() { return *editor().mainPanel; }

        Mbutton& gateSteps (int track) { return *panel().laneRow (ZoStateKeys::gateLane, track).mbutton; }

        bool stepOn (int track, int step)
        {
            return (bool) opened.processor.mainTree[ZoStateKeys::stepKey (ZoStateKeys::gateLane, track, 'i', step)];
        }

        bool menuButtonsLit()
        {
            return panel().laneRow (ZoStateKeys::gateLane, 0).ctrlPanel2.menuButton.getToggleState()
                || panel().gateSec.header.menuButton.getToggleState();
        }

        // A step of the gate lanes whose button lies outside `box` (screen coordinates).
        std::pair<int, int> stepOutside (juce::Rectangle<int> box)
        {
            for (int track = 3; track >= 0; --track)
                for (int step = 15; step >= 0; --step)
                    if (auto& b = gateSteps (track).stepButtons[(size_t) step]; b.isShowing())
                        if (! box.expanded (4).intersects (editor().getLocalArea (&b, b.getLocalBounds()) + hostOrigin))
                            return { track, step };

            return { -1, -1 };
        }

        X11Support::HostWindow host { hostOrigin.x, hostOrigin.y, editorWidth, editorHeight + 120 };
        OpenedEditor opened { host.nativeHandle(), { 0, 0 } };
    };

    struct BoxKind
    {
        const char* name;
        std::function<void (Rig&)> open;
        int levels; // menus open at once (a submenu counts)
    };

    std::vector<BoxKind> everyKindOfBox()
    {
        return {
            { "the menu bar's menu", [] (Rig& r) { clickIn (r.editor(), r.panel().menuPanel.menuButton); }, 1 },
            { "a step's right-click menu", [] (Rig& r) { rightClickIn (r.editor(), r.gateSteps (0).stepButtons[2]); }, 1 },
            { "a lane's menu panel",
              [] (Rig& r) { clickIn (r.editor(), r.panel().laneRow (ZoStateKeys::gateLane, 0).ctrlPanel2.menuButton); }, 1 },
            { "a section's menu panel", [] (Rig& r) { clickIn (r.editor(), r.panel().gateSec.header.menuButton); }, 1 },
            { "the scale browser after its Factory submenu and one Escape",
              [] (Rig& r)
              {
                  clickIn (r.editor(), r.panel().bottomPanel.scalePanel.type1Panel.presetButton);
                  ASSERT_TRUE (TestSupport::pumpUntil ([] { return openLevels() == 1 && ZoXGrab::holdsKeyboard(); }));
                  ASSERT_TRUE (X11Input::pressKey ("Down"));   // Factory
                  ASSERT_TRUE (X11Input::pressKey ("Right"));
                  ASSERT_TRUE (TestSupport::pumpUntil ([] { return openLevels() == 2; }));
                  ASSERT_TRUE (X11Input::pressKey ("Escape"));
                  ASSERT_TRUE (TestSupport::pumpUntil ([] { return openLevels() == 1; }));
              }, 1 },
            { "the play-mode popup",
              [] (Rig& r) { clickIn (r.editor(), r.panel().laneRow (ZoStateKeys::gateLane, 0).ctrlPanel.dirSlider); }, 1 },
            { "the About box", [] (Rig& r)
              {
                  const auto p = onScreen (r.editor(), r.panel(), { 100, 20 });
                  ASSERT_TRUE (X11Input::moveTo (p.x, p.y));
                  TestSupport::pumpPastOneShots (50);
                  ASSERT_TRUE (X11Input::clickTakingFocusAt (p.x, p.y));
                  ASSERT_TRUE (X11Input::moveTo (inHostsOwnArea.x, inHostsOwnArea.y));
              }, 1 },
        };
    }

    enum class Where { editor, boxEdge, host };
    enum class Pace { instant, afterBusyThread, severalQueued };

    const char* nameOf (Where w)
    {
        return w == Where::editor ? "on the editor" : w == Where::boxEdge ? "on the box's own edge" : "in the host's window";
    }

    const char* nameOf (Pace p)
    {
        return p == Pace::instant ? "press and release at once"
             : p == Pace::afterBusyThread ? "after 200 ms of a busy message thread"
                                          : "two clicks queued while the thread was busy";
    }

    bool boxIsOpen (PluginEditor& editor)
    {
        return openLevels() > 0 || editor.aboutBox != nullptr;
    }
}

// Each kind of box, open in the editor, gets an instant click on the editor, on its own edge and
// in the host's window, at once, after the message thread was busy, and twice over while it was
// busy. The program lives on (under AddressSanitizer, nothing is used after its deletion); a
// click outside the box closes it and reaches nothing under it: the step under the click stays
// as it was, nothing can be undone, the host's window gets no press. Whatever way the box went,
// no grab is left once it has, and the host's window keeps the X focus.
TEST (InstantClickEndToEnd, AnInstantClickWhileABoxIsOpenClosesItAndReachesNothing)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    Rig rig;
    ASSERT_TRUE (rig.host.isOpen());
    ASSERT_TRUE (rig.editor().isShowing());
    const auto hostWindow = reinterpret_cast<unsigned long> (rig.host.nativeHandle());
    auto& undo = rig.opened.processor.undoManager;

    bool fileDialogAsked = false;
    ZoFileChooser::ScopedAnswerer answerer { [&] (const ZoFileChooser::Request&, ZoFileChooser::Completion done)
    {
        fileDialogAsked = true;
        done (juce::File());
    } };

    for (const auto& kind : everyKindOfBox())
    {
        SCOPED_TRACE (kind.name);

        for (const auto where : { Where::editor, Where::boxEdge, Where::host })
        {
            SCOPED_TRACE (nameOf (where));

            for (const auto pace : { Pace::instant, Pace::afterBusyThread, Pace::severalQueued })
            {
                SCOPED_TRACE (nameOf (pace));

                // A lane's or a section's menu button stays lit a moment after its box has gone.
                ASSERT_TRUE (TestSupport::pumpUntil ([&] { return ! boxIsOpen (rig.editor()) && ! rig.menuButtonsLit()
                                                                  && ! ZoXGrab::holdsKeyboard() && ! ZoXGrab::holdsPointer(); }));
                TestSupport::pumpPastOneShots (100);
                rig.host.takePresses();

                kind.open (rig);
                ASSERT_TRUE (TestSupport::pumpUntil ([&] { return openLevels() == kind.levels && ZoXGrab::holdsKeyboard()
                                                                  && ZoXGrab::holdsPointer(); }))
                    << openLevels() << " open";
                TestSupport::pumpPastOneShots (50);
                undo.clearUndoHistory();
                fileDialogAsked = false;

                const auto box = openBoxOnScreen (rig.editor());
                ASSERT_FALSE (box.isEmpty());
                const auto [track, step] = rig.stepOutside (box);
                ASSERT_GE (track, 0);
                const auto stepWas = rig.stepOn (track, step);
                auto& target = rig.gateSteps (track).stepButtons[(size_t) step];

                const auto at = where == Where::editor ? centreOnScreen (rig.editor(), target)
                              : where == Where::boxEdge ? juce::Point<int> (box.getX() + 1, box.getCentreY())
                                                        : inHostsOwnArea;

                ASSERT_TRUE (X11Input::pressAndReleaseAt (at.x, at.y, 1));

                if (pace == Pace::severalQueued)
                    ASSERT_TRUE (X11Input::pressAndReleaseAt (at.x, at.y, 1));

                if (pace != Pace::instant)
                    keepMessageThreadBusy (200);

                TestSupport::pumpPastOneShots (100);

                if (where != Where::boxEdge)
                {
                    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return ! boxIsOpen (rig.editor()); })) << openLevels() << " open";
                    TestSupport::pumpPastOneShots (100);
                    EXPECT_EQ (rig.stepOn (track, step), stepWas);
                    EXPECT_FALSE (undo.canUndo());
                    EXPECT_FALSE (fileDialogAsked);
                }

                EXPECT_EQ (rig.host.takePresses(), 0);

                // A press on the box's own edge may leave it open: Escape closes what is left.
                for (int i = 0; i < 3 && boxIsOpen (rig.editor()); ++i)
                {
                    ASSERT_TRUE (X11Input::pressKey ("Escape"));
                    TestSupport::pumpPastOneShots (50);
                }

                EXPECT_FALSE (boxIsOpen (rig.editor()));
                EXPECT_TRUE (TestSupport::pumpUntil ([] { return ! ZoXGrab::holdsKeyboard() && ! ZoXGrab::holdsPointer(); }));
                EXPECT_TRUE (X11Support::anotherClientCanGrab());
                EXPECT_TRUE (TestSupport::pumpUntil ([&] { return X11Support::inputFocusWindow() == hostWindow; }))
                    << "the focus is on " << X11Support::inputFocusWindow() << ", the host's window is " << hostWindow;

                if (HasFatalFailure())
                    return;
            }
        }
    }
}
