#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Reads a standard MIDI file back the way a host would, for tests of what the drag tile wrote.
namespace MidiFileCheck
{
    struct Contents
    {
        bool readOk = false;
        int format = -1;
        int numTracks = 0;
        int timeFormat = 0;                     // ticks per quarter note when positive
        juce::MidiMessageSequence track;        // the first track, without added note-offs
        juce::MemoryBlock bytes;                // the whole file
    };

    Contents read (const juce::File& file);

    // The time stamps of the note-ons with a velocity above 0, in order.
    std::vector<double> noteOnTimes (const juce::MidiMessageSequence& sequence);

    // Whether this process holds the file open.
    bool isOpenHere (const juce::File& file);
}
