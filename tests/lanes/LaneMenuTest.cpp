#include "lanes/LaneCtrlPanel.h"
#include "lanes/LaneMenuParts.h"
#include "lanes/LaneTestSupport.h"
#include "TestSupport.h"

using EditorTestSupport::EditorRig;
using LaneTestSupport::valueOf;
using R = juce::Rectangle<int>;

namespace
{
    // A click on the lane's menu button that switches it on.
    LaneCtrlPanel* openLaneMenu (EditorRig& rig, int type, int track)
    {
        auto& button = rig.panel().laneRow (type, track).ctrlPanel2.menuButton;
        button.setToggleState (false, juce::dontSendNotification);
        button.setToggleState (true, juce::sendNotificationSync);
        return LaneTestSupport::openMenu<LaneCtrlPanel> (*rig.editor);
    }
}

// The lane menu's size and bands by lane type: gate and hold 191 by 271 with Density and
// Default Value, pitch 343 with the random range, step length and velocity 450 with the range
// heading, Maximum and Minimum. Boxes the lane type does not use get no bounds and are hidden.
TEST (LaneMenu, SizesAndBands)
{
    struct Case
    {
        int type, height;
        R nudgeLeft, nudgeRight, randomize, density, high, low, maximum, minimum, reset, defaultValue, resetLocks;
    };

    const R none;
    const Case cases[] = {
        { 0, 271, { 8, 32, 87, 24 }, { 95, 32, 88, 24 }, { 8, 80, 175, 24 }, { 131, 108, 52, 28 }, none, none, none, none,
          { 8, 160, 175, 24 }, { 130, 188, 53, 28 }, { 8, 240, 175, 23 } },
        { 3, 271, { 8, 32, 87, 24 }, { 95, 32, 88, 24 }, { 8, 80, 175, 24 }, { 131, 108, 52, 28 }, none, none, none, none,
          { 8, 160, 175, 24 }, { 130, 188, 53, 28 }, { 8, 240, 175, 23 } },
        { 1, 343, { 8, 32, 87, 24 }, { 95, 32, 88, 24 }, { 8, 80, 175, 24 }, { 131, 108, 52, 28 },
          { 127, 140, 56, 28 }, { 127, 176, 56, 28 }, none, none,
          { 8, 228, 175, 24 }, { 127, 256, 56, 28 }, { 8, 308, 175, 24 } },
        { 2, 450, { 8, 32, 87, 24 }, { 95, 32, 88, 24 }, { 8, 80, 175, 24 }, { 131, 108, 52, 28 },
          { 131, 140, 52, 28 }, { 131, 176, 52, 28 }, { 131, 252, 52, 28 }, { 131, 288, 52, 28 },
          { 8, 340, 175, 24 }, { 131, 368, 52, 28 }, { 8, 420, 175, 22 } },
        { 4, 450, { 8, 32, 87, 24 }, { 95, 32, 88, 24 }, { 8, 80, 175, 24 }, { 131, 108, 52, 28 },
          { 131, 140, 52, 28 }, { 131, 176, 52, 28 }, { 131, 252, 52, 28 }, { 131, 288, 52, 28 },
          { 8, 340, 175, 24 }, { 131, 368, 52, 28 }, { 8, 420, 175, 22 } },
    };

    EditorRig rig;
    rig.settle();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        auto* menu = openLaneMenu (rig, c.type, 1);
        ASSERT_NE (menu, nullptr);

        EXPECT_EQ (menu->getWidth(), 191);
        EXPECT_EQ (menu->getHeight(), c.height);
        EXPECT_EQ (menu->shiftLeftButton.getBounds(), c.nudgeLeft);
        EXPECT_EQ (menu->shiftRightButton.getBounds(), c.nudgeRight);
        EXPECT_EQ (menu->randomizeButton.getBounds(), c.randomize);
        EXPECT_EQ (menu->resetButton.getBounds(), c.reset);
        EXPECT_EQ (menu->resetLocksButton.getBounds(), c.resetLocks);

        const R boxes[6] = { c.density, c.high, c.low, c.defaultValue, c.maximum, c.minimum };

        for (size_t i = 0; i < 6; ++i)
        {
            EXPECT_EQ (menu->sliders[i].getBounds(), boxes[i]) << i;
            EXPECT_EQ (menu->sliders[i].isVisible(), boxes[i] != none) << i;
        }

        // The headings and captions are outlines left of the boxes.
        const auto captions = menu->captionPath.getDrawableBounds();
        EXPECT_GE (captions.getX(), 8.0f);
        EXPECT_LT (captions.getRight(), 8.0f + 84.0f);
        EXPECT_EQ (menu->headingPath.getDrawableBounds().getBottom() > 220.0f, c.type == 2 || c.type == 4);

        ASSERT_TRUE (LaneTestSupport::closeCallOut (*rig.editor));
    }

    // A smaller panel shrinks the last bands first, never below 0.
    auto* menu = openLaneMenu (rig, 1, 0);
    ASSERT_NE (menu, nullptr);
    menu->setSize (191, 300);
    EXPECT_EQ (menu->resetButton.getBounds(), R (8, 228, 175, 24));
    EXPECT_EQ (menu->sliders[LaneCtrlPanel::defaultValueBox].getBounds(), R (127, 256, 56, 28));
    EXPECT_EQ (menu->resetLocksButton.getBounds(), R (8, 292, 175, 0));
    ASSERT_TRUE (LaneTestSupport::closeCallOut (*rig.editor));
}

// The boxes edit the lane's own parameters, with the crossed captions: "High Value" the random
// low "c", "Low Value" the random high "d", "Maximum" the minimum "e", "Minimum" the maximum
// "f". Each shows its parameter's text, the pitch lane's value boxes note names.
TEST (LaneMenu, BindingsAndTexts)
{
    EditorRig rig;
    rig.settle();
    auto& p = rig.processor;
    auto* menu = openLaneMenu (rig, 4, 2);
    ASSERT_NE (menu, nullptr);

    const char* const ids[6] = { "F_C_a", "F_C_c", "F_C_d", "F_C_b", "F_C_e", "F_C_f" };
    const float values[6] = { 0.25f, 0.125f, 0.75f, 0.5f, 0.375f, 0.625f };

    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE (ids[i]);
        p.valueTreeState.getParameter (ids[i])->setValueNotifyingHost (values[i]);
        EXPECT_EQ (menu->sliders[(size_t) i].getValue(), (double) values[i]);
        EXPECT_EQ (menu->sliders[(size_t) i].getTextFromValue (menu->sliders[(size_t) i].getValue()),
                   p.valueTreeState.getParameter (ids[i])->getCurrentValueAsText());
    }

    ASSERT_TRUE (LaneTestSupport::closeCallOut (*rig.editor));

    // The default texts at the parameters' defaults.
    struct Text { int type; LaneCtrlPanel::Box box; const char* text; };
    const Text texts[] = {
        { 0, LaneCtrlPanel::defaultValueBox, "OFF" },
        { 0, LaneCtrlPanel::densityBox, "100" },
        { 4, LaneCtrlPanel::defaultValueBox, "100" },
        { 2, LaneCtrlPanel::defaultValueBox, "50" },
        { 1, LaneCtrlPanel::defaultValueBox, "C1" },
        { 1, LaneCtrlPanel::densityBox, "100" },
        { 2, LaneCtrlPanel::highValueBox, "0" },
        { 2, LaneCtrlPanel::lowValueBox, "100" },
        { 4, LaneCtrlPanel::maximumBox, "0" },
        { 4, LaneCtrlPanel::minimumBox, "127" },
    };

    for (const auto& t : texts)
    {
        SCOPED_TRACE (juce::String (t.type) + " " + juce::String ((int) t.box));
        auto* m = openLaneMenu (rig, t.type, 0);
        ASSERT_NE (m, nullptr);
        auto& box = m->sliders[(size_t) t.box];
        EXPECT_EQ (box.getTextFromValue (box.getValue()), t.text);
        EXPECT_EQ (box.findColour (juce::Slider::textBoxTextColourId), juce::Colour (0xffddbefd));
        ASSERT_TRUE (LaneTestSupport::closeCallOut (*rig.editor));
    }

    // The pitch boxes name notes of the current scale.
    auto* pitch = openLaneMenu (rig, 1, 0);
    ASSERT_NE (pitch, nullptr);
    auto& high = pitch->sliders[LaneCtrlPanel::highValueBox];
    EXPECT_EQ (high.getTextFromValue (0.26), p.globalData.scaleData.getScaledPitch (0.26));
    ASSERT_TRUE (LaneTestSupport::closeCallOut (*rig.editor));
}

// Reset Locks is enabled by the step-lock switch as it was when the menu opened, and clears the
// lane's locks as an undo step; closing the menu switches the menu button off 200 ms later; a
// click that switches the button off opens nothing.
TEST (LaneMenu, ResetLocksAndClosing)
{
    EditorRig rig;
    rig.settle();
    auto& tree = rig.processor.mainTree;
    auto& strip = rig.panel().laneRow (3, 1).ctrlPanel2;

    for (auto locks : { 0, 1 })
    {
        SCOPED_TRACE (locks);
        tree.setProperty ("A_x", locks, nullptr);
        auto* menu = openLaneMenu (rig, 3, 1);
        ASSERT_NE (menu, nullptr);
        EXPECT_EQ (menu->resetLocksButton.isEnabled(), locks == 1);
        EXPECT_TRUE (menu->resetLocksButton.isVisible());

        tree.setProperty ("A_x", 1 - locks, nullptr);
        EXPECT_EQ (menu->resetLocksButton.isEnabled(), locks == 1);

        tree.setProperty ("E_B_j13", 1, nullptr);
        rig.processor.undoManager.clearUndoHistory();
        menu->resetLocksButton.onClick();
        EXPECT_EQ (LaneTestSupport::valueOf (tree, "E_B_j13"), 0.0);
        rig.processor.undoOrRedo (false);
        EXPECT_EQ (LaneTestSupport::valueOf (tree, "E_B_j13"), 1.0);
        EXPECT_FALSE (rig.processor.undoManager.canUndo());

        EXPECT_TRUE (strip.menuButton.getToggleState());
        ASSERT_TRUE (LaneTestSupport::closeCallOut (*rig.editor));
        EXPECT_TRUE (strip.menuButton.getToggleState());
        EXPECT_EQ (strip.getTimerInterval (CtrlPanel2::menuButtonOffTimer), 200);
        strip.timerCallback (CtrlPanel2::menuButtonOffTimer);
        EXPECT_FALSE (strip.menuButton.getToggleState());
    }

    strip.menuButton.setToggleState (true, juce::dontSendNotification);
    strip.menuButton.setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ (LaneTestSupport::openCallOut (*rig.editor), nullptr);
}

// The box points at the upper half of the menu button, its arrow and scale follow the editor's.
TEST (LaneMenu, CallOutBoxFollowsTheEditorScale)
{
    struct Case { float scale; float arrow; };
    const Case cases[] = { { 0.6f, 9.0f }, { 0.85f, 9.0f }, { 1.0f, 10.0f }, { 2.0f, 20.0f } };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (LaneMenuParts::arrowSizeFor (c.scale), c.arrow) << c.scale;

    for (auto scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        EditorRig rig (scale);
        rig.settle();
        ASSERT_FLOAT_EQ (rig.editor->scaleFactor, scale);

        // Velocity A's menu button: (76, 10, 32, 48) in its strip, the strip at x 1009 in the
        // row, the row at (8, 33) in VELOCITY, VELOCITY at y 696 in the main panel.
        auto& button = rig.panel().laneRow (4, 0).ctrlPanel2.menuButton;
        const auto area = LaneMenuParts::targetArea (button, *rig.editor);
        const auto x = (int) ((8 + 1009 + 76) * scale);
        const auto y = (int) ((696 + 33 + 10) * scale);
        EXPECT_EQ (area, R (x - (int) (2 * scale), y + (int) (24 * scale * 0.5f), (int) (32 * scale), (int) (24 * scale)));

        button.setToggleState (true, juce::sendNotificationSync);
        auto* box = LaneTestSupport::openCallOut (*rig.editor);
        ASSERT_NE (box, nullptr);
        EXPECT_EQ (box->getTransform(), juce::AffineTransform::scale (scale, scale, (float) area.getX(),
                                                                       (float) area.getY() + (float) area.getHeight() * 0.5f));
        EXPECT_EQ (box->findColour (juce::BubbleComponent::backgroundColourId), juce::Colours::transparentBlack);
        ASSERT_TRUE (LaneTestSupport::closeCallOut (*rig.editor));
    }
}

// At every scale a lane or section menu lies wholly inside the editor (the box is placed in the
// frame its scale maps onto the editor), and its arrow reaches the button it belongs to: the
// point just before the target is inside the box's outline. Cases: the top gate row and the
// bottom velocity row (each would leave the editor at 1.4 if placed unscaled), and the GATE
// and VELOCITY section menus.
TEST (LaneMenu, MenusStayInsideTheEditorWithTheirArrowAtEveryScale)
{
    for (auto scale : { 0.6f, 1.0f, 1.4f, 2.0f })
    {
        SCOPED_TRACE (scale);
        EditorRig rig (scale, 5000);
        rig.processor.mainTree.setProperty ("A_h", 3, nullptr);     // VELOCITY open
        rig.settle();

        juce::Button* const buttons[] = { &rig.panel().laneRow (0, 0).ctrlPanel2.menuButton,
                                          &rig.panel().laneRow (4, 3).ctrlPanel2.menuButton,
                                          &rig.panel().gateSec.header.menuButton,
                                          &rig.panel().section (4).header.menuButton };

        for (auto* button : buttons)
        {
            SCOPED_TRACE (button->getParentComponent()->getName() + " " + rig.editor->getLocalArea (button, button->getLocalBounds()).toString());
            button->setToggleState (false, juce::dontSendNotification);
            button->setToggleState (true, juce::sendNotificationSync);
            auto* box = LaneTestSupport::openCallOut (*rig.editor);
            ASSERT_NE (box, nullptr);

            EXPECT_TRUE (rig.editor->getLocalBounds().contains (box->getBoundsInParent()))
                << box->getBoundsInParent().toString() << " in " << rig.editor->getLocalBounds().toString();

            const auto target = LaneMenuParts::targetArea (*button, *rig.editor);
            const auto tip = box->getLocalPoint (rig.editor.get(), juce::Point<int> (target.getX() - 1, target.getCentreY()));
            EXPECT_TRUE (box->hitTest (tip.x, tip.y)) << "no arrow at " << tip.toString();
            ASSERT_TRUE (LaneTestSupport::closeCallOut (*rig.editor));
        }
    }
}

// The host may close the editor, and delete the processor, while a lane menu is open; the menu
// goes later, when the message loop deletes its box, and must touch neither.
TEST (LaneMenu, EditorClosesWithTheMenuOpen)
{
    for (auto deleteProcessor : { false, true })
    {
        SCOPED_TRACE (deleteProcessor);
        EXPECT_TRUE (LaneTestSupport::menuGoesAfterItsEditor (
            [] (PluginEditor& editor) -> juce::Button& { return editor.mainPanel->laneRow (2, 0).ctrlPanel2.menuButton; },
            deleteProcessor));
    }
}

// The menu's actions on its lane: Reset sets the active steps to the lane's default value,
// Randomize draws within the lane's range, the nudge buttons rotate the active steps. Closing
// the menu, and only then, makes the default what a double-click gives the bars.
TEST (LaneMenu, ActionsAndTheDefaultOnClosing)
{
    EditorRig rig;
    rig.settle();
    auto& tree = rig.processor.mainTree;
    auto& p = rig.processor;
    auto& row = rig.panel().laneRow (4, 0);
    row.ctrlPanel2.stepSizeBox.setValue (3.0, juce::sendNotificationSync);

    auto value = [&] (int step) { return valueOf (tree, ZoStateKeys::stepKey (4, 0, 'i', step)); };

    auto* menu = openLaneMenu (rig, 4, 0);
    ASSERT_NE (menu, nullptr);
    const auto oldDefault = row.mslider->stepSliders[0].getDoubleClickReturnValue();

    p.valueTreeState.getParameter ("F_A_b")->setValueNotifyingHost (0.25f);
    EXPECT_EQ (menu->sliders[LaneCtrlPanel::defaultValueBox].getValue(), 0.25);
    menu->resetButton.onClick();

    for (int step = 0; step < 16; ++step)
        EXPECT_NEAR (value (step), step <= 3 ? 0.25 : 0.79, 1e-6) << step;

    row.mslider->stepSliders[0].setValue (0.5, juce::sendNotificationSync);
    menu->shiftRightButton.onClick();
    EXPECT_NEAR (value (0), 0.25, 1e-6);
    EXPECT_NEAR (value (1), 0.5, 1e-6);
    menu->shiftLeftButton.onClick();
    EXPECT_NEAR (value (0), 0.5, 1e-6);

    p.valueTreeState.getParameter ("F_A_c")->setValueNotifyingHost (0.9f);
    p.valueTreeState.getParameter ("F_A_d")->setValueNotifyingHost (0.8f);
    menu->randomizeButton.onClick();

    for (int step = 0; step <= 3; ++step)
    {
        EXPECT_GE (value (step), 0.8 - 1e-6) << step;
        EXPECT_LE (value (step), 0.9 + 1e-6) << step;
    }

    EXPECT_NEAR (value (4), 0.79, 1e-6);

    // While the menu is open the bars keep the old double-click value.
    EXPECT_EQ (row.mslider->stepSliders[0].getDoubleClickReturnValue(), oldDefault);
    ASSERT_TRUE (LaneTestSupport::closeCallOut (*rig.editor));
    EXPECT_EQ (row.mslider->stepSliders[0].getDoubleClickReturnValue(), 0.25);
}
