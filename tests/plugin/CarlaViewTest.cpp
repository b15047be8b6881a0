#include "plugin/CarlaHost.h"
#include "plugin/HostApplication.h"
#include "plugin/HostedInstance.h"
#include "plugin/StateChunk.h"
#include "TestSupport.h"
#include "X11Input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Steinberg;

namespace
{
    // Mutes A to D, then solos A to D.
    const char* const mutesAndSolos[] = { "A_l", "A_m", "A_n", "A_o", "A_p", "A_q", "A_r", "A_s" };

    Vst::ParamID tagOf (const char* id)
    {
        return (Vst::ParamID) PluginHost::vst3Id (id).getLargeIntValue();
    }

    // One Kestrune in the Carla frame under the name the host gives, with its editor open in a
    // window of the host's or with none (the plug-in then runs its own message thread).
    struct Instance
    {
        Instance (const char* hostName, bool withEditor)
            : application (hostName), hosted (withEditor, &application, &host)
        {
            attached = hosted.open ([this] (Vst::IEditController& c) { return host.attach (hosted.rig, c); });
        }

        // The eight as the plug-in plays them.
        std::vector<int> played() { return StateChunk::mutesAndSolos (hosted.rig.componentState()); }

        // The eight as the host's view and rack show them.
        std::vector<int> shown() const
        {
            std::vector<int> out;

            for (const auto* id : mutesAndSolos)
                out.push_back ((int) std::lround (host.shown (tagOf (id))));

            return out;
        }

        // Blocks and the host's idle time, with the message loop between them, until `done`;
        // whether `done` holds then. The wait ends only a wait that never ends.
        bool runsUntil (const std::function<bool()>& done)
        {
            return TestSupport::pumpUntil ([&] { host.block(); host.idle(); return done(); });
        }

        PluginHost::HostApplication application;
        PluginHost::CarlaHost host;   // outlives the controller it is given to
        PluginHost::HostedInstance hosted;
        testing::AssertionResult attached = testing::AssertionSuccess();
    };
}

// Carla's parameter view and rack show the mutes and solos as they play, whatever changed them:
// a letter of the editor (an edit, which sets Carla's cache), a change in Carla's own view or its
// automation, which the interlock answers on its own (the answer reaches Carla only as a block's
// output parameter changes, which it hands to the edit controller alone, so the plug-in asks it
// to read the values again). After each act the eight must play as its row says, and Carla's
// cache must hold what plays, in-process and in bridge mode, with and without an editor, with
// the transport stopped or rolling. A host by another name (Ardour) hears no restart for them.
// Every edit the host hears comes on its own thread, and every restart only asks it to read the
// values.
TEST (HostedCarlaView, CarlasViewShowsTheTracksAsTheyPlay)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    enum class Act { click, altClick, viewSets, automates };
    struct Step { Act act; int slot, value; std::vector<int> plays; };   // slot: a track for the letters
    struct Case { const char* name; const char* hostName; bool withEditor, rolling; std::vector<Step> steps; };

    //                                      mutes A-D     solos A-D
    const std::vector<int> none           { 0, 0, 0, 0,   0, 0, 0, 0 };
    const std::vector<int> muteC          { 0, 0, 1, 0,   0, 0, 0, 0 };
    const std::vector<int> soloA          { 0, 1, 1, 1,   1, 0, 0, 0 };
    const std::vector<int> soloC          { 1, 1, 0, 1,   0, 0, 1, 0 };

    constexpr int muteCSlot = 2, soloASlot = 4, soloCSlot = 6;
    const Step lettersMuteC { Act::click, 2, 1, muteC }, lettersSoloA { Act::altClick, 0, 1, soloA };
    const Step viewMuteC { Act::viewSets, muteCSlot, 1, muteC }, viewSoloA { Act::viewSets, soloASlot, 1, soloA },
               viewSoloC { Act::viewSets, soloCSlot, 1, soloC }, viewSoloCOff { Act::viewSets, soloCSlot, 0, none };
    const Step autoMuteC { Act::automates, muteCSlot, 1, muteC }, autoSoloA { Act::automates, soloASlot, 1, soloA },
               autoSoloC { Act::automates, soloCSlot, 1, soloC };

    const Case cases[] = {
        { "the letters, then solo C in Carla's view", "Carla", true, false, { lettersMuteC, lettersSoloA, viewSoloC } },
        { "the letters, then solo C in Carla's view, rolling", "libcarla_standalone2", true, true,
          { lettersMuteC, lettersSoloA, viewSoloC } },
        { "Carla's view alone, in bridge mode", "carla-bridge-native", false, false,
          { viewMuteC, viewSoloA, viewSoloC, viewSoloCOff } },
        { "Carla's view alone, in bridge mode, rolling", "carla-bridge-native", false, true,
          { viewMuteC, viewSoloA, viewSoloC, viewSoloCOff } },
        { "automation, rolling", "libcarla_standalone2", false, true, { autoMuteC, autoSoloA, autoSoloC } },
        { "a letter, automation and the view, in bridge mode", "carla-bridge-native", true, false,
          { lettersMuteC, autoSoloA, viewSoloC } },
        { "another host: Ardour", "Ardour", false, false, { viewMuteC, viewSoloA, viewSoloC } },
    };

    const char* const actNames[] = { "a letter click", "an Alt-click on a letter", "Carla's view", "Carla's automation" };
    const auto hostThread = std::this_thread::get_id();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const bool caches = juce::String (c.hostName).containsIgnoreCase ("carla");
        Instance instance (c.hostName, c.withEditor);
        ASSERT_TRUE (instance.attached);
        instance.host.roll (c.rolling);

        // A project opens (which ends the plug-in's first seconds), and plays until Carla has
        // read every value as the state loaded and again after its first block.
        instance.host.load (instance.hosted.rig.componentState());
        EXPECT_TRUE (instance.runsUntil ([&] { return ! caches || instance.host.restartFlags().size() >= 2; }));
        instance.host.idle();
        ASSERT_EQ (instance.played(), none);

        if (caches)
            ASSERT_EQ (instance.shown(), none);

        for (const auto& step : c.steps)
        {
            SCOPED_TRACE (actNames[(int) step.act] + std::string (" (") + std::to_string (step.slot) + ")");
            const auto restartsBefore = instance.host.restartFlags().size();

            switch (step.act)
            {
                case Act::click:
                case Act::altClick:
                {
                    const auto letter = PluginHost::letterInEditor (step.slot);
                    const auto before = instance.played();
                    ASSERT_TRUE (step.act == Act::click ? X11Input::clickAt (letter.x, letter.y)
                                                        : X11Input::clickWithKeyHeldAt (letter.x, letter.y, "Alt_L"));
                    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return instance.played() != before; }));
                    break;
                }

                case Act::viewSets:
                    instance.host.viewSets (tagOf (mutesAndSolos[step.slot]), step.value);
                    break;

                case Act::automates:
                    instance.host.automates (tagOf (mutesAndSolos[step.slot]), step.value);
                    break;
            }

            EXPECT_TRUE (instance.runsUntil ([&] { return instance.played() == step.plays; }))
                << "the plug-in plays " << testing::PrintToString (instance.played());

            if (caches)
                EXPECT_TRUE (instance.runsUntil ([&] { return instance.shown() == instance.played(); }))
                    << "Carla shows " << testing::PrintToString (instance.shown()) << " while the plug-in plays "
                    << testing::PrintToString (instance.played());

            // Past the interlock's guard and its ticks, and whatever else might still come.
            for (int i = 0; i < 4; ++i)
            {
                TestSupport::pumpMessages (100);
                instance.host.block();
                instance.host.idle();
            }

            EXPECT_EQ (instance.played(), step.plays);

            if (caches)
                EXPECT_EQ (instance.shown(), instance.played()) << "what Carla shows";
            else
                EXPECT_EQ (instance.host.restartFlags().size(), restartsBefore) << "restarts heard by another host";
        }

        for (const auto flags : instance.host.restartFlags())
            EXPECT_EQ (flags, Vst::kParamValuesChanged);

        for (const auto& edit : instance.host.edits())
            EXPECT_EQ (edit.thread, hostThread) << "an edit '" << edit.call << "' of parameter " << edit.id
                                                << " came on a thread that is not the host's";
    }
}

// A click on a switch's bar in Carla's view gives the switch the value under the pointer, which
// the switch takes as off or on: 0.52 in the middle of the bar is on, a click near its left end
// (0.03) or a nudge (1 %) from off is off. What Carla's view and its next nudge start from
// (its cache) must then be exactly 0 or 1, as the switch plays, also when the click did not
// switch it and so nothing else changed: Carla is asked to read the values again, after the
// blocks and the message thread's poll. Each row first sets the switch as the row needs it
// (exactly 0 or 1, in Carla's view), then clicks.
TEST (HostedCarlaView, ASwitchReadsAsOffOrOnAfterAClickBetweenThem)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    struct Case { const char* name; const char* hostName; bool withEditor, rolling; int slot, before; double clicked; int plays; };

    constexpr int muteCSlot = 2, soloDSlot = 7;

    const Case cases[] = {
        { "mute C, on, clicked in the middle", "Carla", true, false, muteCSlot, 1, 0.52, 1 },
        { "mute C, on, clicked in the middle, rolling, in bridge mode", "carla-bridge-native", false, true, muteCSlot, 1, 0.52, 1 },
        { "solo D, off, clicked near the left end", "Carla", true, false, soloDSlot, 0, 0.03, 0 },
        { "solo D, off, clicked near the left end, rolling, in bridge mode", "carla-bridge-native", false, true, soloDSlot, 0, 0.03, 0 },
        { "mute C, off, nudged", "libcarla_standalone2", false, false, muteCSlot, 0, 0.01, 0 },
        { "mute C, off, clicked in the middle: switched on", "Carla", true, false, muteCSlot, 0, 0.52, 1 },
        { "mute C, off, clicked in the middle, rolling, in bridge mode: switched on", "carla-bridge-native", false, true, muteCSlot, 0, 0.52, 1 },
    };

    // The eight as Carla's cache holds them, unrounded.
    const auto cached = [] (const Instance& instance)
    {
        std::vector<double> out;

        for (const auto* id : mutesAndSolos)
            out.push_back (instance.host.shown (tagOf (id)));

        return out;
    };

    const auto asValues = [] (const std::vector<int>& played) { return std::vector<double> (played.begin(), played.end()); };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Instance instance (c.hostName, c.withEditor);
        ASSERT_TRUE (instance.attached);
        instance.host.roll (c.rolling);
        instance.host.load (instance.hosted.rig.componentState());
        EXPECT_TRUE (instance.runsUntil ([&] { return instance.host.restartFlags().size() >= 2; }));

        const auto tag = tagOf (mutesAndSolos[c.slot]);
        instance.host.viewSets (tag, c.before);
        ASSERT_TRUE (instance.runsUntil ([&] { return instance.played()[(size_t) c.slot] == c.before
                                                      && cached (instance) == asValues (instance.played()); }));

        instance.host.viewSets (tag, c.clicked);
        EXPECT_TRUE (instance.runsUntil ([&] { return instance.played()[(size_t) c.slot] == c.plays; }))
            << "the plug-in plays " << testing::PrintToString (instance.played());
        EXPECT_TRUE (instance.runsUntil ([&] { return cached (instance) == asValues (instance.played()); }))
            << "Carla holds " << testing::PrintToString (cached (instance)) << " while the plug-in plays "
            << testing::PrintToString (instance.played());
    }
}
