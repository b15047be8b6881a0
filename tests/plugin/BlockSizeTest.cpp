#include "engine/ClockReference.h"
#include "plugin/BlockHost.h"
#include "plugin/SameNotes.h"
#include "plugin/StepSong.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{
    constexpr int masterClockIndex = 0, swingIndex = 1;     // "A_a", "A_b"

    // "A_a" 7 to 13: the clocks from 1/16 to 1/128, by the note value's denominator.
    int denominatorOf (int masterClock)
    {
        const int denominators[] = { 16, 24, 32, 48, 64, 96, 128 };
        return denominators[masterClock - 7];
    }

    std::string sizesText (const std::vector<int>& sizes)
    {
        return std::accumulate (sizes.begin(), sizes.end(), std::string(), [] (std::string text, int size)
        {
            return text + (text.empty() ? "" : ", ") + std::to_string (size);
        });
    }
}

// What plays never depends on the host's block size: a block that holds several step
// boundaries plays each of them at its own sample, as a run in blocks of 4 samples does (where
// no block holds two). Two bars of the three tracks of StepSong, cut short of the next bar's
// first step; track A, every gate on, plays one note per step in either run, so a step left
// out of both runs alike still shows. A block longer than the prepared size is played in
// pieces of the prepared size, and those pieces too play every step. The transport has
// played before, so that the clock starts at its speed in both runs (the first start after
// preparing is FirstStartPlaysAsInBlocksOfFourSamples).
TEST (BlockSizes, EveryStepPlaysAsInBlocksOfFourSamples)
{
    struct Row { int clock; double bpm; double sampleRate; float swing; std::vector<int> sizes; int prepared; };

    // prepared 0: the largest size the row plays.
    const Row rows[] = {
        { 12, 130.0, 48000.0,  0.5f,  { 1024 }, 0 },
        { 13, 180.0, 44100.0, -0.5f,  { 512 },  0 },
        { 8,   97.0, 44100.0,  1.0f,  { 4000 }, 0 },
        { 7,  120.0, 48000.0,  0.0f,  { 64 },   0 },
        { 13, 200.0, 44100.0, -1.0f,  { 256 },  0 },   // the short step of each pair is shorter than a block
        { 9,  140.0, 96000.0,  0.3f,  { 256 },  0 },
        { 10, 150.0, 96000.0, -0.25f, { 8192 }, 0 },
        { 11, 110.0, 48000.0,  0.75f, { 8192 }, 0 },
        { 7,  140.0, 44100.0,  0.0f,  { 1024 }, 0 },
        { 11, 128.0, 44100.0,  0.2f,  { 1000, 64, 8192, 333, 4096, 17, 2048, 1 }, 0 },
        { 13, 175.0, 48000.0,  0.0f,  { 4000 }, 1024 }, // played in pieces of 1024, each holding two boundaries
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE ("1/" + std::to_string (denominatorOf (row.clock)) + " at " + std::to_string ((int) row.bpm) + " BPM, "
                      + std::to_string ((int) row.sampleRate) + " Hz, swing " + std::to_string (row.swing)
                      + ", blocks of " + sizesText (row.sizes)
                      + (row.prepared > 0 ? ", prepared for " + std::to_string (row.prepared) : std::string()));

        const auto numSamples = (int64_t) std::floor (8.0 * row.sampleRate * 60.0 / row.bpm) - 8;
        const int steps = 2 * denominatorOf (row.clock);
        std::vector<int> notesOfA;

        auto run = [&] (const std::vector<int>& sizes, int prepared)
        {
            BlockHost host (row.sampleRate, row.bpm, prepared);
            host.p.setValueToValueTree (masterClockIndex, (float) row.clock);
            host.p.setValueToValueTree (swingIndex, row.swing);
            StepSong::setUp (host.p);
            notesOfA = StepSong::notesOfA (host.p);
            host.playedBefore();
            return host.play (numSamples, sizes);
        };

        const int largest = *std::max_element (row.sizes.begin(), row.sizes.end());
        const auto played = run (row.sizes, row.prepared > 0 ? row.prepared : largest);
        const auto reference = run ({ 4 }, 4);

        ASSERT_FALSE (notesOfA.empty()) << "track A's notes are not apart from the others'";
        EXPECT_EQ (SameNotes::noteOnsOf (reference, notesOfA), steps) << "track A in blocks of 4 samples";
        EXPECT_EQ (SameNotes::noteOnsOf (played, notesOfA), steps) << "track A";
        const ClockReference::Config clock { "", row.bpm, row.sampleRate, largest, row.clock, row.swing, 0.5f, 0 };
        EXPECT_TRUE (SameNotes::asReference (played, reference, (int) ClockReference::driftTolerance (clock)));
    }
}

// The first start after preparing plays as in blocks of 4 samples too: a boundary inside the
// first block plays at its own sample, not later by how long the clock takes to speed up from
// standstill. The run starts 200 samples before a step boundary (so the first block holds one
// boundary besides the step the transport starts in); only the odd steps of track A sound, so
// the step the transport starts in is silent and the boundary's step is the first note. The
// reference is played in blocks of 4 samples by a transport that has played before.
TEST (BlockSizes, FirstStartPlaysAsInBlocksOfFourSamples)
{
    struct Row { int clock; double bpm; double sampleRate; int blockSize; int64_t boundary; };

    const Row rows[] = {
        { 7,  120.0, 48000.0, 1024, 6000 },     // 1/16: steps of 6000 samples
        { 11, 150.0, 44100.0, 512,  1103 },     // 1/64: steps of 1102.5
        { 9,  100.0, 96000.0, 2048, 7200 },     // 1/32: steps of 7200
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE ("1/" + std::to_string (denominatorOf (row.clock)) + " at " + std::to_string ((int) row.bpm) + " BPM, "
                      + std::to_string ((int) row.sampleRate) + " Hz, blocks of " + std::to_string (row.blockSize));

        const auto numSamples = (int64_t) std::floor (4.0 * row.sampleRate * 60.0 / row.bpm);

        auto run = [&] (int blockSize, bool playedBefore)
        {
            BlockHost host (row.sampleRate, row.bpm, blockSize);
            host.p.setValueToValueTree (masterClockIndex, (float) row.clock);

            for (int step = 0; step < 16; ++step)
            {
                host.p.mainTree.setProperty (ZoStateKeys::stepKey (ZoStateKeys::gateLane, 0, 'i', step), step % 2, nullptr);
                host.p.mainTree.setProperty (ZoStateKeys::stepKey (ZoStateKeys::pitchLane, 0, 'i', step), StepSong::pitchOf (step), nullptr);
            }

            if (playedBefore)
                host.playedBefore();

            host.startFrom (row.boundary - 200);
            return host.play (numSamples, { blockSize });
        };

        const auto played = run (row.blockSize, false);
        const auto reference = run (4, true);

        ASSERT_FALSE (reference.empty());
        EXPECT_NEAR ((double) reference.front().sample, 200.0, 1.0) << "the first note in blocks of 4 samples";

        const ClockReference::Config clock { "", row.bpm, row.sampleRate, row.blockSize, row.clock, 0.0f, 0.5f, 0 };
        EXPECT_TRUE (SameNotes::asReference (played, reference, (int) ClockReference::driftTolerance (clock)));
    }
}
