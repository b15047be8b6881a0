#pragma once

#include "engine/EngineRig.h"
#include "plugin/PluginProcessor.h"

#include <cstdint>
#include <utility>
#include <vector>

// A host that plays a processor in blocks of the sizes it is given, at a steady tempo from beat
// 0 (or a sample it is told), hands MIDI keys in at the samples they are due and collects every
// event the processor sends, timed from the start of the run. Its transport can pass over one
// bar again and again, with or without looping, so that a looped run and a straight one are
// cut into the same blocks.
class BlockHost
{
public:
    // A fresh processor prepared for blocks of up to `preparedBlockSize` samples, past the
    // one-shots of its construction. Nothing of the message thread runs while it plays.
    BlockHost (double sampleRate, double bpm, int preparedBlockSize);
    ~BlockHost();

    // Every pass of `beats` beats from beat 0 ends a block: no block runs past its end. With
    // `looping` the transport reports a loop from 0 to `beats` and goes back to beat 0 after
    // each pass, as a host's loop does; without, it goes on. A pass must be a whole number of
    // samples.
    void passes (double beats, bool looping);

    // The transport plays one block from beat 0 and stops for one, as a host does that has
    // played before the run, so the run starts as a restart does (the step clock already at its
    // speed), whatever a first start after preparing does: a reference run made so does not
    // depend on it. Call it once the clock and the tempo are set; what it sends is dropped.
    void playedBefore();

    // The run starts from this sample of the host's timeline instead of from beat 0.
    void startFrom (int64_t sample);

    // A note-on of `key` (velocity 100) at sample `at` of the run.
    void key (int64_t at, int key);

    // Plays `numSamples` samples in blocks whose sizes take `sizes` in turn, each cut where a
    // pass or the run ends. The events are those the processor sends, timed from the run's start.
    std::vector<EngineRig::Event> play (int64_t numSamples, const std::vector<int>& sizes);

    double samplesPerBeat() const noexcept { return transport.sampleRate * 60.0 / transport.bpm; }

    PluginProcessor p;

private:
    struct Transport : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override;

        double sampleRate = 48000.0;
        double bpm = 120.0;
        bool playing = true;
        int64_t position = 0;       // samples from beat 0 on the host's timeline
        int64_t passLength = 0;     // 0 for no passes
        bool looping = false;
    };

    Transport transport;
    std::vector<std::pair<int64_t, int>> keys;
};
