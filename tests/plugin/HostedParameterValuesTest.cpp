#include "plugin/BrioSeq_ParamProfile.h"
#include "plugin/HostApplication.h"
#include "plugin/HostHandler.h"
#include "plugin/HostedController.h"
#include "plugin/HostedRig.h"
#include "plugin/PluginProcessor.h"
#include "plugin/PluginSettingState.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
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

    // A host that keeps the parameters' values in a cache of its own, as Carla does: once it
    // has set an instance up it fills the cache with zeros (refresh), and it reads every value
    // from the edit controller again only when a restart says that they changed. It handles a
    // restart on its own message thread, the test's: one that comes from another thread waits
    // there for the host's next turn, as JUCE's hosting makes it wait.
    class CachingHost : public PluginHost::HostHandler, private juce::AsyncUpdater
    {
    public:
        explicit CachingHost (const BrioSeq_ParamProfile& p) : profile (p) {}
        ~CachingHost() override { cancelPendingUpdate(); }

        tresult PLUGIN_API restartComponent (int32 flags) override
        {
            HostHandler::restartComponent (flags);

            if ((flags & Vst::kParamValuesChanged) != 0)
            {
                if (juce::MessageManager::getInstance()->isThisTheMessageThread())
                    readValues();
                else
                    triggerAsyncUpdate();
            }

            return kResultOk;
        }

        void refresh (Vst::IEditController* setUp)
        {
            controller = setUp;
            cache.assign ((size_t) BrioSeq_ParamProfile::numParams, 0.0f);
            reads = 0;
        }

        std::vector<float> cache;
        int reads = 0;

    private:
        void handleAsyncUpdate() override { readValues(); }

        void readValues()
        {
            ++reads;

            if (controller == nullptr)
                return;

            for (int i = 0; i < BrioSeq_ParamProfile::numParams; ++i)
                cache[(size_t) i] = (float) controller->getParamNormalized (
                    (Vst::ParamID) PluginHost::vst3Id (profile.paramIds[i]).getLargeIntValue());
        }

        const BrioSeq_ParamProfile& profile;
        Vst::IEditController* controller = nullptr;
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

// A host that caches the parameters' values and fills its cache with zeros after it has set a
// new instance up (Carla, by the names its VST3 host gives) is told once, a message later, that
// the values changed: its cache then holds the processor's values, a default template's too.
// Other hosts are told nothing (Qtractor answers any restart by loading the whole state again).
TEST (HostedParameterValues, AHostThatCachesTheValuesReadsThemOnceItHasSetTheInstanceUp)
{
    BrioSeq_ParamProfile profile;
    profile.makeMyParamProfiles();

    struct Case
    {
        const char* hostName;
        bool withTemplate;
        bool told;
    };

    const Case cases[] = {
        { "Carla", false, true },                  // Carla's own VST3 host
        { "libcarla_standalone2", false, true },   // JUCE's hosting inside Carla's library
        { "carla-bridge-native", false, true },    // Carla's bridge mode
        { "libcarla_standalone2", true, true },
        { "Qtractor", false, false },
        { "Ardour", false, false },
        { "AudioPluginHost", false, false },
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
        host.refresh (vst3.controller);

        if (c.told && ! TestSupport::pumpUntil ([&host] { return host.reads > 0; }))
        {
            ADD_FAILURE() << "the host was never told to read the values again";
            continue;
        }

        TestSupport::pumpMessages (300);
        EXPECT_EQ (host.restartFlags(), c.told ? std::vector<int32> { Vst::kParamValuesChanged } : std::vector<int32> {});

        if (! c.told)
        {
            EXPECT_EQ (host.reads, 0);
            continue;
        }

        const auto own = rig.savedValues();
        ASSERT_EQ (own.size(), (size_t) BrioSeq_ParamProfile::numParams);

        if (c.withTemplate)
            for (const auto& [id, value] : templateValues)
                EXPECT_FLOAT_EQ (own.at (id), value) << id;

        for (int i = 0; i < BrioSeq_ParamProfile::numParams; ++i)
        {
            const auto id = profile.paramIds[i].toStdString();
            EXPECT_NEAR (host.cache[(size_t) i], profile.paramRanges.getReference (i).convertTo0to1 (own.at (id)), 1.0e-5) << id;
        }
    }
}
