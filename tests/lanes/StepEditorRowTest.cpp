#include "lanes/LaneTestSupport.h"
#include "PointerPlacement.h"
#include "TestSupport.h"

#include <vector>

using EditorTestSupport::EditorRig;
using LaneTestSupport::valueOf;
using R = juce::Rectangle<int>;

namespace
{
    void engineMoves (GlobalData& model, int type, int track, int step)
    {
        model.withRow (type, track, [step] (auto& lane)
        {
            lane.currentStep = step;
            lane.stepChanged = 1;
        });
    }

    int changedFlag (GlobalData& model, int type, int track)
    {
        int flag = -1;
        model.withRow (type, track, [&flag] (auto& lane) { flag = lane.stepChanged.load(); });
        return flag;
    }
}

// Each row holds the step editor of its lane type, between its strips, bound to its lane's
// keys; the value bars show step lengths in percent and velocities in MIDI units, both rounded
// down, and pitches as scale notes.
TEST (StepEditorRow, EditorsAndBarTexts)
{
    EditorRig rig;
    rig.processor.mainTree.setProperty ("A_h", 1, nullptr);
    rig.settle();

    for (int type = 0; type < 5; ++type)
    {
        SCOPED_TRACE (type);
        auto& row = rig.panel().laneRow (type, 2);
        const auto onOff = type == 0 || type == 3;
        EXPECT_EQ (row.mbutton != nullptr, onOff);
        EXPECT_EQ (row.mslider != nullptr, ! onOff);

        juce::Component* editor = onOff ? (juce::Component*) row.mbutton.get() : (juce::Component*) row.mslider.get();
        EXPECT_EQ (editor->getBounds(), R (96, 0, 913, row.getHeight()));

        // Above the strips' backing, below the strips and the flag.
        EXPECT_EQ (row.getIndexOfChildComponent (editor), 1);
        EXPECT_LT (row.getIndexOfChildComponent (editor), row.getIndexOfChildComponent (&row.ctrlPanel));
    }

    auto& length = *rig.panel().laneRow (2, 0).mslider;
    auto& velocity = *rig.panel().laneRow (4, 0).mslider;
    auto& pitch = *rig.panel().laneRow (1, 0).mslider;

    struct Case { Mslider& editor; double value; juce::String text; };
    const Case cases[] = {
        { length, 0.499, "49" },
        { length, 0.5, "50" },
        { length, 1.0, "100" },
        { velocity, 0.5, "63" },
        { velocity, 0.79, "100" },
        { velocity, 0.0, "0" },
        { pitch, 0.26, rig.processor.globalData.scaleData.getScaledPitch (0.26) },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.editor.stepSliders[3].getTextFromValue (c.value), c.text) << c.value;

    // Bound to the lane's keys with the lane type's default.
    EXPECT_NEAR (valueOf (rig.processor.mainTree, "F_A_i13"), 0.79, 1e-6);
    velocity.stepSliders[3].setValue (0.25, juce::sendNotificationSync);
    EXPECT_EQ (valueOf (rig.processor.mainTree, "F_A_i13"), 0.25);
}

// The playhead follows the engine's step of the lane, polled at every tick of the editor's
// clock, only when the engine flags a move; a disabled (muted) row keeps its playhead and the
// flag, and moves at the first tick after it is enabled again.
TEST (StepEditorRow, PlayheadPoll)
{
    EditorRig rig;
    rig.settle();
    auto& model = rig.processor.globalData;
    auto& row = rig.panel().laneRow (4, 1);
    auto& editor = *row.mslider;

    EXPECT_EQ (rig.panel().getTimerInterval (MainPanel::clockTimer), 22);

    engineMoves (model, 4, 1, 5);
    row.clockTick();
    EXPECT_EQ (editor.playheadStep, 5);
    EXPECT_EQ (changedFlag (model, 4, 1), 0);

    // No flag, no move.
    model.withRow (4, 1, [] (auto& lane) { lane.currentStep = 9; });
    row.clockTick();
    EXPECT_EQ (editor.playheadStep, 5);

    rig.processor.setValueToValueTree (87, 1.0f);   // Mute B
    ASSERT_FALSE (row.isEnabled());
    engineMoves (model, 4, 1, 11);
    row.clockTick();
    EXPECT_EQ (editor.playheadStep, 5);
    EXPECT_EQ (changedFlag (model, 4, 1), 1);

    rig.processor.setValueToValueTree (87, 0.0f);
    ASSERT_TRUE (row.isEnabled());
    row.clockTick();
    EXPECT_EQ (editor.playheadStep, 11);

    // The gate rows move their cells the same way.
    auto& gate = rig.panel().laneRow (0, 3);
    engineMoves (model, 0, 3, 2);
    gate.clockTick();
    EXPECT_EQ (gate.mbutton->playheadStep, 2);
}

// At each tick of the editor's clock a row repaints the cells that changed, each run of
// neighbouring cells as one rectangle of its step editor. The cell the playhead leaves keeps its
// played look until its fade's first step, at the next tick.
TEST (StepEditorRow, ATickRepaintsEachRunOfChangedCellsOnce)
{
    // What a component is asked to repaint, itself and its children, in its own coordinates.
    struct AskedAreas : juce::CachedComponentImage
    {
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { areas.push_back ({}); return false; }
        bool invalidate (const juce::Rectangle<int>& area) override { areas.push_back (area); return false; }
        void releaseResources() override {}

        std::vector<R> areas;
    };

    EditorRig rig;
    rig.settle();
    auto& model = rig.processor.globalData;
    PointerPlacement away ({ 10.0f, 700.0f }, false);

    for (auto type : { 0, 1 })
    {
        SCOPED_TRACE (type);
        auto& row = rig.panel().laneRow (type, 1);
        // The lane-length flag that the row's binding showed goes, and with no step played
        // every fade ends.
        engineMoves (model, type, 1, -1);

        for (int n = 0; n < 12; ++n)
            row.clockTick();
        juce::Component& editor = type == 0 ? (juce::Component&) *row.mbutton : (juce::Component&) *row.mslider;
        const auto cell = [&] (int i) -> juce::Component& { return *editor.getChildComponent (i); };
        const auto fadeOf = [&] (int i) { return dynamic_cast<ZoCellLookHolder&> (cell (i)).cellLook.fade; };

        auto* asked = new AskedAreas();
        editor.setCachedComponentImage (asked);

        const auto tick = [&] (int engineStep)
        {
            asked->areas.clear();

            if (engineStep >= 0)
                engineMoves (model, type, 1, engineStep);

            row.clockTick();
            return asked->areas;
        };

        EXPECT_EQ (tick (4), std::vector<R> { cell (4).getBounds() });
        EXPECT_EQ (tick (5), std::vector<R> { cell (5).getBounds() });
        EXPECT_DOUBLE_EQ (fadeOf (4), 1.0);
        EXPECT_EQ (tick (-1), std::vector<R> { cell (4).getBounds() });
        EXPECT_FLOAT_EQ ((float) fadeOf (4), 0.9f);

        // Cell 5, just left, has not changed yet: two runs.
        const std::vector<R> twoRuns { cell (4).getBounds(), cell (6).getBounds() };
        EXPECT_EQ (tick (6), twoRuns);
        EXPECT_EQ (tick (-1), std::vector<R> { cell (4).getBounds().getUnion (cell (5).getBounds()) });

        // Once every fade has ended, a tick repaints nothing.
        for (int n = 0; n < 12; ++n)
            tick (-1);

        EXPECT_TRUE (tick (-1).empty());
        editor.setCachedComponentImage (nullptr);
    }
}

// The flag command shows the lock buttons too while step locks are on; hiding the flag hides
// them; a length change enables the steps up to the new last one.
TEST (StepEditorRow, LockButtonsAndActiveSteps)
{
    EditorRig rig;
    rig.settle();
    auto& tree = rig.processor.mainTree;
    auto& row = rig.panel().laneRow (3, 0);
    auto& editor = *row.mbutton;

    for (auto locks : { 0, 1 })
    {
        SCOPED_TRACE (locks);
        tree.setProperty ("A_x", locks, nullptr);
        row.stepFlag.setVisible (false);
        row.handleCommandMessage (StepPanel::stepFlagCommandBase + 15);
        EXPECT_TRUE (row.stepFlag.isVisible());
        EXPECT_EQ (editor.lockButtons[7].isVisible(), locks == 1);

        PointerPlacement away ({ 5.0f, 5.0f }, false);
        row.clockTick();
        EXPECT_FALSE (row.stepFlag.isVisible());
        EXPECT_FALSE (editor.lockButtons[7].isVisible());
    }

    row.ctrlPanel2.stepSizeBox.setValue (4.0, juce::sendNotificationSync);
    EXPECT_EQ (editor.lastStep, 4);
    EXPECT_TRUE (editor.stepButtons[4].isEnabled());
    EXPECT_FALSE (editor.stepButtons[5].isEnabled());
    EXPECT_EQ (row.stepFlag.getBounds(), R (96 + 57 * 5 - 12, 0, 12, 12));
}

// The dice re-rolls the active steps only, with the lane's probability ("a", 1 by default) and,
// on value lanes, within the lane's random range taken low end first.
TEST (StepEditorRow, DiceRerollsTheActiveSteps)
{
    EditorRig rig;
    rig.settle();
    auto& tree = rig.processor.mainTree;
    auto& p = rig.processor;

    auto& gate = rig.panel().laneRow (0, 0);
    gate.ctrlPanel2.stepSizeBox.setValue (7.0, juce::sendNotificationSync);

    for (int step = 0; step < 16; ++step)
        tree.setProperty (ZoStateKeys::stepKey (0, 0, 'i', step), step >= 8 ? 1.0 : 0.0, nullptr);

    // Randomised gates come on about half the time: over 20 rolls every active step has been on.
    std::array<bool, 16> seenOn {};

    for (int roll = 0; roll < 20; ++roll)
    {
        gate.ctrlPanel2.diceButton.onClick();

        for (int step = 0; step < 16; ++step)
            seenOn[(size_t) step] = seenOn[(size_t) step] || (bool) tree[ZoStateKeys::stepKey (0, 0, 'i', step)];
    }

    for (int step = 0; step < 16; ++step)
        EXPECT_TRUE (seenOn[(size_t) step]) << step;

    for (int step = 8; step < 16; ++step)
        EXPECT_EQ (valueOf (tree, ZoStateKeys::stepKey (0, 0, 'i', step)), 1.0) << step;

    // A pitch lane whose random low (0.7) lies above its random high (0.6).
    auto& pitch = rig.panel().laneRow (1, 2);
    p.valueTreeState.getParameter ("C_C_c")->setValueNotifyingHost (0.7f);
    p.valueTreeState.getParameter ("C_C_d")->setValueNotifyingHost (0.6f);
    pitch.ctrlPanel2.diceButton.onClick();

    for (int step = 0; step < 16; ++step)
    {
        const auto v = valueOf (tree, ZoStateKeys::stepKey (1, 2, 'i', step));
        EXPECT_GE (v, 0.6 - 1e-6) << step;
        EXPECT_LE (v, 0.7 + 1e-6) << step;
    }
}

// 500 ms after a value row is built, and whenever its lane menu closes, the lane's default value
// becomes what a double-click or Alt-click gives its bars.
TEST (StepEditorRow, ResetValueFollowsTheLaneDefault)
{
    EditorRig rig;
    rig.settle();
    auto& p = rig.processor;
    auto& bar = rig.panel().laneRow (2, 3).mslider->stepSliders[6];

    p.valueTreeState.getParameter ("D_D_b")->setValueNotifyingHost (0.3f);
    EXPECT_TRUE (TestSupport::pumpUntil ([&] { return std::abs (bar.getDoubleClickReturnValue() - 0.3) < 1e-6; }));
    EXPECT_TRUE (bar.isDoubleClickReturnEnabled());
}
