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

// Hosts that JUCE does not name: Carla by the name its VST3 host gives (its program's or
// library's), Qtractor by its program's file name (not by a folder on the way to it), and for
// its Undo also by the name its VST3 host gives.
TEST (HostKind, CarlaAndQtractorAreToldByTheirOwnNames)
{
    struct Case { const char* vst3HostName; bool caches; };
    const Case names[] = {
        { "Carla", true },
        { "libcarla_standalone2", true },
        { "carla-bridge-native", true },
        { "Qtractor", false },
        { "Ardour", false },
        { "AudioPluginHost", false },
        { "", false },
    };

    for (const auto& c : names)
        EXPECT_EQ (HostKind::cachesParameterValuesUntilTold (c.vst3HostName), c.caches) << c.vst3HostName;

    struct Path { const char* hostPath; bool keepsWhole; };
    const Path paths[] = {
        { "/usr/bin/qtractor", true },
        { "/usr/local/bin/qtractor", true },
        { "/home/me/Qtractor/build/src/Qtractor", true },
        { "/home/me/qtractor-1.6.2/bin/ardour7", false },
        { "/usr/lib/carla/carla-bridge-native", false },
        { "/usr/bin/python3.11", false },
        { "", false },
    };

    for (const auto& p : paths)
        EXPECT_EQ (HostKind::keepsSteppedValuesWhole (p.hostPath), p.keepsWhole) << p.hostPath;

    // Qtractor's Undo swaps values with its own copy: told by its program or by its VST3 name.
    struct Either { const char* vst3HostName; const char* hostPath; bool undoesFromCopy; };
    const Either hosts[] = {
        { "", "/usr/bin/qtractor", true },
        { "Qtractor", "/usr/bin/python3.11", true },
        { "Carla", "/usr/bin/carla", false },
        { "Ardour", "/home/me/qtractor-1.6.2/bin/ardour7", false },
        { "", "", false },
    };

    for (const auto& h : hosts)
        EXPECT_EQ (HostKind::undoesFromItsOwnCopy (h.vst3HostName, h.hostPath), h.undoesFromCopy)
            << h.vst3HostName << " " << h.hostPath;
}
