#include "lanes/LaneTestSupport.h"
#include "PointerPlacement.h"
#include "TestSupport.h"
#include "widgets/WidgetTestSupport.h"

#include <vector>

using EditorTestSupport::EditorRig;
using R = juce::Rectangle<int>;
using RF = juce::Rectangle<float>;

namespace
{
    bool near (RF a, RF b)
    {
        return std::abs (a.getX() - b.getX()) < 0.01f && std::abs (a.getY() - b.getY()) < 0.01f
            && std::abs (a.getWidth() - b.getWidth()) < 0.01f && std::abs (a.getHeight() - b.getHeight()) < 0.01f;
    }
}

// The row: the left strip 96 wide, the right strip 116 (117 on step-length rows), the step
// cells 57 wide from x 96; only track D's rows round the strips' bottom-outer corners.
TEST (StepPanel, LayoutAndCells)
{
    EditorRig rig;
    rig.processor.mainTree.setProperty ("A_h", 1, nullptr);   // LENGTH open, at its own width
    rig.settle();

    struct Case { int type, track; int width, height; R right; bool rounded; };
    const Case cases[] = {
        { 0, 0, 1125, 52, { 1009, 0, 116, 52 }, false },
        { 1, 3, 1125, 68, { 1009, 0, 116, 68 }, true },
        { 2, 1, 1126, 68, { 1009, 0, 117, 68 }, false },
        { 3, 3, 1125, 52, { 1009, 0, 116, 52 }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.type) + "/" + juce::String (c.track));
        auto& row = rig.panel().laneRow (c.type, c.track);
        ASSERT_EQ (row.getWidth(), c.width);
        EXPECT_EQ (row.ctrlPanel.getBounds(), R (0, 0, 96, c.height));
        EXPECT_EQ (row.ctrlPanel2.getBounds(), c.right);

        ASSERT_EQ (row.cellRects.getNumRectangles(), 16);

        for (int k = 0; k < 16; ++k)
            EXPECT_EQ (row.cellRects.getRectangle (k), R (96 + 57 * k, 0, 57, c.height));

        const auto& strips = row.stripBackground.getPath();
        const auto h = (float) c.height;
        EXPECT_EQ (! strips.contains (0.2f, h - 0.2f), c.rounded);
        EXPECT_EQ (! strips.contains ((float) c.width - 0.2f, h - 0.2f), c.rounded);
        EXPECT_TRUE (strips.contains (0.2f, 0.2f));
        EXPECT_TRUE (strips.contains (95.8f, h - 0.2f));
        EXPECT_FALSE (strips.contains (500.0f, 10.0f));
    }

    // Components stack: backing, strips, flag on top.
    auto& row = rig.panel().laneRow (0, 0);
    EXPECT_EQ (row.getIndexOfChildComponent (&row.stripBackground), 0);
    EXPECT_EQ (row.getIndexOfChildComponent (&row.stepFlag), row.getNumChildComponents() - 1);
    EXPECT_TRUE (row.stepFlag.isAlwaysOnTop());
    EXPECT_EQ (row.stepFlag.flagColour, juce::Colour (0xffddbefd));
    EXPECT_EQ (row.stepFlag.fillPath.getFill().colour, juce::Colour (0xffddbefd));

    // Every layout puts the flag back on its step's cell.
    row.stepFlag.flagStep = 6;
    row.setSize (1125, 50);
    EXPECT_EQ (row.stepFlag.getBounds(), R (96 + 57 * 7 - 12, 0, 12, 12));

    // At zero height no cells are laid out and the flag's cells stay as they were.
    row.setSize (1125, 0);
    EXPECT_EQ (row.cellRects.getNumRectangles(), 0);
    EXPECT_EQ (row.stepFlag.constrainer.cells.size(), 16);
    EXPECT_EQ (row.stepFlag.constrainer.cells[3], R (96 + 57 * 3, 0, 57, 50));
}

// The step editor's command 1000 + n shows the flag on cell n, and the clock's ticks hide it
// once the pointer has left the cells (one point of slack at each end) with no button held; a
// disabled row ignores the command.
TEST (StepPanel, FlagShowsOnTheCommandAndHidesOnceThePointerLeaves)
{
    EditorRig rig;
    rig.settle();
    auto& row = rig.panel().laneRow (0, 0);
    auto& flag = row.stepFlag;
    const auto origin = row.getScreenPosition().toFloat();   // the row in the editor

    // The lane-length flag that the row's binding showed hides at a tick with the pointer away.
    {
        PointerPlacement away ({ 10.0f, 700.0f }, false);
        row.clockTick();
    }

    ASSERT_FALSE (flag.isVisible());
    ASSERT_FALSE (row.watchesFlag());

    row.setEnabled (false);
    row.handleCommandMessage (StepPanel::stepFlagCommandBase + 5);
    EXPECT_FALSE (flag.isVisible());
    EXPECT_FALSE (row.watchesFlag());
    row.setEnabled (true);

    row.handleCommandMessage (StepPanel::stepFlagCommandBase + 2000);
    EXPECT_FALSE (flag.isVisible());

    row.handleCommandMessage (StepPanel::stepFlagCommandBase + 5);
    EXPECT_TRUE (flag.isVisible());
    EXPECT_EQ (flag.flagStep, 5);
    EXPECT_EQ (flag.getBounds(), R (96 + 57 * 6 - 12, 0, 12, 12));
    EXPECT_TRUE (row.watchesFlag());

    struct Case { const char* name; float x, y; bool button, dragging, stays; };
    const Case cases[] = {
        { "over a cell", 500, 20, false, false, true },
        { "one point before the first cell", 95, 0, false, false, true },
        { "one point after the last cell", 1008, 51, false, false, true },
        { "on the left strip", 94, 20, false, false, false },
        { "on the right strip", 1009, 20, false, false, false },
        { "below the row", 500, 52, false, false, false },
        { "away with a button held", 10, 300, true, false, true },
        { "away while the flag is dragged", 10, 300, false, true, true },
        { "away", 10, 300, false, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        flag.setVisible (true);
        flag.isDragging = c.dragging;
        row.watchFlag();

        PointerPlacement pointer (origin + juce::Point<float> (c.x, c.y), c.button);
        row.clockTick();
        EXPECT_EQ (flag.isVisible(), c.stays);
        EXPECT_EQ (row.watchesFlag(), c.stays);
        flag.isDragging = false;
    }
}

// The frames the step editors ask for: a column of all four rows (and the other rows' flags),
// or one lane; showing one hides the other.
TEST (StepPanel, ColumnAndLaneFrames)
{
    EditorRig rig;
    rig.settle();
    auto& section = rig.panel().ptchSec;
    auto& row = section.rows[1];

    for (auto& r : section.rows)
        r.stepFlag.setVisible (false);

    row.selColumn (3);
    EXPECT_EQ (section.selectedColumn, 3);
    EXPECT_EQ (section.columnRect, R (96 + 57 * 3, 32, 57, 276));
    EXPECT_TRUE (section.columnOverlay.isVisible());
    EXPECT_FALSE (section.laneOverlay.isVisible());
    EXPECT_TRUE (near (section.columnOverlay.getDrawableBounds(), { 266.5f, 32.5f, 58.0f, 275.5f }))
        << section.columnOverlay.getDrawableBounds().toString();

    for (int t = 0; t < 4; ++t)
        EXPECT_EQ (section.rows[(size_t) t].stepFlag.isVisible(), t != 1);

    row.selLane (1);
    EXPECT_FALSE (section.columnOverlay.isVisible());
    EXPECT_TRUE (section.laneOverlay.isVisible());
    EXPECT_TRUE (near (section.laneOverlay.getDrawableBounds(), { 95.5f, 102.5f, 913.0f, 67.5f }))
        << section.laneOverlay.getDrawableBounds().toString();

    row.selLane (-1);
    EXPECT_FALSE (section.laneOverlay.isVisible());
    EXPECT_TRUE (section.laneOverlay.getPath().isEmpty());

    row.selColumn (7);
    row.selColumn (-1);
    EXPECT_FALSE (section.columnOverlay.isVisible());
    EXPECT_EQ (section.selectedColumn, 7);

    for (auto& r : section.rows)
        EXPECT_FALSE (r.stepFlag.isVisible());

    // Drawn above the rows.
    EXPECT_TRUE (section.columnOverlay.isAlwaysOnTop());
    EXPECT_GT (section.getIndexOfChildComponent (&section.columnOverlay), -1);

    // A row outside a section draws nothing.
    PluginProcessor processor;
    StepPanel loose (1, 0, processor.valueTreeState, processor.mainTree, processor.undoManager, processor.globalData,
                     true);
    loose.selColumn (2);
    loose.selLane (0);
    loose.selectColumnFlags (true);
    SUCCEED();
}

// The playhead poll lets go of what the pointer left without the window system saying so (a
// host that takes the pointer keeps the leaving from us): the hover of the row's step editor
// once the pointer is off that editor, the section's frames once the pointer is over none of the
// section's step editors; nothing while a button is held.
TEST (StepPanel, ThePollLetsGoOfWhatThePointerLeftUnreported)
{
    EditorRig rig;
    rig.settle();
    auto& gates = rig.panel().gateSec;
    auto& row = gates.rows[0];
    auto& lane = *row.mbutton;
    const auto rowAt = [&] (int track, float x, float y)
    {
        return gates.rows[(size_t) track].getScreenPosition().toFloat() + juce::Point<float> (x, y);
    };

    struct Case { const char* name; juce::Point<float> at; bool button, hoverStays, frameStays; };
    const Case cases[] = {
        { "on the cell", rowAt (0, 96 + 57 * 3 + 20, 20), false, true, true },
        { "on a lock button's corner of the editor", rowAt (0, 96 + 57 * 15 + 50, 48), false, true, true },
        { "on another row's cells", rowAt (2, 300, 20), false, false, true },
        { "on the row's left strip", rowAt (0, 40, 20), false, false, false },
        { "away with a button held", { 10.0f, 700.0f }, true, true, true },
        { "away", { 10.0f, 700.0f }, false, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        lane.mouseMove (WidgetTestSupport::mouseAt (lane, { 57.0f * 3 + 20, 20.0f }));
        ASSERT_TRUE (lane.stepButtons[3].isHovered());
        row.selColumn (3);

        PointerPlacement pointer (c.at, c.button);
        row.clockTick();
        EXPECT_EQ (lane.stepButtons[3].isHovered(), c.hoverStays);
        EXPECT_EQ (lane.holdsHover(), c.hoverStays);
        EXPECT_EQ (gates.columnOverlay.isVisible(), c.frameStays);
    }

    // Any row of the section lets go of the lane frame; a value row of its bar and its marks.
    gates.rows[3].selLane (3);
    auto& pitch = *rig.panel().ptchSec.rows[1].mslider;
    pitch.mouseMove (WidgetTestSupport::mouseAt (pitch, { 57.0f * 6 + 20, 20.0f }));
    ASSERT_EQ (pitch.hoveredBar, &pitch.stepSliders[6]);

    PointerPlacement away ({ 10.0f, 700.0f }, false);
    row.clockTick();
    rig.panel().ptchSec.rows[1].clockTick();
    EXPECT_FALSE (gates.laneOverlay.isVisible());
    EXPECT_EQ (pitch.hoveredBar, nullptr);
    EXPECT_EQ ((int) pitch.stepSliders[6].getProperties()["mouseover"], 0);
}

// The editor's clock checks the pointer at every other tick while JUCE hears of the mouse (here
// the modifier keys change before each tick), and at every eighth tick while it hears nothing (a
// pointer at rest, or one that a host has taken for itself): a hover that the pointer has left
// goes at the first check, and each check asks for the pointer once.
TEST (StepPanel, TheClockChecksThePointerOftenOnlyWhileJuceHearsOfTheMouse)
{
    EditorRig rig;
    rig.settle();
    auto& panel = rig.panel();
    auto& lane = *panel.gateSec.rows[0].mbutton;
    const auto modifiersBefore = juce::ModifierKeys::currentModifiers;

    struct Case { const char* name; bool mouseHeard; int ticksApart; };
    const Case cases[] = {
        { "JUCE hears of the mouse", true, (int) MainPanel::pointerCheckTicks },
        { "JUCE hears nothing", false, (int) MainPanel::restingPointerCheckTicks },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        int readings = 0;
        auto previousSource = ZoPointer::setSource ([&readings]
        {
            ++readings;
            return ZoPointer::Reading { { 10.0f, 700.0f }, false };   // away from the lanes
        });

        // Three times: a hover of step 4, then ticks until it goes.
        std::vector<int> ticksToLetGo;

        for (int round = 0; round < 3; ++round)
        {
            lane.mouseMove (WidgetTestSupport::mouseAt (lane, { 57.0f * 3 + 20, 20.0f }));
            ASSERT_TRUE (lane.holdsHover());
            int ticks = 0;

            while (lane.holdsHover() && ticks < 20)
            {
                if (c.mouseHeard && ticks % 2 == 0)   // Alt goes down, or up, between every two ticks
                {
                    auto& mods = juce::ModifierKeys::currentModifiers;
                    mods = mods.isAltDown() ? mods.withoutFlags (juce::ModifierKeys::altModifier)
                                            : mods.withFlags (juce::ModifierKeys::altModifier);
                }

                panel.clockTick();
                ++ticks;
            }

            ticksToLetGo.push_back (ticks);
        }

        ZoPointer::setSource (std::move (previousSource));
        juce::ModifierKeys::currentModifiers = modifiersBefore;

        EXPECT_GE (ticksToLetGo[0], 1);
        EXPECT_LE (ticksToLetGo[0], c.ticksApart);
        EXPECT_EQ (ticksToLetGo[1], c.ticksApart);
        EXPECT_EQ (ticksToLetGo[2], c.ticksApart);
        EXPECT_EQ (readings, 3);
    }
}
