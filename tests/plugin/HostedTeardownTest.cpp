#include "plugin/HostApplication.h"
#include "plugin/HostHandler.h"
#include "plugin/HostedController.h"
#include "plugin/HostedRig.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

using namespace Steinberg;

// What of the plug-in still runs when a host takes it down. With no editor open, the bundle
// runs its message loop on a thread of its own, where its timers and polls call the host's
// handler, while the host takes the plug-in down on its own thread (here the test's).

namespace
{
    Vst::ParamID tagOf (const char* id)
    {
        return (Vst::ParamID) PluginHost::vst3Id (id).getLargeIntValue();
    }

    // Carla's handler, whose restartComponent (the refresh of the values the processor's poll
    // asks for on the plug-in's message thread) holds the call open until the host says that
    // its terminate has returned, or for `holdMs` at most.
    class HoldingHandler : public PluginHost::HostHandler
    {
    public:
        static constexpr int holdMs = 3000;

        tresult PLUGIN_API restartComponent (int32 flags) override
        {
            HostHandler::restartComponent (flags);
            std::unique_lock<std::mutex> lock (m);
            entered = true;
            changed.notify_all();
            changed.wait_for (lock, std::chrono::milliseconds (holdMs), [this] { return terminated; });
            left = true;
            changed.notify_all();
            return kResultOk;
        }

        // The host's thread: waits until a call is held open.
        bool waitForCall()
        {
            std::unique_lock<std::mutex> lock (m);
            return changed.wait_for (lock, std::chrono::seconds (20), [this] { return entered; });
        }

        // The host's thread, as its terminate returns: whether the call held open has ended.
        bool terminateReturned()
        {
            const std::lock_guard<std::mutex> lock (m);
            terminated = true;
            changed.notify_all();
            return left;
        }

        bool waitUntilLeft()
        {
            std::unique_lock<std::mutex> lock (m);
            return changed.wait_for (lock, std::chrono::seconds (20), [this] { return left; });
        }

    private:
        std::mutex m;
        std::condition_variable changed;
        bool entered = false, terminated = false, left = false;
    };
}

// Once a host's terminate of the edit controller, or of the component, has returned, no call of
// the plug-in's into the host's handler is under way: the plug-in's message thread is
// between two messages. The processor's poll tells Carla's handler to read the values after the
// first block, and the handler holds that call open while the host terminates.
TEST (HostedTeardown, TerminateWaitsForACallOfTheHostsHandlerUnderWay)
{
    struct Case { const char* name; bool component; };
    const Case cases[] = {
        { "the edit controller's terminate", false },
        { "the component's terminate", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PluginHost::HostApplication carla ("Carla");
        HoldingHandler handler;   // outlives the instance
        PluginHost::HostedRig rig;
        ASSERT_NE (rig.plugin, nullptr) << rig.error;
        PluginHost::HostedController vst3 (*rig.plugin, &carla, &handler);
        ASSERT_TRUE (vst3.connected);

        rig.block();
        ASSERT_TRUE (handler.waitForCall());

        // As hosts take a plug-in down: the controller disconnected first.
        if (c.component)
        {
            PluginHost::componentOf (*rig.plugin)->terminate();
        }
        else
        {
            vst3.controllerPoint->disconnect (vst3.componentPoint);
            vst3.connected = false;
            vst3.controller->terminate();
        }

        EXPECT_TRUE (handler.terminateReturned()) << "terminate returned while the plug-in still called the host's handler";
        ASSERT_TRUE (handler.waitUntilLeft());
        EXPECT_EQ (handler.restartFlags(), std::vector<int32> { Vst::kParamValuesChanged });

        // The terminated controller gave its handler back: nothing of the plug-in's holds it.
        if (! c.component)
            EXPECT_TRUE (TestSupport::pumpUntil ([&handler] { return handler.references == 0; }));
    }
}

// The handler that Carla's refresh (the processor's, see HostValuesRefresh) tells is the one
// the host gave the edit controller last, whenever it gave it: as it set the controller up, or
// after the controller was connected. A handler replaced, or withdrawn before the controller
// terminates (setComponentHandler (nullptr), as Ardour and JUCE's hosting do), is let go of at
// once and told nothing more; a new one is told after its first block.
//
// Each row is a script, one letter a step:
//   'a', 'b', '0'  the host gives the controller handler A or B, or withdraws its handler
//   'p'            a block, after which the handler given last (if any, and not told yet) is told
//   's'            the host switches solo C on in a block: the interlock answers, which the
//                  handler given last, once told, hears of
TEST (HostedTeardown, CarlasRefreshGoesToTheHandlerGivenLast)
{
    struct Case
    {
        const char* name;
        bool givenAtConnection;   // A, as the controller is set up
        const char* script;
    };

    const Case cases[] = {
        { "given after the connection, then replaced", false, "apbp" },
        { "withdrawn before terminate, then another given", true, "p0sbp" },
        { "withdrawn and given back", true, "p0ap" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + " (" + c.script + ")");
        PluginHost::HostApplication carla ("Carla");
        PluginHost::HostHandler a, b;   // outlive the instance
        PluginHost::HostedRig rig;
        ASSERT_NE (rig.plugin, nullptr) << rig.error;
        auto vst3 = std::make_unique<PluginHost::HostedController> (*rig.plugin, &carla, c.givenAtConnection ? &a : nullptr);
        ASSERT_TRUE (vst3->connected);

        // What each handler must have been told, as the script goes.
        PluginHost::HostHandler* given = c.givenAtConnection ? &a : nullptr;
        bool toldSinceGiven = false;
        size_t toldA = 0, toldB = 0;

        const auto told = [&]
        {
            return TestSupport::pumpUntil ([&] { return a.restartFlags().size() >= toldA && b.restartFlags().size() >= toldB; })
                   && a.restartFlags().size() == toldA && b.restartFlags().size() == toldB;
        };

        for (const char* step = c.script; *step != 0; ++step)
        {
            switch (*step)
            {
                case 'a':
                case 'b':
                case '0':
                {
                    auto* next = *step == 'a' ? &a : *step == 'b' ? &b : nullptr;
                    ASSERT_EQ (vst3->controller->setComponentHandler (next), kResultTrue);
                    toldSinceGiven = toldSinceGiven && next == given;
                    given = next;

                    for (auto* handler : { &a, &b })
                        if (handler != given)
                            EXPECT_EQ (handler->references, 0) << "a handler replaced or withdrawn is still held";

                    break;
                }

                case 'p':
                case 's':
                {
                    if (*step == 's')
                    {
                        rig.setComponentState (rig.componentState());   // ends the interlock's first guard
                        rig.parameter ("A_r")->setValueNotifyingHost (1.0f);
                        rig.block();
                        ASSERT_TRUE (TestSupport::pumpUntil ([&rig] { rig.block(); return rig.savedValues()["A_l"] > 0.5f; }));
                    }

                    rig.block();

                    if (given != nullptr && (! toldSinceGiven || *step == 's'))
                        ++(given == &a ? toldA : toldB);

                    toldSinceGiven = given != nullptr;
                    EXPECT_TRUE (told()) << "A was told " << a.restartFlags().size() << " times, B "
                                         << b.restartFlags().size() << " times; expected " << toldA << " and " << toldB;
                    break;
                }

                default:
                    FAIL() << "no such step: " << *step;
            }
        }

        vst3.reset();
        EXPECT_EQ (a.references, 0);
        EXPECT_EQ (b.references, 0);
    }
}

// A controller the host has taken down hears nothing of the bypass (a parameter of the VST3
// frame's own, which the controller listens to apart from the processor's): the host may change
// the bypass of a component whose first controller has gone, or whose controller it terminated
// and let go before the component. (The address sanitizer catches a call into the controller
// that has gone.)
TEST (HostedTeardown, ABypassChangedAfterTheControllerWentReachesNoneOfIt)
{
    PluginHost::HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr) << rig.error;
    auto* bypass = rig.plugin->getBypassParameter();
    ASSERT_NE (bypass, nullptr);

    {
        PluginHost::HostedController gone (*rig.plugin);
        ASSERT_TRUE (gone.connected);
    }

    for (const auto value : { 1.0f, 0.0f })
    {
        bypass->setValueNotifyingHost (value);
        rig.block();
    }
}

// The interlock's answer, written by the plug-in's message thread when no block comes, reaches
// every edit controller that listens to the processor. A host that terminates its controller as
// the answer is being written finds no call of the plug-in's in that controller once terminate
// has returned (under the thread sanitizer: no race with the writes there; without it, the
// controller goes while they run).
TEST (HostedTeardown, TheInterlocksAnswerOnTheMessageThreadEndsBeforeTerminateReturns)
{
    PluginHost::HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr) << rig.error;
    rig.setComponentState (rig.componentState());   // ends the interlock's first guard
    const auto muteA = tagOf ("A_l"), soloC = tagOf ("A_r");

    // Solo C on, whose answer mutes A, B and D, then off, whose answer unmutes them. Mute A is
    // the first the answer writes: the host terminates as soon as it reads it.
    for (const auto on : { true, false })
    {
        SCOPED_TRACE (on ? "solo C on" : "solo C off");
        auto vst3 = std::make_unique<PluginHost::HostedController> (*rig.plugin);
        ASSERT_TRUE (vst3->connected);

        // The host sets solo C while stopped: the processor takes it on the host's thread, and
        // with no block coming its message thread writes the answer.
        ASSERT_EQ (vst3->controller->setParamNormalized (soloC, on ? 1.0 : 0.0), kResultTrue);
        ASSERT_TRUE (TestSupport::pumpUntil ([&] { return (vst3->controller->getParamNormalized (muteA) > 0.5) == on; }));
        vst3.reset();   // disconnect, terminate, release
    }

    const auto values = rig.savedValues();

    for (const auto* id : { "A_l", "A_m", "A_n", "A_o", "A_r" })
        EXPECT_EQ (values.at (id), 0.0f) << id;
}
