#pragma once

#include "plugin/HostedRig.h"

// The built bundle loaded through JUCE's VST3 hosting and set up as a busy session: all four
// tracks with every gate on, each track on pitches of its own so that no two tracks share a
// note, swing 0.5 (set through the host's own Swing parameter), 1/16 at 120 BPM, 48 kHz,
// blocks of 512 unless another size is given. Every block carries one note-on at sample 3 as
// MIDI input (a transposition key, which the input mapping reads and drops).
struct BusyHost
{
    explicit BusyHost (bool transportPlaying, int samplesPerBlock = defaultBlockSize);

    // Empty when the session is set up, otherwise what went wrong.
    juce::String error;

    // One block as a host calls it, nothing else; the transport moves on when it plays. Kept
    // out of line: scripts/callgrind-engine.sh starts a new profile each time it is entered.
    [[gnu::noinline]] void processBlock();

    // Plays blocks and counts the note-ons the plug-in sends in them.
    int noteOnsIn (int blocks);

    static constexpr double sampleRate = 48000.0;
    static constexpr int defaultBlockSize = 512;
    static constexpr double tempo = 120.0;

    const int blockSize;

    PluginHost::HostedRig rig;   // its play head is the transport
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer midi;

private:
    bool fillTracks();
};
