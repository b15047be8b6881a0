/*
 * Tests the five per-lane step engines of track A (gate, pitch, length, hold, velo) by feeding
 * them hand-built tick blocks from TickBlocks. The cases cover how seqDirProcess turns a step
 * count into an output step for each direction, and how a lane moves only to the clock step at a
 * block's last sample. They also check the sample offset and step parity the gate lane records,
 * and how hold, reset, retrigger restarts, offline running and the advance modes control movement.
 * Lanes bundles one model, one EngineTiming and the five engines, so the lanes share timing and
 * write one StepTuple as in a real block. Where the advance mode depends on the gate, the gate
 * lane is run first.
 */
#include "TickBlocks.h"
#include "engine/RowEngineBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

namespace
{
    using TickBlocks::ticks;
    using TickBlocks::at;
    using TickBlocks::across;

    // Holds values the lanes are not expected to write, so equality with it shows a block left the
    // tuple untouched.
    const StepTuple untouched { false, -1.0, -1.0, -1.0f, false, -99 };

    // The five lane engines of track A over one model, and one step tuple they all write.
    struct Lanes
    {
        Lanes()
        {
            for (int s = 0; s < 16; ++s)
                for (int p = 0; p < 12; ++p)
                {
                    // Gates are on everywhere and each pitch value equals step / 16, so the pitch
                    // written to the tuple tells which step played: step 4 writes 0.25.
                    model.gateRows[0].stepValues[p][s] = 1;
                    model.pitchRows[0].stepValues[p][s] = (float) s / 16.0f;   // the value names its step
                }
        }

        // One block of one lane.
        void run (RowEngineBase& lane, std::vector<float> tickValues, bool hold = false, bool restart = false,
                  bool trigger = false, int pattern = 0)
        {
            // The tick values are wrapped as a one-channel AudioBlock over the vector's storage.
            // The vector is taken by value so it outlives the process call.
            float* channel = tickValues.data();
            juce::dsp::AudioBlock<float> block (&channel, 1, tickValues.size());
            // process takes hold, restart, block, tuple, output buffer, pattern and trigger in
            // that order. run reorders them so most tests pass only ticks.
            lane.process (hold, restart, block, step, out, pattern, trigger);
        }

        // The pitch lane's last step and direction in a pattern.
        void setLane (int lastStep, int direction, int pattern = 0)
        {
            model.pitchRows[0].lastStep[pattern] = lastStep;
            model.pitchRows[0].direction[pattern] = direction;
        }

        GlobalData model;
        EngineTiming timing;
        StepOnOffRowEngine gate { 0, model, timing };
        PitchRowEngine pitch { 0, model, timing };
        StepLengRowEngine length { 0, model, timing };
        SlideRowEngine hold { 0, model, timing };
        VeloRowEngine velo { 0, model, timing };
        StepTuple step = untouched;
        juce::MidiBuffer out;
    };

    // The output step that seqDirProcess picks for a lane shape and a step count.
    int pick (RowEngineBase& lane, int lastStep, int direction, int count)
    {
        // Sets the shape on the engine itself, not on the model; seqDirProcess reads stepCount,
        // lastStep and direction and leaves its choice in outputStep.
        lane.lastStep = lastStep;
        lane.direction = direction;
        lane.stepCount = count;
        int depth = 0;
        lane.seqDirProcess (depth);
        return lane.outputStep;
    }
}

//==============================================================================
TEST (LaneDirection, CountsMapToStepsForTheFixedDirections)
{
    struct Case { int direction, lastStep; std::vector<int> steps; };   // steps for counts 0, 1, 2, ...
    // Direction 0 plays forward and 1 backward. Direction 2 ping-pongs without repeating the ends,
    // a period of 2 x lastStep (6 for lastStep 3). Direction 3 plays each end twice, a period of 2
    // x (lastStep + 1) (8 for lastStep 3).
    const Case cases[] = {
        { 0, 3, { 0, 1, 2, 3, 0, 1, 2, 3, 0, 1 } },
        { 1, 3, { 3, 2, 1, 0, 3, 2, 1, 0, 3, 2 } },
        { 2, 3, { 0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0 } },
        { 3, 3, { 0, 1, 2, 3, 3, 2, 1, 0, 0, 1, 2, 3, 3 } },
        { 2, 1, { 0, 1, 0, 1, 0 } },
        { 3, 1, { 0, 1, 1, 0, 0, 1 } },
        { 0, 15, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1 } },
        { 1, 15, { 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 15 } },
        { 2, 15, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1 } },
        { 3, 15, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 1 } },
    };

    Lanes lanes;

    for (const auto& c : cases)
        for (int count = 0; count < (int) c.steps.size(); ++count)
            EXPECT_EQ (pick (lanes.pitch, c.lastStep, c.direction, count), c.steps[(size_t) count])
                << "direction " << c.direction << " last " << c.lastStep << " count " << count;

    // A lane of one step plays step 0 in every direction, the random ones included.
    for (int direction = 0; direction <= 5; ++direction)
        for (int count = 0; count < 40; ++count)
            EXPECT_EQ (pick (lanes.pitch, 0, direction, count), 0) << "direction " << direction << " count " << count;
}

TEST (LaneDirection, RandomStaysWithinTheLaneAndReachesEveryStep)
{
    Lanes lanes;
    std::set<int> seen;

    // Direction 4 over steps 0 to 5: 400 draws must stay in range and between them hit all six
    // steps.
    for (int i = 0; i < 400; ++i)
    {
        const int s = pick (lanes.pitch, 5, 4, i);
        ASSERT_GE (s, 0);
        ASSERT_LE (s, 5);
        seen.insert (s);
    }

    EXPECT_EQ (seen.size(), 6u);
}

TEST (LaneDirection, ShufflePlaysEveryStepOncePerRoundInEveryOrder)
{
    Lanes lanes;
    auto& lane = lanes.pitch;

    // Eight steps: each run of eight is an order of 0 to 7.
    for (int round = 0; round < 20; ++round)
    {
        std::set<int> played;

        // The count stays 0 on every call: the shuffle moves on through its own state, not through
        // the count.
        for (int i = 0; i < 8; ++i)
            played.insert (pick (lane, 7, 5, 0));

        EXPECT_EQ (played.size(), 8u) << "round " << round;
    }

    // Four steps: each round is one of the 24 orders, and over many rounds every one of them
    // turns up (a shuffle that never leaves an entry in place, say, reaches only 6 of them).
    lane.reset();
    // Whole rounds are stored as sequences, so 24 distinct entries means every permutation of four
    // steps appeared.
    std::set<std::vector<int>> orders;

    for (int round = 0; round < 3000; ++round)
    {
        std::vector<int> order;

        for (int i = 0; i < 4; ++i)
            order.push_back (pick (lane, 3, 5, 0));

        auto sorted = order;
        std::sort (sorted.begin(), sorted.end());
        // Each sorted round must be exactly 0 to 3: no repeats, none missed, nothing outside the
        // lane.
        ASSERT_EQ (sorted, (std::vector<int> { 0, 1, 2, 3 })) << "round " << round;
        orders.insert (order);
    }

    EXPECT_EQ (orders.size(), 24u);
}

TEST (LaneDirection, ShortenedShuffleLaneSkipsTheEntriesBeyondItsEnd)
{
    Lanes lanes;
    auto& lane = lanes.pitch;

    for (int trial = 0; trial < 50; ++trial)
    {
        lane.reset();

        // Two steps of an order of 0 to 7, then the lane is cut to 0 to 3.
        std::set<int> rest { 0, 1, 2, 3 };
        // A pick of 4 to 7 erases nothing, so rest ends up holding the entries of 0 to 3 that the
        // order has not yet played.
        rest.erase (pick (lane, 7, 5, 0));
        rest.erase (pick (lane, 7, 5, 0));

        // The old order goes on with its entries that still fit...
        std::set<int> next;

        // Exactly as many picks as entries of 0 to 3 remain; they must be those entries, with 4 to
        // 7 skipped.
        for (size_t i = 0; i < rest.size(); ++i)
            next.insert (pick (lane, 3, 5, 0));

        EXPECT_EQ (next, rest) << "trial " << trial;

        // ...and then a fresh order of the four steps follows.
        std::set<int> fresh;

        for (int i = 0; i < 4; ++i)
            fresh.insert (pick (lane, 3, 5, 0));

        EXPECT_EQ (fresh.size(), 4u) << "trial " << trial;
        EXPECT_LE (*fresh.rbegin(), 3) << "trial " << trial;
    }
}

TEST (LaneDirection, UnknownDirectionKeepsTheOutputStep)
{
    Lanes lanes;

    for (int direction : { -1, 6, 7, 100 })
    {
        // outputStep is seeded to 9, beyond lastStep 2, so an unchanged result can only mean the
        // direction was not handled.
        lanes.pitch.outputStep = 9;
        EXPECT_EQ (pick (lanes.pitch, 15, direction, 3), 9) << direction;
        EXPECT_EQ (pick (lanes.pitch, 2, direction, 5), 9) << direction;
    }
}

TEST (LaneDirection, NegativeCountStaysWithinTheLane)
{
    Lanes lanes;

    for (int direction = 0; direction <= 5; ++direction)
        for (int lastStep : { 0, 1, 2, 3, 4, 7, 15 })
            for (int count = -1; count >= -240; --count)
            {
                // A reset before each pick, so leftover shuffle state from one count can't carry
                // into the next.
                lanes.pitch.reset();
                const int s = pick (lanes.pitch, lastStep, direction, count);
                ASSERT_GE (s, 0) << "direction " << direction << " last " << lastStep << " count " << count;
                ASSERT_LE (s, lastStep) << "direction " << direction << " last " << lastStep << " count " << count;
            }
}

TEST (LaneDirection, RelativeRestartBeforeTheClockWrapsStaysWithinTheLane)
{
    // With the retrigger on, a restart taken at step 10 makes the steps 0 to 9 of the same pass
    // count below 0 when the pass count has not moved on.
    for (int direction = 0; direction <= 5; ++direction)
        for (int lastStep : { 1, 3, 4, 7, 15 })
        {
            Lanes lanes;
            lanes.model.retrigger = true;
            lanes.setLane (lastStep, direction);

            // The restart comes in the block on clock step 10. The following blocks then run 11 to
            // 15 and wrap to 0 to 9 with cycleCount unchanged, which is what makes the counts
            // negative.
            lanes.run (lanes.pitch, at (10), false, true);

            for (int s : { 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 })
            {
                lanes.run (lanes.pitch, at (s));
                EXPECT_GE (lanes.pitch.outputStep, 0) << "direction " << direction << " last " << lastStep << " step " << s;
                EXPECT_LE (lanes.pitch.outputStep, lastStep) << "direction " << direction << " last " << lastStep << " step " << s;
            }
        }
}

//==============================================================================
TEST (LaneClock, MovesOnlyToTheStepInForceAtTheBlocksLastSample)
{
    struct Block { std::vector<float> ticks; bool moves; int step; };
    const Block blocks[] = {
        { at (0), true, 0 },                                        // the first block always moves
        { at (0), false, 0 },
        { across (0, 1, 300), true, 1 },
        { at (1), false, 1 },
        { ticks ({ { 1000, 1 }, { 3000, 2 }, { 96, 3 } }), true, 3 },  // two boundaries: step 2 is never played
        { across (3, 4, 511), true, 4 },                            // a boundary at the last sample counts
        { ticks ({ { 100, 5 }, { 412, 4 } }), false, 4 },           // only the last sample matters
        { at (6), true, 6 },
    };

    Lanes lanes;
    auto& row = lanes.model.pitchRows[0];
    int index = 0;

    for (const auto& b : blocks)
    {
        // The tuple and stepChanged are cleared before each block, so a block that doesn't move
        // can be seen to leave both alone.
        lanes.step = untouched;
        row.stepChanged = 0;
        lanes.run (lanes.pitch, b.ticks);

        EXPECT_EQ (lanes.pitch.outputStep, b.step) << "block " << index;

        if (b.moves)
        {
            // The tuple's pitch is step / 16 because of how the constructor filled the pitch row.
            EXPECT_EQ (std::get<StepField::pitch> (lanes.step), (double) b.step / 16.0) << "block " << index;
            EXPECT_EQ (row.currentStep.load(), b.step) << "block " << index;
            EXPECT_EQ (row.stepChanged.load(), 1) << "block " << index;
        }
        else
        {
            EXPECT_EQ (lanes.step, untouched) << "block " << index;
            EXPECT_EQ (row.stepChanged.load(), 0) << "block " << index;
        }

        ++index;
    }
}

TEST (LaneClock, ShortLaneRunsAgainstTheSixteenStepsAndCarriesIntoTheNextPass)
{
    struct Case { int lastStep; std::vector<int> steps; };   // 16 steps of pass 0, then step 0 of pass 1
    const Case cases[] = {
        { 4, { 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1 } },
        { 2, { 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1 } },
        { 15, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0 } },
        { 6, { 0, 1, 2, 3, 4, 5, 6, 0, 1, 2, 3, 4, 5, 6, 0, 1, 2 } },
    };

    for (const auto& c : cases)
    {
        Lanes lanes;
        // Forward over 0 to lastStep. For lastStep 4, clock step 5 plays 0 again, and pass 1's
        // step 0 counts 16, which gives 16 mod 5 = 1.
        lanes.setLane (c.lastStep, 0);
        std::vector<int> played;

        for (int s = 0; s < 16; ++s)
        {
            lanes.run (lanes.pitch, at (s));
            played.push_back (lanes.pitch.outputStep);
        }

        // Pass 1: the lane's count becomes 16 plus the clock step, so it continues from where pass
        // 0 left off.
        lanes.timing.cycleCount = 1;
        lanes.run (lanes.pitch, at (0));
        played.push_back (lanes.pitch.outputStep);

        EXPECT_EQ (played, c.steps) << "last step " << c.lastStep;
    }
}

TEST (LaneClock, GateLaneTakesTheSampleWhereItsStepBeganAndTheStepParity)
{
    struct Block { std::vector<float> ticks; int offset; bool odd; };
    const Block blocks[] = {
        { at (0), 1, false },               // step 0 from the block's first sample: offset 1
        { across (0, 1, 200), 200, true },
        { at (2), 0, false },               // any other step from the first sample: offset 0
        { across (2, 3, 511), 511, true },
        { across (3, 15, 100), 100, true },
        { across (15, 0, 77), 77, false },  // step 0 later in the block: its index
        { at (1), 0, true },
        { at (15), 0, true },
        { at (0), 1, false },
    };

    Lanes lanes;
    // Gate step 2 of pattern 0 is turned off, so the tuple's gate field shows it reads the step's
    // value, not just that the step moved.
    lanes.model.gateRows[0].stepValues[0][2] = 0;
    int index = 0;

    for (const auto& b : blocks)
    {
        lanes.step = untouched;
        lanes.run (lanes.gate, b.ticks);

        const int s = lanes.gate.outputStep;
        EXPECT_EQ (lanes.gate.sampleOffset, b.offset) << "block " << index;
        EXPECT_EQ (std::get<StepField::offset> (lanes.step), b.offset) << "block " << index;
        EXPECT_EQ (std::get<StepField::gate> (lanes.step), s != 2) << "block " << index;
        // gateStepOdd follows the output step: true for steps 1, 3 and 15, false for 0 and 2.
        EXPECT_EQ (lanes.timing.gateStepOdd, b.odd) << "block " << index;
        ++index;
    }

    // Only the gate lane sets the parity.
    lanes.timing.gateStepOdd = false;
    lanes.run (lanes.pitch, at (3));
    EXPECT_EQ (lanes.pitch.outputStep, 3);
    EXPECT_FALSE (lanes.timing.gateStepOdd);
}

TEST (LaneClock, GateOffsetCountsFromTheStartOfAPartOfTheTickBlock)
{
    // A long host block is played in parts: each part's offsets count from its own first sample.
    Lanes lanes;
    // The gate lane is put on step 15 first, so the part's move to step 0 is a real change.
    lanes.run (lanes.gate, at (15));

    auto values = ticks ({ { 300, 15 }, { 212, 0 } });
    float* channel = values.data();
    juce::dsp::AudioBlock<float> whole (&channel, 1, values.size());
    // The second half of a 512-sample block, samples 256 to 511. Step 0 begins at sample 300 of
    // the whole block, which is 44 into the part.
    auto part = whole.getSubBlock (256, 256);
    lanes.gate.process (false, false, part, lanes.step, lanes.out, 0, false);

    EXPECT_EQ (lanes.gate.outputStep, 0);
    EXPECT_EQ (lanes.gate.sampleOffset, 44);
}

TEST (LaneClock, HoldKeepsEveryLaneOnItsStep)
{
    Lanes lanes;
    lanes.run (lanes.gate, at (0));
    lanes.run (lanes.pitch, at (0));

    // The tuple and parity are cleared, so the held block can be seen to write neither.
    lanes.step = untouched;
    lanes.timing.gateStepOdd = false;
    lanes.run (lanes.gate, across (0, 1, 100), true);
    lanes.run (lanes.pitch, across (0, 1, 100), true);

    EXPECT_EQ (lanes.gate.outputStep, 0);
    EXPECT_EQ (lanes.pitch.outputStep, 0);
    EXPECT_EQ (lanes.step, untouched);
    EXPECT_FALSE (lanes.timing.gateStepOdd);

    // The next block without the hold moves on.
    lanes.run (lanes.pitch, at (1));
    EXPECT_EQ (lanes.pitch.outputStep, 1);
}

TEST (LaneClock, ResetStartsTheLaneAgain)
{
    Lanes lanes;

    for (int s : { 0, 1, 2, 3 })
        lanes.run (lanes.pitch, at (s));

    lanes.pitch.reset();
    EXPECT_EQ (lanes.pitch.outputStep, 0);

    // The same clock step as before the reset moves the lane again.
    lanes.model.pitchRows[0].stepChanged = 0;
    // stepChanged was cleared above, so reading 1 afterwards shows that this run, after the reset,
    // wrote the move.
    lanes.run (lanes.pitch, at (3));
    EXPECT_EQ (lanes.pitch.outputStep, 3);
    EXPECT_EQ (lanes.model.pitchRows[0].stepChanged.load(), 1);
}

TEST (LaneClock, LaneShapeIsReadFromTheModelEveryBlock)
{
    Lanes lanes;
    lanes.setLane (15, 0, 2);
    // Pattern 2 is passed to process, so the lane reads that pattern's last step and direction,
    // which setLane wrote.
    lanes.run (lanes.pitch, at (5), false, false, false, 2);
    EXPECT_EQ (lanes.pitch.outputStep, 5);

    lanes.setLane (3, 1, 2);
    lanes.run (lanes.pitch, at (6), false, false, false, 2);   // backward over 0 to 3: 3 - (6 rem 4)
    EXPECT_EQ (lanes.pitch.outputStep, 1);
    EXPECT_EQ (lanes.pitch.lastStep, 3);
    EXPECT_EQ (lanes.pitch.direction, 1);
}

//==============================================================================
TEST (LaneAdvance, GateModeMovesTheOtherLanesOnlyOnGatesThatFire)
{
    Lanes lanes;
    // Advance mode 1: the gate lane follows the clock, and the other lanes step only when a gate
    // fires.
    lanes.model.advanceMode = 1;

    // Gates on at steps 0, 1, 3, 4; off at 2 and 5.
    for (int s : { 2, 5 })
        lanes.model.gateRows[0].stepValues[0][s] = 0;

    struct Block { int clockStep; int gateStep; bool fires; int pitchStep; };
    const Block blocks[] = {
        { 0, 0, true, 0 }, { 1, 1, true, 1 }, { 2, 2, false, 1 },
        { 3, 3, true, 2 }, { 4, 4, true, 3 }, { 5, 5, false, 3 },
        { 5, 5, false, 3 },     // the gate lane stays: no new gate
        { 6, 6, true, 4 },
    };

    for (const auto& b : blocks)
    {
        // A default tuple for each block, so the gate field reflects only this block's firing.
        lanes.step = StepTuple {};
        lanes.run (lanes.gate, at (b.clockStep));
        lanes.run (lanes.pitch, at (b.clockStep));
        lanes.run (lanes.velo, at (b.clockStep));

        EXPECT_EQ (lanes.gate.outputStep, b.gateStep) << "clock step " << b.clockStep;
        EXPECT_EQ (std::get<StepField::gate> (lanes.step), b.fires) << "clock step " << b.clockStep;
        EXPECT_EQ (lanes.pitch.outputStep, b.pitchStep) << "clock step " << b.clockStep;
        EXPECT_EQ (lanes.velo.outputStep, b.pitchStep) << "clock step " << b.clockStep;
    }
}

TEST (LaneAdvance, MidiTrigModeMovesTheOtherLanesOncePerTrigger)
{
    Lanes lanes;
    // Mode 2: the trigger argument moves the non-gate lanes one step per triggered block. Two
    // triggers on the same clock step 3 give two moves.
    lanes.model.advanceMode = 2;
    lanes.model.gateRows[0].stepChanged = 0;
    lanes.model.pitchRows[0].stepChanged = 0;

    struct Block { int clockStep; bool trigger; int pitchStep; bool pitchMoves; };
    const Block blocks[] = {
        { 0, false, 0, false }, { 1, true, 0, true }, { 2, false, 0, false },
        { 3, true, 1, true }, { 3, true, 2, true }, { 4, false, 2, false },
    };

    for (const auto& b : blocks)
    {
        lanes.step = untouched;
        lanes.run (lanes.gate, at (b.clockStep), false, false, b.trigger);

        // The gate lane never moves in this mode and leaves the tuple to the trigger.
        EXPECT_EQ (lanes.step, untouched) << "clock step " << b.clockStep;
        EXPECT_EQ (lanes.gate.outputStep, 0);
        EXPECT_EQ (lanes.model.gateRows[0].stepChanged.load(), 0);

        lanes.run (lanes.pitch, at (b.clockStep), false, false, b.trigger);
        EXPECT_EQ (lanes.pitch.outputStep, b.pitchStep) << "clock step " << b.clockStep;
        // exchange(0) reads and clears the flag, so each block is judged on its own move.
        EXPECT_EQ (lanes.model.pitchRows[0].stepChanged.exchange (0), b.pitchMoves ? 1 : 0) << "clock step " << b.clockStep;
    }
}

TEST (LaneAdvance, RelativeRestartCountsFromTheRestartStep)
{
    struct Block { int clockStep; bool restart; int cycleCount; };
    struct Case
    {
        const char* name;
        bool retrigger, offline;
        std::vector<Block> blocks;
        std::vector<int> steps;     // the output step after each block; the lane is 0 to 4, forward
    };

    const Case cases[] = {
        { "restart waits for the next clock step", true, false,
          { { 3, false, 2 }, { 4, false, 2 }, { 4, true, 0 }, { 5, false, 0 }, { 6, false, 0 } },
          { 0, 1, 1, 0, 1 } },
        { "restart in a block that moves", true, false,
          { { 3, false, 2 }, { 4, true, 0 }, { 5, false, 0 } },
          { 0, 0, 1 } },
        { "a pass ends before the restart takes effect", true, false,
          { { 14, false, 2 }, { 15, false, 2 }, { 15, true, 0 }, { 0, false, 1 }, { 1, false, 1 } },
          { 1, 2, 2, 1, 2 } },     // 16 + 0 - 0 = 16 plays step 1
        { "restart from the first pass", true, false,
          { { 7, false, 0 }, { 9, true, 0 }, { 10, false, 0 }, { 15, false, 0 }, { 0, false, 1 } },
          { 2, 0, 1, 1, 2 } },     // 16 + 0 - 9 = 7
        { "no retrigger: the restart changes nothing", false, false,
          { { 3, false, 2 }, { 4, true, 2 }, { 5, false, 2 } },
          { 0, 1, 2 } },
        { "offline lanes count from the pass", true, true,
          { { 3, false, 2 }, { 4, true, 2 }, { 5, false, 2 } },
          { 0, 1, 2 } },
    };

    // Each case checks output step = (16 x cycleCount + clock step - restart step) mod 5. The
    // restart step is the clock step of the first block that moves at or after the restart. In the
    // first case the restart block stays on 4, so the restart step is 5 and clock step 6 gives 1.
    for (const auto& c : cases)
    {
        Lanes lanes;
        lanes.model.retrigger = c.retrigger;
        // Offline timing makes the restart count from the pass as without retrigger, as the last
        // case shows.
        lanes.timing.offline = c.offline;
        lanes.setLane (4, 0);
        std::vector<int> steps;

        for (const auto& b : c.blocks)
        {
            lanes.timing.cycleCount = b.cycleCount;
            lanes.run (lanes.pitch, at (b.clockStep), false, b.restart);
            steps.push_back (lanes.pitch.outputStep);
        }

        EXPECT_EQ (steps, c.steps) << c.name;
    }
}

TEST (LaneAdvance, OfflineLanesLeaveThePlayheadsAlone)
{
    for (int mode : { 0, 1, 2 })
    {
        Lanes lanes;
        lanes.timing.offline = true;
        lanes.model.advanceMode = mode;

        // Every playhead starts at 9 with its flag clear, so any write by an offline lane would
        // show.
        for (int t = 0; t < 5; ++t)
            lanes.model.withRow (t, 0, [] (auto& row) { row.currentStep = 9; row.stepChanged = 0; });

        for (int s : { 0, 1, 2, 3 })
        {
            lanes.step = StepTuple { true, 0.0, 0.0, 0.0f, false, 0 };
            // Each clock step is reached from the one before within the block; the gate lane runs
            // first, and trigger is on for mode 2.
            for (auto* lane : std::initializer_list<RowEngineBase*> { &lanes.gate, &lanes.pitch, &lanes.velo, &lanes.length, &lanes.hold })
                lanes.run (*lane, across (s == 0 ? 15 : s - 1, s, 50), false, false, true);
        }

        // The lanes still step while offline: pitch ends on clock step 3 in every mode.
        EXPECT_EQ (lanes.pitch.outputStep, 3) << "mode " << mode;

        for (int t = 0; t < 5; ++t)
            lanes.model.withRow (t, 0, [&] (auto& row)
            {
                EXPECT_EQ (row.currentStep.load(), 9) << "mode " << mode << " lane " << t;
                EXPECT_EQ (row.stepChanged.load(), 0) << "mode " << mode << " lane " << t;
            });

        // The gate-step parity of an offline engine is still kept.
        if (mode != 2)
            EXPECT_TRUE (lanes.timing.gateStepOdd) << "mode " << mode;
    }
}

TEST (LaneValues, EachLaneWritesItsValueIntoTheTuple)
{
    struct Case { float lo, hi, value, expected; };
    // The value is scaled between the bounds taken low to high: lo + value x (hi - lo). For
    // example, 0.25 + 0.5 x 1.75 = 1.125, and 0.5 + 0.25 x 0.5 = 0.625.
    const Case scaled[] = {
        { 0.25f, 2.0f, 0.5f, 1.125f },
        { 2.0f, 0.25f, 0.5f, 1.125f },     // the bounds in either order
        { 0.5f, 1.0f, 0.25f, 0.625f },
        { 1.0f, 0.5f, 0.0f, 0.5f },
        { 0.5f, 1.0f, 1.0f, 1.0f },
        { 0.75f, 0.75f, 0.3f, 0.75f },
    };

    for (const auto& c : scaled)
    {
        Lanes lanes;
        lanes.model.lengthRows[0].minVal = c.lo;
        lanes.model.lengthRows[0].maxVal = c.hi;
        // Pattern 7, step 0, because the runs below pass pattern 7 and clock step 0.
        lanes.model.lengthRows[0].stepValues[7][0] = c.value;
        lanes.model.veloRows[0].minVal = c.lo;
        lanes.model.veloRows[0].maxVal = c.hi;
        lanes.model.veloRows[0].stepValues[7][0] = c.value;

        lanes.run (lanes.length, at (0), false, false, false, 7);
        lanes.run (lanes.velo, at (0), false, false, false, 7);

        EXPECT_EQ (std::get<StepField::length> (lanes.step), c.expected) << c.lo << " " << c.hi << " " << c.value;
        // Length and velocity use the same scaling; the velocity field is compared as a double.
        EXPECT_EQ (std::get<StepField::velocity> (lanes.step), (double) c.expected) << c.lo << " " << c.hi << " " << c.value;
    }

    Lanes lanes;
    lanes.model.pitchRows[0].stepValues[0][4] = 0.3f;
    lanes.model.gateRows[0].stepValues[0][4] = 0;
    lanes.model.holdRows[0].stepValues[0][4] = 1;

    for (auto* lane : std::initializer_list<RowEngineBase*> { &lanes.gate, &lanes.pitch, &lanes.hold })
        lanes.run (*lane, at (4));

    // Pitch is the raw step value widened to double, with no scaling applied.
    EXPECT_EQ (std::get<StepField::pitch> (lanes.step), (double) 0.3f);
    EXPECT_FALSE (std::get<StepField::gate> (lanes.step));
    EXPECT_TRUE (std::get<StepField::hold> (lanes.step));

    // A gate value of 2 also counts as on, and a hold value of 0 is off.
    lanes.model.gateRows[0].stepValues[0][5] = 2;
    lanes.model.holdRows[0].stepValues[0][5] = 0;

    for (auto* lane : std::initializer_list<RowEngineBase*> { &lanes.gate, &lanes.hold })
        lanes.run (*lane, at (5));

    EXPECT_TRUE (std::get<StepField::gate> (lanes.step));
    EXPECT_FALSE (std::get<StepField::hold> (lanes.step));
}
