#include "EngineRig.h"

#include "engine/CalcUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Where the notes of a playing sequence land: the steps worked out independently in double
// precision from the clock's definition, compared with what the engine sends.
namespace
{
    struct Config
    {
        const char* name;
        double bpm;
        double sampleRate;
        int blockSize;
        int masterClock;    // "A_a"
        float swing;
        float length;       // step-length lane value, 0 to 1
        int numBlocks;
    };

    struct Note
    {
        int64_t on;
        int64_t off;
    };

    // Whole notes per step for "A_a" 0 to 13.
    double stepFraction (int masterClock)
    {
        const double denominators[] = { 1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128 };
        return 1.0 / denominators[masterClock];
    }

    struct Expected
    {
        int64_t on;     // first sample of the note's step, as the block sees it
        int step;
    };

    // Where the steps start, in double precision: sample s of the run has phase
    // (s + 1) x increment (the phase is taken from the host position at each block start and
    // advanced once before the first sample is written); the swing warp is the 512-point table,
    // interpolated; a step lasts 240 of 3839.78 ticks per pass. A track moves at most once per
    // block, to the step at its last sample, and its note starts at the first sample of that
    // step in the block (sample 1 for step 0 when it begins exactly at the block start).
    std::vector<Expected> referenceSteps (const Config& c)
    {
        const double stepSeconds = 60.0 / c.bpm * 4.0 * stepFraction (c.masterClock);
        const double increment = 1.0 / (16.0 * stepSeconds) / c.sampleRate;

        const double s = c.swing;
        const double u = (s * std::abs (s) + 1.0) * 0.5;
        const double ratio = std::abs (u - 0.5) < 1.0e-7 ? 1.0 : u * (1.49 - 0.51) + 0.51;

        std::vector<double> table (513);

        for (int i = 0; i < 512; ++i)
        {
            const double m = 8.0 * i / 511.0;
            const double fr = m - std::floor (m);
            const double r = 2.0 * fr;
            const double t = r >= ratio ? (r - ratio) / (2.0 - ratio) + 1.0 : r / ratio;
            table[(size_t) i] = ((m - fr) * 2.0 + t) / 16.0;
        }

        table[512] = table[0];

        auto stepAt = [&] (int64_t sample)
        {
            double phase = (double) (sample + 1) * increment;
            phase -= std::floor (phase);
            const double position = phase * 511.0;
            const auto i = (size_t) position;
            const double warped = table[i] + (table[i + 1] - table[i]) * (position - (double) i);
            return (int) (warped * 3839.78 / 240.0) % 16;
        };

        std::vector<Expected> steps;
        int current = -1;

        for (int b = 0; b < c.numBlocks; ++b)
        {
            const int64_t start = (int64_t) b * c.blockSize;
            const int last = stepAt (start + c.blockSize - 1);

            if (last == current)
                continue;

            current = last;
            int first = 0;

            while (stepAt (start + first) != last)
                ++first;

            steps.push_back ({ start + (first != 0 ? first : (last == 0 ? 1 : 0)), last });
        }

        return steps;
    }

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

        const double increment = 1.0 / (16.0 * 60.0 / c.bpm * 4.0 * stepFraction (c.masterClock)) / c.sampleRate;
        const double drift = std::ceil (c.blockSize / 4.0 * std::ldexp (1.0, -25) / increment) + 1.0;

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
