#include "plugin/HostKind.h"

#include <gtest/gtest.h>

TEST (HostKind, BeatSyncNoteNameOctavesAndEditorResizingFollowTheHost)
{
    using T = juce::PluginHostType;

    struct Case { T::HostType type; bool beatSync; int octaveBase; };
    const Case cases[] = {
        { T::AppleLogic, true, -2 },
        { T::SteinbergCubase4, true, -2 },
        { T::SteinbergCubase10_5, true, -2 },
        { T::SteinbergNuendoGeneric, true, -2 },
        { T::SteinbergWavelab5, true, -2 },
        { T::SteinbergTestHost, true, -2 },
        { T::StudioOne, false, -2 },
        { T::AbletonLiveGeneric, false, -2 },
        { T::Reaper, false, -1 },
        { T::AvidProTools, false, -1 },
        { T::FruityLoops, false, 0 },
        { T::CakewalkSonar8, false, 0 },
        { T::CakewalkSonarGeneric, false, 0 },
        { T::CakewalkByBandlab, false, 0 },
        { T::BitwigStudio, false, -2 },
        { T::UnknownHost, false, -2 },
    };

    for (const auto& c : cases)
    {
        T host;
        host.type = c.type;
        EXPECT_EQ (HostKind::needsBeatSync (host), c.beatSync) << (int) c.type;
        EXPECT_EQ (HostKind::noteNameOctaveBase (host), c.octaveBase) << (int) c.type;
        EXPECT_EQ (HostKind::mayResizeEditor (host), c.type != T::FruityLoops) << (int) c.type;
    }
}
