/*
 * Checks that the step clock's grouped routes are bit-identical to plain per-sample code.
 * ZoSimdPhasor::processWarped must equal process followed by getSwungPhase and a multiply by
 * ticksPerPass, including the phasor state it leaves. ZoSwinger's table must match a
 * one-entry-at-a-time formula, and warp must match getSwungPhase one phase at a time.
 * CalcUtils::firstTickOfStep must agree with a linear search using stepOfTick. Every comparison is
 * on bits, so rounding, -0 and NaN all count.
 */
#include "engine/CalcUtils.h"
#include "engine/ZoDsp.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

// The step clock's four-at-a-time routes must give exactly the values of the plain code they
// stand in for: the phasor, then getSwungPhase and the multiply to ticks on every sample; the
// swing table entry by entry; and the first tick of a step found by dividing every tick.

namespace
{
    // memcmp rather than ==, so NaN matches a NaN with the same bits and -0.0 differs from 0.0.
    bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof (float)) == 0; }

    // Compares all four lanes at once; used for the phasor's lane arrays.
    bool sameBits (const std::array<float, 4>& a, const std::array<float, 4>& b)
    {
        return std::memcmp (a.data(), b.data(), sizeof (a)) == 0;
    }

    // The table is filled here because getSwungPhase and warp read it.
    ZoSwinger<float> swingerFor (float ratio)
    {
        ZoSwinger<float> swinger;
        swinger.ratio = ratio;
        swinger.updateSwingTable();
        return swinger;
    }

    // The table entry for point i as the clock defines it, computed one entry at a time.
    float tableEntry (float ratio, int i)
    {
        // There are 512 points spaced 1/511 apart. m counts pairs of steps (8 pairs make 16 steps)
        // and r is the position within the pair, from 0 to 2 steps. Within a pair, 0 to ratio is
        // stretched onto the first step and ratio to 2 onto the second. Example with ratio 1.49: r
        // = 1.49 gives t = 1, the start of the pair's second step.
        const float x = (float) i * (1.0f / 511.0f);
        const float m = 8.0f * x;
        const float fr = m - std::trunc (m);
        const float r = fr + fr;
        const float t = r >= ratio ? (r - ratio) * (2.0f - 1.0f) / (2.0f - ratio) + 1.0f
                                   : (r - 0.0f) * (1.0f - 0.0f) / (ratio - 0.0f) + 0.0f;
        return ((m - fr) * 2.0f + t) / 16.0f;
    }

    // Returns the first index whose tick reads the step, or the block size when none does, which
    // includes an empty block.
    int firstTickOfStepByDivision (const std::vector<float>& ticks, int step)
    {
        for (size_t i = 0; i < ticks.size(); ++i)
            if (CalcUtils::stepOfTick (ticks[i]) == step)
                return (int) i;

        return (int) ticks.size();
    }
}

TEST (StepClockGroups, WarpedPhasesMatchThePlainRoute)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 1/96000 of a pass per sample, so a pass takes 96000 samples.
    const float at16th = 0.5f / 48000.0f;   // 1/16 at 120 BPM, 48 kHz

    struct Case
    {
        const char* name;
        float ratio, phase, target, current;
        int ramp, numSamples;
    };

    // ramp > 0: a glide from `current` to `target` with that many samples left.
    const Case cases[] = {
        { "1/16 with swing",                   1.1225f, 0.3f,     at16th,          at16th,   0,   512 },
        { "no swing, an odd length",           1.0f,    0.0f,     at16th,          at16th,   0,   333 },
        { "wrapping within the block",         0.8775f, 0.9995f,  at16th * 20.0f,  0.0f,     0,   512 },
        { "many segments per block",           1.49f,   0.1f,     0.0013f,         0.0f,     0,   512 },
        { "a lane lands on exactly 1",         1.2f,    0.5f,     0.25f,           0.0f,     0,   16 },
        { "increments above 1",               0.7f,    0.25f,    1.75f,           0.0f,     0,   64 },
        { "a start below 0",                   1.3f,    -0.3f,    0.001f,          0.0f,     0,   64 },
        { "a start that is not a number",      1.3f,    nan,      at16th,          0.0f,     0,   20 },
        { "fewer than four samples",           1.1f,    0.2f,     at16th,          0.0f,     0,   3 },
        { "glide from standing",               1.1225f, 0.0f,     at16th,          0.0f,     240, 512 },
        { "glide ending mid-group",            0.9f,    0.4f,     at16th * 40.0f,  at16th,   38,  128 },
        { "glide running past the block",      1.2f,    0.98f,    0.002f,          0.0005f,  700, 512 },
        { "glide down",                        1.2f,    0.6f,     at16th,          0.002f,   240, 512 },
        { "glide from below 0",                1.2f,    0.6f,     at16th,          -0.001f,  100, 64 },
    };

    // Each case runs one block through both routes from the same starting phasor.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto swinger = swingerFor (c.ratio);

        ZoSimdPhasor phasor;
        phasor.prepare (48000.0);
        phasor.targetIncrement = c.target;
        // Without a glide the increment is already at the target. With one, the remaining count
        // may differ from 240 (38, 700), so the glide starts midway.
        phasor.currentIncrement = c.ramp > 0 ? c.current : c.target;
        phasor.rampCounter = c.ramp;
        phasor.rampStep = c.ramp > 0 ? (c.target - c.current) / 240.0f : 0.0f;
        phasor.phase = c.phase;
        // Copied before either route runs, so both start from identical state.
        auto plain = phasor;

        std::vector<float> expected ((size_t) c.numSamples);
        float* channel = expected.data();
        juce::dsp::AudioBlock<float> block (&channel, 1, expected.size());
        plain.process (block, c.numSamples);
        // The raw phase of the last sample is kept before warping, for checking the return value.
        const float lastPhase = expected.back();

        for (auto& sample : expected)
            sample = swinger.getSwungPhase (sample) * CalcUtils::ticksPerPass;

        std::vector<float> ticks ((size_t) c.numSamples);
        // Writes ticks and returns the unscaled swung phase of the last sample.
        const float last = phasor.processWarped (ticks.data(), c.numSamples, swinger, CalcUtils::ticksPerPass);

        for (size_t i = 0; i < ticks.size(); ++i)
            ASSERT_TRUE (sameBits (ticks[i], expected[i])) << i << ": " << ticks[i] << " for " << expected[i];

        EXPECT_TRUE (sameBits (last, swinger.getSwungPhase (lastPhase)));
        // The state left behind must match too, or the next block would continue differently.
        EXPECT_TRUE (sameBits (phasor.phase, plain.phase));
        EXPECT_TRUE (sameBits (phasor.phaseLanes, plain.phaseLanes));
        EXPECT_TRUE (sameBits (phasor.incrementLanes, plain.incrementLanes));
        EXPECT_TRUE (sameBits (phasor.currentIncrement, plain.currentIncrement));
        EXPECT_EQ (phasor.rampCounter, plain.rampCounter);
    }
}

TEST (StepClockGroups, SwingTableAndWarpMatchTheEntryByEntryFormula)
{
    // The ratios include the ends of the swing range and one ulp above 1, where the table is only
    // barely different from none.
    for (float ratio : { 0.51f, 0.8775f, 1.0f, 1.1225f, 1.49f, std::nextafter (1.0f, 2.0f) })
    {
        SCOPED_TRACE (ratio);
        const auto swinger = swingerFor (ratio);

        for (int i = 0; i < 512; ++i)
            ASSERT_TRUE (sameBits (swinger.table[(size_t) i], tableEntry (ratio, i))) << i;

        // The 513th entry repeats the first.
        EXPECT_TRUE (sameBits (swinger.table[512], swinger.table[0]));

        // Phases in no order, some outside 0 to 1, warped as a block and one by one.
        std::vector<float> phases;

        // Every fifth phase falls from 0.5 in steps of 0.05 to -1.5; the rest rise from 0.3. The
        // order is mixed, and some phases are below 0.
        for (int i = 0; i < 203; ++i)
            phases.push_back (i % 5 == 0 ? 0.5f - 0.01f * (float) i : 0.3f + 0.0004f * (float) i);

        // Edge inputs: negative zero, exactly 1, and NaN.
        phases.push_back (-0.0f);
        phases.push_back (1.0f);
        phases.push_back (std::numeric_limits<float>::quiet_NaN());

        auto warped = phases;
        // warp scales by 3 but returns the unscaled swung phase of the last element.
        const float last = swinger.warp (warped.data(), (int) warped.size(), 3.0f);

        for (size_t i = 0; i < phases.size(); ++i)
            ASSERT_TRUE (sameBits (warped[i], swinger.getSwungPhase (phases[i]) * 3.0f)) << i;

        EXPECT_TRUE (sameBits (last, swinger.getSwungPhase (phases.back())));
    }
}

TEST (StepClockGroups, FirstTickOfAStepMatchesDividingEveryTick)
{
    // One ulp below the boundaries of step 1 and of a whole pass.
    const float below240 = std::nextafter (240.0f, 0.0f);
    const float justBelow3840 = std::nextafter (3840.0f, 0.0f);

    struct Case
    {
        const char* name;
        std::vector<float> ticks;
        int step;
    };

    const Case cases[] = {
        { "a boundary after a run",        { 100, 100, 100, 100, 100, 239, below240, 240, 250, 260 }, 1 },
        { "the step from the first tick",  { 250, 250, 250, 250, 250 }, 1 },
        { "no tick of the step",           { 10, 20, 30, 40, 50, 60, 70, 80 }, 3 },
        { "the last step's upper end",     { 3600, 3700, 3839.78f, justBelow3840, 3840, 3900 }, 0 },
        { "a second pass reads step 0",    { 500, 500, 500, 500, 3840, 1 }, 0 },
        { "below 0",                       { 500, 500, 500, 500, -100, -0.0f, 0 }, 0 },
        { "a negative step",               { 10, 10, 10, 10, -300, -250 }, -1 },
        { "an empty block",                { }, 4 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The grouped search must give the reference's index in every case, including a step never
        // reached and an empty block.
        EXPECT_EQ (CalcUtils::firstTickOfStep (c.ticks.data(), (int) c.ticks.size(), c.step),
                   firstTickOfStepByDivision (c.ticks, c.step));
    }

    // Every step's first tick across a whole pass of a swung clock, one tick per table point.
    const auto swinger = swingerFor (1.3f);
    std::vector<float> pass;

    // 4001 ticks span a whole pass including phase 1.0, more finely than the table's points.
    for (int i = 0; i <= 4000; ++i)
        pass.push_back (swinger.getSwungPhase ((float) i / 4000.0f) * CalcUtils::ticksPerPass);

    // Each of the 16 steps is checked, so every step boundary of the swung clock is covered.
    for (int step = 0; step < 16; ++step)
        EXPECT_EQ (CalcUtils::firstTickOfStep (pass.data(), (int) pass.size(), step),
                   firstTickOfStepByDivision (pass, step)) << step;
}
