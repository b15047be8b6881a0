/*
 * Tests the scale panel's menu-button menu, its scale browser, the previous and next steps and the
 * Initialize item. Each test runs on a ScaleRig whose MenuCatcher records shown menus instead of
 * opening them. Tests either click the panel's buttons and pump the message loop, or call
 * menuHandler, stepScale and initialize directly. The panel's timers rename the shown scale from
 * the switches, and undo steps close on a processor timer. So tests that set a name or check undo
 * first wait on the helpers below.
 */
#include "ScalePanelRig.h"
#include "TestSupport.h"
#include "panels/FactoryScales.h"

#include <memory>

using namespace ScalePanelTestSupport;

namespace
{
    // The processor's construction timers have run, however late.
    void waitForConstruction (PluginProcessor& processor)
    {
        // Pumps the loop past pending one-shots, then clears the history, so a test's later undo()
        // can only revert what the test itself did.
        TestSupport::pumpPastOneShots (50);
        processor.undoManager.clearUndoHistory();
    }

    // The panel's start-up refresh (400 ms after it is built) and every refresh its timers still
    // have to run are done: each of them names the shown scale again from the switches, which
    // would undo a name a test has just set. A marker one-shot started now, with a longer
    // delay, fires after the start-up refresh.
    void waitForScaleRefreshes (ScaleType1Panel& panel)
    {
        // Held in a shared_ptr so the flag stays valid if the one-shot fires after pumpUntil has
        // given up and this function has returned.
        auto markerFired = std::make_shared<bool> (false);
        juce::Timer::callAfterDelay (ScaleType1Panel::startupRefreshDelayMs + 100, [markerFired] { *markerFired = true; });
        ASSERT_TRUE (TestSupport::pumpUntil ([&]
        {
            // Every timer id from rootRefreshTimer up to, but not including, menuHoverTimer must
            // be idle; the loop relies on those ids being consecutive.
            for (int id = ScaleType1Panel::rootRefreshTimer; id < ScaleType1Panel::menuHoverTimer; ++id)
                if (panel.isTimerRunning (id))
                    return false;

            // Idle timers alone are not enough, because the start-up refresh may not have begun
            // yet; the marker has to have fired as well.
            return *markerFired;
        }, 10000));
    }

    // The processor closes the undo step 50 ms after the last change.
    void waitForUndoStep (PluginProcessor& processor)
    {
        // Once transactionTimer has stopped, the step is closed, so a following undo() reverts the
        // whole step and not a part of it.
        ASSERT_TRUE (TestSupport::pumpUntil ([&] { return ! processor.isTimerRunning (PluginProcessor::transactionTimer); }));
    }
}

// Clicks menuButton for three naming cases and checks the seven entries and the popup options that
// come back.
TEST (ScaleMenus, TheScaleMenuOffersSevenItemsAtTheMenuButton)
{
    ScaleRig rig;
    auto& p = rig.scale();
    // A user scale file whose name matches the shown name "Custom Scale", so the third case finds
    // it in the user map.
    rig.writeScale ("Custom Scale.virlakscl", { 0, 1 });

    // rootShift drives the tick on item 3000. renameEnabled decides whether the user map is kept,
    // and Rename is expected enabled only when the shown name is a user scale in that map.
    struct Case { const char* what; const char* shown; int rootShift; bool renameEnabled; };
    const Case cases[] = {
        { "a factory name", "Major", 0, false },
        { "Custom Scale without a file of that name", "Custom Scale", 1, false },
        { "Custom Scale with a user scale of that name", "Custom Scale", 0, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // sendNotification runs the toggle's listeners as a user click would, and the menu is then
        // expected to tick Root Shift.
        p.rootShiftButton.setToggleState (c.rootShift == 1, juce::sendNotification);
        // Waits for every pending refresh, so that none overwrites the name given to presetButton
        // below.
        waitForScaleRefreshes (p);
        // Reloads the map from the scale folder. For cases without Rename, the three parallel
        // vectors are then all cleared together, so names, switch sets and files stay the same
        // length.
        p.updateUserScaleMap();

        if (! c.renameEnabled)
        {
            p.userScaleNames.clear();
            p.userScales.clear();
            p.userScaleFiles.clear();
        }

        p.presetButton.setButtonText (c.shown);
        p.menuButton.setState (juce::Button::buttonDown);
        p.menuButton.triggerClick();
        // triggerClick delivers its click asynchronously, so the loop is pumped until the catcher
        // holds a menu.
        ASSERT_TRUE (TestSupport::pumpUntil ([&] { return ! rig.menus.shown.empty(); }));
        const auto shown = rig.menus.take();

        // Only Rename's enabled state and Root Shift's tick change between cases; the ids and
        // order are fixed.
        const MenuEntry expected[] = {
            { 1000, "Save Scale", true, false },
            { 1001, "Save Scale as...", true, false },
            { 1005, "Rename", c.renameEnabled, false },
            { 3000, "Root Shift", true, c.rootShift == 1 },
            { 1004, "Initialize", true, false },
            { 1002, "Open Scale Folder", true, false },
            { 1003, "Set Scale Folder", true, false },
        };

        const auto entries = entriesOf (shown.menu);
        // An ASSERT here, so the indexed loop below never reads past the entries.
        ASSERT_EQ (entries.size(), std::size (expected));

        for (size_t i = 0; i < entries.size(); ++i)
        {
            SCOPED_TRACE (expected[i].text);
            EXPECT_EQ (entries[i].id, expected[i].id);
            EXPECT_EQ (entries[i].text, expected[i].text);
            EXPECT_EQ (entries[i].enabled, expected[i].enabled);
            EXPECT_EQ (entries[i].ticked, expected[i].ticked);
        }

        // The popup is expected at least 180 wide, with items 40 high, up to 16 columns and
        // anchored to menuButton.
        EXPECT_EQ (shown.options.getMinimumWidth(), 180);
        EXPECT_EQ (shown.options.getStandardItemHeight(), 40);
        EXPECT_EQ (shown.options.getMaximumNumColumns(), 16);
        EXPECT_EQ (shown.options.getTargetComponent(), &p.menuButton);
        // Opening the menu also starts the hover timer, at 200 ms.
        EXPECT_EQ (p.getTimerInterval (ScaleType1Panel::menuHoverTimer), 200);
    }
}

// Neither a zero-size editor nor a panel with no editor shows a menu. Each call still starts the
// hover timer.
TEST (ScaleMenus, NoMenuOpensWithoutAnEditorOfSomeSize)
{
    ScaleRig rig;
    auto& p = rig.scale();

    rig.editor->setSize (0, 0);
    p.openScaleMenu();
    p.openPresetsBrowser();
    EXPECT_TRUE (rig.menus.shown.empty());
    EXPECT_TRUE (p.isTimerRunning (ScaleType1Panel::menuHoverTimer));

    PluginProcessor processor;
    // Built straight on a processor's trees with no editor above it; its own catcher would record
    // anything shown.
    ScaleType1Panel loose (processor.globalData, processor.mainTree, processor.undoManager);
    MenuCatcher catcher (loose);
    loose.openScaleMenu();
    loose.openPresetsBrowser();
    EXPECT_TRUE (catcher.shown.empty());
    EXPECT_TRUE (loose.isTimerRunning (ScaleType1Panel::menuHoverTimer));
}

TEST (ScaleMenus, RootShiftFromTheMenuFlipsZeWithUndo)
{
    ScaleRig rig;
    auto& p = rig.scale();
    // Clears the history so the undo() below reverts only the menu action.
    waitForConstruction (rig.processor);

    ASSERT_EQ ((int) rig.processor.mainTree["Z_e"], 0);
    // Invokes the handler directly with rootShiftId, as if that item had been chosen.
    p.menuHandler (ScaleType1Panel::rootShiftId, p.menuButton, nullptr);
    EXPECT_EQ ((int) rig.processor.mainTree["Z_e"], 1);

    rig.processor.undoManager.undo();
    EXPECT_EQ ((int) rig.processor.mainTree["Z_e"], 0);
    // The toggle follows the tree asynchronously, hence the pump. A freshly built menu then shows
    // Root Shift, its fourth entry, unticked.
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return ! p.rootShiftButton.getToggleState(); }));
    EXPECT_FALSE (entriesOf (p.buildScaleMenu())[3].ticked);

    // A dismissed menu does nothing.
    p.menuHandler (0, p.menuButton, nullptr);
    EXPECT_EQ ((int) rig.processor.mainTree["Z_e"], 0);
}

TEST (ScaleMenus, TheBrowserListsFactoryThenUserScalesAndLoadsTheChosenOne)
{
    ScaleRig rig;
    auto& p = rig.scale();
    // Four user files. The last one shares its name with a factory scale, so two entries are
    // expected ticked.
    rig.writeScale ("One.virlakscl", { 0, 4 });
    rig.writeScale ("Two.virlakscl", { 0, 5 });
    rig.writeScale ("Three.virlakscl", { 0, 7, 9 });
    rig.writeScale ("Minor Pentatonic.virlakscl", { 0, 3, 5, 7, 10 });
    p.updateUserScaleMap();

    // Writes the pentatonic set into the switches, and recognition is expected to name it.
    setSwitches (rig.scaleTree(), { 0, 3, 5, 7, 10 });
    p.scaleRecognition();
    ASSERT_EQ (p.presetButton.getButtonText(), "Minor Pentatonic");

    p.openPresetsBrowser();
    const auto shown = rig.menus.take();
    const auto entries = entriesOf (shown.menu);

    // "Factory" and its 36 scales, then "User" and the map's four.
    ASSERT_EQ (entries.size(), (size_t) (1 + 36 + 1 + 4));
    EXPECT_EQ (entries[0].text, "Factory");
    EXPECT_EQ (entries[37].text, "User");

    // Factory ids are 2000 plus the index into FactoryScales::names(). Only index 12 is expected
    // ticked, as the factory entry matching the shown name.
    for (int i = 0; i < 36; ++i)
    {
        SCOPED_TRACE (i);
        const auto& e = entries[(size_t) (1 + i)];
        EXPECT_EQ (e.id, 2000 + i);
        EXPECT_EQ (e.text, FactoryScales::names()[(size_t) i]);
        EXPECT_TRUE (e.enabled);
        EXPECT_EQ (e.ticked, i == 12);
    }

    // User entries are expected sorted by name, not in the order the files were written.
    const char* const userNames[] = { "Minor Pentatonic", "One", "Three", "Two" };

    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE (userNames[i]);
        const auto& e = entries[(size_t) (38 + i)];
        // User ids are 5000 plus the entry's position in the sorted list.
        EXPECT_EQ (e.id, 5000 + i);
        EXPECT_EQ (e.text, userNames[i]);
        EXPECT_EQ (e.ticked, i == 0);       // a user scale with the shown name is ticked too
    }

    // The browser is one column, at least 120 wide, with items 28 high, anchored to menuButton
    // with no screen area.
    EXPECT_EQ (shown.options.getMinimumWidth(), 120);
    EXPECT_EQ (shown.options.getStandardItemHeight(), 28);
    EXPECT_EQ (shown.options.getMaximumNumColumns(), 1);
    EXPECT_EQ (shown.options.getTargetComponent(), &p.menuButton);
    EXPECT_TRUE (shown.options.getTargetScreenArea().isEmpty());

    // "User" item 2 is the third user scale; "Factory" item 1 is "Major"; 0 does nothing.
    shown.choose (5002);
    // 5002 is sorted position 2, "Three". currentScaleIndex 38 is 36 factory scales plus 2, so
    // user scales are numbered after the factory ones.
    EXPECT_EQ (switchesOf (rig.scaleTree()), std::vector<int> ({ 0, 7, 9 }));
    EXPECT_EQ (p.currentScaleIndex, 38);
    shown.choose (2001);
    EXPECT_EQ (switchesOf (rig.scaleTree()), std::vector<int> ({ 0, 2, 4, 5, 7, 9, 11 }));
    // 2001 is factory index 1, whose switches are the major set.
    EXPECT_EQ (p.currentScaleIndex, 1);
    shown.choose (0);
    // The choice 0 leaves the index as it was.
    EXPECT_EQ (p.currentScaleIndex, 1);

    // Without the scale folder the "User" sub-menu stays empty, and enabled.
    rig.scales.deleteRecursively();
    p.openPresetsBrowser();
    const auto withoutFolder = entriesOf (rig.menus.take().menu);
    // Only the 36 factory entries and the two headers remain.
    ASSERT_EQ (withoutFolder.size(), (size_t) (1 + 36 + 1));
    EXPECT_EQ (withoutFolder.back().text, "User");
    EXPECT_TRUE (withoutFolder.back().enabled);
    EXPECT_TRUE (withoutFolder.front().enabled);
}

TEST (ScaleMenus, TheStepsRunThroughFactoryThenUserScalesAndWrap)
{
    ScaleRig rig;
    auto& p = rig.scale();
    // Fills the three parallel vectors by hand, so the user scales sit at indexes 36, 37 and 38.
    p.userScaleNames = { "U0", "U1", "U2" };
    p.userScales = { { 0, 1 }, { 0, 2 }, { 0, 3 } };
    p.userScaleFiles = { "/s/U0.virlakscl", "/s/U1.virlakscl", "/s/U2.virlakscl" };

    struct Case { int current, direction, loaded; };
    // Each case gives the index before the step, the direction (0 previous, 1 next) and the index
    // expected afterwards. Valid indexes run from 0 to 38. From 0, previous wraps to 38; from 38,
    // next wraps to 0; from 35, next crosses to 36; and -1 loads 0 either way.
    const Case cases[] = {
        { 0, 0, 38 }, { 0, 1, 1 }, { 38, 1, 0 }, { 35, 1, 36 }, { 36, 0, 35 }, { 37, 1, 38 },
        { -1, 0, 0 }, { -1, 1, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.current) + (c.direction == 0 ? " previous" : " next"));

        // The model's scale is chromatic, so "Chromatic" loads at once.
        rig.processor.globalData.scaleData.updateType1ScaleList();
        p.currentScaleIndex = c.current;
        p.stepScale (c.direction);
        EXPECT_EQ (p.currentScaleIndex, c.loaded);
        // Turns all twelve switches off before the next case.
        setSwitches (rig.scaleTree(), {});
    }

    // The "<" and ">" buttons carry the step.
    p.currentScaleIndex = 3;
    // The clicks are asynchronous, so the index is polled: next goes from 3 to 4, then previous
    // goes back to 3.
    p.nextScaleButton.triggerClick();
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return p.currentScaleIndex == 4; }));
    p.prevScaleButton.triggerClick();
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return p.currentScaleIndex == 3; }));
}

TEST (ScaleMenus, InitializeIsOneUndoStep)
{
    ScaleRig rig;
    auto& p = rig.scale();
    auto& tree = rig.processor.mainTree;
    waitForConstruction (rig.processor);

    // D minor, Root Shift off, a name of its own.
    setSwitches (rig.scaleTree(), { 0, 2, 3, 5, 7, 8, 10 });
    rig.scaleTree().setProperty ("sc_presetname", "Old", nullptr);
    tree.setProperty ("Z_d", 3, nullptr);
    tree.setProperty ("Z_e", 0, nullptr);
    // The combo follows Z_d asynchronously. The history is cleared afterwards, so initialize is
    // the only step left to undo.
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return p.rootCombo.getSelectedId() == 3; }));
    rig.processor.undoManager.clearUndoHistory();

    p.menuHandler (ScaleType1Panel::initializeId, p.menuButton, nullptr);

    // Initialize is expected to switch all twelve on, name the scale "Preset", set Z_d and Z_e to
    // 1 and start the root refresh at 200 ms.
    EXPECT_EQ (switchesOf (rig.scaleTree()), std::vector<int> ({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }));
    EXPECT_EQ (rig.scaleTree()["sc_presetname"].toString(), "Preset");
    EXPECT_EQ ((int) tree["Z_d"], 1);
    EXPECT_EQ ((int) tree["Z_e"], 1);
    EXPECT_EQ (p.presetButton.getButtonText(), "Preset");
    EXPECT_EQ (p.getTimerInterval (ScaleType1Panel::rootRefreshTimer), 200);

    // The next refresh names the set.
    rig.refresh();
    EXPECT_EQ (p.presetButton.getButtonText(), "Chromatic");

    // Undo waits until the step closes, so a single undo() reverts all four changes and nothing is
    // left to undo.
    waitForUndoStep (rig.processor);
    ASSERT_TRUE (rig.processor.undoManager.undo());
    EXPECT_FALSE (rig.processor.undoManager.canUndo());

    EXPECT_EQ (switchesOf (rig.scaleTree()), std::vector<int> ({ 0, 2, 3, 5, 7, 8, 10 }));
    EXPECT_EQ (rig.scaleTree()["sc_presetname"].toString(), "Old");
    EXPECT_EQ ((int) tree["Z_d"], 3);
    EXPECT_EQ ((int) tree["Z_e"], 0);
}

TEST (ScaleMenus, InitializeOnTheDefaultScaleRecordsNothing)
{
    ScaleRig rig;
    auto& p = rig.scale();
    waitForConstruction (rig.processor);

    // The first initialize reaches the default state, and its closed step is then cleared.
    p.initialize();
    waitForUndoStep (rig.processor);
    rig.processor.undoManager.clearUndoHistory();

    // Now every switch is on, the root C, Root Shift on and the name "Preset".
    p.initialize();
    // Repeating it on an already-default state is expected to record nothing and leave Z_g at 0.
    EXPECT_FALSE (rig.processor.undoManager.canUndo());
    EXPECT_EQ ((int) rig.scaleTree()["Z_g"], 0);
}
