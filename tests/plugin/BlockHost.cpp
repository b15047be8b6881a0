/*
 * Plays PluginProcessor in chosen blocks against a play head it owns. The constructor prepares the
 * processor and installs the transport. During each processBlock the processor asks getPosition,
 * so the position that play advances between blocks is what the processor sees. The setters
 * (passes, startFrom, key) must come before play, which cuts blocks at pass ends, injects note-ons
 * and collects output events in run time.
 */
#include "plugin/BlockHost.h"

#include "plugin/ProcessorOneShots.h"

#include <algorithm>
#include <cmath>

juce::Optional<juce::AudioPlayHead::PositionInfo> BlockHost::Transport::getPosition() const
{
    // For example, at 120 BPM and 48000 Hz this gives 1/24000, so sample 24000 reports ppq 1.0.
    const double beatsPerSample = bpm / (60.0 * sampleRate);

    PositionInfo info;
    info.setIsPlaying (playing);
    info.setBpm (bpm);
    info.setPpqPosition ((double) position * beatsPerSample);
    info.setTimeInSamples (position);
    info.setTimeSignature (juce::AudioPlayHead::TimeSignature {});
    info.setIsLooping (looping);

    if (looping)
        info.setLoopPoints (juce::AudioPlayHead::LoopPoints { 0.0, (double) passLength * beatsPerSample });

    return info;
}

BlockHost::BlockHost (double sampleRate, double bpm, int preparedBlockSize)
{
    transport.sampleRate = sampleRate;
    transport.bpm = bpm;
    p.prepareToPlay (sampleRate, preparedBlockSize);
    p.setPlayHead (&transport);
    ProcessorOneShots::passConstruction (p);
}

// Clears the play head before the members go, so the processor is never left pointing at the
// transport after it is destroyed.
BlockHost::~BlockHost() { p.setPlayHead (nullptr); }

void BlockHost::passes (double beats, bool looping)
{
    const double length = beats * samplesPerBeat();
    jassert (length == std::floor (length));
    transport.passLength = (int64_t) length;
    transport.looping = looping;
}

void BlockHost::playedBefore()
{
    juce::AudioBuffer<float> audio (2, 4);
    juce::MidiBuffer midi;

    // The position is restored after the priming blocks, so the run still starts at the sample set
    // earlier.
    const auto start = transport.position;
    p.processBlock (audio, midi);
    transport.playing = false;
    midi.clear();       // what it sent is no input
    p.processBlock (audio, midi);
    transport.playing = true;
    transport.position = start;
}

void BlockHost::startFrom (int64_t sample)
{
    transport.position = sample;
}

void BlockHost::key (int64_t at, int note)
{
    keys.emplace_back (at, note);
}

std::vector<EngineRig::Event> BlockHost::play (int64_t numSamples, const std::vector<int>& sizes)
{
    std::vector<EngineRig::Event> events;
    juce::AudioBuffer<float> audio;
    int64_t done = 0;

    for (size_t turn = 0; done < numSamples; ++turn)
    {
        int64_t size = std::min ((int64_t) sizes[turn % sizes.size()], numSamples - done);

        if (transport.passLength > 0)
            size = std::min (size, transport.passLength - transport.position % transport.passLength);

        const int n = (int) size;
        audio.setSize (2, n, false, false, true);

        juce::MidiBuffer midi;

        for (const auto& [at, note] : keys)
            if (at >= done && at < done + n)
                midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), (int) (at - done));

        p.processBlock (audio, midi);

        const auto sent = EngineRig::eventsOf (midi, done);
        events.insert (events.end(), sent.begin(), sent.end());

        done += n;
        transport.position += n;

        if (transport.looping && transport.position % transport.passLength == 0)
            transport.position = 0;
    }

    return events;
}
