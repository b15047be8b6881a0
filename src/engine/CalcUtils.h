#pragma once

// Clock arithmetic shared by the real-time and the offline engine. Every value is computed in
// single precision in the order written here: the engines' step boundaries depend on it.

namespace CalcUtils
{
    constexpr int numDivisions = 21;        // division indexes 0 to 20
    constexpr int masterClockOffset = 7;    // division index = "A_a" + 7
    constexpr float ticksPerPass = 3839.78f;
    constexpr float ticksPerStep = 240.0f;
    constexpr int stepsPerPass = 16;
    constexpr float swingLow = 0.51f;
    constexpr float swingHigh = 1.49f;

    // Rate in Hz of one pass through the 16 steps for a division index and a tempo. Tempos
    // below 10 BPM (or not a number) count as 10; an index outside 0 to 20 gives 0.0625.
    float getSyncedRateHz (int divisionIndex, float tempo) noexcept;

    // Step length in samples at 1 BPM and 1 Hz: the factor that turns an inverse tempo and a
    // sample rate into samples per step. 0 for an index outside 0 to 20.
    float stepSamplesConstant (int divisionIndex) noexcept;

    // Samples per step: inverse tempo x K x clock rate.
    float samplesPerStep (float inverseTempo, int divisionIndex, float clockRate) noexcept;

    // The swing ratio for a swing amount -1 to 1: 1 exactly for no swing, otherwise between
    // 0.51 and 1.49; the first step of every pair lasts that many steps.
    float swingRatio (float swingAmount) noexcept;

    // The step (0 to 15) that a tick value reads.
    inline int stepOfTick (float tick) noexcept
    {
        return ((int) (tick / ticksPerStep)) % stepsPerPass;
    }

    // The index of the first of `count` ticks whose stepOfTick is `step`, or count when there
    // is none. Compares the ticks with the first tick value of each step instead of dividing
    // each one.
    int firstTickOfStep (const float* ticks, int count, int step) noexcept;

    // The index of the first tick after `from` (and before `end`) whose step differs from the
    // step of the tick at `from`, or `end` when there is none.
    int nextStepChange (const float* ticks, int from, int end) noexcept;
}
