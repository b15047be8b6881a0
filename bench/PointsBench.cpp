#include "plugin/PluginProcessor.h"
#include "plugin/TestPlayHead.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <utility>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 1024;

    // A host's value as the VST3 client sets it.
    void hostValue (juce::AudioProcessorParameter& parameter, float value)
    {
        if (parameter.getValue() == value)
            parameter.sendValueChangedMessageToListeners (value);
        else
            parameter.setValueNotifyingHost (value);
    }

    using Automated = std::array<juce::AudioProcessorParameter*, 5>;

    // One block as the VST3 client plays it, the automation's values handed over first: each
    // parameter steps through four values inside the block (or, when `inside` is false, gets
    // the same values at the block's start), and its value at the block's last sample changes
    // nothing. Callgrind counts toggle on this function, so both kinds count the values set.
    __attribute__ ((noinline)) void playBlockWithPoints (PluginProcessor& p, Automated& automated, int block, bool inside,
                                                         juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi)
    {
        auto& points = p.hostBlockPoints();
        points.begin (hostValue);

        for (size_t i = 0; i < automated.size(); ++i)
        {
            auto& parameter = *automated[i];
            const float base = 0.25f + (float) ((block + (int) i) % 2) * 0.05f;
            float before = parameter.getValue();

            for (const auto& [offset, value] : { std::pair { 0, base }, std::pair { 256, base + 0.2f },
                                                 std::pair { 512, base + 0.4f }, std::pair { 768, base + 0.6f },
                                                 std::pair { blockSize - 1, base + 0.6f } })
            {
                points.take (parameter, inside ? offset : 0, value, value != before);
                before = value;
            }
        }

        p.processBlock (audio, midi);
        points.setAll();
    }
}

// One block of 1024 samples through the processor at 1/128 (a step every 750 samples at
// 120 BPM, 48 kHz), four tracks playing every step, while the host plays automation as Ardour
// does: five automated parameters (the octave and each track's highest velocity), each with
// its value at the block's start, three points inside the block that change it, and its value
// at the block's last sample. The processor plays the block in spans from each change. With
// the argument 0 the same values come only at the block's start, for comparison. "share" is
// the time per block as a percentage of its real-time duration (21.3 ms).
static void BM_ProcessorBlockAt128WithAutomationPoints (benchmark::State& state)
{
    PluginProcessor p;
    PluginHost::TestPlayHead transport;
    p.prepareToPlay (sampleRate, blockSize);
    p.setPlayHead (&transport);
    p.setValueToValueTree (0, 13.0f);   // master clock 1/128

    // Every step of every track on, each track at pitches of its own.
    for (int track = 0; track < 4; ++track)
    {
        for (int step = 0; step < 16; ++step)
        {
            p.mainTree.setProperty (ZoStateKeys::stepKey (ZoStateKeys::gateLane, track, 'i', step), 1, nullptr);
            p.mainTree.setProperty (ZoStateKeys::stepKey (ZoStateKeys::pitchLane, track, 'i', step),
                                    0.2 * track + 0.01 * step, nullptr);
        }
    }

    constexpr int octave = 2;
    auto& parameters = p.getParameters();
    Automated automated { parameters[octave] };

    for (int track = 0; track < 4; ++track)
        automated[(size_t) track + 1] = parameters[BrioSeq_ParamProfile::firstLaneIndex + 20 * track + 19];

    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (1 << 16);
    const bool inside = state.range (0) != 0;
    double seconds = 0.0;
    int played = 0;
    int block = 0;

    for (auto _ : state)
    {
        midi.clear();
        const auto start = std::chrono::steady_clock::now();
        playBlockWithPoints (p, automated, block, inside, audio, midi);
        seconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();

        for (const auto m : midi)
            played += m.getMessage().isNoteOn() ? 1 : 0;

        transport.advance (blockSize, sampleRate);
        ++block;

        if (transport.ppq > 64.0)
        {
            transport.ppq = 0.0;
            transport.samples = 0;
        }
    }

    p.setPlayHead (nullptr);

    const double perBlock = seconds / (double) state.iterations();
    state.counters["us_per_block"] = perBlock * 1.0e6;
    state.counters["share_percent"] = 100.0 * perBlock / (blockSize / sampleRate);
    state.counters["note_ons_per_block"] = (double) played / (double) state.iterations();
}
BENCHMARK (BM_ProcessorBlockAt128WithAutomationPoints)->Arg (1)->Arg (0);
