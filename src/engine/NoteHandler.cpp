/*
 * Keeps the list of sounding notes and writes their three-byte note-on and note-off messages into
 * a MidiBuffer at sample offsets. In each block handleNoteOn comes first: it ends or shortens
 * sounding notes that clash with the new ones by track or pitch, then starts the new ones.
 * processGate then counts the non-held notes down by the block length and ends those that run out.
 * forceToNoteOffIfNes and endAllAt both empty the list: the first ends notes at the block's last
 * sample unless a countdown lands sooner, the second ends them all at one given sample.
 */
#include "engine/NoteHandler.h"

#include <algorithm>
#include <cmath>

namespace
{
    // Turns a channel 1 to 16 into the status byte's low nibble; numbers outside are clamped
    // first, so 0 sends on channel 1 and 20 on channel 16.
    uint8_t channelBits (int channel) noexcept
    {
        return (uint8_t) (juce::jlimit (1, 16, channel) - 1);
    }

    // Sample of a countdown's note-off in the block where it runs out: a count already below zero
    // ends at 0, others at their count, kept inside the block, so 40 left in a 64-sample block
    // ends at 40 and 64 left ends at 63.
    int endOfCountDown (int remaining, int numSamples) noexcept
    {
        return remaining < 0 ? 0 : std::min (remaining, numSamples - 1);
    }
}

NoteHandler::NoteHandler()
{
    // Reserved up front, so pushes up to capacity need no allocation on the audio thread.
    notes.reserve (capacity);
}

void NoteHandler::addNoteOn (juce::MidiBuffer& out, int channel, int note, float velocity, int sample)
{
    // Example: 0.5 gives 63.5, which rounds to 64.
    const auto scaled = std::nearbyint (velocity * 127.0f);   // ties to even
    // A NaN velocity becomes 0; anything outside 0 to 1 ends up as 0 or 127.
    const auto velocityByte = (uint8_t) juce::jlimit (0.0f, 127.0f, std::isnan (scaled) ? 0.0f : scaled);
    // Only the low seven bits of the note number are sent.
    const uint8_t bytes[] = { (uint8_t) (0x90 | channelBits (channel)), (uint8_t) (note & 0x7f), velocityByte };
    out.addEvent (bytes, 3, sample);
}

void NoteHandler::addNoteOff (juce::MidiBuffer& out, int channel, int note, int sample)
{
    const uint8_t bytes[] = { (uint8_t) (0x80 | channelBits (channel)), (uint8_t) (note & 0x7f), 0 };
    out.addEvent (bytes, 3, sample);
}

void NoteHandler::handleNoteOn (juce::MidiBuffer& out, std::vector<NoteInfo>& newNotes, int numSamples)
{
    // 1. Merge the new notes against the sounding ones.
    for (size_t s = 0; s < notes.size();)
    {
        auto& sounding = notes[s];
        bool removed = false;

        // A held note ends at a new note of its own track or of its pitch, one sample before that
        // note starts: a new note at offset 10 ends it at 9, and one at offset 0 ends it at 0 and
        // is itself moved to 1, so the note-off comes first.
        if (sounding.hold)
        {
            for (auto& n : newNotes)
            {
                const bool sameTrack = n.track == sounding.track;

                if (sameTrack || n.note == sounding.note)
                {
                    sounding.endPending = true;
                    sounding.endPosition = std::max (n.offset, 1) - 1;

                    if (n.offset == 0)
                        n.offset = 1;

                    // A pitch match from another track stops the search; same-track matches go on,
                    // so a later one may move the end again.
                    if (! sameTrack)
                        break;
                }
            }
        }
        else
        {
            bool ended = false;

            // A counting note ends only at a new note of the same pitch, on any track or channel.
            for (auto& n : newNotes)
            {
                if (n.note != sounding.note)
                    continue;

                if (n.offset == 0)
                    n.offset = 1;

                // The note-off lands one sample before the new note, but never after the note's
                // own remaining length; a length already below zero ends it at 0.
                const int at = sounding.length < 0 ? 0 : std::min (n.offset - 1, sounding.length);
                addNoteOff (out, sounding.channel, sounding.note, at);
                ended = true;
            }

            if (ended)
            {
                // After the erase s stays put, because the next note has moved down into index s.
                notes.erase (notes.begin() + (std::ptrdiff_t) s);
                removed = true;
            }
        }

        if (! removed)
            ++s;
    }

    // 2. New notes marked to be skipped are not played.
    for (auto& n : newNotes)
        if (n.skip)
            n.note = -1;

    // 3. Held notes that a new note ends now count down to one sample before it.
    for (auto& sounding : notes)
    {
        // The pending end becomes an ordinary countdown, which the processGate that follows in the
        // same block runs out at endPosition; it is set only after every new note has been
        // compared.
        if (sounding.endPending)
        {
            sounding.endPending = false;
            sounding.hold = false;
            sounding.length = sounding.endPosition;
        }
    }

    // 4. A sounding note of the same pitch and channel as a new note is replaced by it,
    //    without a note-off of its own.
    notes.erase (std::remove_if (notes.begin(), notes.end(), [&newNotes] (const NoteInfo& sounding)
                 {
                     // Compared by pitch and channel only, so a held note of that pitch on another
                     // channel stays and runs out at its end from step 3; skipped notes now hold
                     // -1 and replace nothing.
                     return std::any_of (newNotes.begin(), newNotes.end(), [&sounding] (const NoteInfo& n)
                                         { return n.note == sounding.note && n.channel == sounding.channel; });
                 }),
                 notes.end());

    // 5. Start the new notes.
    for (const auto& n : newNotes)
    {
        // Skipped notes, set to -1 above, are neither started nor kept.
        if (n.note < 0)
            continue;

        // The offset is clamped into the block, and the note is kept with its length counted from
        // this block's start.
        addNoteOn (out, n.channel, n.note, n.velocity, juce::jlimit (0, std::max (numSamples - 1, 0), n.offset));
        notes.push_back (n);
    }
}

void NoteHandler::processGate (juce::MidiBuffer& out, int numSamples)
{
    for (size_t s = 0; s < notes.size();)
    {
        auto& sounding = notes[s];

        // Held notes keep their length until they are released or ended by a new note.
        if (! sounding.hold)
        {
            const int before = sounding.length;
            sounding.length = before - numSamples;

            // Example: a length of 100 in 64-sample blocks leaves 36 after the first block; in the
            // next one 36 - 64 is not above 0, so the note-off goes at 36.
            if (before - numSamples <= 0)
            {
                addNoteOff (out, sounding.channel, sounding.note, endOfCountDown (before, numSamples));
                // The loop continues without ++s, because the erase moved the next note into index
                // s.
                notes.erase (notes.begin() + (std::ptrdiff_t) s);
                continue;
            }
        }

        ++s;
    }
}

void NoteHandler::forceToNoteOffIfNes (juce::MidiBuffer& out, int numSamples)
{
    // An empty block still places its note-offs at sample 0.
    const int lastSample = std::max (numSamples - 1, 0);

    for (auto& sounding : notes)
    {
        int at = lastSample;

        // A counting note that runs out inside this block ends at its own sample; every other note
        // ends at the block's last sample.
        if (! sounding.hold)
        {
            const int before = sounding.length;
            sounding.length = before - numSamples;

            if (before - numSamples <= 0)
                at = endOfCountDown (before, numSamples);
        }

        addNoteOff (out, sounding.channel, sounding.note, at);
    }

    notes.clear();
}

void NoteHandler::endAllAt (juce::MidiBuffer& out, int sample)
{
    for (const auto& sounding : notes)
        addNoteOff (out, sounding.channel, sounding.note, sample);

    notes.clear();
}

void NoteHandler::releaseHolds (int track) noexcept
{
    // Only the hold flag changes, and a released note then counts down whatever length it carries.
    for (auto& sounding : notes)
        if (track < 0 || sounding.track == track)
            sounding.hold = false;
}
