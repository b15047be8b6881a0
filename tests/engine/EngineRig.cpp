/*
 * Drives the real-time engine the way a host would. Rig's constructor prepares the engine and
 * turns track A's gates on. Each call to block asks the Transport for a position, lets the engine
 * fill a fresh MidiBuffer, and stamps the events with the run's sample count. Only after that does
 * it advance both the count and the transport's ppq. The free helpers flatten a MidiBuffer into
 * Events and split them into note-ons and note-offs.
 */
#include "EngineRig.h"

namespace EngineRig
{
std::vector<Event> eventsOf (const juce::MidiBuffer& buffer, int64_t offset)
{
    std::vector<Event> out;

    for (const auto metadata : buffer)
    {
        const auto* data = metadata.data;
        // A message shorter than three bytes reads 0 for the bytes it lacks, so a two-byte message
        // gets velocity 0.
        out.push_back ({ offset + metadata.samplePosition, data[0],
                         metadata.numBytes > 1 ? data[1] : 0, metadata.numBytes > 2 ? data[2] : 0 });
    }

    return out;
}

juce::Optional<juce::AudioPlayHead::PositionInfo> Transport::position() const
{
    juce::AudioPlayHead::PositionInfo info;
    info.setIsPlaying (playing);
    info.setPpqPosition (ppq);
    info.setBpm (bpm);
    info.setIsLooping (looping);

    // Loop points are reported only when a test asks for them; setting looping alone leaves them
    // absent.
    if (hasLoopPoints)
        info.setLoopPoints (juce::AudioPlayHead::LoopPoints { loopStart, loopEnd });

    return info;
}

Rig::Rig (double sampleRate, int size, int masterClock) : blockSize (size)
{
    transport.sampleRate = sampleRate;
    model.masterClock = masterClock;
    engine.prepare (sampleRate, blockSize);
    setGates (0, true);
}

void Rig::setGates (int track, bool on)
{
    // All 12 patterns and 16 steps are written, so a pattern switch still finds the gates as set.
    for (int p = 0; p < 12; ++p)
        for (int s = 0; s < 16; ++s)
            model.gateRows[track].stepValues[p][s] = on ? 1 : 0;
}

std::vector<Event> Rig::block (int numSamples)
{
    juce::MidiBuffer buffer;
    auto position = transport.position();
    engine.processBlock (buffer, position, numSamples);

    // The offset is taken before samplesPlayed moves on, so a note at sample 10 of the third
    // 512-sample block is reported at 1034.
    auto events = eventsOf (buffer, samplesPlayed);
    samplesPlayed += numSamples;
    transport.advance (numSamples);
    return events;
}

std::vector<Event> Rig::blocks (int count)
{
    std::vector<Event> all;

    for (int i = 0; i < count; ++i)
    {
        const auto events = block (blockSize);
        all.insert (all.end(), events.begin(), events.end());
    }

    return all;
}

std::vector<Event> noteOns (const std::vector<Event>& events)
{
    std::vector<Event> out;

    for (const auto& e : events)
        if (e.isNoteOn())
            out.push_back (e);

    return out;
}

std::vector<Event> noteOffs (const std::vector<Event>& events)
{
    std::vector<Event> out;

    for (const auto& e : events)
        if (e.isNoteOff())
            out.push_back (e);

    return out;
}
}
