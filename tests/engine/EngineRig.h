#pragma once

#include "engine/MainEngine.h"

#include <cstdint>
#include <tuple>
#include <vector>

// A stand-in for a host: a transport that moves with the blocks it hands out, and a
// real-time engine driven block by block with every event collected at its sample position
// from the start of the run.
namespace EngineRig
{
    struct Event
    {
        int64_t sample;
        int status;
        int note;
        int velocity;

        bool isNoteOn() const noexcept  { return (status & 0xf0) == 0x90 && velocity > 0; }
        bool isNoteOff() const noexcept { return (status & 0xf0) == 0x80 || ((status & 0xf0) == 0x90 && velocity == 0); }

        auto tie() const noexcept { return std::tie (sample, status, note, velocity); }
        bool operator== (const Event& other) const noexcept { return tie() == other.tie(); }
    };

    std::vector<Event> eventsOf (const juce::MidiBuffer& buffer, int64_t offset = 0);

    struct Transport
    {
        double sampleRate = 48000.0;
        double bpm = 120.0;
        double ppq = 0.0;
        bool playing = true;
        bool looping = false;
        bool hasLoopPoints = false;
        double loopStart = 0.0;
        double loopEnd = 0.0;

        juce::Optional<juce::AudioPlayHead::PositionInfo> position() const;
        void advance (int numSamples) noexcept { ppq += numSamples * bpm / (60.0 * sampleRate); }
    };

    // One model and one prepared real-time engine; gates of track A on at every step unless a
    // test changes them.
    struct Rig
    {
        explicit Rig (double sampleRate = 48000.0, int blockSize = 512, int masterClock = 7);

        // Plays one block at the transport's position (then moves the transport on) and
        // returns its events, timed from the start of the run.
        std::vector<Event> block (int numSamples);

        // Plays `count` blocks of the prepared size.
        std::vector<Event> blocks (int count);

        void setGates (int track, bool on);

        GlobalData model;
        MainEngine engine { model };
        Transport transport;
        int blockSize;
        int64_t samplesPlayed = 0;
    };

    std::vector<Event> noteOns (const std::vector<Event>& events);
    std::vector<Event> noteOffs (const std::vector<Event>& events);
}
