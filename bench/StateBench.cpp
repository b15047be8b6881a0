#include "plugin/PluginProcessor.h"

#include <benchmark/benchmark.h>

// What a host pays for the plug-in's state: it saves one when it makes an instance and loads
// one per instance when it opens a project.

static void BM_StateSave (benchmark::State& state)
{
    PluginProcessor p;
    juce::MemoryBlock chunk;

    for (auto _ : state)
    {
        p.getStateInformation (chunk);
        benchmark::DoNotOptimize (chunk.getData());
    }
}
BENCHMARK (BM_StateSave)->Unit (benchmark::kMillisecond);

static void BM_StateLoad (benchmark::State& state)
{
    PluginProcessor source;
    source.mainTree.setProperty ("B_A_i12", 1, nullptr);
    source.mainTree.setProperty ("C_B_i20", 0.7, nullptr);
    juce::MemoryBlock chunk;
    source.getStateInformation (chunk);

    PluginProcessor p;

    for (auto _ : state)
        p.setStateInformation (chunk.getData(), (int) chunk.getSize());
}
BENCHMARK (BM_StateLoad)->Unit (benchmark::kMillisecond);

static void BM_CreateInstance (benchmark::State& state)
{
    for (auto _ : state)
    {
        PluginProcessor p;
        benchmark::DoNotOptimize (&p);
    }
}
BENCHMARK (BM_CreateInstance)->Unit (benchmark::kMillisecond);
