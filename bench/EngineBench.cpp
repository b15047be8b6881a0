#include "engine/MainEngine.h"
#include "engine/MidiFileGenerator.h"
#include "BusyPattern.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
}

// One audio block of the real-time engine. "share" is the time per block as a percentage of
// the block's real-time duration (10.67 ms for 512 samples at 48 kHz).
static void BM_MainEngineProcessBlock (benchmark::State& state)
{
    GlobalData model;
    fillBusyPattern (model);
    MainEngine engine (model);
    engine.prepare (sampleRate, blockSize);

    juce::AudioPlayHead::PositionInfo info;
    info.setIsPlaying (true);
    info.setBpm (120.0);
    double ppq = 0.0;

    juce::MidiBuffer out;
    out.ensureSize (1 << 16);
    double seconds = 0.0;

    for (auto _ : state)
    {
        out.clear();
        info.setPpqPosition (ppq);
        juce::Optional<juce::AudioPlayHead::PositionInfo> position (info);

        const auto start = std::chrono::steady_clock::now();
        engine.processBlock (out, position, blockSize);
        seconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();

        benchmark::DoNotOptimize (out.getNumEvents());
        ppq += blockSize * 120.0 / (60.0 * sampleRate);

        if (ppq > 64.0)
            ppq = 0.0;
    }

    const double perBlock = seconds / (double) state.iterations();
    state.counters["us_per_block"] = perBlock * 1.0e6;
    state.counters["share_percent"] = 100.0 * perBlock / (blockSize / sampleRate);
}
BENCHMARK (BM_MainEngineProcessBlock);

// A 16-bar render of the pattern at 120 BPM, 48 kHz, blocks of 512; the share is the render
// time as a percentage of the 32 s the bars last when played.
static void BM_OfflineRender16Bars (benchmark::State& state)
{
    GlobalData model;
    fillBusyPattern (model);
    MidiFileGenerator generator (model);
    generator.prepare (sampleRate, blockSize);

    double seconds = 0.0;

    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        generator.generate (16);
        seconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize (generator.recEngine.outputSeq.getNumEvents());
    }

    // 16 bars last 32 s at 120 BPM.
    state.counters["share_of_playing_percent"] = 100.0 * seconds / (double) state.iterations() / 32.0;
}
BENCHMARK (BM_OfflineRender16Bars)->Unit (benchmark::kMillisecond);
