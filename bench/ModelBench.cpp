#include "engine/GlobalData.h"

#include <benchmark/benchmark.h>

// Host automation of a lane parameter runs parameterChanged on the audio thread.
static void BM_ParameterChangedLaneRange (benchmark::State& state)
{
    GlobalData model;
    const juce::String id ("D_B_e");
    float value = 0.0f;

    for (auto _ : state)
    {
        model.parameterChanged (id, value);
        value = value > 0.9f ? 0.0f : value + 0.01f;
    }
}
BENCHMARK (BM_ParameterChangedLaneRange);

// A step edit from the editor: the per-step key names the step.
static void BM_ParameterChangedStepValue (benchmark::State& state)
{
    GlobalData model;
    const juce::String id ("C_C_i17");

    for (auto _ : state)
        model.parameterChanged (id, 0.4f);
}
BENCHMARK (BM_ParameterChangedStepValue);

// What the audio thread pays at a block start when a new scale is waiting.
static void BM_ScaleSwap (benchmark::State& state)
{
    GlobalData model;
    auto scaleTree = juce::ValueTree ("scaletree");
    model.scaleData.scaleTree = scaleTree;

    for (auto _ : state)
    {
        state.PauseTiming();
        model.scaleData.updateType1ScaleList();
        state.ResumeTiming();
        benchmark::DoNotOptimize (model.scaleData.swapPendingTables());
    }
}
BENCHMARK (BM_ScaleSwap);

// The message-thread rebuild after a switch change.
static void BM_ScaleRebuild (benchmark::State& state)
{
    GlobalData model;
    auto scaleTree = juce::ValueTree ("scaletree");
    scaleTree.setProperty ("Z_f1", 0, nullptr);
    scaleTree.setProperty ("Z_f3", 0, nullptr);
    model.scaleData.scaleTree = scaleTree;

    for (auto _ : state)
    {
        model.scaleData.updateType1ScaleList();
        model.scaleData.swapPendingTables();
    }
}
BENCHMARK (BM_ScaleRebuild);
