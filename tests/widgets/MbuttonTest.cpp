#include "widgets/Mbutton.h"
#include "widgets/StepEditorRig.h"

#include "engine/ZoStateKeys.h"
#include "widgets/WidgetTestSupport.h"
#include "widgets/ZoPopupMenus.h"

#include <functional>

using namespace StepEditorTestSupport;
using ZoModifiers::Meaning;

namespace
{
    constexpr int rowHeight = 52;

    // An on/off lane editor of one lane, bound to the rig's tree and mounted in its row.
    struct GateFixture
    {
        explicit GateFixture (int laneType = 0, int track = 0)
        {
            const auto prefix = ZoStateKeys::laneTypePrefix (laneType) + ZoStateKeys::trackPrefix (track) + "i";
            lane.setAttachment (rig.tree(), rig.undo(), prefix, laneType, track);
            rig.mount (lane, rowHeight);
        }

        juce::var step (int laneType, int track, int s) { return rig.tree()[ZoStateKeys::stepKey (laneType, track, 'i', s)]; }

        LaneRig rig;
        Mbutton lane { rig.undo() };
    };

    // Shows no menu: notes each one and answers it with `answer`, at once.
    struct MenuCatcher
    {
        explicit MenuCatcher (int answerWith = 0)
            : answer (answerWith),
              show ([this] (juce::PopupMenu menu, const juce::PopupMenu::Options& o, std::function<void (int)> done)
                    {
                        ++shown;
                        lastMenu = menu;
                        options = o;
                        pending = std::move (done);

                        if (answer >= 0)
                            pending (answer);
                    })
        {
        }

        int answer;
        int shown = 0;
        juce::PopupMenu lastMenu;
        juce::PopupMenu::Options options;
        std::function<void (int)> pending;
        ZoPopupMenus::ScopedShow show;
    };
}

TEST (Mbutton, CellsAndLockBoxesAreLaidOutFromTheLeftEdge)
{
    juce::UndoManager undo;
    Mbutton lane (undo);

    struct Case { int height; bool hasAreas; };

    for (const auto& c : { Case { rowHeight, true }, Case { 69, true }, Case { 0, false } })
    {
        SCOPED_TRACE (c.height);
        lane.setSize (912, c.height);

        EXPECT_EQ (lane.cellAreas.getNumRectangles(), c.hasAreas ? 16 : 0);
        EXPECT_EQ (lane.dragY, c.height / 2);

        for (int i = 0; i < 16; ++i)
        {
            SCOPED_TRACE (i);
            EXPECT_EQ (lane.stepButtons[(size_t) i].getBounds(), juce::Rectangle<int> (57 * i + 1, 0, 56, c.height));

            if (c.hasAreas)
            {
                EXPECT_EQ (lane.cellAreas.getRectangle (i), juce::Rectangle<int> (57 * i, 0, 57, c.height));
                EXPECT_EQ (lane.lockButtons[(size_t) i].getBounds(),
                           juce::Rectangle<int> (57 * i + 47, c.height - 10, 8, 8));
            }
        }
    }

    // The dividing pixel column and the space beyond the cells hit nothing.
    lane.setSize (912, rowHeight);
    EXPECT_EQ (lane.getButtonAtLocation ({ 57, 20 }), nullptr);
    EXPECT_EQ (lane.getButtonAtLocation ({ 58, 20 }), &lane.stepButtons[1]);
    EXPECT_EQ (lane.getButtonAtLocation ({ 913, 20 }), nullptr);
}

TEST (Mbutton, BindingCreatesMissingKeysWithoutUndoAndColoursTheLane)
{
    LaneRig rig;
    rig.tree().setProperty ("B_C_i12", true, nullptr);
    rig.undo().clearUndoHistory();

    Mbutton gate (rig.undo());
    gate.setAttachment (rig.tree(), rig.undo(), "B_C_i", 0, 2);
    Mbutton hold (rig.undo());
    hold.setAttachment (rig.tree(), rig.undo(), "E_A_i", 3, 0);

    EXPECT_FALSE (rig.undo().canUndo());
    EXPECT_TRUE (gate.stepButtons[2].getToggleState());
    EXPECT_TRUE (rig.tree()["B_C_i25"].isInt());
    EXPECT_TRUE (rig.tree()["B_C_j10"].isInt());

    const juce::Colour trackC { 0xffebe2b0 };

    for (int i = 0; i < 16; ++i)
    {
        SCOPED_TRACE (i);
        const auto& cell = gate.stepButtons[(size_t) i];
        EXPECT_EQ (cell.getButtonText(), juce::String (i + 1));
        EXPECT_EQ ((int) cell.getProperties()["index"], i);
        EXPECT_EQ (cell.cellLook.background, juce::Colour (0xff27282c));
        EXPECT_EQ ((int) cell.getProperties()["isgate"], 1);
        EXPECT_FALSE (hold.stepButtons[(size_t) i].getProperties().contains ("isgate"));
        EXPECT_EQ (cell.findColour (juce::TextButton::buttonOnColourId), trackC);
        EXPECT_EQ (cell.findColour (juce::TextButton::textColourOnId), juce::Colour (0xff202121));
        bool clicks = true, childClicks = true;
        gate.stepButtons[(size_t) i].getInterceptsMouseClicks (clicks, childClicks);
        EXPECT_FALSE (clicks || childClicks);

        auto& lock = gate.lockButtons[(size_t) i];
        EXPECT_FALSE (lock.isVisible());
        EXPECT_EQ (lock.baseOnColour, trackC);
        EXPECT_EQ (lock.baseColour, juce::Colour (0x734e5257));
        EXPECT_EQ (lock.getTooltip(), "Step Lock");
    }

    gate.showHideLockBtns (true);
    EXPECT_TRUE (gate.lockButtons[15].isVisible());
}

// Presses through the modifier seam, in the platform's two meanings: what each writes, in
// order, and whether the cell menu opens.
TEST (Mbutton, PressesWriteTheCellTheColumnOrTheLane)
{
    // The pressed cell is written through its binding (a bool, "1"), the rest as doubles ("1.0").
    const auto fill = [] (const char* lanePrefix, int pressed)
    {
        juce::StringArray writes { juce::String (lanePrefix) + juce::String (pressed + 10) + "=1" };

        for (int s = 0; s < 16; ++s)
            if (s != pressed)
                writes.add (juce::String (lanePrefix) + juce::String (s + 10) + "=1.0");

        return writes;
    };

    struct Case
    {
        const char* what;
        int laneType, track, keys;
        Meaning meaning;
        int step;
        float resetValue;           // below 0: left at its default
        juce::StringArray writes;
        bool menu;
    };

    const auto linux = Meaning::linuxAndWindows;
    const auto mac = Meaning::macOS;

    const Case cases[] = {
        { "a plain press on step 4 of gate A", 0, 0, none, linux, 4, -1.0f, { "B_A_i14=1" }, false },
        { "Shift-click on step 3 of gate B writes the column A, C, D", 0, 1, shift, linux, 3, -1.0f,
          { "B_B_i13=1", "B_A_i13=1.0", "B_C_i13=1.0", "B_D_i13=1.0" }, false },
        { "Shift+Ctrl (Cmd on Linux) on step 0 of hold A fills the lane", 3, 0, shift | ctrl | cmd, linux, 0, -1.0f,
          fill ("E_A_i", 0), false },
        { "Shift+Cmd on macOS fills the lane", 3, 0, shift | cmd, mac, 0, -1.0f, fill ("E_A_i", 0), false },
        { "Ctrl alone on Linux is Cmd alone: a plain toggle", 0, 0, ctrl | cmd, linux, 4, -1.0f, { "B_A_i14=1" }, false },
        { "Ctrl on macOS opens the menu", 0, 0, ctrl, mac, 4, -1.0f, {}, true },
        { "the right button opens the menu on Linux", 0, 0, right, linux, 4, -1.0f, {}, true },
        { "the right button opens the menu on macOS", 0, 0, right | shift, mac, 4, -1.0f, {}, true },
        { "Alt-click on gate C takes its reset value 1", 0, 2, alt, linux, 6, 1.0f, { "B_C_i16=1" }, false },
        { "Alt-click with the reset value 0 leaves an off cell off", 0, 2, alt, linux, 6, 0.0f, {}, false },
        { "Shift+Alt resets and spreads nothing", 3, 1, alt | shift, linux, 2, 1.0f, { "E_B_i12=1" }, false },
        { "Alt with the right button opens the menu", 0, 0, alt | right, linux, 2, 1.0f, {}, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        GateFixture f (c.laneType, c.track);
        f.lane.setStepSize (7);
        f.lane.lockButtons[9].setToggleState (true, juce::sendNotification);
        f.rig.tree().setProperty ("A_x", 1, nullptr);

        if (c.resetValue >= 0.0f)
            f.rig.processor().setValueToValueTree (ZoStepEditing::resetParameterIndex (c.laneType, c.track), c.resetValue);

        MenuCatcher menus;
        WriteRecorder recorder (f.rig.tree());
        Pointer pointer (f.lane, c.keys, c.meaning);
        pointer.click (cellCentre (c.step, rowHeight));

        EXPECT_EQ (joined (recorder.writes), joined (c.writes));
        EXPECT_EQ (menus.shown, c.menu ? 1 : 0);
    }

    // The cell itself is written through its binding (a bool), the others as doubles, and both
    // through the undo manager.
    GateFixture f (0, 1);
    f.rig.undo().clearUndoHistory();
    Pointer (f.lane, shift).click (cellCentre (3, rowHeight));
    EXPECT_TRUE (f.step (0, 1, 3).isBool());
    EXPECT_TRUE (f.step (0, 0, 3).isDouble());
    EXPECT_TRUE (f.lane.paintState);
    f.rig.undo().undo();
    EXPECT_EQ ((int) f.step (0, 1, 3), 0);
    EXPECT_EQ ((int) f.step (0, 3, 3), 0);
}

TEST (Mbutton, ADragPaintsThePressedStateAlongTheRow)
{
    GateFixture f;
    Pointer pointer (f.lane);

    pointer.press (cellCentre (4, rowHeight));
    EXPECT_TRUE ((bool) f.step (0, 0, 4));
    EXPECT_TRUE (f.lane.paintState);

    // Wandering above and below the row keeps painting along it.
    pointer.drag ({ 57 * 5 + 10, -40 });
    pointer.drag ({ 57 * 6 + 10, 200 });
    pointer.drag ({ 57 * 7 + 10, 20 });
    pointer.release ({ 57 * 7 + 10, 20 });

    for (int s = 4; s <= 7; ++s)
        EXPECT_TRUE ((bool) f.step (0, 0, s)) << s;

    EXPECT_FALSE ((bool) f.step (0, 0, 8));
    EXPECT_EQ (f.lane.releasedIndex, 7);
    EXPECT_EQ (f.lane.hoveredCell, nullptr);

    // Pressing an on cell paints off; a Shift-drag paints each column across the tracks.
    TestSupport::pumpPastOneShots (20);
    Pointer shiftPointer (f.lane);
    shiftPointer.press (cellCentre (5, rowHeight));
    EXPECT_FALSE ((bool) f.step (0, 0, 5));
    shiftPointer.hold (shift);
    shiftPointer.drag (cellCentre (6, rowHeight));
    shiftPointer.release (cellCentre (6, rowHeight));

    for (int t = 0; t < 4; ++t)
        EXPECT_FALSE ((bool) f.step (0, t, 6)) << t;

    EXPECT_EQ (f.rig.row.column, 6);

    // Cells beyond the last step take nothing.
    f.lane.setStepSize (2);
    Pointer late (f.lane);
    late.press (cellCentre (10, rowHeight));
    late.drag (cellCentre (11, rowHeight));
    late.release (cellCentre (11, rowHeight));
    EXPECT_EQ ((int) f.step (0, 0, 10), 0);
    EXPECT_EQ ((int) f.step (0, 0, 11), 0);
}

TEST (Mbutton, TheCellMenuOffersItsItemsAndReachesTheProcessor)
{
    GateFixture f (0, 1);
    f.lane.setStepSize (7);

    {
        MenuCatcher menus;
        Pointer (f.lane, right).press (cellCentre (2, rowHeight));
        ASSERT_EQ (menus.shown, 1);

        juce::StringArray items;

        for (juce::PopupMenu::MenuItemIterator it (menus.lastMenu); it.next();)
        {
            const auto& item = it.getItem();
            items.add (item.isSeparator ? juce::String ("-")
                                        : juce::String (item.itemID) + " " + item.text + (item.isEnabled ? "" : " off")
                                              + (item.isTicked ? " ticked" : ""));
        }

        EXPECT_EQ (joined (items), joined (juce::StringArray ({ "1 Reset Cell", "2 Copy Cell", "3 Paste Cell", "-", "4 Copy Column",
                                               "5 Paste Column", "-", "6 Copy Lane", "7 Paste Lane" })));

        // At 1142 wide: 85 wide at least, items 29 high, opened from the lane editor with
        // "Reset Cell" lit.
        EXPECT_EQ (f.rig.editorRig.editor->getWidth(), 1142);
        EXPECT_EQ (menus.options.getMinimumWidth(), 85);
        EXPECT_EQ (menus.options.getStandardItemHeight(), 29);
        EXPECT_EQ (menus.options.getTargetComponent(), &f.lane);
        EXPECT_EQ (menus.options.getInitiallySelectedItemId(), ZoStepEditing::resetCellItem);
    }

    auto& processor = f.rig.processor();
    const auto choose = [&] (int item, int step)
    {
        MenuCatcher menus (item);
        Pointer (f.lane, right).press (cellCentre (step, rowHeight));
        TestSupport::pumpPastOneShots (10);
    };

    f.rig.tree().setProperty ("B_B_i12", 1.0, nullptr);
    f.rig.tree().setProperty ("B_D_i12", 1.0, nullptr);
    TestSupport::pumpPastOneShots (10);

    choose (ZoStepEditing::copyCellItem, 2);
    EXPECT_FLOAT_EQ (processor.cellClip[0], 1.0f);
    choose (ZoStepEditing::pasteCellItem, 5);
    EXPECT_TRUE ((bool) f.step (0, 1, 5));

    choose (ZoStepEditing::copyColumnItem, 2);
    EXPECT_FLOAT_EQ (processor.columnClip[0][3], 1.0f);
    EXPECT_FLOAT_EQ (processor.columnClip[0][0], 0.0f);
    choose (ZoStepEditing::pasteColumnItem, 6);
    EXPECT_TRUE ((bool) f.step (0, 3, 6));

    choose (ZoStepEditing::copyLaneItem, 0);
    EXPECT_EQ (processor.laneClipType, 0);
    EXPECT_FLOAT_EQ (processor.laneClipValues[5], 1.0f);
    f.rig.tree().setProperty ("B_B_i15", 0.0, nullptr);
    choose (ZoStepEditing::pasteLaneItem, 0);
    EXPECT_TRUE ((bool) f.step (0, 1, 5));

    // Reset Cell takes the lane's reset value ("B_B_b"); a dismissed menu does nothing.
    processor.setValueToValueTree (ZoStepEditing::resetParameterIndex (0, 1), 1.0f);
    choose (ZoStepEditing::resetCellItem, 3);
    EXPECT_TRUE ((bool) f.step (0, 1, 3));

    WriteRecorder recorder (f.rig.tree());
    choose (0, 4);
    EXPECT_TRUE (recorder.writes.isEmpty());

    // Cells beyond the last step are not hit: no menu opens there.
    MenuCatcher none;
    Pointer (f.lane, right).press (cellCentre (12, rowHeight));
    EXPECT_EQ (none.shown, 0);
}

TEST (Mbutton, AMenuAnsweredAfterTheWindowClosedDoesNothing)
{
    MenuCatcher menus (-1);   // keeps the answer for later
    std::function<void (int)> answer;

    {
        GateFixture f;
        Pointer (f.lane, right).press (cellCentre (2, rowHeight));
        ASSERT_EQ (menus.shown, 1);
        answer = menus.pending;
    }

    answer (ZoStepEditing::resetCellItem);
    answer (ZoStepEditing::pasteLaneItem);
    SUCCEED();

    // Without an editor window above it, the menu does not open at all.
    juce::UndoManager undo;
    Mbutton alone (undo);
    alone.setSize (912, rowHeight);
    Pointer (alone, right).press (cellCentre (2, rowHeight));
    EXPECT_EQ (menus.shown, 1);
}

// Randomise, reset and shift over the active steps, with step locks on or off; the random
// source is seeded, and an independent generator of the same seed gives what to expect.
TEST (Mbutton, RandomiseResetAndShiftKeepToTheActiveStepsAndTheLocks)
{
    GateFixture f;
    auto& lane = f.lane;
    const auto states = [&]
    {
        juce::String s;

        for (auto& cell : lane.stepButtons)
            s << (cell.getToggleState() ? "1" : "0");

        return s;
    };

    lane.setStepSize (7);
    lane.lockButtons[3].setToggleState (true, juce::sendNotification);

    struct Case { const char* what; int locksKey; int lock3; juce::String after; };
    const Case resets[] = {
        { "reset with locks on skips step 3", 1, 1, "1110111100000000" },
        { "reset with locks off ignores the lock", 0, 1, "1111111100000000" },
    };

    for (const auto& c : resets)
    {
        SCOPED_TRACE (c.what);
        lane.trigRndRst (1, 0.0f);
        f.rig.tree().setProperty ("A_x", c.locksKey, nullptr);
        lane.trigRndRst (1, 1.0f);
        EXPECT_EQ (states(), c.after);
    }

    // Randomise with probability 1: every active unlocked step takes a fresh state.
    lane.trigRndRst (1, 0.0f);
    f.rig.tree().setProperty ("A_x", 1, nullptr);
    lane.fixedSeed = 1234;
    lane.trigRndRst (0, 1.0f);

    juce::Random reference (1234);
    juce::String expected;

    for (int i = 0; i < 16; ++i)
    {
        if (i > 7 || i == 3)
        {
            expected << "0";
            continue;
        }

        reference.nextFloat();
        expected << ((i % 4 == 0 ? reference.nextFloat() > 0.4f : reference.nextBool()) ? "1" : "0");
    }

    EXPECT_EQ (states(), expected);

    // Probability 0 re-rolls a step only when the draw is exactly 0: nothing changes.
    const auto before = states();
    lane.trigRndRst (0, 0.0f);
    EXPECT_EQ (states(), before);

    // Shift: with the last step 3 and steps on, off, off, off and lock 0 on.
    lane.setStepSize (3);

    for (int i = 0; i < 16; ++i)
    {
        lane.stepButtons[(size_t) i].setToggleState (i == 0, juce::sendNotification);
        lane.lockButtons[(size_t) i].setToggleState (i == 0, juce::sendNotification);
    }

    lane.shiftStepValues (1);
    EXPECT_EQ (states(), "0100000000000000");
    EXPECT_TRUE (lane.lockButtons[1].getToggleState());
    EXPECT_FALSE (lane.lockButtons[0].getToggleState());

    lane.shiftStepValues (0);
    lane.shiftStepValues (0);
    EXPECT_EQ (states(), "0001000000000000");
    EXPECT_TRUE (lane.lockButtons[3].getToggleState());

    // No active step: every cell and lock disabled, and nothing moves.
    lane.setStepSize (-1);
    EXPECT_FALSE (lane.stepButtons[0].isEnabled());
    EXPECT_FALSE (lane.lockButtons[0].isEnabled());
    lane.trigRndRst (1, 1.0f);
    lane.trigRndRst (0, 1.0f);
    lane.shiftStepValues (1);
    EXPECT_EQ (states(), "0001000000000000");

    lane.setStepSize (15);
    EXPECT_TRUE (lane.stepButtons[15].isEnabled());
}

TEST (Mbutton, TheRowIsToldWhereTheMouseIsAndWhatItHighlights)
{
    GateFixture f (0, 2);
    auto& row = f.rig.row;
    f.lane.setStepSize (11);

    Pointer plain (f.lane);
    plain.enter (cellCentre (1, rowHeight));
    plain.move (cellCentre (1, rowHeight));
    plain.move (cellCentre (2, rowHeight));
    EXPECT_EQ (f.rig.section.passed, 1);   // the first movement only
    EXPECT_EQ (f.lane.hoveredCell, &f.lane.stepButtons[2]);
    EXPECT_TRUE (f.lane.stepButtons[2].isHovered());
    EXPECT_FALSE (f.lane.stepButtons[1].isHovered());
    EXPECT_EQ (row.column, -1);

    TestSupport::pumpPastOneShots (20);
    EXPECT_EQ (row.commands, std::vector<int> { 1011 });

    Pointer shifted (f.lane, shift);
    shifted.move (cellCentre (5, rowHeight));
    EXPECT_EQ (row.column, 5);
    EXPECT_EQ (row.lane, -1);

    Pointer laneWide (f.lane, shift | ctrl | cmd);
    laneWide.move (cellCentre (5, rowHeight));
    EXPECT_EQ (row.lane, 2);
    EXPECT_FALSE (row.flags);

    // Keys changing under a held button: Shift+Cmd shows the lane, Shift the column, and the
    // flags follow Shift.
    row.calls.clear();
    laneWide.press (cellCentre (5, rowHeight));
    laneWide.hold (shift | ctrl | cmd);
    laneWide.hold (shift);
    laneWide.hold (none);
    EXPECT_EQ (joined (row.calls), "lane 2 flags 1 column 5 flags 1 column -1 lane -1 flags 0");
    laneWide.release (cellCentre (5, rowHeight));

    // A disabled cell is no cell; leaving clears both highlights.
    shifted.move (cellCentre (4, rowHeight));
    EXPECT_EQ (row.column, 4);
    shifted.move (cellCentre (13, rowHeight));
    EXPECT_EQ (row.column, -1);
    Pointer (f.lane, shift | cmd, Meaning::macOS).move (cellCentre (4, rowHeight));
    EXPECT_EQ (row.lane, 2);
    shifted.exit ({ 950, 20 });
    EXPECT_EQ (row.column, -1);
    EXPECT_EQ (row.lane, -1);
}

TEST (Mbutton, ThePlayheadLightsOneCellAndDisablingClearsIt)
{
    GateFixture f;
    auto& lane = f.lane;
    const auto fadeOf = [&] (int i) { return lane.stepButtons[(size_t) i].cellLook.fade; };

    lane.setStepPos (3);
    EXPECT_EQ (lane.playheadStep, 3);
    EXPECT_DOUBLE_EQ (fadeOf (3), 1.0);

    lane.setStepPos (4);
    EXPECT_DOUBLE_EQ (fadeOf (4), 1.0);
    EXPECT_TRUE (lane.stepButtons[3].isFading());   // fading out from 0.9
    EXPECT_FALSE (lane.stepButtons[4].isFading());

    lane.setStepPos (4);   // again: off and on at once, no fade
    EXPECT_FALSE (lane.stepButtons[4].isFading());
    EXPECT_DOUBLE_EQ (fadeOf (4), 1.0);

    lane.setStepPos (-1);
    EXPECT_EQ (lane.playheadStep, -1);
    EXPECT_TRUE (lane.stepButtons[4].isFading());

    lane.setStepPos (6);
    f.rig.row.setEnabled (false);
    EXPECT_TRUE (lane.stepButtons[6].isFading());
    EXPECT_EQ (lane.playheadStep, 6);
}

// Only the cell under the pointer is hovered, however the others came by their hover: a
// movement that came to another editor (the section hands the first one over any of its
// editors to all four) hovers nothing here and lets go of what this editor held; entering,
// pressing and leaving let go of every other cell; and a cell left while its row is disabled
// lets go too.
TEST (Mbutton, OnlyTheCellUnderThePointerStaysHovered)
{
    GateFixture f;
    auto& lane = f.lane;
    const auto hovered = [&]
    {
        juce::String cells;

        for (int i = 0; i < 16; ++i)
            if (lane.stepButtons[(size_t) i].isHovered())
                cells << i << " ";

        return cells.trim();
    };

    // Every cell hovered, as a stale state can leave them.
    const auto hoverAll = [&]
    {
        for (auto& cell : lane.stepButtons)
            cell.mouseEnter (WidgetTestSupport::mouseAt (cell));
    };

    Pointer pointer (lane);
    pointer.move (cellCentre (3, rowHeight));
    ASSERT_EQ (hovered(), "3");

    juce::Component otherEditor;
    f.rig.row.addAndMakeVisible (otherEditor);
    otherEditor.setBounds (96, rowHeight + 1, 912, rowHeight);
    lane.mouseMove (WidgetTestSupport::mouseAt (otherEditor, cellCentre (5, rowHeight).toFloat()));
    EXPECT_EQ (hovered(), "");
    EXPECT_EQ (lane.hoveredCell, nullptr);
    EXPECT_FALSE (lane.holdsHover());
    EXPECT_TRUE (lane.stepButtons[3].isFading());

    struct Road { const char* name; std::function<void()> go; const char* left; };
    const Road roads[] = {
        { "enter", [&] { pointer.enter (cellCentre (6, rowHeight)); }, "6" },
        { "enter with Shift", [&] { Pointer (lane, shift).enter (cellCentre (6, rowHeight)); }, "" },
        { "press", [&] { pointer.press (cellCentre (6, rowHeight)); pointer.release (cellCentre (6, rowHeight)); }, "6" },
        { "exit", [&] { pointer.exit ({ 950, 20 }); }, "" },
        { "exit while the row is disabled", [&] { f.rig.row.setEnabled (false); pointer.exit ({ 950, 20 }); }, "" },
    };

    for (const auto& road : roads)
    {
        SCOPED_TRACE (road.name);
        hoverAll();
        road.go();
        EXPECT_EQ (hovered(), road.left);
        f.rig.row.setEnabled (true);
    }
}
