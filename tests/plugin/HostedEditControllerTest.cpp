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

// The step count each parameter shows a VST3 host: its number of steps less one for a stepped
// parameter, 0 for a continuous one. Only Master Clock (13), Global Octave (4) and ADV Mode (2)
// have more than one: those are the ones Qtractor would keep as whole numbers, and it alone is
// shown them as continuous (QtractorProject); every other host sees them stepped.
TEST (HostedEditController, EveryHostButQtractorSeesTheParametersSteps)
{
    PluginHost::HostedRig rig;
    ASSERT_NE (rig.plugin, nullptr) << rig.error;

    PluginHost::HostedController vst3 (*rig.plugin);
    ASSERT_TRUE (vst3.connected);

    BrioSeq_ParamProfile profile;
    profile.makeMyParamProfiles();
    juce::StringArray moreThanOneStep;

    for (int i = 0; i < BrioSeq_ParamProfile::numParams; ++i)
    {
        Vst::ParameterInfo info {};
        ASSERT_EQ (vst3.controller->getParameterInfo (i, info), kResultOk);

        const auto& range = profile.paramRanges.getReference (i);
        const auto steps = profile.discreteIndices.contains (i) ? (int) (range.end - range.start) : 0;
        EXPECT_EQ (info.stepCount, steps) << profile.paramIds[i];

        if (info.stepCount > 1)
            moreThanOneStep.add (profile.paramIds[i]);
    }

    EXPECT_EQ (moreThanOneStep, juce::StringArray ({ "A_a", "A_c", "A_d" }));
}
