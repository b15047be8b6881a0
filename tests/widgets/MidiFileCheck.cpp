/*
 * Reads a MIDI file back through an in-memory copy, lists its note-on times, and checks whether
 * this process holds a file open.
 */
#include "widgets/MidiFileCheck.h"

namespace MidiFileCheck
{
Contents read (const juce::File& file)
{
    Contents c;
    file.loadFileAsData (c.bytes);

    juce::MemoryInputStream in (c.bytes, false);
    juce::MidiFile midiFile;
    // False asks JUCE not to add matching note-offs, so the track holds only the events in the
    // file.
    c.readOk = midiFile.readFrom (in, false, &c.format);
    c.numTracks = midiFile.getNumTracks();
    c.timeFormat = midiFile.getTimeFormat();

    if (c.numTracks > 0)
        c.track = *midiFile.getTrack (0);

    return c;
}

std::vector<double> noteOnTimes (const juce::MidiMessageSequence& sequence)
{
    std::vector<double> times;

    for (const auto* event : sequence)
        if (event->message.isNoteOn())
            times.push_back (event->message.getTimeStamp());

    return times;
}

bool isOpenHere (const juce::File& file)
{
    // Each entry in /proc/self/fd is a link to one of this process's open files; it relies on the
    // Linux proc filesystem.
    for (const auto& link : juce::File ("/proc/self/fd").findChildFiles (juce::File::findFiles | juce::File::findDirectories,
                                                                        false, "*", juce::File::FollowSymlinks::no))
        if (link.getLinkedTarget() == file)
            return true;

    return false;
}
}
