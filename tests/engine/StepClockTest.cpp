#include "engine/CalcUtils.h"
#include "engine/ZoDsp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
    // A one-channel block over a vector the test owns.
    struct BlockOver
    {
        explicit BlockOver (std::vector<float>& data) : channel (data.data()), block (&channel, 1, data.size()) {}
        float* channel;
        juce::dsp::AudioBlock<float> block;
    };
}

TEST (StepClock, SyncedRateAndStepLength)
{
    struct Case { int index; float tempo; float rate; float sampleRate; float samplesPerStep; };

    // Samples per step at 1/24 and 1/48 are a hair below the round figures: a full-step note
    // at 1/24, 120 BPM, 48 kHz truncates to 3999 samples.
    const Case cases[] = {
        { 14, 120.0f, 0.5f,         48000.0f, 6000.0f },
        { 15, 120.0f, 0.75f,        48000.0f, 3999.9998f },
        {  7, 120.0f, 0.03125f,     48000.0f, 96000.0f },
        { 20, 120.0f, 4.0f,         44100.0f, 689.0625f },
        {  0, 120.0f, 1.0f / 4096,  48000.0f, 12288000.0f },
        { 17,  90.0f, 0.0f,         48000.0f, 2666.6665f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.index);

        if (c.rate > 0.0f)
            EXPECT_FLOAT_EQ (CalcUtils::getSyncedRateHz (c.index, c.tempo), c.rate);

        const float sps = CalcUtils::samplesPerStep (1.0f / c.tempo, c.index, c.sampleRate);
        EXPECT_FLOAT_EQ (sps, c.samplesPerStep);
    }

    EXPECT_LT (CalcUtils::samplesPerStep (1.0f / 120.0f, 15, 48000.0f), 4000.0f);
    EXPECT_EQ ((int) (1.0f * (CalcUtils::samplesPerStep (1.0f / 120.0f, 15, 48000.0f) * 1.0f)), 3999);
}

TEST (StepClock, RateLimitsAndBadIndexes)
{
    EXPECT_EQ (CalcUtils::getSyncedRateHz (21, 120.0f), 0.0625f);
    EXPECT_EQ (CalcUtils::getSyncedRateHz (-1, 120.0f), 0.0625f);
    EXPECT_EQ (CalcUtils::samplesPerStep (1.0f / 120.0f, 21, 48000.0f), 0.0f);
    EXPECT_EQ (CalcUtils::samplesPerStep (1.0f / 120.0f, -1, 48000.0f), 0.0f);

    const float atTen = CalcUtils::getSyncedRateHz (14, 10.0f);
    EXPECT_EQ (CalcUtils::getSyncedRateHz (14, 5.0f), atTen);
    EXPECT_EQ (CalcUtils::getSyncedRateHz (14, 0.0f), atTen);
    EXPECT_EQ (CalcUtils::getSyncedRateHz (14, std::numeric_limits<float>::quiet_NaN()), atTen);
}

TEST (StepClock, SwingRatio)
{
    struct Case { float amount; float ratio; };
    const Case cases[] = {
        { 0.0f, 1.0f }, { -1.0f, 0.51f }, { 1.0f, 1.49f }, { 0.5f, 1.1225f }, { -0.5f, 0.8775f },
        { 1.0e-5f, 1.0f },   // so little swing that the ratio is exactly none
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.amount);
        EXPECT_FLOAT_EQ (CalcUtils::swingRatio (c.amount), c.ratio);
    }

    EXPECT_EQ (CalcUtils::swingRatio (0.0f), 1.0f);
}

TEST (StepClock, TickToStep)
{
    // A pass is 3839.78 ticks, so warped phase 1.0 is still step 15, and phase 1/16 still step 0.
    EXPECT_EQ (CalcUtils::stepOfTick (0.0625f * CalcUtils::ticksPerPass), 0);
    EXPECT_EQ (CalcUtils::stepOfTick (1.0f * CalcUtils::ticksPerPass), 15);
    EXPECT_EQ (CalcUtils::stepOfTick (240.0f), 1);
    EXPECT_EQ (CalcUtils::stepOfTick (3600.0f), 15);
}

TEST (StepClock, PhasorGroupsOfFourThenSingleSamples)
{
    ZoSimdPhasor phasor;
    phasor.prepare (48000.0);
    phasor.rampLength = 0;
    phasor.setIncrement (0.1f);
    phasor.phase = 0.25f;

    std::vector<float> out (7);
    BlockOver view (out);
    auto& block = view.block;
    phasor.process (block, 7);

    const float f = 0.1f;
    const float lane3 = 3.0f * f + f;   // (3 x f) + f, not 4 x f
    const float group[] = { 0.25f + f, 0.25f + (1.0f * f + f), 0.25f + (2.0f * f + f), 0.25f + lane3 };

    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (out[(size_t) i], group[i]) << i;

    float running = group[3];

    for (int i = 4; i < 7; ++i)
    {
        running = running + f;
        EXPECT_EQ (out[(size_t) i], running - std::trunc (running)) << i;
    }

    EXPECT_FLOAT_EQ (phasor.phase, std::fmod (0.25f + 0.7f, 1.0f));
}

TEST (StepClock, PhasorWrapsAndKeepsExactOne)
{
    ZoSimdPhasor phasor;
    phasor.prepare (48000.0);
    phasor.rampLength = 0;
    phasor.setIncrement (0.25f);
    phasor.phase = 0.5f;

    std::vector<float> out (8);
    BlockOver view (out);
    auto& block = view.block;
    phasor.process (block, 8);

    // 0.75, 1.0 (kept as 1.0: only values above 1 wrap), 1.25 -> 0.25, 1.5 -> 0.5; the next
    // group starts from 0.5.
    const std::vector<float> expected { 0.75f, 1.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.25f, 0.5f };
    EXPECT_EQ (out, expected);
    EXPECT_EQ (phasor.phase, 0.5f);
}

TEST (StepClock, PhasorGlidesFiveMilliseconds)
{
    ZoSimdPhasor phasor;
    phasor.prepare (48000.0);
    EXPECT_EQ (phasor.rampLength, 240);

    phasor.setIncrement (1.0e-5f);
    EXPECT_EQ (phasor.rampCounter, 240);

    std::vector<float> out (512);
    BlockOver view (out);
    auto& block = view.block;
    phasor.process (block, 100);
    EXPECT_EQ (phasor.rampCounter, 140);
    EXPECT_GT (phasor.currentIncrement, 0.0f);
    EXPECT_LT (phasor.currentIncrement, 1.0e-5f);

    phasor.process (block, 140);
    EXPECT_EQ (phasor.rampCounter, 0);
    EXPECT_EQ (phasor.currentIncrement, 1.0e-5f);   // lands exactly on the target

    // An approximately equal increment starts nothing.
    phasor.setIncrement (std::nextafter (1.0e-5f, 1.0f));
    EXPECT_EQ (phasor.rampCounter, 0);

    // Low sample rates count as 1000 Hz.
    phasor.prepare (10.0);
    EXPECT_EQ (phasor.clockRate, 1000.0f);
    EXPECT_EQ (phasor.rampLength, 5);
}

TEST (StepClock, SwingTable)
{
    ZoSwinger<float> swinger;
    ASSERT_EQ (swinger.table.size(), 513u);

    swinger.ratio = 1.0f;
    swinger.updateSwingTable();

    for (float p : { 0.0f, 0.1f, 0.33f, 0.5f, 0.77f, 0.999f })
        EXPECT_NEAR (swinger.getSwungPhase (p), p, 1.0e-6f) << p;

    EXPECT_EQ (swinger.table[512], swinger.table[0]);

    // With 1.49 the first step of each pair lasts 1.49 steps: phase 1.49/16 lands at 1/16.
    // The table has 511 intervals, so a kink between two points is rounded off by the
    // interpolation (by less than one table interval).
    const float interval = 1.0f / 511.0f;
    swinger.ratio = 1.49f;
    swinger.updateSwingTable();
    EXPECT_NEAR (swinger.getSwungPhase (1.49f / 16.0f), 0.0625f, interval);
    EXPECT_NEAR (swinger.getSwungPhase (2.0f / 16.0f), 0.125f, interval);
    EXPECT_GT (swinger.getSwungPhase (1.2f / 16.0f), 1.0f / 16.0f * 0.75f);
    EXPECT_LT (swinger.getSwungPhase (1.2f / 16.0f), 1.0f / 16.0f);

    swinger.ratio = 0.51f;
    swinger.updateSwingTable();
    EXPECT_NEAR (swinger.getSwungPhase (0.51f / 16.0f), 0.0625f, interval);

    // Phases outside 0 to 1 are brought back into the table.
    EXPECT_EQ (swinger.getSwungPhase (-0.5f), swinger.table[0]);
    EXPECT_EQ (swinger.getSwungPhase (1.5f), swinger.getSwungPhase (1.0f));
    EXPECT_EQ (swinger.getSwungPhase (std::numeric_limits<float>::quiet_NaN()), swinger.table[0]);
    EXPECT_EQ (CalcUtils::stepOfTick (swinger.getSwungPhase (1.0f) * CalcUtils::ticksPerPass), 15);
}

TEST (StepClock, SwingTableRebuildsOnlyOnChange)
{
    ZoSwinger<float> swinger;
    swinger.ratio = 1.2f;
    swinger.updateSwingTable();
    const auto built = swinger.table;

    swinger.table[3] = 99.0f;           // a rebuild would overwrite this
    swinger.updateSwingTable();
    EXPECT_EQ (swinger.table[3], 99.0f);

    swinger.ratio = 1.3f;
    swinger.updateSwingTable();
    EXPECT_NE (swinger.table[3], 99.0f);
    EXPECT_NE (swinger.table, built);
}
