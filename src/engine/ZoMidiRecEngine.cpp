/*
 * Records the MIDI of an offline render into recordedSeq with tick timestamps, then hands it over
 * to outputSeq. reset starts a take: both sequences are cleared, a tempo event is written at time
 * 0, and the two end thresholds are set from bpm, numBars and ticksPerBar, so these fields and
 * ticksPerSample and sampleRate must be set before it. recordBlock is then called once per
 * rendered block; sampleCount carries the running sample position that event times are measured
 * from. Once recording has stopped, the next recordBlock call performs the single handover.
 */
#include "engine/ZoMidiRecEngine.h"

#include <algorithm>
#include <cmath>

ZoMidiRecEngine::ZoMidiRecEngine (GlobalData& modelToUse) : model (modelToUse) {}

void ZoMidiRecEngine::reset()
{
    sampleCount = 0;
    recordedSeq.clear();
    outputSeq.clear();

    // The tempo is floored at 10 bpm; 120 bpm gives 60000 / 120 * 1000 = 500000 microseconds per
    // quarter.
    const auto microsPerQuarter = (int) (60000.0 / std::max (bpm, 10.0) * 1000.0);
    recordedSeq.addEvent (juce::MidiMessage::tempoMetaEvent (microsPerQuarter), 0.0);

    if (numBars != 0)
    {
        // With 4 bars of 3840 ticks, note-ons end at 11520 + 3818.88 = 15338.88 and all events at
        // 11520 + 3838.848 = 15358.848.
        noteOnEndTime = (numBars - 1) * ticksPerBar + 0.9945 * ticksPerBar;
        eventEndTime = (numBars - 1) * ticksPerBar + 0.9997 * ticksPerBar;
    }
    else
    {
        // A bar count of 0 records up to 128 bars.
        noteOnEndTime = 127 * ticksPerBar + 0.9945 * ticksPerBar;
        eventEndTime = 127.9999 * ticksPerBar;
    }

    swapPending = true;
    isRecording = true;
}

void ZoMidiRecEngine::recordBlock (const juce::MidiBuffer& block, double positionInBeats, int numSamples)
{
    if (! isRecording)
    {
        // swapPending makes this a one-shot: later calls after the handover return at once.
        handOver();
        return;
    }

    // Re-align the sample count with the beat the render has reached, except right at a beat
    // boundary.
    const double fraction = positionInBeats - std::floor (positionInBeats);

    // Near a beat boundary the position's fraction may belong to the neighbouring beat, so no
    // re-alignment there. At 48000 Hz and 120 bpm (24000 samples per beat), a count of 50000 and a
    // fraction of 0.5 give 2 * 24000 + 12000 = 60000.
    if (fraction > 0.08 && fraction < 0.98)
    {
        const double samplesPerBeat = std::max (sampleRate, 1000.0) / (std::max (bpm, 1.0) / 60.0);
        sampleCount = (std::int64_t) std::nearbyint (std::floor ((double) sampleCount / samplesPerBeat) * samplesPerBeat
                                                     + fraction * samplesPerBeat);
    }

    const int eventsInBlock = block.getNumEvents();

    for (const auto metadata : block)
    {
        const double time = metadata.samplePosition * ticksPerSample + (double) sampleCount * ticksPerSample;

        // Every event at or past the end takes this branch and is not recorded.
        if (time >= eventEndTime)
        {
            closeRecording (eventsInBlock);
            continue;
        }

        auto message = metadata.getMessage();

        // Only late note-ons are dropped; note-offs and other events are kept until eventEndTime.
        if (message.isNoteOn() && time >= noteOnEndTime)
            continue;

        message.setTimeStamp (time);
        recordedSeq.addEvent (message);
    }

    // A block without events still ends the take once its first sample lies at or past
    // eventEndTime.
    if (eventsInBlock == 0 && (double) sampleCount * ticksPerSample >= eventEndTime)
        isRecording = false;

    sampleCount += numSamples;
}

void ZoMidiRecEngine::closeRecording (int lookBack)
{
    // Notes are closed 10 ticks before the whole-tick end: an end of 15358.848 gives 15348.
    const double closeTime = std::floor (eventEndTime) - 10.0;

    // Walks back from the newest event over at most lookBack events and stops at the first
    // note-off, counting velocity-0 note-ons as note-offs.
    for (int i = recordedSeq.getNumEvents() - 1, seen = 0; i >= 0 && seen < lookBack; --i, ++seen)
    {
        const auto& event = recordedSeq.getEventPointer (i)->message;

        if (event.isNoteOff (true))
            break;

        if (! event.isNoteOn())
            continue;

        bool endedLater = false;

        for (int j = i + 1; j < recordedSeq.getNumEvents() && ! endedLater; ++j)
        {
            const auto& later = recordedSeq.getEventPointer (j)->message;
            endedLater = later.isNoteOff (true) && later.getNoteNumber() == event.getNoteNumber()
                      && later.getChannel() == event.getChannel();
        }

        if (! endedLater)
        {
            auto noteOff = juce::MidiMessage::noteOff (event.getChannel(), event.getNoteNumber(), (juce::uint8) 0);
            // The note-off goes at least 0.05 ticks after its note-on, so it never lands before
            // it.
            noteOff.setTimeStamp (std::max (closeTime, event.getTimeStamp() + 0.05));
            recordedSeq.addEvent (noteOff);
        }
    }

    isRecording = false;
}

void ZoMidiRecEngine::handOver()
{
    if (! swapPending)
        return;

    // The tempo event alone does not count as a recording.
    if (recordedSeq.getNumEvents() >= 2)
        recordedSeq.swapWith (outputSeq);

    swapPending = false;
}
