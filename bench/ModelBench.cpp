#include "engine/GlobalData.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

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

// What the audio thread pays at a block start when a new scale is waiting: the swap that
// takes the waiting table set, alone. A swap empties the waiting slot and only a rebuild fills
// it, so each iteration first rebuilds a batch of scale models (not timed), each of which then
// has a set waiting, and the steady clock times the batch's swaps as a whole; the time
// reported is the batch's divided by its swaps, so the clock's own cost is spread thin. The
// models were last written on this thread: the cache transfer from the message thread's core
// that a swap on the audio thread may pay is not in it. The CPU column counts the rebuilds too.
static void BM_ScaleSwap (benchmark::State& state)
{
    constexpr int batch = 256;
    const juce::ValueTree scaleTree ("scaletree");
    std::vector<std::unique_ptr<ScaleData>> models;

    for (int i = 0; i < batch; ++i)
    {
        models.push_back (std::make_unique<ScaleData>());
        models.back()->scaleTree = scaleTree;
    }

    juce::int64 taken = 0;

    for (auto _ : state)
    {
        for (auto& model : models)
            model->updateType1ScaleList();

        const auto start = std::chrono::steady_clock::now();

        for (auto& model : models)
            taken += model->swapPendingTables() ? 1 : 0;

        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime (std::chrono::duration<double> (end - start).count() / batch);
    }

    if (taken != state.iterations() * batch)
        state.SkipWithError ("a swap found no table set waiting");
}
// Each iteration rebuilds a batch untimed: a fixed count keeps the run short.
BENCHMARK (BM_ScaleSwap)->UseManualTime()->Iterations (2000);

// The message-thread rebuild after a switch change, each followed by the audio thread's swap
// of the set it published (a few nanoseconds: BM_ScaleSwap), as in use: so each rebuild retires the
// set before it.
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
