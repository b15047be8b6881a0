/*
 * Checks NoteHandler by running handleNoteOn and processGate on one MidiBuffer block, then reading
 * back the three-byte MIDI events and the handler's notes list. handleNoteOn takes the block's new
 * notes with their sample offsets. processGate counts each unheld note's length down by the block
 * size and ends those due within the block. forceToNoteOffIfNes ends every note at once. Expected
 * positions are clamped into the block, and events at one sample keep the order they were added.
 */
#include "engine/NoteHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace
{
    // One MIDI event of a block as the host sees it.
    struct Event
    {
        // status carries the channel in its low nibble; for example 0x82 is a note-off on channel
        // 3.
        int sample, status, note, velocity;

        bool operator== (const Event& other) const
        {
            return sample == other.sample && status == other.status && note == other.note && velocity == other.velocity;
        }
    };

    // Lets googletest print a failing Event as {sample, 0xstatus, note, velocity} instead of raw
    // bytes.
    void PrintTo (const Event& e, std::ostream* os)
    {
        *os << "{" << e.sample << ", 0x" << std::hex << e.status << std::dec << ", " << e.note << ", " << e.velocity << "}";
    }

    // Flattens the buffer in its iteration order, which a juce MidiBuffer keeps sorted by sample;
    // a message of any size but three bytes fails the test.
    std::vector<Event> events (const juce::MidiBuffer& buffer)
    {
        std::vector<Event> out;

        for (const auto meta : buffer)
        {
            const auto* d = meta.data;
            EXPECT_EQ (meta.numBytes, 3);
            out.push_back ({ meta.samplePosition, d[0], d[1], d[2] });
        }

        return out;
    }

    // The default velocity 64 matches the 0.5 that note() uses: 0.5 × 127 = 63.5, rounded to 64.
    Event on (int sample, int note, int velocity = 64) { return { sample, 0x90, note, velocity }; }
    Event off (int sample, int note) { return { sample, 0x80, note, 0 }; }

    // length is the sample, counted from the block start, at which the note ends, not a span after
    // offset, as the 311 case below shows.
    NoteInfo note (int track, int number, int length, int offset, bool hold = false, float velocity = 0.5f, int channel = 1)
    {
        NoteInfo n;
        n.track = track;
        n.note = number;
        n.length = length;
        n.offset = offset;
        n.hold = hold;
        n.velocity = velocity;
        n.channel = channel;
        return n;
    }

    // A held note of length 1000 at offset 0; hold stops its length from counting down.
    NoteInfo held (int track, int number) { return note (track, number, 1000, 0, true); }

    // A skipped note sends no note-on but, as the cases show, still ends a sounding note of its
    // pitch.
    NoteInfo skipped (NoteInfo n)
    {
        n.skip = true;
        return n;
    }

    // Pitches in list order, so expectations also check the order the handler keeps notes in.
    std::vector<int> soundingNotes (const NoteHandler& handler)
    {
        std::vector<int> out;

        for (const auto& n : handler.notes)
            out.push_back (n.note);

        return out;
    }
}

//==============================================================================
TEST (NoteHandler, NewNotesMergeWithTheSoundingOnes)
{
    struct Case
    {
        const char* name;
        std::vector<NoteInfo> sounding, fresh;
        std::vector<Event> expected;        // handleNoteOn then processGate, one block of 512
        std::vector<int> stillSounding;
    };

    // A new pitch on a held note's track ends that note one sample before the new note-on; at
    // offset 0 there is no earlier sample, so the note-on moves to 1 instead. A note already due
    // before the new one ends at its own time.
    const Case cases[] = {
        { "held, then another pitch on its track", { held (0, 60) }, { note (0, 62, 5000, 100) },
          { off (99, 60), on (100, 62) }, { 62 } },
        { "held, then another pitch on its track at 0", { held (0, 60) }, { note (0, 62, 5000, 0) },
          { off (0, 60), on (1, 62) }, { 62 } },
        { "held, then the same pitch on its track", { held (0, 60) }, { note (0, 60, 5000, 100) },
          { on (100, 60) }, { 60 } },
        { "held, then the same pitch on another track", { held (1, 60) }, { note (0, 60, 5000, 0) },
          { on (1, 60) }, { 60 } },
        { "held, then another pitch on another track", { held (1, 60) }, { note (0, 62, 5000, 100) },
          { on (100, 62) }, { 60, 62 } },
        { "held, then its pitch (skipped) on another track before a note on its track: the first one ends it",
          { held (1, 60) }, { skipped (note (0, 60, 5000, 10)), note (1, 64, 5000, 300) },
          { off (9, 60), on (300, 64) }, { 64 } },
        { "sounding, then the same pitch at 0", { note (0, 60, 1000, 0) }, { note (0, 60, 5000, 0) },
          { off (0, 60), on (1, 60) }, { 60 } },
        { "sounding, then the same pitch from another track", { note (2, 60, 1000, 0) }, { note (0, 60, 5000, 40) },
          { off (39, 60), on (40, 60) }, { 60 } },
        { "sounding, due before the new note", { note (0, 60, 50, 0) }, { note (0, 60, 5000, 200) },
          { off (50, 60), on (200, 60) }, { 60 } },
        { "sounding, overdue", { note (0, 60, -5, 0) }, { note (0, 60, 5000, 30) },
          { off (0, 60), on (30, 60) }, { 60 } },
        { "sounding, then another pitch", { note (0, 60, 1000, 0) }, { note (0, 62, 5000, 30) },
          { on (30, 62) }, { 60, 62 } },
        { "skipped new note still ends the sounding pitch", { note (0, 60, 1000, 0) },
          { skipped (note (0, 60, 5000, 20)) },
          { off (19, 60) }, {} },
        { "equal offsets keep the order of adding", { note (0, 60, 5, 0) }, { note (0, 60, 5000, 10), note (1, 64, 5000, 5) },
          { off (5, 60), on (5, 64), on (10, 60) }, { 60, 64 } },
        { "new notes at one offset in track order", {}, { note (0, 60, 5000, 0), note (1, 64, 5000, 0), note (2, 62, 5000, 0) },
          { on (0, 60), on (0, 64), on (0, 62) }, { 60, 64, 62 } },
    };

    // Each case starts a fresh handler with its sounding notes, so both the events and what
    // remains sounding depend only on that case.
    for (const auto& c : cases)
    {
        NoteHandler handler;
        handler.notes = c.sounding;
        auto fresh = c.fresh;
        juce::MidiBuffer out;

        handler.handleNoteOn (out, fresh, 512);
        handler.processGate (out, 512);

        EXPECT_EQ (events (out), c.expected) << c.name;
        EXPECT_EQ (soundingNotes (handler), c.stillSounding) << c.name;
    }
}

TEST (NoteHandler, VelocityAndChannelBecomeTheirBytes)
{
    // The velocity byte is velocity × 127, rounded half to even and clamped to 0..127; the channel
    // is clamped to 1..16 into the low nibble.
    struct Case { float velocity; int channel; int status, velocityByte; };
    const Case cases[] = {
        { 0.5f, 1, 0x90, 64 },                  // 63.5: ties go to even
        { 62.5f / 127.0f, 1, 0x90, 62 },        // 62.5
        { 2.5f / 127.0f, 1, 0x90, 2 },
        { 126.5f / 127.0f, 1, 0x90, 126 },
        { 0.3f, 1, 0x90, 38 },                  // 38.1
        { 1.0f, 1, 0x90, 127 },
        { 1.5f, 1, 0x90, 127 },
        { 0.0f, 1, 0x90, 0 },                   // a note-on of velocity 0 is still sent
        { -0.25f, 1, 0x90, 0 },
        { 0.5f, 16, 0x9F, 64 },
        { 0.5f, 10, 0x99, 64 },
        { 0.5f, 0, 0x90, 64 },
        { 0.5f, -3, 0x90, 64 },
        { 0.5f, 17, 0x9F, 64 },
        { 0.5f, 1000, 0x9F, 64 },
    };

    // These products must be exact in float, so the 62.5, 2.5 and 126.5 cases really are ties for
    // the rounding rule.
    ASSERT_EQ ((62.5f / 127.0f) * 127.0f, 62.5f);
    ASSERT_EQ ((2.5f / 127.0f) * 127.0f, 2.5f);
    ASSERT_EQ ((126.5f / 127.0f) * 127.0f, 126.5f);

    for (const auto& c : cases)
    {
        NoteHandler handler;
        std::vector<NoteInfo> fresh { note (0, 60, 100, 7, false, c.velocity, c.channel) };
        juce::MidiBuffer out;

        handler.handleNoteOn (out, fresh, 512);
        handler.processGate (out, 512);

        // The note-off keeps the note-on's channel nibble and is due at sample 100, the note's
        // length.
        const std::vector<Event> expected { { 7, c.status, 60, c.velocityByte }, { 100, (c.status & 0x0F) | 0x80, 60, 0 } };
        EXPECT_EQ (events (out), expected) << "velocity " << c.velocity << " channel " << c.channel;
    }
}

TEST (NoteHandler, NoteOnOffsetIsKeptInsideTheBlock)
{
    struct Case { int offset, numSamples, sample; };
    // Offsets are clamped into 0..numSamples − 1: 600 and 512 become 511, −3 becomes 0, and a
    // one-sample block takes everything at 0.
    const Case cases[] = { { 600, 512, 511 }, { 512, 512, 511 }, { -3, 512, 0 }, { 0, 512, 0 }, { 5, 1, 0 } };

    for (const auto& c : cases)
    {
        NoteHandler handler;
        std::vector<NoteInfo> fresh { note (0, 60, 100000, c.offset) };
        juce::MidiBuffer out;
        handler.handleNoteOn (out, fresh, c.numSamples);
        EXPECT_EQ (events (out), (std::vector<Event> { on (c.sample, 60) })) << c.offset << " in " << c.numSamples;
    }
}

TEST (NoteHandler, CountDownEndsNotesWhereTheyAreDue)
{
    struct Case
    {
        const char* name;
        int length;
        bool hold;
        std::vector<int> offs;      // per block of 512: the note-off's sample, or -1 for none
    };

    // A note due exactly at the block size ends on that block's last sample, not in the next
    // block: 512 gives 511, while 1024 counts down to 512 in block 0 and then ends at 511 in block
    // 1. Lengths of 0 or below end at sample 0.
    const Case cases[] = {
        { "due inside the first block", 311, false, { 311 } },
        { "due at the first sample of the second block", 1024, false, { -1, 511 } },
        { "due one sample into the second block", 513, false, { -1, 1 } },
        { "due at the first block's length", 512, false, { 511 } },
        { "due at 0", 0, false, { 0 } },
        { "overdue", -7, false, { 0 } },
        { "held notes do not count down", 100, true, { -1, -1, -1 } },
    };

    for (const auto& c : cases)
    {
        NoteHandler handler;
        handler.notes = { note (0, 60, c.length, 0, c.hold) };

        for (size_t b = 0; b < c.offs.size(); ++b)
        {
            juce::MidiBuffer out;
            handler.processGate (out, 512);

            const auto expected = c.offs[b] < 0 ? std::vector<Event> {} : std::vector<Event> { off (c.offs[b], 60) };
            EXPECT_EQ (events (out), expected) << c.name << ", block " << b;
        }

        // Notes that count down leave the list, while a held note stays with its length untouched.
        EXPECT_EQ (handler.notes.empty(), ! c.hold) << c.name;

        if (c.hold)
            EXPECT_EQ (handler.notes[0].length, 100);
    }
}

TEST (NoteHandler, NoteOfLength300AtOffset10EndsAt311)
{
    // The note builder makes a note of 300 samples at offset 10 sound from 10 to 311.
    NoteHandler handler;
    std::vector<NoteInfo> fresh { note (0, 48, 300 + 10 + 1, 10) };
    juce::MidiBuffer out;

    handler.handleNoteOn (out, fresh, 512);
    handler.processGate (out, 512);

    EXPECT_EQ (events (out), (std::vector<Event> { on (10, 48), off (311, 48) }));
    EXPECT_TRUE (handler.notes.empty());
}

TEST (NoteHandler, CountDownEndsNotesInListOrder)
{
    NoteHandler handler;
    // Three notes are due at 40 and one at 1000; the one on channel 3 gives status 0x82.
    handler.notes = { note (0, 60, 40, 0), note (1, 62, 40, 0), note (2, 64, 1000, 0), note (3, 66, 40, 0, false, 0.5f, 3) };
    juce::MidiBuffer out;

    handler.processGate (out, 512);

    EXPECT_EQ (events (out), (std::vector<Event> { off (40, 60), off (40, 62), { 40, 0x82, 66, 0 } }));
    EXPECT_EQ (soundingNotes (handler), std::vector<int> { 64 });
    // The surviving note's length drops by one block: 1000 − 512 = 488.
    EXPECT_EQ (handler.notes[0].length, 1000 - 512);
}

TEST (NoteHandler, ForcedNoteOffEndsEveryNoteInTheBlock)
{
    // A forced note-off uses the note's own due sample when that falls inside the block, and
    // otherwise the last sample. A zero-sample block or an overdue note gives 0, and hold makes no
    // difference.
    struct Case { NoteInfo n; int numSamples, sample; };
    const Case cases[] = {
        { held (0, 60), 512, 511 },
        { held (0, 60), 0, 0 },
        { note (0, 60, 40, 0), 512, 40 },
        { note (0, 60, 512, 0), 512, 511 },
        { note (0, 60, 600, 0), 512, 511 },
        { note (0, 60, -3, 0), 512, 0 },
        { note (0, 60, 0, 0), 512, 0 },
    };

    for (const auto& c : cases)
    {
        NoteHandler handler;
        handler.notes = { c.n };
        juce::MidiBuffer out;
        handler.forceToNoteOffIfNes (out, c.numSamples);

        EXPECT_EQ (events (out), (std::vector<Event> { off (c.sample, 60) })) << c.n.length << " held " << c.n.hold;
        EXPECT_TRUE (handler.notes.empty());
    }

    // Every note goes, on its own channel, in list order.
    NoteHandler handler;
    handler.notes = { note (0, 60, 600, 0, false, 0.5f, 2), held (1, 62), note (2, 64, 30, 0) };
    juce::MidiBuffer out;
    handler.forceToNoteOffIfNes (out, 256);

    // Events come out by sample, and the two at 255 keep list order, the channel 2 note (0x81)
    // before the held one.
    EXPECT_EQ (events (out), (std::vector<Event> { off (30, 64), { 255, 0x81, 60, 0 }, off (255, 62) }));
    EXPECT_TRUE (handler.notes.empty());
}
