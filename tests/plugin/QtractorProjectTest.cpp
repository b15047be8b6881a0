#include "plugin/BrioSeq_ParamProfile.h"
#include "plugin/HostedController.h"
#include "plugin/HostedRig.h"

#include <gtest/gtest.h>

#include <cmath>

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
