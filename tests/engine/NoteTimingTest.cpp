#include "ClockReference.h"
#include "EngineRig.h"

#include "engine/CalcUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Where the notes of a playing sequence land: the steps worked out independently in double
// precision from the clock's definition, compared with what the engine sends.
namespace
{
    using ClockReference::Config;
    using ClockReference::referenceSteps;

    struct Note
    {
        int64_t on;
        int64_t off;
    };

    std::vector<Note> engineNotes (const Config& c)
    {
        EngineRig::Rig rig (c.sampleRate, c.blockSize, c.masterClock);
        rig.transport.bpm = c.bpm;
        rig.model.swingAmount = c.swing;

        for (int p = 0; p < 12; ++p)
            for (int step = 0; step < 16; ++step)
                rig.model.lengthRows[0].stepValues[p][step] = c.length;

        const auto events = rig.blocks (c.numBlocks);
        std::vector<Note> notes;

        for (const auto& e : events)
        {
            if (e.isNoteOn())
                notes.push_back ({ e.sample, -1 });
            else if (e.isNoteOff() && ! notes.empty() && notes.back().off < 0)
                notes.back().off = e.sample;
        }

        // The last note may still sound when the run ends.
        if (! notes.empty() && notes.back().off < 0)
            notes.pop_back();

        return notes;
    }
}

// The engine sums the phase in single precision, four samples at a time; against the exact
// phase each group may round by up to half a unit in the last place (2^-25 near 1), so by the
// end of a block the phase may drift by (block / 4) x 2^-25 / increment samples: a fraction of
// a sample at usual rates, a few samples for a whole-note clock. A step start may land that
// far (plus one sample, where that moves a step 0 onto a block start) from the exact one.
// Which step plays, and every note's length, must match exactly: a note lasts
// trunc(R x (samples per step x length)) + 1 samples, R being the swing ratio on even steps
// and 2 - R on odd ones; a note-off due on a block's first sample goes at the end of the block
// before; a new note of the same pitch ends the sounding one a sample before it starts (and
// moves off a block's first sample).
TEST (NoteTiming, NotesLandOnTheSamplesTheClockDefines)
{
    const Config configs[] = {
        { "1/16 at 120, 48 kHz",                      120.0, 48000.0, 512,  7,  0.0f,  0.5f, 400 },
        { "1/16 at 120, 44.1 kHz, odd block, swing",  120.0, 44100.0, 480,  7,  0.5f,  0.5f, 400 },
        { "1/24 at 97.3, swing back",                  97.3, 48000.0, 256,  8, -0.7f,  0.8f, 800 },
        { "1/32 at 140, 96 kHz, full swing",          140.0, 96000.0, 1024, 9,  1.0f,  1.0f, 300 },
        { "1/8 at exactly 60",                         60.0, 48000.0, 512,  5,  0.0f,  0.5f, 400 },
        { "1/4 at 174, short blocks",                 174.0, 48000.0, 64,   3,  0.3f,  0.25f, 3000 },
        { "1/1 at 200",                               200.0, 44100.0, 512,  0,  0.0f,  0.1f, 1000 },
    };

    for (const auto& c : configs)
    {
        SCOPED_TRACE (c.name);
        const auto expected = referenceSteps (c);
        const auto played = engineNotes (c);

        ASSERT_GE (expected.size(), 8u);
        ASSERT_GE (played.size(), expected.size() - 1);

        const double drift = ClockReference::driftTolerance (c);

        const float samplesPerStep = CalcUtils::samplesPerStep ((float) (1.0 / c.bpm), c.masterClock + 7, (float) c.sampleRate);
        const float ratio = CalcUtils::swingRatio (c.swing);

        // The engine's last note may still sound at the end of the run.
        for (size_t i = 0; i + 1 < expected.size(); ++i)
        {
            SCOPED_TRACE ("note " + std::to_string (i));
            const auto& e = expected[i];
            EXPECT_NEAR ((double) played[i].on, (double) e.on, drift);

            const float r = e.step % 2 == 1 ? 2.0f - ratio : ratio;
            const auto length = (int64_t) (r * (samplesPerStep * c.length));
            const int64_t due = played[i].on + length + 1;
            const int64_t nextOn = played[i + 1].on;
            const int64_t nextBlock = nextOn - nextOn % c.blockSize;

            const int64_t off = due > nextBlock ? nextBlock + std::min (nextOn - nextBlock - 1, due - nextBlock)
                              : (due % c.blockSize == 0 ? due - 1 : due);
            EXPECT_EQ (played[i].off, off);
        }
    }
}

TEST (NoteTiming, WorkedFiguresAt120)
{
    // 1/16 at 120 BPM and 48 kHz: 6000 samples per step, step k starting at phase
    // k x 240 / 3839.78, one sample late because the phase is advanced before it is written.
    EngineRig::Rig rig;
    const auto ons = EngineRig::noteOns (rig.blocks (40));

    ASSERT_GE (ons.size(), 4u);
    EXPECT_EQ (ons[0].sample, 1);          // step 0 begins on the first sample
    EXPECT_EQ (ons[1].sample, 6000);
    EXPECT_EQ (ons[2].sample, 12000);
    EXPECT_EQ (ons[3].sample, 18001);
    EXPECT_EQ (rig.model.samplesPerStep.load(), 6000.0f);
}
