#include "editor/MainPanel.h"
#include "editor/PluginEditor.h"
#include "engine/ZoStateKeys.h"
#include "lanes/StepPanel.h"
#include "plugin/BrioSeq_ParamProfile.h"
#include "plugin/HostedController.h"
#include "plugin/HostedRig.h"
#include "plugin/HostedView.h"
#include "plugin/PluginSettingState.h"
#include "plugin/QtractorHost.h"
#include "TestSupport.h"
#include "X11Input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Steinberg;

// This program's file name holds "qtractor": the bundle takes it for Qtractor, as it takes
// Qtractor's own program.

namespace
{
    // What Qtractor 1.6.2 keeps of a parameter in its project, and sets back when the project
    // opens: for a parameter of more than one step, it takes the step count as the range but
    // keeps the 0 to 1 value it was given, and saves that as a whole number (cut toward zero);
    // any other parameter keeps its 0 to 1 value.
    float keptByQtractor (float normalized, int32 stepCount)
    {
        return stepCount > 1 ? std::trunc (normalized) : normalized;
    }
}

// A project saved and opened again in Qtractor: the plug-in's state goes back in, then Qtractor
// sets every parameter to the value it kept. Master Clock, Global Octave and ADV Mode are shown
// to it as continuous, so it keeps their 0 to 1 values and they come back as saved (they came
// back at their lowest: 1/1, -2, "Clock"); the on/off parameters stay switches.
TEST (QtractorProject, TheParametersComeBackAsSaved)
{
    BrioSeq_ParamProfile profile;
    profile.makeMyParamProfiles();

    struct Case
    {
        const char* id;
        float value;          // plain
        int32 stepsShown;     // the step count Qtractor is shown
    };

    const Case cases[] = {
        { "A_a", 7.0f, 0 },     // Master Clock 1/16
        { "A_c", 3.0f, 0 },     // Global Octave +1
        { "A_d", 1.0f, 0 },     // ADV Mode "Gate"
        { "A_b", 0.25f, 0 },    // Swing 25 %
        { "A_e", 1.0f, 1 },     // Midi TP on
        { "A_m", 1.0f, 1 },     // Mute B on
    };

    auto normalized = [&profile] (const char* id, float plain)
    {
        return profile.paramRanges.getReference (profile.paramIds.indexOf (id)).convertTo0to1 (plain);
    };

    PluginHost::HostedRig saved;
    ASSERT_NE (saved.plugin, nullptr) << saved.error;
    PluginHost::HostedController vst3 (*saved.plugin);
    ASSERT_TRUE (vst3.connected);

    for (const auto& c : cases)
        saved.parameter (c.id)->setValueNotifyingHost (normalized (c.id, c.value));

    saved.block();
    const auto savedValues = saved.savedValues();
    std::vector<float> kept;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        ASSERT_FLOAT_EQ (savedValues.at (c.id), c.value);

        Vst::ParameterInfo info {};
        ASSERT_EQ (vst3.controller->getParameterInfo (profile.paramIds.indexOf (c.id), info), kResultOk);
        EXPECT_EQ (info.stepCount, c.stepsShown);
        kept.push_back (keptByQtractor (saved.parameter (c.id)->getValue(), info.stepCount));
    }

    PluginHost::HostedRig opened;
    ASSERT_NE (opened.plugin, nullptr) << opened.error;
    opened.setComponentState (saved.componentState());

    for (size_t i = 0; i < std::size (cases); ++i)
        opened.parameter (cases[i].id)->setValueNotifyingHost (kept[i]);

    opened.block();
    const auto openedValues = opened.savedValues();

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (openedValues.at (c.id), c.value) << c.id;
}

namespace
{
    // Mutes A to D, then solos A to D.
    const char* const mutesAndSolos[] = { "A_l", "A_m", "A_n", "A_o", "A_p", "A_q", "A_r", "A_s" };

    Vst::ParamID tagOf (const char* id)
    {
        return (Vst::ParamID) PluginHost::vst3Id (id).getLargeIntValue();
    }

    // One Kestrune in the Qtractor frame, with its editor open in a window of the host's or
    // with none (the plug-in then runs its own message thread).
    struct Instance
    {
        explicit Instance (bool withEditor)
        {
            if (rig.plugin == nullptr)
            {
                attached = testing::AssertionFailure() << rig.error;
                return;
            }

            if (! withEditor)
            {
                controller = std::make_unique<PluginHost::HostedController> (*rig.plugin);
                attached = take (*controller->controller);
                return;
            }

            view = std::make_unique<PluginHost::HostedView> (*rig.plugin);
            attached = take (*view->controller.controller);

            if (attached && ! view->attach())
                attached = testing::AssertionFailure() << "the view did not attach";

            TestSupport::pumpPastOneShots (800);
        }

        // Qtractor's controller is the component's only one.
        testing::AssertionResult take (Vst::IEditController& c)
        {
            if (! PluginHost::makeComponentsOwnController (*rig.plugin, c))
                return testing::AssertionFailure() << "the component did not take the controller";

            return host.attach (rig, c);
        }

        // The eight as the plug-in plays them, and as the host's copy holds them.
        std::vector<int> played()
        {
            const auto values = rig.savedValues();
            std::vector<int> out;

            for (const auto* id : mutesAndSolos)
                out.push_back (values.count (id) != 0 ? (int) std::lround (values.at (id)) : -1);

            return out;
        }

        std::vector<int> told() const
        {
            std::vector<int> out;

            for (const auto* id : mutesAndSolos)
                out.push_back ((int) std::lround (host.kept (tagOf (id))));

            return out;
        }

        // Blocks and the message loop until `done`, then past the interlock's guard and what a
        // change kept for its end does; whether `done` holds then. The wait ends only a wait
        // that never ends: on a loaded machine the plug-in's threads may take seconds.
        bool settles (const std::function<bool()>& done)
        {
            TestSupport::pumpUntil ([&] { host.block(); return done(); });

            for (int i = 0; i < 4; ++i)
            {
                TestSupport::pumpMessages (100);
                host.block();
            }

            return done();
        }

        PluginHost::QtractorHost host;   // outlives the controller it is given to
        bool settingsRemoved = PluginSettingState::getSettingsFile().deleteFile();   // the editor opens at scale 1
        PluginHost::HostedRig rig;
        std::unique_ptr<PluginHost::HostedController> controller;
        std::unique_ptr<PluginHost::HostedView> view;
        testing::AssertionResult attached = testing::AssertionSuccess();
    };

    // Where a track's letter lies in an editor opened at scale 1: its strip, left of its
    // direction control.
    juce::Point<int> letterOf (int track)
    {
        return PluginHost::centreInEditor ([track] (PluginEditor& e) -> juce::Component&
                                           { return e.mainPanel->laneRow (ZoStateKeys::gateLane, track).ctrlPanel; },
                                           juce::Point<int> { 20, 10 });
    }
}

// Whatever changes a mute or a solo, Qtractor ends up told of the eight values as they play, and
// a project saved and opened again plays the tracks as they played when it was saved. Each row
// starts with a project opened from a fresh instance (which also ends the plug-in's first
// seconds) and acts; after each act the eight must come to what the interlock leaves, both as
// the plug-in plays them and as Qtractor's copy holds them, and after each reopening what plays
// must be what played at the save:
// - a click on C's letter (mute C), an Alt-click on A's (solo A, told as mute B, mute D and
//   solo A), then Qtractor's Edit > Undo of its newest entry (solo A off): the interlock unmutes
//   B, C and D with the next block. Qtractor kept them muted, and the project came back so.
// - solo C ticked in Qtractor's parameter view: the interlock mutes A, B and D with the next
//   block; Qtractor kept them playing, the project came back with every track playing.
// - the same project opened again, then two Alt-clicks on B's letter (the first, on a muted
//   track, ends the solo; the second solos B): Qtractor kept a solo C that no longer played,
//   and the project came back with C soloed.
// The first and last rows click in the editor, open in a window of the host's (the plug-in's
// messages run on the host's thread); the second has no editor (they run on a thread of the
// plug-in's own).
TEST (QtractorProject, TheTracksPlayAsTheyPlayedWhenSaved)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    enum class Act { click, altClick, hostTicks, hostUndo, saveAndReopen };
    struct Step { Act act; int track; std::vector<int> after; };
    struct Case { const char* name; bool withEditor; std::vector<Step> steps; };

    //                                      mutes A-D     solos A-D
    const std::vector<int> none           { 0, 0, 0, 0,   0, 0, 0, 0 };
    const std::vector<int> muteC          { 0, 0, 1, 0,   0, 0, 0, 0 };
    const std::vector<int> soloA          { 0, 1, 1, 1,   1, 0, 0, 0 };
    const std::vector<int> soloB          { 1, 0, 1, 1,   0, 1, 0, 0 };
    const std::vector<int> soloC          { 1, 1, 0, 1,   0, 0, 1, 0 };

    const Case cases[] = {
        { "a letter's mute and solo, and the host's Undo", true,
          { { Act::click, 2, muteC }, { Act::altClick, 0, soloA }, { Act::hostUndo, 0, none }, { Act::saveAndReopen, 0, none } } },
        { "a solo ticked in the host's view", false,
          { { Act::hostTicks, 2, soloC }, { Act::saveAndReopen, 0, soloC } } },
        { "that project reopened, then a letter's solo", true,
          { { Act::hostTicks, 2, soloC }, { Act::saveAndReopen, 0, soloC },
            { Act::altClick, 1, none }, { Act::altClick, 1, soloB }, { Act::saveAndReopen, 0, soloB } } },
    };

    const char* const actNames[] = { "a letter click", "an Alt-click on a letter", "the host's view", "the host's Undo", "the reopening" };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto instance = std::make_unique<Instance> (c.withEditor);
        ASSERT_TRUE (instance->attached);
        instance->host.open ({ instance->host.save().state, {} });

        for (const auto& step : c.steps)
        {
            SCOPED_TRACE (actNames[(int) step.act] + std::string (" (track ") + char ('A' + step.track) + ")");

            switch (step.act)
            {
                case Act::click:
                case Act::altClick:
                {
                    const auto letter = letterOf (step.track);
                    const auto before = instance->played();
                    ASSERT_TRUE (step.act == Act::click ? X11Input::clickAt (letter.x, letter.y)
                                                        : X11Input::clickWithKeyHeldAt (letter.x, letter.y, "Alt_L"));
                    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return instance->played() != before; }));
                    break;
                }

                case Act::hostTicks:
                    instance->host.set (tagOf (mutesAndSolos[4 + step.track]), 1.0);
                    break;

                case Act::hostUndo:
                    ASSERT_TRUE (instance->host.undo());
                    break;

                case Act::saveAndReopen:
                {
                    const auto played = instance->played();
                    const auto project = instance->host.save();
                    instance.reset();
                    instance = std::make_unique<Instance> (c.withEditor);
                    ASSERT_TRUE (instance->attached);
                    instance->host.open (project);
                    EXPECT_TRUE (instance->settles ([&] { return instance->played() == played; }))
                        << testing::PrintToString (instance->played()) << " plays, " << testing::PrintToString (played) << " played";
                    break;
                }
            }

            EXPECT_TRUE (instance->settles ([&] { return instance->played() == step.after && instance->told() == step.after; }))
                << "the plug-in plays " << testing::PrintToString (instance->played()) << ", the host holds "
                << testing::PrintToString (instance->told()) << ", both should hold " << testing::PrintToString (step.after);
        }
    }
}
