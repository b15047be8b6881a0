#include "engine/ZoStateKeys.h"
#include "lanes/LaneCtrlPanel.h"
#include "lanes/LaneCtrlPanel2.h"
#include "lanes/OpenedEditor.h"
#include "panels/FactoryScales.h"
#include "plugin/PluginProcessor.h"
#include "plugin/ZoFileChooser.h"
#include "widgets/ZoKeyNavigation.h"
#include "widgets/ZoStepEditing.h"
#include "x11/ZoXGrab.h"
#include "X11Support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
    constexpr juce::Point<int> hostOrigin { 40, 40 };
    constexpr int editorWidth = 1142, editorHeight = 921;

    // The host's own strip below the editor, where a press reaches the host's window itself.
    constexpr juce::Point<int> inHostsOwnArea { hostOrigin.x + 500, hostOrigin.y + editorHeight + 60 };

    int openLevels() { return juce::Component::getNumCurrentlyModalComponents(); }

    template <typename Panel>
    Panel* findInside (juce::Component& c)
    {
        if (auto* found = dynamic_cast<Panel*> (&c))
            return found;

        for (auto* child : c.getChildren())
            if (auto* found = findInside<Panel> (*child))
                return found;

        return nullptr;
    }

    // The panel inside the call-out box open in the editor.
    template <typename Panel>
    Panel* panelInOpenBox (juce::Component& editor)
    {
        for (auto* child : editor.getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                return findInside<Panel> (*box);

        return nullptr;
    }

    // The Rights that bring the highlight of a box's keys (ZoKeyNavigation) to `target`: the first
    // lights the button that is on, else the first control; each further one the next control
    // (Down would step a number box that is lit instead).
    std::vector<const char*> downsTo (juce::Component& box, juce::Component& target)
    {
        const auto controls = ZoKeyNavigation (box, nullptr).controls();
        const auto count = (int) controls.size();
        const auto at = [&] (juce::Component* c) { return (int) (std::find (controls.begin(), controls.end(), c) - controls.begin()); };
        auto first = 0;

        for (int i = 0; i < count; ++i)
            if (auto* b = dynamic_cast<juce::Button*> (controls[(size_t) i]); b != nullptr && b->getToggleState())
                first = i;

        if (at (&target) >= count)
            return {};

        return std::vector<const char*> ((size_t) (1 + ((at (&target) - first) % count + count) % count), "Right");
    }

    // The centre of `c` on the screen, in an editor at the top left of the host's window.
    juce::Point<int> onScreen (juce::Component& editor, juce::Component& c)
    {
        return editor.getLocalPoint (&c, c.getLocalBounds().getCentre()) + hostOrigin;
    }

    // The pointer leaves at once for the host's own strip, before the program has seen the
    // click: a menu that opens where the click was then has nothing lit by the mouse, and the
    // keys alone move its highlight. (A menu that opened where the pointer is by then would lie
    // under the press in the host's strip, and stay open.)
    void pointerAway()
    {
        ASSERT_TRUE (X11Input::moveTo (inHostsOwnArea.x, inHostsOwnArea.y));
    }

    // A click as a window manager lets it through: the host's window takes the focus first.
    void clickIn (juce::Component& editor, juce::Component& c)
    {
        const auto p = onScreen (editor, c);
        ASSERT_TRUE (X11Input::moveTo (p.x, p.y));
        TestSupport::pumpPastOneShots (50);
        ASSERT_TRUE (X11Input::clickTakingFocusAt (p.x, p.y));
        pointerAway();
    }

    // A right click, both of its events at the server before the program handles either.
    void rightClickIn (juce::Component& editor, juce::Component& c)
    {
        const auto p = onScreen (editor, c);
        ASSERT_TRUE (X11Input::moveTo (p.x, p.y));
        TestSupport::pumpPastOneShots (50);
        ASSERT_TRUE (X11Input::pressAndReleaseAt (p.x, p.y, 3));
        pointerAway();
    }

    // The scale browser, with its Factory submenu open and the submenu's first scale lit.
    void openScaleBrowsersFactory (PluginEditor& editor)
    {
        clickIn (editor, editor.mainPanel->bottomPanel.scalePanel.type1Panel.presetButton);
        TestSupport::pumpUntil ([] { return openLevels() == 1 && ZoXGrab::holdsKeyboard(); });
        X11Input::pressKey ("Down");                                  // Factory
        X11Input::pressKey ("Right");
    }
}

// The editor in a window of the host's that is taller than the editor (the host's own strip
// lies below it), the focus with the host's window, driven by real clicks and keys: each kind
// of menu and box of the editor closes on Escape (each level of a submenu by itself), picks
// on Return, and closes on a press in the host's own window, which that press never reaches;
// and the host's window has the X focus afterwards, every time.
TEST (MenuKeysEndToEnd, EveryMenuAndBoxTakesArrowsReturnEscapeAndClosesOnAPressInTheHost)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    X11Support::HostWindow host (hostOrigin.x, hostOrigin.y, editorWidth, editorHeight + 120);
    ASSERT_TRUE (host.isOpen());
    OpenedEditor opened (host.nativeHandle(), { 0, 0 });
    auto& editor = *opened.editor;
    editor.setSize (editorWidth, editorHeight);
    TestSupport::pumpPastOneShots (100);
    ASSERT_TRUE (editor.isShowing());

    const auto hostWindow = reinterpret_cast<unsigned long> (host.nativeHandle());
    auto& tree = opened.processor.mainTree;
    auto& panel = *editor.mainPanel;
    auto& stripA = panel.laneRow (ZoStateKeys::gateLane, 0).ctrlPanel;
    auto& menuStripA = panel.laneRow (ZoStateKeys::gateLane, 0).ctrlPanel2;
    auto& stepsA = *panel.laneRow (ZoStateKeys::gateLane, 0).mbutton;
    auto& scale = panel.bottomPanel.scalePanel.type1Panel;

    auto stepOn = [&] (int step) { return (bool) tree[ZoStateKeys::stepKey (ZoStateKeys::gateLane, 0, 'i', step)]; };
    auto setStep = [&] (int step, bool on) { tree.setProperty (ZoStateKeys::stepKey (ZoStateKeys::gateLane, 0, 'i', step), on ? 1 : 0, nullptr); };

    auto resetIsOn = [&] { return ZoStepEditing::readResetValue (editor, ZoStateKeys::gateLane, 0) > 0.5f; };

    auto click = [&] (juce::Component& c) { clickIn (editor, c); };

    bool fileDialogAsked = false;
    ZoFileChooser::ScopedAnswerer answerer { [&] (const ZoFileChooser::Request&, ZoFileChooser::Completion done)
    {
        fileDialogAsked = true;
        done (juce::File());
    } };

    const auto& factory = FactoryScales::names();

    struct Case
    {
        const char* name;
        std::function<void()> open;
        int levels;                                        // menus open at once (a submenu counts)
        bool staysOpenAfterPick;                           // a box of controls: Return presses one
        std::function<std::vector<const char*>()> toPick;  // the keys before Return
        std::function<bool()> picked;
    };

    const Case cases[] = {
        { "the menu bar's menu", [&] { click (panel.menuPanel.menuButton); }, 1, false,
          [] { return std::vector<const char*> (4, "Down"); },                // Save Preset as...
          [&] { return fileDialogAsked; } },

        { "a step's right-click menu",
          [&] { setStep (2, ! resetIsOn());                                   // so that Reset Cell changes it
                rightClickIn (editor, stepsA.stepButtons[2]); }, 1, false,
          // The menu opens during the press under the pointer, its first item lit, and keeps
          // it lit as the pointer leaves for the host's strip. Up then Down reach the first
          // item (Reset Cell) from there, as from nothing lit, and after the first key the menu
          // leaves its highlight to the keys.
          [] { return std::vector<const char*> { "Up", "Down" }; },
          [&] { return stepOn (2) == resetIsOn(); } },

        { "the lane menu panel", [&] { click (menuStripA.menuButton); }, 1, true,
          [&] { auto* p = panelInOpenBox<LaneCtrlPanel> (editor); return p != nullptr ? downsTo (*p->getParentComponent(), p->shiftRightButton) : std::vector<const char*>(); },
          [&] { return ! stepOn (2) && stepOn (3); } },

        { "a section's call-out", [&] { click (panel.gateSec.header.menuButton); }, 1, true,
          [&] { auto* p = panelInOpenBox<LaneCtrlPanel2> (editor); return p != nullptr ? downsTo (*p->getParentComponent(), p->shiftRightButton) : std::vector<const char*>(); },
          [&] { return ! stepOn (2) && stepOn (3); } },

        { "the scale browser and its Factory submenu",
          [&] { openScaleBrowsersFactory (editor); }, 2, false,
          [] { return std::vector<const char*> { "Down" }; },                 // the second scale
          [&] { return scale.presetButton.getButtonText() == factory[1]; } },

        { "the play-mode popup", [&] { click (stripA.dirSlider); }, 1, false,
          [&] { return std::vector<const char*> { "Right", "Right" }; },      // the mode after the current one
          [&] { return (int) stripA.dirSlider.getValue() != 0; } },
    };

    ASSERT_TRUE (scale.presetButton.isShowing());
    ASSERT_NE (scale.presetButton.getButtonText(), factory[1]);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        enum class Way { escape, pressInHost, returnKey };

        for (const auto way : { Way::escape, Way::pressInHost, Way::returnKey })
        {
            SCOPED_TRACE (way == Way::escape ? "Escape" : way == Way::pressInHost ? "a press in the host's window" : "Return");
            setStep (2, true);
            setStep (3, false);
            fileDialogAsked = false;

            // A lane's or a section's menu button stays lit a moment after its box has gone.
            ASSERT_TRUE (TestSupport::pumpUntil ([&] { return ! menuStripA.menuButton.getToggleState()
                                                              && ! panel.gateSec.header.menuButton.getToggleState(); }));
            host.takePresses();

            c.open();
            const auto step2 = stepOn (2), step3 = stepOn (3);
            ASSERT_TRUE (TestSupport::pumpUntil ([&] { return openLevels() == c.levels; })) << openLevels() << " open";
            ASSERT_TRUE (TestSupport::pumpUntil ([] { return ZoXGrab::holdsKeyboard() && ZoXGrab::holdsPointer(); }));

            if (way == Way::escape)
            {
                for (int level = c.levels; --level >= 0;)
                {
                    ASSERT_TRUE (X11Input::pressKey ("Escape"));
                    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return openLevels() == level; })) << openLevels() << " open";
                }
            }
            else if (way == Way::pressInHost)
            {
                ASSERT_TRUE (X11Input::clickAt (inHostsOwnArea.x, inHostsOwnArea.y));
                EXPECT_TRUE (TestSupport::pumpUntil ([&] { return openLevels() == 0; })) << openLevels() << " open";
                EXPECT_EQ (host.takePresses(), 0);
            }
            else
            {
                for (auto* key : c.toPick())
                {
                    ASSERT_TRUE (X11Input::pressKey (key));
                    TestSupport::pumpPastOneShots (30);
                }

                ASSERT_TRUE (X11Input::pressKey ("Return"));
                const auto left = c.staysOpenAfterPick ? c.levels : 0;
                EXPECT_TRUE (TestSupport::pumpUntil ([&] { return openLevels() == left && c.picked(); }))
                    << openLevels() << " open, picked: " << c.picked();

                if (c.staysOpenAfterPick)
                {
                    ASSERT_TRUE (X11Input::pressKey ("Escape"));
                    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return openLevels() == 0; })) << openLevels() << " open";
                }
            }

            // Nothing else acted: a step only changes when Return picked.
            if (way != Way::returnKey)
            {
                EXPECT_EQ (stepOn (2), step2);
                EXPECT_EQ (stepOn (3), step3);
                EXPECT_FALSE (fileDialogAsked);
            }

            EXPECT_TRUE (TestSupport::pumpUntil ([] { return ! ZoXGrab::holdsKeyboard() && ! ZoXGrab::holdsPointer(); }));
            EXPECT_TRUE (TestSupport::pumpUntil ([&] { return X11Support::inputFocusWindow() == hostWindow; }))
                << "the focus is on " << X11Support::inputFocusWindow() << ", the host's window is " << hostWindow;
        }
    }
}

// A host closes the editor while a menu or a box of it is open, as JUCE's plug-in client does:
// the editor goes first, out of the client's own component that holds it on the host's window,
// then that component and its window. Nothing of ours closes the menu first. No grab outlives
// the editor: the program holds none once the editor has gone (a grab it still counted as its
// own would keep the next editor's menus from taking the pointer), the server grants another
// client both grabs once the window has gone, and the host's window has kept the X focus.
TEST (MenuKeysEndToEnd, AnEditorClosedWhileAMenuOrBoxIsOpenLeavesNoGrab)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    X11Support::HostWindow host (hostOrigin.x, hostOrigin.y, editorWidth, editorHeight + 120);
    ASSERT_TRUE (host.isOpen());
    const auto hostWindow = reinterpret_cast<unsigned long> (host.nativeHandle());

    // Another instance's editor stays open throughout (off the screen): what holds the keyboard
    // for all editors lives on, and has to let go by itself.
    PluginProcessor otherInstance;
    std::unique_ptr<juce::AudioProcessorEditor> otherEditor (otherInstance.createEditor());

    struct Case
    {
        const char* name;
        std::function<void (PluginEditor&)> open;
        int levels;
    };

    const Case cases[] = {
        { "the menu bar's menu", [] (PluginEditor& e) { clickIn (e, e.mainPanel->menuPanel.menuButton); }, 1 },
        { "a step's right-click menu",
          [] (PluginEditor& e) { rightClickIn (e, e.mainPanel->laneRow (ZoStateKeys::gateLane, 0).mbutton->stepButtons[2]); }, 1 },
        { "the scale browser and its Factory submenu", [] (PluginEditor& e) { openScaleBrowsersFactory (e); }, 2 },
        { "a section's call-out", [] (PluginEditor& e) { clickIn (e, e.mainPanel->gateSec.header.menuButton); }, 1 },
        { "the play-mode popup",
          [] (PluginEditor& e) { clickIn (e, e.mainPanel->laneRow (ZoStateKeys::gateLane, 0).ctrlPanel.dirSlider); }, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PluginProcessor processor;
        processor.windowScaleFactor = 1.0f;
        processor.prepareToPlay (48000.0, 512);

        auto window = std::make_unique<juce::Component>();
        std::unique_ptr<PluginEditor> editor (dynamic_cast<PluginEditor*> (processor.createEditor()));
        ASSERT_NE (editor, nullptr);
        editor->setSize (editorWidth, editorHeight);
        window->setBounds (editor->getLocalBounds());
        window->addAndMakeVisible (*editor);
        window->addToDesktop (0, host.nativeHandle());
        window->setVisible (true);
        TestSupport::pumpPastEditorStartUp();
        ASSERT_TRUE (editor->isShowing());

        c.open (*editor);
        ASSERT_TRUE (TestSupport::pumpUntil ([&] { return openLevels() == c.levels; })) << openLevels() << " open";
        ASSERT_TRUE (TestSupport::pumpUntil ([] { return ZoXGrab::holdsKeyboard() && ZoXGrab::holdsPointer(); }));

        processor.editorBeingDeleted (editor.get());
        editor.reset();
        EXPECT_FALSE (ZoXGrab::holdsKeyboard());
        EXPECT_FALSE (ZoXGrab::holdsPointer());

        window.reset();
        TestSupport::pumpPastOneShots (50);
        EXPECT_TRUE (TestSupport::pumpUntil ([] { return openLevels() == 0; })) << openLevels() << " open";
        EXPECT_FALSE (ZoXGrab::holdsKeyboard());
        EXPECT_FALSE (ZoXGrab::holdsPointer());
        EXPECT_TRUE (X11Support::anotherClientCanGrab());
        EXPECT_EQ (X11Support::inputFocusWindow(), hostWindow);
    }

    otherInstance.editorBeingDeleted (otherEditor.get());
}
