#include "widgets/ValueLaneFixture.h"
#include "widgets/ZoScaleSteps.h"
#include "widgets/ZoPopupMenus.h"

using namespace StepEditorTestSupport;
using ZoModifiers::Meaning;

namespace
{
    constexpr int height = ValueLaneFixture::height;

    // The rows of the major scale: C, D, E, F, G, A and B on.
    void useMajorScale (PluginProcessor& processor)
    {
        auto scaleTree = processor.mainTree.getChildWithName ("scaletree");

        for (int semitone : { 1, 3, 6, 8, 10 })
            scaleTree.setProperty (ZoStateKeys::scaleSwitchId (semitone), 0, nullptr);

        processor.globalData.scaleData.updateType1ScaleList();
    }

    const std::vector<int> major { 0, 2, 4, 5, 7, 9, 11 };

    // The heights in a bar at which a press selects `note` of the major scale, top first.
    std::vector<int> heightsForNote (int note)
    {
        std::vector<int> ys;

        for (int y = 1; y < height - 1; ++y)
            if (ZoScaleSteps::noteOfValue (valueAtY (y, height), major) == note)
                ys.push_back (y);

        if (ys.empty())
            ADD_FAILURE() << "no height selects note " << note;

        return ys;
    }

    int yForNote (int note)
    {
        const auto ys = heightsForNote (note);
        return ys.empty() ? 0 : ys.front();
    }

    struct MenuAnswer
    {
        explicit MenuAnswer (int item)
            : show ([this, item] (juce::PopupMenu, const juce::PopupMenu::Options&, std::function<void (int)> done)
                    {
                        ++shown;
                        done (item);
                    })
        {
        }

        int shown = 0;
        ZoPopupMenus::ScopedShow show;
    };
}

TEST (MsliderEdits, ScaleNotesAndValuesTurnIntoEachOther)
{
    using namespace ZoScaleSteps;

    struct Case { const char* what; double value; int note; };
    const Case notes[] = {
        { "0 is the root of the first octave", 0.0, 0 },
        { "the default pitch 0.26 is the root of the second octave", (double) 0.26f, 12 },
        { "1 is the top note of the fourth octave", 1.0, 36 + 11 },
        { "values above 1 are held to it", 1.5, 47 },
        { "values below 0 are held to it", -0.2, 0 },
        { "the middle", 0.5, 12 + 11 },
    };

    for (const auto& c : notes)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (noteOfValue (c.value, major), c.note);
    }

    // value(12) is 34/131, reached one 1/131 step at a time; every reachable note comes back.
    auto probe = 0.0;

    for (int i = 0; i < 34; ++i)
        probe += 1.0 / 131.0;

    EXPECT_DOUBLE_EQ (valueOfNote (12, major), probe);
    EXPECT_NEAR (valueOfNote (12, major), 34.0 / 131.0, 1e-12);

    for (int octave = 0; octave < 4; ++octave)
        for (auto degree : major)
            EXPECT_EQ (noteOfValue (valueOfNote (12 * octave + degree, major), major), 12 * octave + degree);

    // A note outside the scale, or beyond 47, has no value: 0.
    EXPECT_DOUBLE_EQ (valueOfNote (13, major), 0.0);
    EXPECT_DOUBLE_EQ (valueOfNote (48, major), 0.0);

    // One degree: four notes, one per octave.
    const std::vector<int> single { 11 };
    EXPECT_EQ (noteOfValue (0.0, single), 11);
    EXPECT_EQ (noteOfValue (1.0, single), 47);
}

TEST (MsliderEdits, PressingAndDraggingPaintsTheBarsAtThePointersHeight)
{
    ValueLaneFixture f;
    Pointer pointer (f.lane);

    pointer.move (f.at (3, 20));
    pointer.press (f.at (3, 20));
    EXPECT_DOUBLE_EQ (f.value (0, 3), valueAtY (20, height));

    // Across the bars, and off the row above and below: each bar takes the pointer's height,
    // held to the range.
    pointer.drag (f.at (4, 40));
    pointer.drag (f.at (5, -30));
    pointer.drag (f.at (6, 300));
    pointer.release (f.at (6, 300));

    EXPECT_DOUBLE_EQ (f.value (0, 4), valueAtY (40, height));
    EXPECT_DOUBLE_EQ (f.value (0, 5), 1.0);
    EXPECT_DOUBLE_EQ (f.value (0, 6), 0.0);
    EXPECT_EQ (f.lane.hoveredBar, nullptr);
    EXPECT_EQ (f.mark (6, "mouseover"), 0);   // released outside the editor

    // A plain drag on a pitch bar is not snapped to the scale.
    ValueLaneFixture pitch (ZoStateKeys::pitchLane);
    useMajorScale (pitch.rig.processor());
    Pointer (pitch.lane).click (pitch.at (2, 23));
    EXPECT_DOUBLE_EQ (pitch.value (0, 2), valueAtY (23, height));
}

TEST (MsliderEdits, CmdDragsThePressedBarAloneInVelocityMode)
{
    struct Case { const char* what; int keys; Meaning meaning; };
    const Case cases[] = {
        { "Ctrl on Linux", ctrl | cmd, Meaning::linuxAndWindows },
        { "Cmd on macOS", cmd, Meaning::macOS },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ValueLaneFixture f;
        f.set (0, 2, 0.3);
        f.set (0, 9, 0.3);
        Pointer pointer (f.lane, c.keys, c.meaning);

        // The press does not jump to the pointer; the drag moves by the pointer's movement,
        // wherever it goes.
        pointer.move (f.at (2, 60));
        pointer.press (f.at (2, 60));
        EXPECT_DOUBLE_EQ (f.value (0, 2), 0.3);

        pointer.drag ({ 57 * 9 + 20, 50 });
        pointer.drag ({ 57 * 9 + 20, 40 });
        pointer.release ({ 57 * 9 + 20, 40 });

        EXPECT_GT (f.value (0, 2), 0.3);
        EXPECT_DOUBLE_EQ (f.value (0, 9), 0.3);
    }

    // Ctrl on macOS is the menu press: no drag at all.
    ValueLaneFixture f;
    f.set (0, 2, 0.3);
    MenuAnswer menu (0);
    Pointer pointer (f.lane, ctrl, Meaning::macOS);
    pointer.press (f.at (2, 10));
    pointer.drag (f.at (3, 10));
    EXPECT_EQ (menu.shown, 1);
    EXPECT_DOUBLE_EQ (f.value (0, 2), 0.3);
}

TEST (MsliderEdits, AltReturnsEveryBarItCrossesToTheResetValue)
{
    ValueLaneFixture f;
    f.lane.setResetVal (0.25f);

    for (int s = 3; s <= 9; ++s)
        f.set (0, s, 0.9);

    Pointer pointer (f.lane, alt);
    pointer.press (f.at (4, 10));

    for (int s = 5; s <= 8; ++s)
        pointer.drag (f.at (s, 10));

    pointer.release (f.at (8, 10));

    for (int s = 4; s <= 8; ++s)
        EXPECT_DOUBLE_EQ (f.value (0, s), 0.25) << s;

    EXPECT_DOUBLE_EQ (f.value (0, 3), 0.9);
    EXPECT_DOUBLE_EQ (f.value (0, 9), 0.9);
}

// A Shift edit of a velocity bar adds its change to the same step of the other three tracks,
// or with Cmd to every other step of its lane: also beyond the last step and on locked steps,
// each write held to 0..1.
TEST (MsliderEdits, ShiftSpreadsAVelocityChangeOverTheColumnOrTheLane)
{
    {
        ValueLaneFixture f;
        f.lane.setStepSize (7);
        f.set (0, 3, 0.5);
        f.set (1, 3, 0.2);
        f.set (2, 3, 0.95);
        f.set (3, 3, 0.0);

        Pointer pointer (f.lane, shift);
        pointer.move (f.at (3, 50));
        pointer.press (f.at (3, 34));
        pointer.drag (f.at (3, 28));
        pointer.release (f.at (3, 28));

        const auto change = f.value (0, 3) - 0.5;
        EXPECT_DOUBLE_EQ (f.value (0, 3), valueAtY (28, height));
        EXPECT_NEAR (f.value (1, 3), 0.2 + change, 1e-12);
        EXPECT_DOUBLE_EQ (f.value (2, 3), 1.0);
        EXPECT_NEAR (f.value (3, 3), change, 1e-12);
        EXPECT_EQ (f.rig.row.column, 3);
    }

    ValueLaneFixture f;
    f.lane.setStepSize (7);
    f.lane.lockButtons[12].setToggleState (true, juce::sendNotification);
    f.rig.tree().setProperty ("A_x", 1, nullptr);

    for (int s = 0; s < 16; ++s)
        f.set (0, s, 0.4);

    f.set (0, 5, 0.95);
    f.set (1, 3, 0.2);

    Pointer pointer (f.lane, shift | ctrl | cmd);
    pointer.move (f.at (3, 50));
    pointer.press (f.at (3, 34));
    pointer.drag (f.at (3, 30));
    pointer.drag (f.at (3, -70));   // a fast movement: a big step in velocity mode
    pointer.release (f.at (3, -70));

    const auto change = f.value (0, 3) - 0.4;
    ASSERT_GT (change, 0.05);

    for (int s = 0; s < 16; ++s)
        if (s != 3 && s != 5)
            EXPECT_NEAR (f.value (0, s), 0.4 + change, 1e-12) << s;

    EXPECT_DOUBLE_EQ (f.value (0, 5), 1.0);
    EXPECT_DOUBLE_EQ (f.value (1, 3), 0.2);   // the other tracks are left alone
    EXPECT_EQ (f.rig.row.lane, 0);
}

TEST (MsliderEdits, ALaneEditHeldAtTheTopDoesNotComeBack)
{
    // The wheel under Shift+Cmd edits the lane as a drag does: 0.15 of the range per notch.
    ValueLaneFixture f;

    for (int s = 0; s < 16; ++s)
        f.set (0, s, 0.5);

    f.set (0, 5, 0.95);

    Pointer pointer (f.lane, shift | ctrl | cmd);
    pointer.move (f.at (0, 30));
    pointer.wheel (f.at (0, 30), 0.4f);    // +0.06
    EXPECT_NEAR (f.value (0, 0), 0.56, 1e-6);
    EXPECT_DOUBLE_EQ (f.value (0, 5), 1.0);

    pointer.wheel (f.at (0, 30), -4.0f / 3.0f);   // -0.2
    EXPECT_NEAR (f.value (0, 0), 0.36, 1e-6);
    EXPECT_NEAR (f.value (0, 5), 0.8, 1e-6);
    EXPECT_NEAR (f.value (0, 7), 0.36, 1e-6);

    // Without Shift the wheel moves the bar alone; a disabled bar does not move.
    Pointer plain (f.lane);
    plain.move (f.at (1, 30));
    plain.wheel (f.at (1, 30), 0.4f);
    EXPECT_NEAR (f.value (0, 1), 0.42, 1e-6);
    EXPECT_NEAR (f.value (0, 2), 0.36, 1e-6);

    f.lane.setStepSize (7);
    plain.wheel (f.at (9, 30), 0.4f);
    EXPECT_NEAR (f.value (0, 9), 0.36, 1e-6);
}

// A pitch column edit moves the same step of the four pitch lanes by whole scale steps, once
// the pointer selects another note, and refuses a move that would leave the four octaves.
TEST (MsliderEdits, ShiftMovesAPitchColumnByScaleSteps)
{
    using ZoScaleSteps::valueOfNote;

    ValueLaneFixture f (ZoStateKeys::pitchLane);
    useMajorScale (f.rig.processor());

    const auto noteOf = [&] (int track) { return ZoScaleSteps::noteOfValue (f.value (track, 3), major); };
    const auto setNotes = [&] (std::array<int, 4> notes)
    {
        for (int t = 0; t < 4; ++t)
            f.set (t, 3, valueOfNote (notes[(size_t) t], major));
    };

    setNotes ({ 12, 16, 24, 40 });
    WriteRecorder recorder (f.rig.tree());

    // Pressing and moving within the span of the bar's own note changes nothing.
    Pointer pointer (f.lane, shift);
    pointer.move (f.at (3, yForNote (12)));
    pointer.press (f.at (3, yForNote (12)));
    ASSERT_GE (heightsForNote (12).size(), 2u);
    pointer.drag (f.at (3, heightsForNote (12).back()));
    EXPECT_TRUE (recorder.writes.isEmpty());

    // One scale step up moves all four by one scale step, each keeping its place in the scale.
    pointer.drag (f.at (3, yForNote (14)));
    EXPECT_EQ (noteOf (0), 14);
    EXPECT_EQ (noteOf (1), 17);
    EXPECT_EQ (noteOf (2), 26);
    EXPECT_EQ (noteOf (3), 41);
    EXPECT_DOUBLE_EQ (f.value (0, 3), valueOfNote (14, major));

    // Two more steps up.
    pointer.drag (f.at (3, yForNote (17)));
    EXPECT_EQ (noteOf (0), 17);
    EXPECT_EQ (noteOf (3), 45);
    pointer.release (f.at (3, yForNote (17)));

    // Track D on the top note: an upward move is refused as a whole.
    setNotes ({ 12, 16, 24, 47 });
    recorder.writes.clear();
    Pointer again (f.lane, shift);
    again.move (f.at (3, yForNote (12)));
    again.press (f.at (3, yForNote (12)));
    again.drag (f.at (3, yForNote (14)));
    again.release (f.at (3, yForNote (14)));
    EXPECT_TRUE (recorder.writes.isEmpty());
    EXPECT_EQ (noteOf (0), 12);

    // Downward it goes.
    Pointer down (f.lane, shift);
    down.move (f.at (3, yForNote (12)));
    down.press (f.at (3, yForNote (12)));
    down.drag (f.at (3, yForNote (11)));
    down.release (f.at (3, yForNote (11)));
    EXPECT_EQ (noteOf (0), 11);
    EXPECT_EQ (noteOf (1), 14);
    EXPECT_EQ (noteOf (3), 45);
}

TEST (MsliderEdits, ShiftAndCmdMoveAWholePitchLaneAndPaintingSpreadsNoStaleColumn)
{
    using ZoScaleSteps::valueOfNote;

    ValueLaneFixture f (ZoStateKeys::pitchLane);
    useMajorScale (f.rig.processor());

    for (int s = 0; s < 16; ++s)
        f.set (0, s, valueOfNote (s % 2 == 0 ? 12 : 19, major));

    Pointer pointer (f.lane, shift | ctrl | cmd);
    pointer.move (f.at (4, yForNote (12)));
    pointer.press (f.at (4, yForNote (12)));

    // Relative (velocity) dragging upward until the bar reaches another note.
    for (int y = yForNote (12) - 2; y > -60 && ZoScaleSteps::noteOfValue (f.value (0, 4), major) == 12; y -= 2)
        pointer.drag (f.at (4, y));

    pointer.release (f.at (4, 10));
    const auto steps = f.rig.processor().globalData.scaleData.getOfst (ZoScaleSteps::noteOfValue (f.value (0, 4), major), 12);
    ASSERT_GT (steps, 0);

    for (int s = 0; s < 16; ++s)
        EXPECT_EQ (ZoScaleSteps::noteOfValue (f.value (0, s), major),
                   f.rig.processor().globalData.scaleData.getNoteWithOfst (s % 2 == 0 ? 12 : 19, steps)) << s;

    // A Shift paint across pitch bars whose notes the pointer does not change writes nothing
    // into their columns.
    ValueLaneFixture g (ZoStateKeys::pitchLane);
    useMajorScale (g.rig.processor());

    const int column5[] = { 12, 14, 16, 17 };

    for (int t = 0; t < 4; ++t)
    {
        g.set (t, 5, valueOfNote (column5[t], major));
        g.set (t, 6, valueOfNote (12, major));
    }

    // Shift-painting from bar 5 (at note 12) onto bar 6 at the height of `note`.
    const auto paintOntoBar6 = [&] (int note)
    {
        Pointer paint (g.lane, shift);
        paint.move (g.at (5, yForNote (12)));
        paint.press (g.at (5, yForNote (12)));
        paint.drag (g.at (6, yForNote (note)));
        paint.release (g.at (6, yForNote (note)));
    };

    paintOntoBar6 (12);

    for (int t = 0; t < 4; ++t)
        EXPECT_DOUBLE_EQ (g.value (t, 6), valueOfNote (12, major)) << t;

    // Painting onto a bar at another note moves that bar's column.
    paintOntoBar6 (14);

    for (int t = 0; t < 4; ++t)
        EXPECT_EQ (ZoScaleSteps::noteOfValue (g.value (t, 6), major), 14) << t;
}

TEST (MsliderEdits, BarsBeyondTheLastStepTakeNoPointerButTakeSpreadsAndTheMenu)
{
    ValueLaneFixture f;
    f.lane.setStepSize (7);

    for (int s = 0; s < 16; ++s)
        f.set (0, s, 0.4);

    Pointer pointer (f.lane, shift);
    pointer.move (f.at (10, 20));
    EXPECT_EQ (f.rig.row.column, -1);   // no highlight over a disabled bar
    pointer.press (f.at (10, 20));
    pointer.drag (f.at (11, 20));
    pointer.release (f.at (11, 20));
    pointer.wheel (f.at (12, 20), 1.0f);

    for (int s = 8; s < 16; ++s)
        EXPECT_DOUBLE_EQ (f.value (0, s), 0.4) << s;

    // A lane edit started on an active bar writes them.
    Pointer laneEdit (f.lane, shift | ctrl | cmd);
    laneEdit.move (f.at (2, 40));
    laneEdit.wheel (f.at (2, 40), 0.4f);
    EXPECT_NEAR (f.value (0, 12), 0.46, 1e-9);

    // The menu opens on a disabled bar, and its Reset Cell sets it from the lane's "b".
    f.rig.processor().setValueToValueTree (ZoStepEditing::resetParameterIndex (ZoStateKeys::veloLane, 0), 0.3f);
    MenuAnswer reset (ZoStepEditing::resetCellItem);
    Pointer (f.lane, right).press (f.at (12, 20));
    EXPECT_EQ (reset.shown, 1);
    EXPECT_NEAR (f.value (0, 12), 0.3, 1e-6);
}

TEST (MsliderEdits, TheCellMenuReachesTheProcessor)
{
    ValueLaneFixture f (ZoStateKeys::lengthLane, 2);
    f.set (2, 4, 0.7);
    auto& processor = f.rig.processor();

    {
        MenuAnswer copy (ZoStepEditing::copyCellItem);
        Pointer (f.lane, right).press (f.at (4, 20));
        EXPECT_FLOAT_EQ (processor.cellClip[2], 0.7f);
    }

    {
        MenuAnswer paste (ZoStepEditing::pasteCellItem);
        Pointer (f.lane, right).press (f.at (9, 20));
        EXPECT_NEAR (f.value (2, 9), 0.7, 1e-6);
    }

    {
        MenuAnswer copyLane (ZoStepEditing::copyLaneItem);
        Pointer (f.lane, right).press (f.at (0, 20));
        EXPECT_EQ (processor.laneClipType, 2);
    }

    // Ctrl on Linux is Cmd, not the menu.
    MenuAnswer none (0);
    Pointer (f.lane, ctrl | cmd).press (f.at (4, 20));
    EXPECT_EQ (none.shown, 0);
}

TEST (MsliderEdits, RandomiseResetAndShiftKeepToTheActiveStepsAndTheLocks)
{
    ValueLaneFixture f;
    auto& lane = f.lane;

    for (int s = 0; s < 16; ++s)
        f.set (0, s, 0.9);

    lane.setStepSize (7);
    lane.fixedSeed = 99;
    lane.trigRndRst (0, 1.0f, { 0.2, 0.4 });

    juce::Random reference (99);

    for (int s = 0; s < 8; ++s)
    {
        SCOPED_TRACE (s);
        reference.nextFloat();
        EXPECT_DOUBLE_EQ (f.value (0, s), 0.2 + reference.nextDouble() * (0.4 - 0.2));
        EXPECT_GE (f.value (0, s), 0.2);
        EXPECT_LT (f.value (0, s), 0.4);
    }

    for (int s = 8; s < 16; ++s)
        EXPECT_DOUBLE_EQ (f.value (0, s), 0.9) << s;

    // Probability 0 re-rolls a step only when the draw is exactly 0.
    TestSupport::pumpPastOneShots (5);
    const auto before = f.value (0, 2);
    lane.trigRndRst (0, 0.0f, { 0.0, 1.0 });
    EXPECT_DOUBLE_EQ (f.value (0, 2), before);

    // Reset to 0.5 with a lock on step 3: skipped while locks are on, not while they are off.
    lane.lockButtons[3].setToggleState (true, juce::sendNotification);
    f.rig.tree().setProperty ("A_x", 1, nullptr);
    TestSupport::pumpPastOneShots (5);
    const auto locked = f.value (0, 3);
    lane.trigRndRst (1, 0.5f, {});
    EXPECT_DOUBLE_EQ (f.value (0, 3), locked);
    EXPECT_DOUBLE_EQ (f.value (0, 7), 0.5);
    EXPECT_DOUBLE_EQ (f.value (0, 8), 0.9);

    f.rig.tree().setProperty ("A_x", 0, nullptr);
    lane.trigRndRst (1, 0.5f, {});
    EXPECT_DOUBLE_EQ (f.value (0, 3), 0.5);

    // Shift with the last step 3: (a, b, c, d) turns into (d, a, b, c) and the locks go along;
    // direction 0 gives (b, c, d, a).
    lane.setStepSize (3);
    const double start[] = { 0.1, 0.2, 0.3, 0.4 };

    for (int s = 0; s < 4; ++s)
        f.set (0, s, start[s]);

    lane.shiftStepValues (1);
    EXPECT_DOUBLE_EQ (f.value (0, 0), 0.4);
    EXPECT_DOUBLE_EQ (f.value (0, 1), 0.1);
    EXPECT_DOUBLE_EQ (f.value (0, 3), 0.3);
    EXPECT_DOUBLE_EQ (f.value (0, 4), 0.5);
    EXPECT_TRUE (lane.lockButtons[0].getToggleState());
    EXPECT_FALSE (lane.lockButtons[3].getToggleState());

    TestSupport::pumpPastOneShots (5);
    lane.shiftStepValues (0);
    lane.shiftStepValues (0);
    EXPECT_DOUBLE_EQ (f.value (0, 0), 0.2);
    EXPECT_DOUBLE_EQ (f.value (0, 3), 0.1);
    EXPECT_TRUE (lane.lockButtons[2].getToggleState());

    // No active step: nothing moves.
    lane.setStepSize (-1);
    lane.trigRndRst (1, 0.0f, {});
    lane.trigRndRst (0, 1.0f, { 0.0, 1.0 });
    lane.shiftStepValues (1);
    EXPECT_DOUBLE_EQ (f.value (0, 0), 0.2);
}

// The bars keep their edit flags from their last mouse event, and their value-change action
// also runs after the menu, randomise, reset and shift. Those never spread over the column
// or the lane, even with Shift held over a bar.
TEST (MsliderEdits, OnlyAnEditInProgressSpreadsValues)
{
    for (auto laneType : { (int) ZoStateKeys::veloLane, (int) ZoStateKeys::pitchLane })
    {
        SCOPED_TRACE (laneType);
        ValueLaneFixture f (laneType);

        if (laneType == ZoStateKeys::pitchLane)
            useMajorScale (f.rig.processor());

        // A Shift edit leaves the column flags on bar 3 and prepared pitch values behind.
        Pointer pointer (f.lane, shift);
        pointer.move (f.at (3, 50));
        pointer.press (f.at (3, 40));
        pointer.drag (f.at (3, 20));
        pointer.release (f.at (3, 20));
        pointer.move (f.at (3, 20));
        ASSERT_TRUE (f.bar (3).columnEdit);
        TestSupport::pumpPastOneShots (10);

        WriteRecorder recorder (f.rig.tree());
        const ZoModifiers::ScopedHeld stillShift (keysOf (shift, false));
        const auto ownLane = ZoStateKeys::laneTypePrefix (laneType) + "A_";
        const auto onlyOwnLane = [&]
        {
            TestSupport::pumpPastOneShots (20);

            for (const auto& write : recorder.writes)
                EXPECT_TRUE (write.startsWith (ownLane)) << write;

            return recorder.writes.size();
        };

        f.lane.trigRndRst (1, 0.1f, {});
        f.lane.fixedSeed = 3;
        f.lane.trigRndRst (0, 1.0f, { 0.0, 1.0 });
        f.lane.shiftStepValues (1);
        EXPECT_GE (onlyOwnLane(), 16);

        // A Shift+Ctrl click on macOS opens the menu with the bar's column flag set.
        MenuAnswer reset (ZoStepEditing::resetCellItem);
        Pointer (f.lane, shift | ctrl, Meaning::macOS).press (f.at (3, 20));
        ASSERT_EQ (reset.shown, 1);
        EXPECT_TRUE (f.bar (3).columnEdit);
        onlyOwnLane();
    }
}

TEST (MsliderEdits, TheRowHearsOfTheMouseAndLeavingClearsEverything)
{
    ValueLaneFixture f (ZoStateKeys::veloLane, 1);
    auto& row = f.rig.row;
    f.lane.setStepSize (9);

    Pointer plain (f.lane);
    plain.enter (f.at (2, 10));
    plain.move (f.at (2, 10));
    plain.enter (f.at (2, 10));
    EXPECT_EQ (f.rig.section.passed, 1);
    TestSupport::pumpPastOneShots (20);
    EXPECT_EQ (row.commands, std::vector<int> { 1009 });
    EXPECT_EQ (f.lane.hoveredBar, &f.bar (2));
    EXPECT_EQ (f.mark (2, "mouseover"), 1);

    // Only the horizontal position counts.
    plain.move ({ 57 * 4 + 3, -100 });
    EXPECT_EQ (f.lane.hoveredBar, &f.bar (4));
    EXPECT_EQ (f.mark (2, "mouseover"), 0);

    Pointer (f.lane, shift).move (f.at (5, 10));
    EXPECT_EQ (row.column, 5);
    EXPECT_EQ (row.lane, -1);

    Pointer (f.lane, shift | cmd, Meaning::macOS).move (f.at (5, 10));
    EXPECT_EQ (row.lane, 1);
    EXPECT_FALSE (row.flags);

    // Keys changing during a press.
    row.calls.clear();
    Pointer held (f.lane, shift);
    held.press (f.at (5, 30));
    held.hold (shift | ctrl | cmd);
    held.hold (shift);
    held.hold (none);
    EXPECT_EQ (joined (row.calls), "lane 1 flags 1 column 5 flags 1 column -1 flags 0");
    held.release (f.at (5, 30));

    // Leaving clears every read-out and both highlights.
    f.lane.forceLaneDisp (true);
    Pointer (f.lane, shift).move (f.at (6, 10));
    plain.exit ({ 1000, 10 });
    EXPECT_EQ (row.column, -1);
    EXPECT_EQ (row.lane, -1);
    EXPECT_EQ (f.lane.hoveredBar, nullptr);

    for (int s = 0; s < 16; ++s)
    {
        EXPECT_EQ (f.mark (s, "mouseover"), 0) << s;
        EXPECT_EQ (f.mark (s, "mousedown"), 0) << s;
    }
}
