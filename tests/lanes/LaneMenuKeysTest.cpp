#include "engine/ZoStateKeys.h"
#include "lanes/LaneCtrlPanel.h"
#include "lanes/LaneCtrlPanel2.h"
#include "lanes/LaneTestSupport.h"
#include "TestSupport.h"
#include "widgets/ZoKeyNavigation.h"

#include <functional>
#include <vector>

using EditorTestSupport::EditorRig;
using LaneTestSupport::valueOf;

namespace
{
    using Key = juce::KeyPress;

    // A lane's or a section's menu, opened as a click on its menu button opens it: the controls
    // it lays out, in reading order, and its left nudge button.
    struct Menu
    {
        juce::Component* panel = nullptr;
        std::vector<juce::Component*> laidOut;
        juce::Component* shiftLeft = nullptr;
    };

    struct Case
    {
        const char* name;
        int laneType;
        bool section;     // the section's menu (all four tracks) rather than track A's lane menu
    };

    Menu open (EditorRig& rig, const Case& c)
    {
        auto& button = c.section ? rig.panel().section (c.laneType).header.menuButton
                                 : rig.panel().laneRow (c.laneType, 0).ctrlPanel2.menuButton;
        button.setToggleState (false, juce::dontSendNotification);
        button.setToggleState (true, juce::sendNotificationSync);

        Menu m;

        if (c.section)
        {
            if (auto* p = LaneTestSupport::openMenu<LaneCtrlPanel2> (*rig.editor))
            {
                m.panel = p;
                m.shiftLeft = &p->shiftLeftButton;
                m.laidOut = { &p->shiftLeftButton, &p->shiftRightButton, &p->lengthSlider, &p->randomizeButton,
                              &p->densitySlider, &p->resetButton, &p->defaultValueSlider, &p->resetLocksButton };
            }

            return m;
        }

        if (auto* p = LaneTestSupport::openMenu<LaneCtrlPanel> (*rig.editor))
        {
            m.panel = p;
            m.shiftLeft = &p->shiftLeftButton;
            auto box = [p] (LaneCtrlPanel::Box b) { return &p->sliders[(size_t) b]; };
            m.laidOut = { &p->shiftLeftButton, &p->shiftRightButton, &p->randomizeButton, box (LaneCtrlPanel::densityBox) };

            if (c.laneType == ZoStateKeys::pitchLane || c.laneType == ZoStateKeys::lengthLane
                || c.laneType == ZoStateKeys::veloLane)
                m.laidOut.insert (m.laidOut.end(), { box (LaneCtrlPanel::highValueBox), box (LaneCtrlPanel::lowValueBox) });

            if (c.laneType == ZoStateKeys::lengthLane || c.laneType == ZoStateKeys::veloLane)
                m.laidOut.insert (m.laidOut.end(), { box (LaneCtrlPanel::maximumBox), box (LaneCtrlPanel::minimumBox) });

            m.laidOut.insert (m.laidOut.end(), { &p->resetButton, box (LaneCtrlPanel::defaultValueBox), &p->resetLocksButton });
        }

        return m;
    }

    const Case cases[] = {
        { "gate lane", ZoStateKeys::gateLane, false },
        { "pitch lane", ZoStateKeys::pitchLane, false },
        { "length lane", ZoStateKeys::lengthLane, false },
        { "hold lane", ZoStateKeys::holdLane, false },
        { "velocity lane", ZoStateKeys::veloLane, false },
        { "gate section", ZoStateKeys::gateLane, true },
        { "velocity section", ZoStateKeys::veloLane, true },
    };

    // The keys of the open box, as the box hears them while it holds the keyboard.
    struct BoxKeys
    {
        explicit BoxKeys (juce::CallOutBox& b)
            : box (&b), keys (b, [this] { if (box != nullptr) box->dismiss(); })
        {
        }

        void press (const Key& key) { keys.keyPressed (key, box.getComponent()); }

        juce::Component::SafePointer<juce::CallOutBox> box;
        ZoKeyNavigation keys;
    };
}

// In every lane kind's menu and a section's menu, the keys walk exactly the controls the panel
// lays out, in reading order, and round: the number boxes a lane kind leaves out are not in
// the order (they would sit first, unseen, at the panel's top left). The first Right, Tab or
// Down lights the left nudge button, as nothing in these panels is on.
TEST (LaneMenuKeys, TheKeysWalkOnlyTheControlsOnShow)
{
    EditorRig rig;
    rig.processor.mainTree.setProperty ("A_x", 1, nullptr);     // step locks on: Reset Locks enabled
    rig.settle();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto menu = open (rig, c);
        ASSERT_NE (menu.panel, nullptr);
        auto* box = LaneTestSupport::openCallOut (*rig.editor);
        ASSERT_NE (box, nullptr);

        BoxKeys keys (*box);
        EXPECT_EQ (keys.keys.controls(), menu.laidOut);

        for (const auto& first : { Key (Key::rightKey), Key (Key::tabKey), Key (Key::downKey) })
        {
            SCOPED_TRACE (first.getTextDescription());
            keys.keys.reset();
            keys.press (first);
            EXPECT_EQ (keys.keys.highlighted(), menu.shiftLeft);
        }

        // Tab after Tab visits every control once and comes back to the first.
        for (size_t i = 1; i <= menu.laidOut.size(); ++i)
        {
            keys.press (Key (Key::tabKey));
            EXPECT_EQ (keys.keys.highlighted(), menu.laidOut[i % menu.laidOut.size()]) << "Tab " << i;
        }

        ASSERT_TRUE (LaneTestSupport::closeCallOut (*rig.editor));
    }
}

// Down then Return presses the left nudge button: the lane's steps (a section's four lanes'
// steps) move one step left.
TEST (LaneMenuKeys, DownThenReturnNudges)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EditorRig rig;
        rig.settle();
        auto& tree = rig.processor.mainTree;
        const auto tracks = c.section ? ZoStateKeys::numTracks : 1;

        auto steps = [&]
        {
            std::vector<double> values;

            for (int track = 0; track < tracks; ++track)
                for (int step = 0; step < ZoStateKeys::numSteps; ++step)
                    values.push_back (valueOf (tree, ZoStateKeys::stepKey (c.laneType, track, 'i', step)));

            return values;
        };

        // One step apart from the rest in each lane; the editors' steps follow the tree.
        for (int track = 0; track < tracks; ++track)
            tree.setProperty (ZoStateKeys::stepKey (c.laneType, track, 'i', 3), 1, nullptr);

        TestSupport::pumpPastOneShots (20);
        const auto before = steps();
        ASSERT_NE (before[2], before[3]);

        auto nudgedLeft = before;

        for (int track = 0; track < tracks; ++track)
            for (int step = 0; step < ZoStateKeys::numSteps; ++step)
                nudgedLeft[(size_t) (track * ZoStateKeys::numSteps + step)]
                    = before[(size_t) (track * ZoStateKeys::numSteps + (step + 1) % ZoStateKeys::numSteps)];

        const auto menu = open (rig, c);
        ASSERT_NE (menu.panel, nullptr);
        auto* box = LaneTestSupport::openCallOut (*rig.editor);
        ASSERT_NE (box, nullptr);
        juce::Component::SafePointer<juce::Component> panel (menu.panel);

        BoxKeys keys (*box);
        keys.press (Key (Key::downKey));
        EXPECT_EQ (keys.keys.highlighted(), menu.shiftLeft);

        // The press reaches the button through the message loop, as a click does.
        keys.press (Key (Key::returnKey));
        EXPECT_TRUE (TestSupport::pumpUntil ([&] { return panel == nullptr || steps() == nudgedLeft; }));
        EXPECT_EQ (steps(), nudgedLeft);
        ASSERT_TRUE (LaneTestSupport::closeCallOut (*rig.editor));
    }
}
