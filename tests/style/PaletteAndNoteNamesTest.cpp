/*
 * Pins the colour theme's sixteen ARGB values and its fade rate, and the note names
 * NoteDispHandler builds for a given host type. Both are checked to be shared through
 * juce::SharedResourcePointer and rebuilt identically after the last holder goes.
 */
#include "style/BrioSeq_ColorTheme.h"
#include "style/NoteDispHandler.h"

#include <gtest/gtest.h>

TEST (BrioSeq_ColorTheme, SixteenColoursAndTheFadeRate)
{
    const juce::uint32 expected[] = {
        0xff0d0d0d, 0xff3d4147, 0xff121212, 0xff27282c, 0xffffafe4, 0xffedaf91, 0xffffe484, 0xfff6c481,
        0xff9be198, 0xff8dd0db, 0xff737fbc, 0x734e5257, 0xffddbefd, 0xffffbfbf, 0xffebe2b0, 0xffbafdb4,
    };

    const BrioSeq_ColorTheme theme;
    ASSERT_EQ (theme.colours.size(), std::size (expected));

    for (size_t i = 0; i < theme.colours.size(); ++i)
        EXPECT_EQ (theme.colours[i].getARGB(), expected[i]) << "entry " << i;

    EXPECT_EQ (theme.fadeRateHz, 45);
}

TEST (BrioSeq_ColorTheme, HoldersShareOneInstanceAndARebuiltOneMatches)
{
    juce::Colour trackB;

    {
        juce::SharedResourcePointer<BrioSeq_ColorTheme> panel, widget;
        EXPECT_EQ (&panel.get(), &widget.get());
        EXPECT_EQ (widget.getReferenceCount(), 2);
        // An entry is read while the theme is shared. After every holder is gone, the reopened
        // theme is a new instance with count 1 and must hold the same colour.
        trackB = panel->colours[12 + 1];
    }

    juce::SharedResourcePointer<BrioSeq_ColorTheme> reopened;
    EXPECT_EQ (reopened.getReferenceCount(), 1);
    EXPECT_EQ (reopened->colours[12 + 1], trackB);
}

TEST (NoteDispHandler, OctaveNumberingFollowsTheHost)
{
    using T = juce::PluginHostType;

    struct Case { T::HostType host; int note; const char* name; };
    const Case cases[] = {
        { T::UnknownHost, 0, "-C2" },
        { T::UnknownHost, 1, "-C#2" },
        { T::UnknownHost, 12, "-C1" },
        { T::UnknownHost, 23, "-B1" },
        { T::UnknownHost, 24, "C0" },
        { T::UnknownHost, 59, "B2" },
        { T::UnknownHost, 60, "C3" },
        { T::UnknownHost, 70, "A#3" },
        { T::UnknownHost, 127, "G8" },
        { T::AbletonLiveGeneric, 60, "C3" },
        { T::SteinbergCubase10_5, 60, "C3" },
        { T::AvidProTools, 60, "C4" },
        { T::AvidProTools, 0, "-C1" },
        { T::Reaper, 60, "C4" },
        { T::Reaper, 11, "-B1" },
        { T::Reaper, 12, "C0" },
        { T::FruityLoops, 60, "C5" },
        { T::FruityLoops, 0, "C0" },
        { T::FruityLoops, 127, "G10" },
        { T::CakewalkByBandlab, 60, "C5" },
        { T::CakewalkSonar8, 66, "F#5" },
    };

    // Middle C, note 60, reads C3 by default, C4 for AvidProTools and Reaper, and C5 for
    // FruityLoops and the Cakewalk types. Worked for the default: 70 / 12 = 5 remainder 10 gives
    // A#, octave 5 − 2 = 3, so "A#3". A negative octave puts the minus before the note name, as in
    // "-C#2".
    for (const auto& c : cases)
    {
        T host;
        host.type = c.host;
        const NoteDispHandler names (host);
        // The host type is set on a local PluginHostType, so each case builds its own table.
        EXPECT_EQ (names.noteNames[(size_t) c.note], c.name) << "host " << (int) c.host << " note " << c.note;
    }
}

TEST (NoteDispHandler, SharedTableNumbersOctavesForTheHostOfThisProcess)
{
    // The test program is no host JUCE recognises: middle C is "C3".
    juce::SharedResourcePointer<NoteDispHandler> lanes, controls;
    EXPECT_EQ (&lanes.get(), &controls.get());
    EXPECT_EQ (lanes->noteNames[0], "-C2");
    EXPECT_EQ (lanes->noteNames[60], "C3");
    EXPECT_EQ (lanes->noteNames[127], "G8");
}
