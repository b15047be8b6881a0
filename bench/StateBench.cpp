#include "plugin/PluginHost.h"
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

// Two states that differ, loaded in turn (a state equal to the one that plays loads nothing).
static void BM_StateLoad (benchmark::State& state)
{
    PluginProcessor source;
    source.mainTree.setProperty ("B_A_i12", 1, nullptr);
    source.mainTree.setProperty ("C_B_i20", 0.7, nullptr);
    juce::MemoryBlock chunks[2];
    source.getStateInformation (chunks[0]);
    source.mainTree.setProperty ("C_B_i20", 0.6, nullptr);
    source.getStateInformation (chunks[1]);

    PluginProcessor p;
    int next = 0;

    for (auto _ : state)
    {
        const auto& chunk = chunks[next];
        next = 1 - next;
        p.setStateInformation (chunk.getData(), (int) chunk.getSize());
    }
}
BENCHMARK (BM_StateLoad)->Unit (benchmark::kMillisecond);

// A project in which all 12 patterns hold lanes: twelve snapshots of 680 keys each.
static juce::MemoryBlock allPatternsChunk()
{
    PluginProcessor source;
    source.getXmlStateForSaveingPreset(); // fills the playing pattern's snapshot
    const auto first = source.snapshotOf (0);

    for (int pattern = 1; pattern < 12; ++pattern)
    {
        auto snapshot = source.snapshotOf (pattern);
        snapshot.copyPropertiesFrom (first, nullptr);
        snapshot.setProperty ("C_A_i10", pattern / 12.0, nullptr);
    }

    juce::MemoryBlock chunk;
    source.getStateInformation (chunk);
    return chunk;
}

static void BM_StateSaveAllPatterns (benchmark::State& state)
{
    const auto chunk = allPatternsChunk();
    PluginProcessor p;
    p.setStateInformation (chunk.getData(), (int) chunk.getSize());
    juce::MemoryBlock saved;

    for (auto _ : state)
    {
        p.getStateInformation (saved);
        benchmark::DoNotOptimize (saved.getData());
    }

    state.counters["bytes"] = (double) saved.getSize();
}
BENCHMARK (BM_StateSaveAllPatterns)->Unit (benchmark::kMillisecond);

static void BM_StateLoadAllPatterns (benchmark::State& state)
{
    // The project, and the project with one value changed.
    juce::MemoryBlock chunks[2] { allPatternsChunk(), {} };
    {
        PluginProcessor source;
        source.setStateInformation (chunks[0].getData(), (int) chunks[0].getSize());
        source.mainTree.setProperty ("C_B_i20", 0.6, nullptr);
        source.getStateInformation (chunks[1]);
    }

    PluginProcessor p;
    int next = 0;

    for (auto _ : state)
    {
        const auto& chunk = chunks[next];
        next = 1 - next;
        p.setStateInformation (chunk.getData(), (int) chunk.getSize());
    }

    state.counters["bytes"] = (double) chunks[0].getSize();
}
BENCHMARK (BM_StateLoadAllPatterns)->Unit (benchmark::kMillisecond);

// The state that plays handed back (Qtractor does so at every restart): one save to tell it
// from another, nothing loaded.
static void BM_StateHandedBackUnchangedAllPatterns (benchmark::State& state)
{
    const auto chunk = allPatternsChunk();
    PluginProcessor p;
    p.setStateInformation (chunk.getData(), (int) chunk.getSize());
    juce::MemoryBlock saved;
    p.getStateInformation (saved);

    for (auto _ : state)
        p.setStateInformation (saved.getData(), (int) saved.getSize());
}
BENCHMARK (BM_StateHandedBackUnchangedAllPatterns)->Unit (benchmark::kMillisecond);

static void BM_CreateInstance (benchmark::State& state)
{
    for (auto _ : state)
    {
        PluginProcessor p;
        benchmark::DoNotOptimize (&p);
    }
}
BENCHMARK (BM_CreateInstance)->Unit (benchmark::kMillisecond);

// A host making an instance of the bundle: the module is loaded once, each iteration creates
// and destroys one instance (its processor, edit controller and parameters) as a host does.
static void BM_HostedCreateInstance (benchmark::State& state)
{
    juce::String error;
    const auto description = PluginHost::describe (error);

    if (description == nullptr)
    {
        state.SkipWithError (error.toRawUTF8());
        return;
    }

    juce::VST3PluginFormat format;
    auto keepLoaded = format.createInstanceFromDescription (*description, 48000.0, 512, error);

    for (auto _ : state)
    {
        auto instance = format.createInstanceFromDescription (*description, 48000.0, 512, error);
        benchmark::DoNotOptimize (instance.get());
    }
}
BENCHMARK (BM_HostedCreateInstance)->Unit (benchmark::kMillisecond);
