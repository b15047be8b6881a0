#include "BusyHost.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
    // Times blocks of a busy session as the host calls them: the VST3 wrapper, the MIDI input
    // mapping and the engine. "share" is the time per block as a percentage of its real-time
    // duration (10.67 ms for 512 samples at 48 kHz).
    void timeBlocks (benchmark::State& state, BusyHost& host)
    {
        double seconds = 0.0;

        for (auto _ : state)
        {
            const auto start = std::chrono::steady_clock::now();
            host.processBlock();
            seconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
            benchmark::DoNotOptimize (host.midi.getNumEvents());
        }

        const double perBlock = seconds / (double) state.iterations();
        state.counters["us_per_block"] = perBlock * 1.0e6;
        state.counters["share_percent"] = 100.0 * perBlock / (host.blockSize / BusyHost::sampleRate);
    }
}

// The transport plays and all four tracks play a note on every step.
static void BM_HostedProcessBlock (benchmark::State& state)
{
    BusyHost host (true);

    if (host.error.isNotEmpty())
    {
        state.SkipWithError (host.error.toRawUTF8());
        return;
    }

    // Two bars (32 steps of four tracks): anything short of a note on most steps of every
    // track means the session is not the one this benchmark claims to time.
    const int played = host.noteOnsIn (375);

    if (played < 4 * 28)
    {
        const auto message = "only " + juce::String (played) + " note-ons in two bars";
        state.SkipWithError (message.toRawUTF8());
        return;
    }

    timeBlocks (state, host);
}
BENCHMARK (BM_HostedProcessBlock);

// The same session with the transport stopped: the blocks a host sends between songs.
static void BM_HostedProcessBlockStopped (benchmark::State& state)
{
    BusyHost host (false);

    if (host.error.isNotEmpty())
    {
        state.SkipWithError (host.error.toRawUTF8());
        return;
    }

    if (host.noteOnsIn (8) != 0)
    {
        state.SkipWithError ("notes play while the transport is stopped");
        return;
    }

    timeBlocks (state, host);
}
BENCHMARK (BM_HostedProcessBlockStopped);
