#include "plugin/BrioSeq_ParamProfile.h"
#include "plugin/HostApplication.h"
#include "plugin/HostHandler.h"
#include "plugin/HostProcessCall.h"
#include "plugin/HostedController.h"
#include "plugin/HostedRig.h"
#include "plugin/PluginProcessor.h"
#include "plugin/PluginSettingState.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

using namespace Steinberg;

namespace
{
    // A handful of parameters with different ranges and defaults.
    const char* const probed[] = { "A_a",      // Master Clock, 0 to 13, default 7
                                   "A_b",      // Swing, -1 to 1, default 0
                                   "C_B_a",    // track B's pitch random probability, default 1
                                   "A_n" };    // Mute C, off

    using Values = std::map<std::string, float>;   // plain values by identifier

    const Values templateValues { { "A_a", 3.0f }, { "A_b", 0.5f }, { "C_B_a", 0.25f }, { "A_n", 1.0f } };
    const Values loadedValues   { { "A_a", 11.0f }, { "A_b", -0.25f }, { "C_B_a", 0.6f }, { "A_n", 1.0f } };

    // A processor of the tests' own holding these values.
    void setValues (PluginProcessor& p, const Values& values)
    {
        for (const auto& [id, value] : values)
            p.setValueToValueTree (p.paramIdList.indexOf (juce::String (id)), value);
    }

    // The user's default template, holding `values`, for the instances made while this lives.
    struct DefaultTemplate
    {
        explicit DefaultTemplate (const Values& values)
        {
            PluginProcessor source;
            setValues (source, values);
            written = presets.createDirectory()
                      && source.getXmlStateForSaveingPreset().writeTo (root.getChildFile ("Default.ksttemp"));
        }

        ~DefaultTemplate() { root.deleteRecursively (false); }

        const juce::File presets = PluginSettingState::getDefaultPresetFolder();
        const juce::File root = presets.getParentDirectory();
        bool written = false;
    };

    // The normalized values one road of a host's reads, by identifier.
    using Reader = std::function<float (const char* id)>;

    Reader juceParameterObjects (PluginHost::HostedRig& rig)
    {
        return [&rig] (const char* id) { auto* p = rig.parameter (id); return p != nullptr ? p->getValue() : -1.0f; };
    }

    Reader editController (PluginHost::HostedController& vst3)
    {
        return [&vst3] (const char* id)
        {
            const auto tag = (Vst::ParamID) PluginHost::vst3Id (id).getLargeIntValue();
            return (float) vst3.controller->getParamNormalized (tag);
        };
    }

    // A host that keeps the parameters' values in a cache of its own, as Carla 2.5 does: it
    // reads every value from the edit controller when a restart says that they changed, at
    // once, on whatever thread calls it (the plug-in's own message thread when no editor is
    // open), and fills the cache with zeros when it rebuilds its parameter list (rebuild).
    class CachingHost : public PluginHost::HostHandler
    {
    public:
        explicit CachingHost (const BrioSeq_ParamProfile& p) : profile (p) {}

        tresult PLUGIN_API restartComponent (int32 flags) override
        {
            HostHandler::restartComponent (flags);
            const std::lock_guard<std::mutex> lock (cacheLock);
            restartsSinceRebuild.push_back (flags);

            if ((flags & Vst::kParamValuesChanged) != 0 && controller != nullptr)
            {
                for (int i = 0; i < BrioSeq_ParamProfile::numParams; ++i)
                    cache[(size_t) i] = (float) controller->getParamNormalized (
                        (Vst::ParamID) PluginHost::vst3Id (profile.paramIds[i]).getLargeIntValue());

                ++reads;
            }

            return kResultOk;
        }

        void rebuild (Vst::IEditController* setUp)
        {
            const std::lock_guard<std::mutex> lock (cacheLock);
            controller = setUp;
            cache.assign ((size_t) BrioSeq_ParamProfile::numParams, 0.0f);
            restartsSinceRebuild.clear();
            reads = 0;
        }

        std::vector<float> cached() const
        {
            const std::lock_guard<std::mutex> lock (cacheLock);
            return cache;
        }

        std::vector<int32> restarts() const
        {
            const std::lock_guard<std::mutex> lock (cacheLock);
            return restartsSinceRebuild;
        }

        std::atomic<int> reads { 0 };   // reads since the last rebuild

    private:
        const BrioSeq_ParamProfile& profile;
        mutable std::mutex cacheLock;
        Vst::IEditController* controller = nullptr;
        std::vector<float> cache;
        std::vector<int32> restartsSinceRebuild;
    };
}

// What a host reads of the parameters, through JUCE's VST3 hosting (its parameter objects, which
// it fills from its own edit controller once it has handed that the component's state) and
// through an edit controller of the bundle's connected as any VST3 host connects one
// (getParamNormalized, before the host has handed it any state), against the values the
// processor itself holds: for a new instance, for one that loaded the user's default template as
// it was made, and after the host loaded a state into it.
TEST (HostedParameterValues, AHostReadsTheValuesTheProcessorHolds)
{
    BrioSeq_ParamProfile profile;
    profile.makeMyParamProfiles();

    Values defaults;

    for (const auto* id : probed)
        defaults[id] = profile.defaultValues[profile.paramIds.indexOf (id)];

    enum class Moment { created, createdWithTemplate, stateLoaded };

    struct Case
    {
        const char* name;
        Moment moment;
        const Values& expected;
    };

    const Case cases[] = {
        { "a new instance", Moment::created, defaults },
        { "a new instance that loaded the default template", Moment::createdWithTemplate, templateValues },
        { "after the host loaded a state", Moment::stateLoaded, loadedValues },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        std::unique_ptr<DefaultTemplate> defaultTemplate;

        if (c.moment == Moment::createdWithTemplate)
        {
            defaultTemplate = std::make_unique<DefaultTemplate> (templateValues);
            ASSERT_TRUE (defaultTemplate->written);
        }

        PluginHost::HostedRig rig;
        ASSERT_NE (rig.plugin, nullptr) << rig.error;

        if (c.moment == Moment::stateLoaded)
        {
            PluginProcessor source;
            setValues (source, loadedValues);
            juce::MemoryBlock chunk;
            source.getStateInformation (chunk);
            rig.setComponentState (chunk);
            TestSupport::pumpPastOneShots (250);
        }

        PluginHost::HostedController connectedNow (*rig.plugin);
        ASSERT_TRUE (connectedNow.connected);

        const std::pair<const char*, Reader> readers[] {
            { "JUCE's parameter objects", juceParameterObjects (rig) },
            { "an edit controller connected now", editController (connectedNow) },
        };

        const auto own = rig.savedValues();

        for (const auto* id : probed)
        {
            SCOPED_TRACE (id);
            const auto index = profile.paramIds.indexOf (id);
            ASSERT_GE (index, 0);
            ASSERT_EQ (own.count (id), 1u);
            EXPECT_FLOAT_EQ (own.at (id), c.expected.at (id));

            const auto normalized = profile.paramRanges.getReference (index).convertTo0to1 (own.at (id));

            for (const auto& [road, read] : readers)
                EXPECT_NEAR (read (id), normalized, 1.0e-5) << road;
        }
    }
}

// A host that caches the parameters' values and fills its cache with zeros once it has made a
// new instance (Carla, by the names its VST3 host gives) is told that the values changed after
// it has made the instance, whatever thread runs the plug-in's message loop: its cache then
// holds the processor's values, a default template's too. The frame makes the instance as
// Carla 2.5 does with JUCE's hosting and no editor open, where the bundle's own thread handles
// the plug-in's messages: it connects the controller with its handler, reads the component's
// state, rebuilds its parameter list, activates the instance and plays. Reading the state
// holds the plug-in's message thread, which first handles whatever the connection posted: a
// message sent then reaches the host before the rebuild, as it did in Carla.
//
// Hosts that do not cache are told nothing (HostValuesRefresh has those).
TEST (HostedParameterValues, AHostThatCachesTheValuesReadsThemOnceItHasMadeTheInstance)
{
    BrioSeq_ParamProfile profile;
    profile.makeMyParamProfiles();

    struct Case
    {
        const char* hostName;
        bool withTemplate;
    };

    const Case cases[] = {
        { "Carla", false },                  // Carla's own VST3 host
        { "libcarla_standalone2", false },   // JUCE's hosting inside Carla's library
        { "carla-bridge-native", false },    // Carla's bridge mode
        { "libcarla_standalone2", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.hostName) + (c.withTemplate ? ", default template" : ""));

        std::unique_ptr<DefaultTemplate> defaultTemplate;

        if (c.withTemplate)
        {
            defaultTemplate = std::make_unique<DefaultTemplate> (templateValues);
            ASSERT_TRUE (defaultTemplate->written);
        }

        // The host outlives the processor, which holds its handler until it has told it.
        PluginHost::HostApplication hostApplication (c.hostName);
        CachingHost host (profile);
        PluginHost::HostedRig rig;
        ASSERT_NE (rig.plugin, nullptr) << rig.error;

        PluginHost::HostedController vst3 (*rig.plugin, &hostApplication, &host);
        ASSERT_TRUE (vst3.connected);
        rig.componentState();   // what the connection posted has been handled when this returns
        host.rebuild (vst3.controller);

        // Carla activates the instance it has made, and runs it.
        rig.plugin->releaseResources();
        rig.plugin->prepareToPlay (rig.sampleRate, rig.blockSize);
        rig.block();

        if (! TestSupport::pumpUntil ([&host] { return host.reads > 0; }))
        {
            ADD_FAILURE() << "the host was not told to read the values after it had made the instance";
            continue;
        }

        EXPECT_EQ (host.restarts(), std::vector<int32> { Vst::kParamValuesChanged });

        const auto own = rig.savedValues();
        ASSERT_EQ (own.size(), (size_t) BrioSeq_ParamProfile::numParams);

        if (c.withTemplate)
            for (const auto& [id, value] : templateValues)
                EXPECT_FLOAT_EQ (own.at (id), value) << id;

        const auto cache = host.cached();

        for (int i = 0; i < BrioSeq_ParamProfile::numParams; ++i)
        {
            const auto id = profile.paramIds[i].toStdString();
            EXPECT_NEAR (cache[(size_t) i], profile.paramRanges.getReference (i).convertTo0to1 (own.at (id)), 1.0e-5) << id;
        }
    }
}

// The processor holds a caching host's component handler, to tell it later that values
// changed, only while the edit controller that gave it is there: once the host terminates that
// controller, the instance still alive, the processor holds no reference to the handler,
// whether it had told the handler already or not. Carla takes its handler down with the
// controller; a call of it afterwards would reach a plug-in wrapper of Carla's that is gone.
TEST (HostedParameterValues, ACachingHostsHandlerIsLetGoWithItsController)
{
    struct Case { const char* name; bool told; };
    const Case cases[] = {
        { "before the first block", false },
        { "after the handler was told", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        // The host outlives the instance.
        PluginHost::HostApplication hostApplication ("Carla");
        PluginHost::HostHandler host;
        PluginHost::HostedRig rig;
        ASSERT_NE (rig.plugin, nullptr) << rig.error;

        {
            PluginHost::HostedController vst3 (*rig.plugin, &hostApplication, &host);
            ASSERT_TRUE (vst3.connected);

            if (c.told)
            {
                rig.block();
                ASSERT_TRUE (TestSupport::pumpUntil ([&host] { return ! host.restartFlags().empty(); }));
            }
        }

        EXPECT_EQ (host.references, 0);
    }
}

// What a host reads of a switch (getParamNormalized) is 0 or 1, as it plays, whatever value it
// set: a value between plays as the nearest (Carla's view sends 0.5 at a click in the middle of
// a switch's bar), and is read so, while the transport rolls too, whether the host hands the
// value to a block before or after it sets the edit controller, and after a state sets the
// switch to what plays already (a preset or a project loaded: that changes no parameter). A
// stepped parameter of more values is read at the step it plays too; a continuous one as set.
// The frame is the component's own, as a host's is, and plays each block on an audio thread.
TEST (HostedParameterValues, AHostReadsASwitchAsItPlays)
{
    enum class Order { controllerFirst, blockFirst };
    enum class Then { nothing, stateAsItPlays, stateBefore };

    struct Case
    {
        const char* name;
        const char* id;       // the processor's, or "bypass" for the VST3 frame's own
        double start;         // set in a block before
        double value;
        Order order;
        bool rolling;
        Then then;
        double read;
    };

    const Case cases[] = {
        { "mute C 0.5, rolling, block first", "A_n", 0.0, 0.5, Order::blockFirst, true, Then::nothing, 1.0 },
        { "mute C on, 0.5, rolling, block first", "A_n", 1.0, 0.5, Order::blockFirst, true, Then::nothing, 1.0 },
        { "mute C 0.3, rolling, block first", "A_n", 0.0, 0.3, Order::blockFirst, true, Then::nothing, 0.0 },
        { "mute C on, 0.3, rolling, block first", "A_n", 1.0, 0.3, Order::blockFirst, true, Then::nothing, 0.0 },
        { "mute C 0.5, rolling, controller first", "A_n", 0.0, 0.5, Order::controllerFirst, true, Then::nothing, 1.0 },
        { "mute C 0.5, stopped", "A_n", 0.0, 0.5, Order::controllerFirst, false, Then::nothing, 1.0 },
        { "solo A 0.5, rolling, block first", "A_p", 0.0, 0.5, Order::blockFirst, true, Then::nothing, 1.0 },
        { "solo A 0.5, then a state sets it on", "A_p", 0.0, 0.5, Order::blockFirst, true, Then::stateAsItPlays, 1.0 },
        { "solo A 0.5, then a state sets it off", "A_p", 0.0, 0.5, Order::blockFirst, true, Then::stateBefore, 0.0 },
        { "MIDI transposition 0.5, rolling, block first", "A_e", 0.0, 0.5, Order::blockFirst, true, Then::nothing, 1.0 },
        { "the bypass 0.5, rolling, block first", "bypass", 0.0, 0.5, Order::blockFirst, true, Then::nothing, 1.0 },
        { "the clock (14 steps) 0.5, rolling, block first", "A_a", 7.0 / 13.0, 0.5, Order::blockFirst, true, Then::nothing, 7.0 / 13.0 },
        { "swing 0.37 (continuous), rolling, block first", "A_b", 0.5, 0.37, Order::blockFirst, true, Then::nothing, 0.37 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PluginHost::HostedRig rig;
        ASSERT_NE (rig.plugin, nullptr) << rig.error;
        PluginHost::HostedController vst3 (*rig.plugin);
        ASSERT_NE (vst3.controller, nullptr);
        ASSERT_TRUE (PluginHost::makeComponentsOwnController (*rig.plugin, *vst3.controller));
        PluginHost::DrivenInstance frame;
        ASSERT_TRUE (frame.take (rig, *vst3.controller));

        Vst::ParamID tag = (Vst::ParamID) PluginHost::vst3Id (c.id).getLargeIntValue();

        if (juce::String (c.id) == "bypass")
        {
            for (int i = 0; i < vst3.controller->getParameterCount(); ++i)
                if (Vst::ParameterInfo info {}; vst3.controller->getParameterInfo (i, info) == kResultOk
                                                && (info.flags & Vst::ParameterInfo::kIsBypass) != 0)
                    tag = info.id;
        }

        // Where the switch starts, the transport as the row says.
        frame.blocks.roll (c.rolling);
        frame.blocks.queue (tag, c.start);
        frame.block (false);
        const auto before = rig.componentState();

        if (c.order == Order::controllerFirst)
            vst3.controller->setParamNormalized (tag, c.value);

        frame.blocks.queue (tag, c.value);
        frame.block (false);

        if (c.order == Order::blockFirst)
            vst3.controller->setParamNormalized (tag, c.value);

        frame.block (false);

        if (c.then != Then::nothing)
        {
            rig.setComponentState (c.then == Then::stateAsItPlays ? rig.componentState() : before);
            frame.block (false);
        }

        EXPECT_NEAR (vst3.controller->getParamNormalized (tag), c.read, 1.0e-6);
    }
}
