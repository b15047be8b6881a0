#pragma once

#include "plugin/RestartEchoes.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <climits>

// A host's automation points inside one block. A host playing automation sends with each
// block, for every automated parameter, its value at the block's start and each point inside
// the block at its own sample (Ardour also its value at the block's last sample). The VST3
// client sets the values at the block's start before the block and keeps the others here; the
// processor plays the block up to the sample of each kept point that changes a value and sets
// the points there, so every step meets the values in force at its own sample. Whatever is
// still kept when the block has been played (a point at or past its end, a point that changes
// nothing, a block the processor did not play) the client sets then.
//
// A host's value that only hands back what the host read at the plug-in's asking (see
// RestartEchoes) is dropped as it comes.
//
// Only the audio thread that processes the block uses it.
class HostBlockPoints
{
public:
    // `echoes`, when given, must outlive this.
    explicit HostBlockPoints (RestartEchoes* echoes = nullptr) noexcept : restartEchoes (echoes) {}
    // How the client sets a host's value on a parameter: under its guard of a host's change, so
    // the edit controller sends nothing back to the host.
    using Setter = void (*) (juce::AudioProcessorParameter&, float);

    // What one block can keep; a point beyond is set at the block's start.
    static constexpr int capacity = 1024;

    // A processor that plays a host's points at their samples hands the client its own.
    struct Player
    {
        virtual ~Player() = default;
        virtual HostBlockPoints& hostBlockPoints() noexcept = 0;
    };

    // The client, before the block: forgets what an earlier block left and takes its setter.
    void begin (Setter setterToUse) noexcept;

    // The client, for each point of the block in its parameter's order: a point at the block's
    // start is set at once, a later one kept for its sample (behind those kept for that sample
    // or earlier ones), or set at once when there is no room. `changes` says whether it changes
    // the value the parameter's point before it left.
    void take (juce::AudioProcessorParameter& parameter, int sample, float value, bool changes) noexcept;

    // The sample of the next point kept that changes a value, or INT_MAX when none is.
    int nextChange() const noexcept;

    // Sets, in their order, the points kept for this sample or earlier ones.
    void setUpTo (int sample) noexcept;

    // Sets every point still kept.
    void setAll() noexcept { setUpTo (INT_MAX); }

    bool isEmpty() const noexcept { return next == size; }

private:
    bool keep (int sample, juce::AudioProcessorParameter& parameter, float value, bool changes) noexcept;

    struct Point
    {
        int sample;
        juce::AudioProcessorParameter* parameter;
        float value;
        bool changes;
    };

    std::array<Point, capacity> points {};
    int size = 0;
    int next = 0;
    Setter setter = nullptr;
    RestartEchoes* const restartEchoes;
};
