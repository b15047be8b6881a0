#include "plugin/PluginHost.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
    struct BenchPlayHead : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setIsPlaying (true);
            info.setPpqPosition (ppq);
            info.setBpm (120.0);
            info.setTimeInSamples (samples);
            return info;
        }

        double ppq = 0.0;
        juce::int64 samples = 0;
    };
}

// The whole block as a host calls it through the bundle: the VST3 wrapper, the MIDI input
// mapping and the engine, with all four tracks playing and a trigger key in every block.
// "share" is the time per block as a percentage of its real-time duration.
static void BM_HostedProcessBlock (benchmark::State& state)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    juce::String error;
    auto plugin = PluginHost::load (sampleRate, blockSize, error);

    if (plugin == nullptr)
    {
        state.SkipWithError (error.toRawUTF8());
        return;
    }

    BenchPlayHead playHead;
    plugin->setPlayHead (&playHead);
    plugin->prepareToPlay (sampleRate, blockSize);

    // Every gate's reset value on makes no difference to the lanes' steps; swing on does.
    for (auto* p : plugin->getParameters())
        if (auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (p); withId != nullptr && withId->getParameterID() == "A_b")
            p->setValueNotifyingHost (0.75f);

    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer midi;
    double seconds = 0.0;

    for (auto _ : state)
    {
        midi.clear();
        midi.addEvent (juce::MidiMessage::noteOn (1, 50, (juce::uint8) 90), 3);

        const auto start = std::chrono::steady_clock::now();
        plugin->processBlock (audio, midi);
        seconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();

        playHead.ppq += blockSize * 120.0 / (60.0 * sampleRate);
        playHead.samples += blockSize;

        if (playHead.ppq > 64.0)
        {
            playHead.ppq = 0.0;
            playHead.samples = 0;
        }
    }

    const double perBlock = seconds / (double) state.iterations();
    state.counters["us_per_block"] = perBlock * 1.0e6;
    state.counters["share_percent"] = 100.0 * perBlock / (blockSize / sampleRate);
    plugin->releaseResources();
}
BENCHMARK (BM_HostedProcessBlock);
