#include "EngineRig.h"

#include "engine/MidiFileGenerator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    struct RenderRig
    {
        explicit RenderRig (double bpm = 120.0, double sampleRate = 48000.0, int blockSize = 512)
        {
            model.hostBpm = bpm;
            model.masterClock = 7;  // 1/16
            generator.prepare (sampleRate, blockSize);

            for (int p = 0; p < 12; ++p)
                for (int s = 0; s < 16; ++s)
                    model.gateRows[0].stepValues[p][s] = 1;
        }

        void setLengths (float value)
        {
            for (int p = 0; p < 12; ++p)
                for (int s = 0; s < 16; ++s)
                    model.lengthRows[0].stepValues[p][s] = value;
        }

        std::vector<const juce::MidiMessage*> notesOn() const
        {
            std::vector<const juce::MidiMessage*> out;
            const auto& seq = generator.recEngine.outputSeq;

            for (int i = 0; i < seq.getNumEvents(); ++i)
                if (seq.getEventPointer (i)->message.isNoteOn())
                    out.push_back (&seq.getEventPointer (i)->message);

            return out;
        }

        GlobalData model;
        MidiFileGenerator generator { model };
    };
}

TEST (OfflineRender, OneBarAt120)
{
    RenderRig rig;
    rig.generator.generate (1);

    const auto& rec = rig.generator.recEngine;
    EXPECT_DOUBLE_EQ (rec.ticksPerSample, 0.04);
    EXPECT_DOUBLE_EQ (rec.noteOnEndTime, 0.9945 * 3840.0);
    EXPECT_DOUBLE_EQ (rec.eventEndTime, 0.9997 * 3840.0);
    EXPECT_NEAR (rec.noteOnEndTime, 3818.88, 1.0e-9);
    EXPECT_NEAR (rec.eventEndTime, 3838.848, 1.0e-9);

    const auto& seq = rec.outputSeq;
    ASSERT_GE (seq.getNumEvents(), 1);
    const auto& tempo = seq.getEventPointer (0)->message;
    EXPECT_TRUE (tempo.isTempoMetaEvent());
    EXPECT_EQ (seq.getEventPointer (0)->message.getTimeStamp(), 0.0);
    EXPECT_DOUBLE_EQ (tempo.getTempoSecondsPerQuarterNote(), 0.5);   // 500000 microseconds

    // 16 notes about 240 ticks apart (a step start may fall a sample or a few later: 0.04 tick
    // each), the first on sample 1 (tick 0.04), each ended before the next.
    const auto ons = rig.notesOn();
    ASSERT_EQ (ons.size(), 16u);
    EXPECT_NEAR (ons[0]->getTimeStamp(), 0.04, 1.0e-9);

    for (size_t i = 1; i < ons.size(); ++i)
        EXPECT_NEAR (ons[i]->getTimeStamp(), 240.0 * (double) i, 0.25) << i;

    int offs = 0;

    for (int i = 0; i < seq.getNumEvents(); ++i)
        if (seq.getEventPointer (i)->message.isNoteOff())
            ++offs;

    EXPECT_EQ (offs, 16);
    EXPECT_LT (seq.getEndTime(), rec.eventEndTime);

    EXPECT_FALSE (rig.model.midiExportBusy.load());
    EXPECT_TRUE (rig.model.midiExportReady.load());
}

TEST (OfflineRender, EveryNoteEndsInsideTheRecording)
{
    // Full-step notes: the last one ends after the bar. Near the end the render's position
    // stops one block short of the bar end, so the recorder re-aligns its count a block back
    // and the note-off is recorded at 3830 ticks, inside the recording; a note still open when
    // the recording ends is closed at floor(3838.848) - 10 = 3828 (ClosingLooksBack... below).
    RenderRig rig;
    rig.setLengths (1.0f);
    rig.generator.generate (1);

    const auto& seq = rig.generator.recEngine.outputSeq;
    const auto& last = seq.getEventPointer (seq.getNumEvents() - 1)->message;
    EXPECT_TRUE (last.isNoteOff());
    EXPECT_DOUBLE_EQ (last.getTimeStamp(), 3830.0);
    EXPECT_EQ (rig.notesOn().size(), 16u);

    int open = 0;

    for (int i = 0; i < seq.getNumEvents(); ++i)
    {
        const auto& m = seq.getEventPointer (i)->message;
        open += m.isNoteOn() ? 1 : (m.isNoteOff() ? -1 : 0);
        EXPECT_GE (open, 0);
        EXPECT_LE (open, 1);
    }

    EXPECT_EQ (open, 0);
}

TEST (OfflineRender, EndTimesForBarCounts)
{
    struct Case { int bars; double noteOnEnd; double end; };
    const Case cases[] = {
        { 1, 0.9945 * 3840.0, 0.9997 * 3840.0 },
        { 2, 3840.0 + 0.9945 * 3840.0, 3840.0 + 0.9997 * 3840.0 },
        { 0, 127 * 3840.0 + 0.9945 * 3840.0, 127.9999 * 3840.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bars);
        GlobalData model;
        ZoMidiRecEngine rec (model);
        rec.numBars = c.bars;
        rec.reset();
        EXPECT_DOUBLE_EQ (rec.noteOnEndTime, c.noteOnEnd);
        EXPECT_DOUBLE_EQ (rec.eventEndTime, c.end);
        EXPECT_TRUE (rec.isRecording);
        EXPECT_TRUE (rec.swapPending);
        EXPECT_EQ (rec.recordedSeq.getNumEvents(), 1);
    }
}

TEST (OfflineRender, TwoBars)
{
    RenderRig rig;
    rig.generator.generate (2);

    const auto ons = rig.notesOn();
    ASSERT_EQ (ons.size(), 32u);
    EXPECT_NEAR (ons[16]->getTimeStamp(), 3840.0, 0.1);
    EXPECT_LT (rig.generator.recEngine.outputSeq.getEndTime(), 3840.0 + 0.9997 * 3840.0);
}

TEST (OfflineRender, ClosingLooksBackOnlyOverTheCrossingBlock)
{
    // Two notes open at the end, and the block that crosses the end holds one event: only the
    // later note is closed.
    GlobalData model;
    ZoMidiRecEngine rec (model);
    rec.sampleRate = 48000.0;
    rec.bpm = 120.0;
    rec.numBars = 1;
    rec.ticksPerSample = 0.04;
    rec.reset();

    juce::MidiBuffer first;
    first.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    first.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 100), 10);
    rec.recordBlock (first, 0.0, 512);

    rec.sampleCount = 96000;     // the next block lies past the end
    juce::MidiBuffer crossing;
    crossing.addEvent (juce::MidiMessage::noteOff (1, 67), 0);
    rec.recordBlock (crossing, 0.0, 512);

    EXPECT_FALSE (rec.isRecording);
    int closed60 = 0, closed64 = 0;

    for (int i = 0; i < rec.recordedSeq.getNumEvents(); ++i)
    {
        const auto& m = rec.recordedSeq.getEventPointer (i)->message;

        if (m.isNoteOff())
        {
            closed60 += m.getNoteNumber() == 60;
            closed64 += m.getNoteNumber() == 64;
            EXPECT_DOUBLE_EQ (m.getTimeStamp(), 3828.0);
        }
    }

    EXPECT_EQ (closed60, 0);
    EXPECT_EQ (closed64, 1);
}

TEST (OfflineRender, TempoLimits)
{
    struct Case { const char* name; double mirror; int micros; };
    const Case cases[] = {
        { "5 BPM counts as 10",                  5.0, 6000000 },
        { "no tempo from the host counts as 10", 0.0, 6000000 },
        { "not a number counts as 10",           std::nan (""), 6000000 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        RenderRig rig (c.mirror, 8000.0, 512);
        rig.generator.generate (1);

        const auto& seq = rig.generator.recEngine.outputSeq;
        ASSERT_GT (seq.getNumEvents(), 1);
        EXPECT_NEAR (seq.getEventPointer (0)->message.getTempoSecondsPerQuarterNote() * 1.0e6, c.micros, 0.5);
        EXPECT_EQ (rig.notesOn().size(), 16u);
        EXPECT_TRUE (rig.model.midiExportReady.load());
    }
}

TEST (OfflineRender, NeverPreparedStillRenders)
{
    GlobalData model;
    model.hostBpm = 120.0;
    model.masterClock = 7;

    for (int s = 0; s < 16; ++s)
        model.gateRows[0].stepValues[0][s] = 1;

    // Before a host prepares it the engine runs at its 1000 Hz default with blocks of 512
    // samples (four steps each, so every fourth step plays).
    MidiFileGenerator generator (model);
    generator.generate (1);

    EXPECT_EQ (generator.blockSize, 512);
    EXPECT_TRUE (model.midiExportReady.load());
    EXPECT_FALSE (model.midiExportBusy.load());
    const int events = generator.recEngine.outputSeq.getNumEvents();
    EXPECT_GE (events, 1 + 2 * 3);
    EXPECT_EQ (events % 2, 1);   // the tempo event and whole notes
}

TEST (OfflineRender, NothingPlayedLeavesTheResultEmpty)
{
    RenderRig rig;
    rig.generator.generate (1);
    ASSERT_GT (rig.generator.recEngine.outputSeq.getNumEvents(), 1);

    // "Midi Trig" without triggers plays nothing; a pending live trigger is not consumed.
    rig.model.advanceMode = 2;
    rig.model.trackTriggered[0] = true;
    rig.generator.generate (1);

    EXPECT_EQ (rig.generator.recEngine.outputSeq.getNumEvents(), 0);
    EXPECT_TRUE (rig.model.midiExportReady.load());
    EXPECT_TRUE (rig.model.trackTriggered[0].load());
}

TEST (OfflineRender, LeavesTheLiveEngineAlone)
{
    // A render while the host plays: what the live engine computed stays as it was.
    EngineRig::Rig live;
    live.model.swingAmount = 0.0f;
    live.blocks (250);

    const float samplesPerStep = live.model.samplesPerStep;
    const int loops = live.model.loopCount;
    const bool parity = live.model.gateStepOdd;
    const auto liveTiming = live.engine.timing;

    MidiFileGenerator generator (live.model);
    generator.prepare (44100.0, 300);
    live.model.swingAmount = 0.8f;
    live.model.retrigger = true;
    live.model.currentPattern = 3;
    generator.generate (4);

    EXPECT_EQ (live.model.samplesPerStep.load(), samplesPerStep);
    EXPECT_EQ (live.model.swingRatio.load(), 1.0f);
    EXPECT_EQ (live.model.loopCount.load(), loops);
    EXPECT_EQ (live.model.gateStepOdd.load(), parity);
    EXPECT_EQ (live.engine.timing.cycleCount, liveTiming.cycleCount);
    EXPECT_GE (live.model.renderLoopCount.load(), 3);   // passes the render itself counted
}
