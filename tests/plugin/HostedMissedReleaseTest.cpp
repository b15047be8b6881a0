#include "editor/MainPanel.h"
#include "editor/PluginEditor.h"
#include "engine/ZoStateKeys.h"
#include "lanes/StepPanel.h"
#include "plugin/HostedRig.h"
#include "plugin/HostedView.h"
#include "plugin/PluginSettingState.h"
#include "StateChunk.h"
#include "TestSupport.h"
#include "X11Input.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace
{
    constexpr int trackB = 1;

    // A place on the desktop, off every window.
    constexpr juce::Point<int> onTheDesktop { 1850, 1550 };

    // Gate step `step` (1 to 16) of track B in an editor opened at scale 1 at the screen's top
    // left, where the host's windows below lie.
    juce::Point<int> gateOfB (int step)
    {
        return PluginHost::centreInEditor ([step] (PluginEditor& e) -> juce::Component&
                                           { return e.mainPanel->laneRow (ZoStateKeys::gateLane, trackB).mbutton->stepButtons[(size_t) step - 1]; });
    }

    // An empty place of the menu bar, between the name and the preset arrows.
    juce::Point<int> emptyPlace()
    {
        return PluginHost::centreInEditor ([] (PluginEditor& e) -> juce::Component& { return *e.mainPanel; },
                                           juce::Point<int> { 300, 24 });
    }

    // Track B's 16 gate steps as the instance holds them, from step 1, '1' for on.
    std::string gatesOfB (PluginHost::HostedRig& rig)
    {
        const auto state = juce::parseXML (StateChunk::ownText (rig.componentState()));
        const auto* tree = state != nullptr ? state->getChildByName ("maintree") : nullptr;
        std::string gates;

        for (int step = 0; step < 16; ++step)
        {
            const auto& key = ZoStateKeys::stepKey (ZoStateKeys::gateLane, trackB, 'i', step);
            gates += tree != nullptr && tree->getIntAttribute (key.toString()) != 0 ? '1' : '0';
        }

        return gates;
    }

    // An instance of the bundle with its editor open in a host's window at the screen's top
    // left; `project` goes into it first, as a host opens a project.
    struct Instance
    {
        explicit Instance (const std::optional<juce::MemoryBlock>& project = std::nullopt)
        {
            if (rig.plugin == nullptr)
            {
                opened = testing::AssertionFailure() << rig.error;
                return;
            }

            if (project.has_value())
                rig.setComponentState (*project);

            hosted = std::make_unique<PluginHost::HostedView> (*rig.plugin);

            if (! hosted->attach())
                opened = testing::AssertionFailure() << "the view did not attach";

            TestSupport::pumpPastOneShots (800);
        }

        bool settingsRemoved = PluginSettingState::getSettingsFile().deleteFile();   // the editor opens at scale 1
        PluginHost::HostedRig rig;
        std::unique_ptr<PluginHost::HostedView> hosted;
        testing::AssertionResult opened = testing::AssertionSuccess();
    };
}

// A paint drag over track B's gate steps 5 to 7, its button still held as the host closes the
// editor and deletes the instance, the only one of the bundle's in the process (as a host does
// when it opens the project again); the button is let go on the desktop. The host makes a new
// instance with the saved project (steps 5 to 7 on) and opens its editor. The first press in
// it is a press of its own, whether the pointer rested where the editor appeared (the press is
// the first pointer event the editor hears of, after the entry) or moved onto the step first:
// a drag begun on an off step paints on, one begun on an on step paints off.
TEST (HostedMissedRelease, TheFirstPressInANewInstanceIsAPressOfItsOwn)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    struct Case
    {
        const char* name;
        bool movesFirst;        // the pointer moves onto the step after the editor appears
        int from, to;           // the steps the drag starts and ends on, to the right
        const char* painted;    // track B's steps after it
    };

    const Case cases[] = {
        { "the first event a press, on an off step", false, 4, 8, "0001111100000000" },
        { "the first event a press, on an on step",  false, 5, 7, "0000000000000000" },
        { "a move first, onto an off step",          true,  4, 8, "0001111100000000" },
        { "a move first, onto an on step",           true,  5, 7, "0000000000000000" },
    };

    const auto step5 = gateOfB (5), step7 = gateOfB (7), empty = emptyPlace();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (X11Input::moveTo (onTheDesktop.x, onTheDesktop.y));
        std::optional<juce::MemoryBlock> project;
        auto closed = std::make_unique<Instance>();
        ASSERT_TRUE (closed->opened);

        // Each row starts with JUCE holding no button: a click on an empty place ends what an
        // earlier row may have left (its last release handled after its instance went), and
        // changes nothing.
        ASSERT_TRUE (X11Input::clickAt (empty.x, empty.y));

        ASSERT_TRUE (X11Input::dragInSteps (step5.x, step5.y, step7.x, step7.y, 2, [&] (int step)
        {
            if (step < 2)
                return;

            EXPECT_TRUE (TestSupport::pumpUntil ([&] { return gatesOfB (closed->rig) == "0000111000000000"; }))
                << gatesOfB (closed->rig);

            project = closed->rig.componentState();
            closed.reset();
            TestSupport::pumpPastOneShots (100);
            ASSERT_TRUE (X11Input::moveTo (onTheDesktop.x, onTheDesktop.y));
            TestSupport::pumpPastOneShots (100);
        }));

        ASSERT_TRUE (project.has_value());
        const auto from = gateOfB (c.from), to = gateOfB (c.to);

        // The pointer rests where the step will be: nothing of ours is there yet.
        if (! c.movesFirst)
            ASSERT_TRUE (X11Input::moveTo (from.x, from.y));

        Instance reopened (project);
        ASSERT_TRUE (reopened.opened);
        ASSERT_EQ (gatesOfB (reopened.rig), "0000111000000000");

        if (c.movesFirst)
        {
            ASSERT_TRUE (X11Input::moveTo (from.x, from.y));
            TestSupport::pumpPastOneShots (100);
        }

        // The press, then each move onto the next step: the step under the pointer takes the
        // drag's state (the drag's last step is one that changes, so all before it were handled).
        const auto paintsOn = c.painted[c.from - 1] == '1';

        ASSERT_TRUE (X11Input::dragFromPointerInSteps (to.x, to.y, c.to - c.from, [&] (int step)
        {
            const auto under = (size_t) (c.from + step - 1);
            EXPECT_TRUE (TestSupport::pumpUntil ([&] { return (gatesOfB (reopened.rig)[under] == '1') == paintsOn; }))
                << "step " << under + 1 << " is not painted " << (paintsOn ? "on" : "off") << ": " << gatesOfB (reopened.rig);
        }));

        EXPECT_EQ (gatesOfB (reopened.rig), c.painted);
    }
}
