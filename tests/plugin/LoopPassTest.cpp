#include "engine/ClockReference.h"
#include "plugin/BlockHost.h"
#include "plugin/SameNotes.h"
#include "plugin/StepSong.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{
    constexpr int masterClockIndex = 0;     // "A_a"
}

// A looped bar plays as the same bar does without the loop. The host loops from beat 0 to 4
// and ends each pass's last block exactly at the loop end, then goes on from beat 0; the run
// without the loop is cut into the same blocks and goes on towards beat 8. Both runs stop
// short of the third pass's first step. Only a step that would
// begin within the last 0.05 beats before the loop end may wait for the wrap; at these clocks
// none does (the last steps begin 0.25, 0.125 and 0.0625 beats before it), so both passes must
// play every step as without the loop, the block that reaches the loop end too.
TEST (LoopPass, APassPlaysAsWithoutTheLoop)
{
    struct Row { int clock; int denominator; double bpm; int blockSize; };

    const Row rows[] = {
        { 7,  16, 160.0, 8192 },
        { 9,  32, 180.0, 2048 },
        { 11, 64, 120.0, 2048 },
        { 11, 64, 180.0, 1024 },
        { 7,  16, 120.0, 512 },
    };

    constexpr double sampleRate = 48000.0;

    for (const auto& row : rows)
    {
        SCOPED_TRACE ("1/" + std::to_string (row.denominator) + " at " + std::to_string ((int) row.bpm)
                      + " BPM, blocks of " + std::to_string (row.blockSize));

        const auto numSamples = (int64_t) std::llround (8.0 * sampleRate * 60.0 / row.bpm) - 8;
        std::vector<int> notesOfA;

        auto run = [&] (bool looping)
        {
            BlockHost host (sampleRate, row.bpm, row.blockSize);
            host.p.setValueToValueTree (masterClockIndex, (float) row.clock);
            StepSong::setUp (host.p);
            notesOfA = StepSong::notesOfA (host.p);
            host.passes (4.0, looping);
            return host.play (numSamples, { row.blockSize });
        };

        const auto looped = run (true);
        const auto straight = run (false);

        ASSERT_FALSE (notesOfA.empty()) << "track A's notes are not apart from the others'";
        EXPECT_EQ (SameNotes::noteOnsOf (straight, notesOfA), 2 * row.denominator) << "track A without the loop";
        EXPECT_EQ (SameNotes::noteOnsOf (looped, notesOfA), 2 * row.denominator) << "track A in the loop";
        const ClockReference::Config clock { "", row.bpm, sampleRate, row.blockSize, row.clock, 0.0f, 0.5f, 0 };
        EXPECT_TRUE (SameNotes::asReference (looped, straight, (int) ClockReference::driftTolerance (clock)));
    }
}
