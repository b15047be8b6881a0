/*
 * Drives the engine through a Rig of transport, model and engine, one block at a time, and checks
 * the MIDI it writes and the state it publishes. Each test sets transport fields (playing, ppq,
 * bpm, loop points), then calls block or blocks, which return the events of those blocks at
 * absolute sample positions. It then inspects the engine's note list, row handler lanes, phasor
 * and model atomics. The expected numbers assume 48 kHz and 120 BPM: 24000 samples a beat, 6000 a
 * 1/16 step and 96000 a pass of 16 steps.
 */
#include "EngineRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using EngineRig::Event;
using EngineRig::noteOffs;
using EngineRig::noteOns;
using EngineRig::Rig;

namespace
{
    int countAt (const std::vector<Event>& events, int64_t sample)
    {
        return (int) std::count_if (events.begin(), events.end(), [sample] (const Event& e) { return e.sample == sample; });
    }

    // The 128 note-offs of the all-notes-off sweep, all at the given sample.
    bool isSweep (const std::vector<Event>& events, int64_t sample)
    {
        // Count and order must match exactly: the nth event must be a channel 1 note-off (0x80) of
        // note n with velocity 0, so a sweep mixed with any other event fails.
        if (events.size() != 128)
            return false;

        for (int note = 0; note < 128; ++note)
            if (! (events[(size_t) note] == Event { sample, 0x80, note, 0 }))
                return false;

        return true;
    }

    // Sets or clears hold on every step of all 12 patterns of one track, so whichever pattern and
    // step plays, the note it makes is held.
    void holdEveryStep (Rig& rig, int track, bool on)
    {
        for (int p = 0; p < 12; ++p)
            for (int s = 0; s < 16; ++s)
                rig.model.holdRows[track].stepValues[p][s] = on ? 1 : 0;
    }
}

TEST (MainEngine, StopEndsNotesThenSweepsOnce)
{
    Rig rig;
    // A maximum of 1.0 with every length step at 1.0 makes each note outlast its step, so a note
    // is still sounding when the transport stops.
    rig.model.lengthRows[0].maxVal = 1.0f;

    for (int p = 0; p < 12; ++p)
        for (int s = 0; s < 16; ++s)
            rig.model.lengthRows[0].stepValues[p][s] = 1.0f;   // notes last a whole step

    rig.blocks (3);
    // Exactly one note sounds after three blocks; its pitch is kept so the stop's note-off can be
    // matched against it.
    ASSERT_EQ (rig.engine.noteHandler.notes.size(), 1u);
    const int sounding = rig.engine.noteHandler.notes[0].note;

    rig.transport.playing = false;
    // samplesPlayed is the absolute start of the next block, the base for the expected positions
    // below.
    const int64_t stopStart = rig.samplesPlayed;

    // The stopping block ends the note on its last sample; the sweep comes once more than 1024
    // stopped samples have passed (in the third stopped block of 512), and never again.
    const auto first = rig.block (512);
    ASSERT_EQ (first.size(), 1u);
    // 512 − 1 = 511: the note-off sits on the stopping block's last sample, and the engine reports
    // not running from that block on.
    EXPECT_EQ (first[0], (Event { stopStart + 511, 0x80, sounding, 0 }));
    EXPECT_FALSE (rig.model.isRunning.load());

    EXPECT_TRUE (rig.block (512).empty());
    EXPECT_TRUE (isSweep (rig.block (512), stopStart + 1024));
    // Ten more stopped blocks produce nothing, so the sweep fires once per stop.
    EXPECT_TRUE (rig.blocks (10).empty());

    // Running again re-arms it.
    rig.transport.playing = true;
    // The position goes back to 0 before playing resumes; a note-on is expected within two blocks.
    rig.transport.ppq = 0.0;
    EXPECT_FALSE (noteOns (rig.blocks (2)).empty());
    rig.transport.playing = false;
    rig.blocks (2);
    // Two stopped blocks are 1024 samples, so the sweep is expected on the first sample of the
    // next block, which starts at third.
    const int64_t third = rig.samplesPlayed;
    EXPECT_TRUE (isSweep (rig.block (512), third));
}

TEST (MainEngine, FreshInstanceNeverSweeps)
{
    Rig rig;
    rig.transport.playing = false;
    // A rig that never ran gets no sweep however long it stays stopped.
    EXPECT_TRUE (rig.blocks (10).empty());

    // No play head at all is a stopped transport too.
    juce::MidiBuffer buffer;
    // An empty Optional means the host gave no position; processBlock must still leave the buffer
    // empty.
    juce::Optional<juce::AudioPlayHead::PositionInfo> none;
    rig.engine.processBlock (buffer, none, 512);
    EXPECT_TRUE (buffer.isEmpty());
}

TEST (MainEngine, StartSync)
{
    // Each case is one fresh rig and one 64-sample block, and runs is whether the engine reports
    // running after it. With sync on, 2.05 (0.05 past beat 2) runs while 2.1 (0.1 past) waits.
    struct Case { const char* name; bool sync; double ppq; bool hasLoop; double loopStart; bool runs; };
    const Case cases[] = {
        { "no sync: mid-beat start runs",              false, 1.2,  false, 0.0, true },
        { "sync: mid-beat start waits",                true,  1.2,  false, 0.0, false },
        { "sync: start just after a beat runs",        true,  2.05, false, 0.0, true },
        { "sync: 0.09 after the beat is too late",     true,  2.1,  false, 0.0, false },
        { "sync: just before the loop start waits",    true,  3.7,  true,  4.0, false },
        { "sync: loop start 0.4 away is far enough",   true,  3.0,  true,  3.5, true },
        { "no sync: pre-roll does not run",            false, -0.5, false, 0.0, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Rig rig;
        rig.engine.hostSyncMode = c.sync;
        rig.transport.ppq = c.ppq;
        rig.transport.hasLoopPoints = c.hasLoop;
        rig.transport.loopStart = c.loopStart;
        // The loop end is always four beats after its start, so every case has a loop of positive
        // length.
        rig.transport.loopEnd = c.loopStart + 4.0;

        rig.block (64);
        EXPECT_EQ (rig.model.isRunning.load(), c.runs);
    }
}

TEST (MainEngine, SyncedStartWaitsForTheNextBeat)
{
    Rig rig;
    rig.engine.hostSyncMode = true;
    rig.transport.ppq = 1.2;

    // Stays −1 until a block holds a note-on; the loop also gives up after 100 blocks (51200
    // samples), well past beat 2 at 19200.
    int64_t firstNote = -1;

    for (int b = 0; b < 100 && firstNote < 0; ++b)
        if (const auto ons = noteOns (rig.block (512)); ! ons.empty())
            firstNote = ons[0].sample;

    // The first block that starts within 0.09 beats after beat 2: 0.8 beats = 19200 samples.
    ASSERT_GT (firstNote, 0);
    EXPECT_GE (firstNote, 19200 - 512);
    // The upper bound allows one more block plus 0.09 beats: 0.09 × 24000 = 2160 samples.
    EXPECT_LT (firstNote, 19200 + 512 + 2160);
}

TEST (MainEngine, MidSongStartPlaysTheStepOfThePosition)
{
    // Starting at beat 1.5 (step 6 at 1/16) plays step 6 in the first block, not a false step 0.
    Rig rig;
    rig.transport.ppq = 1.5;
    rig.block (512);
    // 1.5 beats × 4 steps a beat = step 6; the model's published step and the lane's clock step
    // must both show it.
    EXPECT_EQ (rig.model.gateRows[0].currentStep.load(), 6);
    EXPECT_EQ (rig.engine.rowHandlers[0].lane (0).clockStep, 6);
}

TEST (MainEngine, PreRollLeavesNotesSounding)
{
    Rig rig;
    // Pattern 0 step 0 gets a full-step length so the note outlasts the first block.
    rig.model.lengthRows[0].stepValues[0][0] = 1.0f;
    rig.block (512);
    ASSERT_EQ (rig.engine.noteHandler.notes.size(), 1u);

    // A negative position is pre-roll: the engine stops running but sends no note-offs and keeps
    // its note list.
    rig.transport.ppq = -1.0;
    EXPECT_TRUE (rig.blocks (3).empty());
    EXPECT_EQ (rig.engine.noteHandler.notes.size(), 1u);
    EXPECT_FALSE (rig.model.isRunning.load());
}

TEST (MainEngine, LoopHoldKeepsStepsBackUntilTheWrap)
{
    // Loop 0 to 4 beats at 1/16: the step that would start in the last 0.05 beats before the
    // loop end must not fire; the host wraps to 0 and step 0 plays.
    Rig rig;
    rig.transport.looping = true;
    rig.transport.hasLoopPoints = true;
    rig.transport.loopStart = 0.0;
    rig.transport.loopEnd = 4.0;

    // Blocks of 512 samples are 0.0213 beats. The block from 3.9253 ends 0.053 beats before
    // the loop end; the one from 3.9467 ends within 0.05 of it and sets the hold.
    rig.blocks (185);
    EXPECT_FALSE (rig.engine.loopHold);

    const auto held = rig.block (512);
    EXPECT_TRUE (rig.engine.loopHold);
    EXPECT_TRUE (noteOns (held).empty());

    // The step 15 boundary at 3.75 beats already played; nothing fires while held.
    const int stepBefore = rig.engine.rowHandlers[0].lane (0).clockStep;
    // Moving to 3.99 stays inside the held region, so the lane's clock step must not move.
    rig.transport.ppq = 3.99;
    EXPECT_TRUE (noteOns (rig.block (512)).empty());
    EXPECT_EQ (rig.engine.rowHandlers[0].lane (0).clockStep, stepBefore);

    rig.transport.ppq = 0.0;     // the host wraps
    const auto wrapped = rig.block (512);
    EXPECT_FALSE (rig.engine.loopHold);
    // After the wrap the hold clears and exactly one note-on plays, from step 0.
    EXPECT_EQ (noteOns (wrapped).size(), 1u);
    EXPECT_EQ (rig.engine.rowHandlers[0].lane (0).clockStep, 0);
}

TEST (MainEngine, LoopHoldClearsWhenLoopingStopsOrTransportStops)
{
    struct Case { const char* name; bool stop; };

    for (const auto& c : { Case { "looping turned off", false }, Case { "transport stopped", true } })
    {
        SCOPED_TRACE (c.name);
        Rig rig;
        rig.transport.looping = true;
        rig.transport.hasLoopPoints = true;
        rig.transport.loopEnd = 4.0;
        // A block from 3.96 ends at 3.9813 beats, 0.019 before the loop end, so it sets the hold.
        rig.transport.ppq = 3.96;
        rig.block (512);
        ASSERT_TRUE (rig.engine.loopHold);

        // In the stop case one stopped block passes before playing resumes, and the hold must
        // still end up cleared.
        if (c.stop)
        {
            rig.transport.playing = false;
            rig.block (512);
            rig.transport.playing = true;
        }

        // With looping off the engine plays on past the old loop end of 4.0.
        rig.transport.looping = false;
        rig.transport.ppq = 4.2;
        rig.block (512);
        EXPECT_FALSE (rig.engine.loopHold);
        EXPECT_EQ (rig.engine.rowHandlers[0].lane (0).clockStep, 0);   // 4.2 beats: step 0 of pass 2
    }
}

TEST (MainEngine, PatternChangeAndMuteReleaseHeldNotes)
{
    struct Case { const char* name; bool mute; };

    for (const auto& c : { Case { "pattern change", false }, Case { "mute", true } })
    {
        SCOPED_TRACE (c.name);
        Rig rig;
        holdEveryStep (rig, 0, true);
        // All gates off, then only step 0 of pattern 0 on, so exactly one held note sounds.
        rig.setGates (0, false);
        rig.model.gateRows[0].stepValues[0][0] = 1;
        rig.model.lengthRows[0].stepValues[0][0] = 0.25f;      // 1500 samples stored

        // Eight blocks are 4096 samples, still inside step 0 (6000), so the single note is still
        // held.
        rig.blocks (8);
        ASSERT_EQ (rig.engine.noteHandler.notes.size(), 1u);
        EXPECT_TRUE (rig.engine.noteHandler.notes[0].hold);

        // Either event ends the hold: the note then counts down its stored length instead of
        // sounding on.
        if (c.mute)
            rig.model.trackMuted[0] = true;
        else
            rig.model.patternChanged = true;

        // The note now counts down its stored length (1500 + 1 + 1) from this block's start.
        const int64_t start = rig.samplesPlayed;
        const auto events = rig.blocks (4);
        const auto offs = noteOffs (events);
        ASSERT_EQ (offs.size(), 1u);
        EXPECT_EQ (offs[0].sample, start + 1502);
        EXPECT_TRUE (rig.engine.noteHandler.notes.empty());
        // The pattern-change flag is expected cleared afterwards; in the mute case it was never
        // set.
        EXPECT_FALSE (rig.model.patternChanged.load());
    }
}

TEST (MainEngine, MutedTrackKeepsStepping)
{
    Rig rig;
    // Muting silences note-ons, but the gate row's step still advances with the clock.
    rig.model.trackMuted[0] = true;
    EXPECT_TRUE (noteOns (rig.blocks (40)).empty());
    EXPECT_EQ (rig.model.gateRows[0].currentStep.load(), 3);   // 20480 samples: step 3
}

TEST (MainEngine, ForceNoteOffEndsEverythingInTheNextRunningBlock)
{
    Rig rig;
    holdEveryStep (rig, 0, true);
    rig.block (512);
    ASSERT_EQ (rig.engine.noteHandler.notes.size(), 1u);

    // The request takes effect in the next block: the note-off lands on its last sample, 512 + 511
    // = 1023.
    rig.engine.forceNoteOff();
    const auto events = rig.block (512);
    ASSERT_EQ (noteOffs (events).size(), 1u);
    EXPECT_EQ (noteOffs (events)[0].sample, 1023);
    EXPECT_TRUE (rig.engine.noteHandler.notes.empty());
}

TEST (MainEngine, TempoChangeGlidesAndFollowsTheHost)
{
    Rig rig;
    rig.blocks (2);
    // At an unchanged tempo the phasor has no ramp in progress.
    EXPECT_EQ (rig.model.hostBpm.load(), 120.0);
    EXPECT_EQ (rig.engine.phasor.rampCounter, 0);

    rig.transport.bpm = 90.0;
    rig.block (100);
    EXPECT_EQ (rig.engine.phasor.rampCounter, 140);     // 240-sample glide, 100 done
    EXPECT_EQ (rig.engine.phasor.clockTempo, 90.0f);
    // The model's inverse tempo and samples per beat follow the new tempo at once: 48000 × 60 / 90
    // = 32000.
    EXPECT_DOUBLE_EQ (rig.model.inverseBpm.load(), 1.0 / 90.0);
    EXPECT_DOUBLE_EQ (rig.model.samplesPerBeat.load(), 48000.0 / 1.5);
}

TEST (MainEngine, HostValuesThatAreNotNumbers)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    {
        SCOPED_TRACE ("position not a number: stopped");
        Rig rig;
        // A position that is not a number is treated as stopped: no events and not running.
        rig.transport.ppq = nan;
        EXPECT_TRUE (rig.block (512).empty());
        EXPECT_FALSE (rig.model.isRunning.load());
    }

    for (double tempo : { nan, inf, -120.0, 0.0 })
    {
        SCOPED_TRACE ("tempo " + std::to_string (tempo) + ": no tempo, clock at 10 BPM");
        Rig rig;
        // Each of these tempi is rejected. The fallback of 10 BPM gives 48000 × 60 / 10 = 288000
        // samples a beat, a quarter of that a step, and the engine still runs and plays one note.
        rig.transport.bpm = tempo;
        const auto events = rig.block (512);
        EXPECT_TRUE (rig.model.isRunning.load());
        EXPECT_EQ (rig.model.hostBpm.load(), 0.0);
        EXPECT_EQ (rig.model.samplesPerStep.load(), 72000.0f);   // 1/16 at 10 BPM, 48 kHz
        EXPECT_EQ (noteOns (events).size(), 1u);
    }

    for (double point : { nan, inf })
    {
        SCOPED_TRACE ("loop points not numbers: no loop");
        Rig rig;
        rig.transport.looping = true;
        rig.transport.hasLoopPoints = true;
        rig.transport.loopStart = 0.0;
        // A loop end of NaN or infinity turns loop handling off, so 3.99 beats sets no hold.
        rig.transport.loopEnd = point;
        rig.transport.ppq = 3.99;
        rig.block (512);
        EXPECT_FALSE (rig.engine.loopHold);
        EXPECT_TRUE (rig.model.isRunning.load());
    }
}

TEST (MainEngine, LongBlocksPlayLikeThePreparedSize)
{
    // A host that sends 2048 samples after announcing 512 gets the same events as four blocks
    // of 512.
    Rig whole, pieces;
    // Both rigs get the same swing, so any difference in events comes from block size alone.
    whole.model.swingAmount = pieces.model.swingAmount = 0.4f;

    std::vector<Event> a, b;

    for (int i = 0; i < 30; ++i)
    {
        const auto events = whole.block (2048);
        a.insert (a.end(), events.begin(), events.end());
    }

    // 120 × 512 and 30 × 2048 both cover 61440 samples, and events carry absolute positions, so
    // the lists compare directly.
    b = pieces.blocks (120);
    EXPECT_FALSE (a.empty());
    EXPECT_EQ (a, b);
}

TEST (MainEngine, TriggersAndRestartFlagAreClearedAfterEachBlock)
{
    Rig rig;
    rig.transport.playing = false;
    // Set while stopped: these per-block flags must be cleared even in a block that does not run.
    rig.model.trackTriggered[2] = true;
    rig.model.restartFlag = true;
    rig.block (512);
    EXPECT_FALSE (rig.model.trackTriggered[2].load());
    EXPECT_FALSE (rig.model.restartFlag.load());

    rig.transport.playing = true;
    rig.model.restartFlag = true;
    rig.block (512);
    EXPECT_FALSE (rig.model.restartFlag.load());
}

TEST (MainEngine, PublishesItsClockForTheEditor)
{
    Rig rig;
    rig.model.swingAmount = 1.0f;
    // 190 × 512 = 97280 samples, past the 96000 of one pass, so loopCount reads 1.
    rig.blocks (190);   // just past one pass (96000 samples)

    EXPECT_EQ (rig.model.samplesPerStep.load(), 6000.0f);
    EXPECT_EQ (rig.model.swingRatio.load(), 1.49f);
    EXPECT_EQ (rig.model.loopCount.load(), 1);
    // The last host position is the ppq at the start of the final block, one block (512 / 24000
    // beats) behind the transport after its advance.
    EXPECT_EQ (rig.model.lastHostPosition.load(), rig.transport.ppq - 512 / 24000.0);
}
