#include "editor/MainPanel.h"
#include "editor/PluginEditor.h"
#include "engine/ZoStateKeys.h"
#include "lanes/LaneCtrlPanel.h"
#include "lanes/StepPanel.h"
#include "plugin/HostHandler.h"
#include "plugin/HostedInstance.h"
#include "plugin/PluginProcessor.h"
#include "plugin/PluginSettingState.h"
#include "TestSupport.h"
#include "X11Input.h"
#include "X11Support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
    using PluginHost::centreInEditor;

    // A place on the desktop, off every window.
    constexpr juce::Point<int> onTheDesktop { 1850, 1550 };

    Steinberg::Vst::ParamID hostId (const std::string& id)
    {
        return (Steinberg::Vst::ParamID) PluginHost::vst3Id (id).getLargeIntValue();
    }

    juce::Component& valueBox (PluginEditor& e, const std::string& id)
    {
        auto& block = e.mainPanel->bottomPanel.seqCtrlPanel;
        return id == "A_a" ? block.clockSlider : id == "A_b" ? block.swingSlider : block.octaveSlider;
    }

    // A number box of track A's pitch lane menu, the menu opened in this program's own editor.
    juce::Component& laneBox (PluginEditor& e, LaneCtrlPanel::Box box)
    {
        auto& strip = e.mainPanel->laneRow (ZoStateKeys::pitchLane, 0).ctrlPanel2;
        strip.menuButton.setToggleState (true, juce::dontSendNotification);
        LaneCtrlPanel::open (strip);

        for (auto* child : e.getChildren())
            if (auto* callOut = dynamic_cast<juce::CallOutBox*> (child))
                if (auto* panel = dynamic_cast<LaneCtrlPanel*> (callOut->getChildComponent (0)))
                    return panel->sliders[(size_t) box];

        return e;
    }

    // The values the preset holds: none is a default, nor what a drag below leaves.
    const std::map<std::string, float> presetValues { { "A_a", 3.0f }, { "A_b", -0.5f }, { "A_c", 0.0f },
                                                      { "C_A_a", 0.5f }, { "C_A_b", 0.6f }, { "C_A_c", 0.3f },
                                                      { "C_A_d", 0.4f }, { "A_l", 1.0f } };

    // The one preset of the preset folder, holding presetValues.
    bool writePreset()
    {
        PluginProcessor source;

        for (const auto& [id, value] : presetValues)
            source.setValueToValueTree (source.paramIdList.indexOf (juce::String (id)), value);

        const auto folder = PluginSettingState::getDefaultPresetFolder();
        return folder.createDirectory()
               && source.getXmlStateForSaveingPreset().writeTo (folder.getChildFile ("Gestures" + source.presetExtension));
    }

    // What a host must hear of its parameters' edits: on its own thread, each parameter's
    // performEdit inside a beginEdit and its endEdit, and every beginEdit ended. Empty when it
    // did; otherwise what went wrong, with each parameter's calls ('b', 'p', 'e').
    std::string unsound (const std::vector<PluginHost::HostHandler::Edit>& edits, std::thread::id hostThread)
    {
        std::map<Steinberg::Vst::ParamID, std::string> calls;
        std::map<Steinberg::Vst::ParamID, int> open;
        std::string faults;

        for (const auto& edit : edits)
        {
            auto& depth = open[edit.id];
            calls[edit.id] += edit.call;

            if (edit.thread != hostThread)
                faults += "an edit on another thread; ";

            if (edit.call == 'b')
                ++depth;
            else if (edit.call == 'e' && --depth < 0)
                faults += "an endEdit without its beginEdit; ";
            else if (edit.call == 'p' && depth <= 0)
                faults += "a bare performEdit; ";
        }

        for (const auto& [id, depth] : open)
            if (depth > 0)
                faults += "a beginEdit never ended; ";

        if (faults.empty())
            return {};

        for (const auto& [id, told] : calls)
            faults += std::to_string (id) + ": " + told + " ";

        return faults;
    }

    std::string callsOf (const std::vector<PluginHost::HostHandler::Edit>& edits, Steinberg::Vst::ParamID id)
    {
        std::string told;

        for (const auto& edit : edits)
            if (edit.id == id)
                told += edit.call;

        return told;
    }

    // The pixels of an area of the screen, once something other than one colour is drawn there.
    std::vector<std::uint32_t> drawnAt (juce::Rectangle<int> area)
    {
        std::vector<std::uint32_t> pixels;

        TestSupport::pumpUntil ([&]
        {
            pixels = X11Support::grabScreen (area.getX(), area.getY(), area.getWidth(), area.getHeight());
            return std::any_of (pixels.begin(), pixels.end(), [&] (auto p) { return p != pixels.front(); });
        });

        return pixels;
    }
}

// A control held pressed while the host closes the editor (the view removed and released, the
// controller kept) or takes the whole instance down; the button is let go on the desktop. The
// host hears the end of every change gesture it heard begin, in order and on its own thread;
// the gesture is one undo step; and the editor opened again leaves the host nothing of it: a
// preset chosen there reaches the host as no edit at all.
//
// The controls that hold a gesture across a press are the value boxes bound to host parameters:
// the bottom block's and a lane menu's. A track's letter writes its mutes and solos in one
// gesture within the press, and the switches and the advance-mode box within their click (as
// JUCE's attachments do); the letter is a row all the same.
TEST (HostedGestureEnd, EveryGestureTheHostHeardBeginEndsWithTheEditor)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    enum class Goes { view, instance };

    struct Case
    {
        const char* name;
        std::string id;                          // the parameter the control holds
        std::function<juce::Point<int>()> place; // where it is pressed
        bool inLaneMenu;                         // the control is in track A's pitch lane menu
        int dragY;                               // the drag's way up (< 0) or down
        Goes goes;
    };

    // Where the controls are, found in editors of this program's own, laid out as the bundle's.
    const auto box = [] (const char* id)
    {
        return [id] { return centreInEditor ([id] (PluginEditor& e) -> juce::Component& { return valueBox (e, id); }); };
    };

    const auto inMenu = [] (LaneCtrlPanel::Box b)
    {
        return [b] { return centreInEditor ([b] (PluginEditor& e) -> juce::Component& { return laneBox (e, b); }); };
    };

    const Case cases[] = {
        { "the bottom block's clock box",           "A_a",   box ("A_a"),                          false, -60, Goes::view },
        { "the bottom block's swing box",           "A_b",   box ("A_b"),                          false, -60, Goes::view },
        { "the bottom block's octave box",          "A_c",   box ("A_c"),                          false, -60, Goes::view },
        { "a lane menu's density box",              "C_A_a", inMenu (LaneCtrlPanel::densityBox),      true,   60, Goes::view },
        { "a lane menu's default value box",        "C_A_b", inMenu (LaneCtrlPanel::defaultValueBox), true,  -60, Goes::view },
        { "a lane menu's high value box",           "C_A_c", inMenu (LaneCtrlPanel::highValueBox),    true,  -60, Goes::view },
        { "a lane menu's low value box",            "C_A_d", inMenu (LaneCtrlPanel::lowValueBox),     true,   60, Goes::view },
        { "a track's letter (mute A)",              "A_l",   [] { return PluginHost::letterInEditor (0); }, false, 4, Goes::view },
        { "the swing box, the whole instance gone", "A_b",   box ("A_b"),                          false, -60, Goes::instance },
    };

    std::vector<juce::Point<int>> pressAt;

    for (const auto& c : cases)
        pressAt.push_back (c.place());

    const auto laneMenuButton = centreInEditor ([] (PluginEditor& e) -> juce::Component&
                                                { return e.mainPanel->laneRow (ZoStateKeys::pitchLane, 0).ctrlPanel2.menuButton; });
    const auto undoButton = centreInEditor ([] (PluginEditor& e) -> juce::Component& { return e.mainPanel->menuPanel.undoButton; });
    const auto nextPreset = centreInEditor ([] (PluginEditor& e) -> juce::Component& { return e.mainPanel->menuPanel.nextButton; });
    const auto undoArea = juce::Rectangle<int> (24, 16).withCentre (undoButton);
    TestSupport::pumpPastOneShots (300);   // the lane menus of those editors go

    ASSERT_TRUE (writePreset());
    const auto hostThread = std::this_thread::get_id();

    for (size_t row = 0; row < std::size (cases); ++row)
    {
        const auto& c = cases[row];
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (X11Input::moveTo (onTheDesktop.x, onTheDesktop.y));

        PluginHost::HostHandler host;   // outlives the controller it is given to
        // The editor opens in a host's window at the screen's top left, the host's component
        // handler given to its edit controller.
        auto instance = std::make_unique<PluginHost::HostedInstance> (true, nullptr, &host);
        ASSERT_TRUE (instance->open ([] (Steinberg::Vst::IEditController&) { return testing::AssertionSuccess(); }));
        const auto id = hostId (c.id);
        const auto before = instance->rig.savedValues()[c.id];
        const auto nothingToUndo = drawnAt (undoArea);

        if (c.inLaneMenu)
            ASSERT_TRUE (X11Input::clickAt (laneMenuButton.x, laneMenuButton.y));

        const auto from = pressAt[row];

        ASSERT_TRUE (X11Input::dragInSteps (from.x, from.y, from.x, from.y + c.dragY, 2, [&] (int step)
        {
            if (step < 2)
                return;

            EXPECT_TRUE (TestSupport::pumpUntil ([&]
            {
                const auto told = callsOf (host.edits(), id);
                return told.find ('b') != std::string::npos && told.find ('p') != std::string::npos;
            })) << callsOf (host.edits(), id);

            if (c.goes == Goes::instance)
                instance.reset();
            else
                instance->view->close();

            TestSupport::pumpPastOneShots (100);
            ASSERT_TRUE (X11Input::moveTo (onTheDesktop.x, onTheDesktop.y));
            TestSupport::pumpPastOneShots (100);
        }));

        TestSupport::pumpPastOneShots (200);
        EXPECT_EQ (unsound (host.edits(), hostThread), "");
        EXPECT_NE (callsOf (host.edits(), id).find ('e'), std::string::npos) << callsOf (host.edits(), id);

        if (c.goes == Goes::instance)
            continue;

        // Opened again: one Undo takes the whole gesture back.
        ASSERT_TRUE (instance->view->reopen());
        TestSupport::pumpPastOneShots (800);
        EXPECT_TRUE (TestSupport::pumpUntil ([&] { return drawnAt (undoArea) != nothingToUndo; }))
            << "the undo button never showed a step to undo";
        ASSERT_TRUE (X11Input::clickAt (undoButton.x, undoButton.y));
        EXPECT_TRUE (TestSupport::pumpUntil ([&] { return instance->rig.savedValues()[c.id] == before; }))
            << instance->rig.savedValues()[c.id] << " after Undo, " << before << " before the gesture";

        // A preset chosen now changes the parameter, and the host hears no edit of it.
        ASSERT_TRUE (X11Input::moveTo (onTheDesktop.x, onTheDesktop.y));
        TestSupport::pumpPastOneShots (200);
        const auto heard = host.edits().size();
        ASSERT_TRUE (X11Input::clickAt (nextPreset.x, nextPreset.y));
        EXPECT_TRUE (TestSupport::pumpUntil ([&]
        {
            return std::abs (instance->rig.savedValues()[c.id] - presetValues.at (c.id)) < 1.0e-4f;
        })) << instance->rig.savedValues()[c.id];
        TestSupport::pumpPastOneShots (300);

        const auto edits = host.edits();
        std::string afterPreset;

        for (auto i = heard; i < edits.size(); ++i)
            afterPreset += std::string (1, edits[i].call) + std::to_string (edits[i].id) + " ";

        EXPECT_EQ (afterPreset, "");
        instance.reset();
        TestSupport::pumpPastOneShots (200);
    }
}
