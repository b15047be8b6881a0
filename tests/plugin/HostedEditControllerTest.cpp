#include "plugin/BrioSeq_ParamProfile.h"
#include "plugin/HostedController.h"
#include "plugin/HostedRig.h"

#include <gtest/gtest.h>

using namespace Steinberg;

TEST (HostedEditController, ListsTheNinetyFiveParametersAndTheBypassOnly)
{
    PluginHost::HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr) << rig.error;

    PluginHost::HostedController vst3 (*rig.plugin);
    ASSERT_TRUE (vst3.connected);

    // No MIDI-controller parameters: 95 of ours, in table order, then the frame's bypass.
    ASSERT_EQ (vst3.controller->getParameterCount(), 96);

    BrioSeq_ParamProfile profile;
    profile.makeMyParamProfiles();

    for (int i = 0; i < 95; ++i)
    {
        Vst::ParameterInfo info {};
        ASSERT_EQ (vst3.controller->getParameterInfo (i, info), kResultOk);
        EXPECT_EQ (juce::String (info.id), PluginHost::vst3Id (profile.paramIds[i])) << i;
        EXPECT_EQ (info.flags & Vst::ParameterInfo::kIsBypass, 0) << i;
    }

    Vst::ParameterInfo bypass {};
    ASSERT_EQ (vst3.controller->getParameterInfo (95, bypass), kResultOk);
    EXPECT_NE (bypass.flags & Vst::ParameterInfo::kIsBypass, 0);

    // JUCE's hosting shows the same 96.
    EXPECT_EQ (rig.plugin->getParameters().size(), 96);
}
