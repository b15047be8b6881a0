#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <vector>

// One note of a track: made by the track's note builder, then kept by the NoteHandler while
// it sounds.
struct NoteInfo
{
    int32_t track = 0;
    int32_t note = 0;
    int32_t length = 0;         // samples from the current block's start to the note-off
    bool hold = false;          // held notes do not count down
    int32_t offset = 0;         // note-on offset within the block the note starts in
    float velocity = 0.0f;      // 0 to 1
    int32_t channel = 1;        // 1 to 16
    bool endPending = false;    // a new note ends this held note in the current block
    int32_t endPosition = 0;    // where it ends
    bool skip = false;          // a new note with this set is not played
};

// The sounding notes of one engine, in the order they started, and the three operations that
// start, count down and end them. Events go into the block's MidiBuffer at their sample
// offsets.
class NoteHandler
{
public:
    // Storage for every note that can sound at once, made before the audio thread runs: the
    // merge keeps at most one sounding note per note number, plus one block's new notes.
    static constexpr size_t capacity = 256;

    NoteHandler();

    // Merges the block's new notes with the sounding ones and sends their note-ons (and the
    // note-offs the merge decides). May change the new notes' offsets.
    void handleNoteOn (juce::MidiBuffer& out, std::vector<NoteInfo>& newNotes, int numSamples);

    // Counts the sounding notes down by the block and ends those that are due.
    void processGate (juce::MidiBuffer& out, int numSamples);

    // Ends every sounding note in this block.
    void forceToNoteOffIfNes (juce::MidiBuffer& out, int numSamples);

    // Every sounding note gets a note-off at the given sample; the list is emptied.
    void endAllAt (juce::MidiBuffer& out, int sample);

    // Every sounding note of the track (or of all tracks for -1) stops being held and counts
    // down its stored length.
    void releaseHolds (int track = -1) noexcept;

    // Empties the list without note-offs.
    void clear() noexcept { notes.clear(); }

    std::vector<NoteInfo> notes;

    static void addNoteOn (juce::MidiBuffer& out, int channel, int note, float velocity, int sample);
    static void addNoteOff (juce::MidiBuffer& out, int channel, int note, int sample);
};
