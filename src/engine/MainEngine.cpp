#include "engine/MainEngine.h"

#include "engine/ZoCompat.h"

#include <algorithm>
#include <cmath>

namespace
{
    // Room for the events of one piece of an over-long block, made before the audio thread
    // runs: every note-on and note-off of four tracks plus one all-notes-off sweep.
    constexpr int pieceBufferBytes = 16384;

    double finiteOr (const juce::Optional<double>& value, double fallback) noexcept
    {
        return value.hasValue() && std::isfinite (*value) ? *value : fallback;
    }
}

MainEngine::MainEngine (GlobalData& modelToUse)
    : ZoMainEngBase (modelToUse, false)
{
    // The phasor converts positions with the model's tempo mirror, so both start from the same
    // tempo.
    phasor.setTempo ((float) model.hostBpm.load());
}

MainEngine::~MainEngine() = default;

void MainEngine::prepare (double newSampleRate, int maximumBlockSize)
{
    phasor.setTempo ((float) model.hostBpm.load());   // prepareClock then rescales it to the new rate
    prepareClock (newSampleRate, maximumBlockSize);
    pieceBuffer.ensureSize (pieceBufferBytes);
    stretchBuffer.ensureSize (pieceBufferBytes);
    reset();
}

void MainEngine::reset() noexcept
{
    resetClockAndTracks();
    needsReset = false;
    loopHold = false;
    publishTiming();
}

void MainEngine::processBlock (juce::MidiBuffer& out, juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                               int numSamples)
{
    if (numSamples > 0 && numSamples <= blockSize)
        processPiece (out, position, numSamples);
    else
        processSpan (out, position, 0, numSamples);
}

void MainEngine::processSpan (juce::MidiBuffer& out, const juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                              int start, int length)
{
    if (length <= 0 || start < 0 || blockSize <= 0)
        return;

    if (start == 0 && length <= blockSize)
    {
        processPiece (out, position, length);
        return;
    }

    // Hosts sometimes send more than they announced: the span is played in prepared-size
    // pieces, each with the transport position of its first sample.
    auto piecePosition = position;

    for (int done = 0; done < length; done += blockSize)
    {
        const int at = start + done;
        const int pieceLength = std::min (blockSize, length - done);

        if (at == 0)
        {
            processPiece (out, position, pieceLength);
            continue;
        }

        if (position.hasValue())
        {
            const double bpm = std::max (finiteOr (position->getBpm(), 0.0), 10.0);
            const double ppq = finiteOr (position->getPpqPosition(), 0.0);
            piecePosition->setPpqPosition (ppq + (double) at * bpm / (60.0 * sampleRate));
        }

        pieceBuffer.clear();
        processPiece (pieceBuffer, piecePosition, pieceLength);
        out.addEvents (pieceBuffer, 0, pieceLength, at);
    }
}

void MainEngine::updateTempo (double tempo) noexcept
{
    model.hostBpm.store (tempo);
    model.inverseBpm.store (1.0 / std::max (tempo, 10.0));
    model.samplesPerBeat.store (sampleRate / (std::max (tempo, 5.0) / 60.0));
    phasor.setTempo ((float) tempo);
}

void MainEngine::processPiece (juce::MidiBuffer& out, const juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                               int n)
{
    bool playing = position.hasValue() && position->getIsPlaying();
    double ppq = 0.0;

    if (playing)
    {
        const auto hostPpq = position->getPpqPosition();
        ppq = hostPpq.hasValue() ? *hostPpq : 0.0;

        // A position that is not a number cannot be played from.
        if (! std::isfinite (ppq))
            playing = false;
    }

    if (! playing)
    {
        stop (out, n);
        endBlock (false);
        return;
    }

    model.lastHostPosition.store (ppq);

    double loopStart = 0.0, loopEnd = 0.0;

    if (const auto loop = position->getLoopPoints(); loop.hasValue()
                                                     && std::isfinite (loop->ppqStart) && std::isfinite (loop->ppqEnd))
    {
        loopStart = loop->ppqStart;
        loopEnd = loop->ppqEnd;
    }

    const bool insideLoop = position->getIsLooping() && loopStart <= ppq && ppq <= loopEnd;

    // A tempo that is not a number or not above 0 counts as no tempo.
    double tempo = finiteOr (position->getBpm(), 0.0);

    if (tempo <= 0.0)
        tempo = 0.0;

    if (! ZoCompat::approximatelyEqual (tempo, model.hostBpm.load())
        || phasor.clockTempo != std::max ((float) tempo, 10.0f))
        updateTempo (tempo);

    bool runs;

    if (! hostSyncMode)
    {
        runs = ppq >= 0.0;
    }
    else if (ppq < 0.0 || (ppq < loopStart && std::abs (ppq - loopStart) < (double) 0.4f))
    {
        runs = false;
    }
    else if (waitingForBeat)
    {
        runs = ppq - std::floor (ppq) < 0.09;

        if (runs)
            waitingForBeat = false;
    }
    else
    {
        runs = true;
    }

    if (! runs)
    {
        model.isRunning.store (false);

        // Before the song start (pre-roll) the sounding notes are left alone.
        if (ppq >= 0.0)
            stop (out, n);

        endBlock (false);
        return;
    }

    if (needsReset)
        reset();

    model.isRunning.store (true);
    countdownArmed = true;
    countdown = stopSweepDelay;

    const int holdFrom = updateLoopHold (insideLoop, ppq, loopStart, loopEnd, n);

    if (model.patternChanged.exchange (false))
        noteHandler.releaseHolds();

    forceNow = forceNoteOffFlag.exchange (false, std::memory_order_acq_rel);

    const int cyclesBefore = timing.cycleCount;
    auto ticks = runStepClock (n, ppq, (float) model.hostBpm.load(), (float) model.inverseBpm.load());

    if (holdFrom == 0 || (holdFrom == n && movesAtMostOnce (ticks.getChannelPointer (0), n)))
    {
        runTracks (holdFrom == 0, ticks, out);
        finishNotes (out, n, true);
    }
    else
    {
        playInStretches (out, ticks, n, holdFrom, cyclesBefore);
    }

    endBlock (true);
}

void MainEngine::finishNotes (juce::MidiBuffer& out, int n, bool last)
{
    for (int track = 0; track < 4; ++track)
        if (model.trackMuted[track].load (std::memory_order_relaxed))
            noteHandler.releaseHolds (track);

    noteHandler.handleNoteOn (out, noteInfos, n);
    noteHandler.processGate (out, n);

    if (last && forceNow)
    {
        forceNow = false;
        noteHandler.forceToNoteOffIfNes (out, n);
    }
}

// The lanes move on the clock once per block, to the step of the block's last tick, and a
// track makes at most one note per move. A piece in which the clock moves them at most once
// is played whole (processPiece). Any other is played in stretches, each holding one move, so
// every step plays at its own sample: a stretch reaches from one sample before its step begins
// to one sample before the next one does (the first from the piece's start). Beginning a
// sample early keeps the step off a stretch's first sample, where a block's first-sample rules
// would move its note. From holdFrom on (the loop hold) the lanes stay where they are.
void MainEngine::playInStretches (juce::MidiBuffer& out, juce::dsp::AudioBlock<float>& ticks, int n, int holdFrom,
                                  int cyclesBefore)
{
    const float* tick = ticks.getChannelPointer (0);

    // The pass count moves on at the stretch in which the pass ends.
    if (timing.cycleCount != cyclesBefore)
    {
        wrapAt = 0;

        for (int i = 1; i < n && wrapAt == 0; ++i)
            if (tick[i] < tick[i - 1])
                wrapAt = i;

        timing.cycleCount = cyclesBefore;
    }

    const int laneStep = rowHandlers[0].lane (ZoStateKeys::gateLane).clockStep;
    int start = 0;
    int move = CalcUtils::stepOfTick (tick[0]) != laneStep ? 0 : CalcUtils::nextStepChange (tick, 0, holdFrom);

    while (start < holdFrom)
    {
        const int next = move < holdFrom ? CalcUtils::nextStepChange (tick, move, holdFrom) : holdFrom;
        const int end = next < holdFrom ? std::max (next - 1, start + 1) : holdFrom;

        playStretch (out, ticks, start, end - start, false, end == n);
        start = end;
        move = next;
    }

    if (holdFrom < n)
        playStretch (out, ticks, holdFrom, n - holdFrom, true, true);

    wrapAt = -1;
}

bool MainEngine::movesAtMostOnce (const float* tick, int n) noexcept
{
    // In "Midi Trig" mode the clock moves no lane.
    if (model.advanceMode.load (std::memory_order_relaxed) == 2)
        return true;

    // Within less than a pass the ticks rise from step to step (but for one wrap to step 0), so
    // the first tick of the last tick's step, found by the step clock, tells the rest.
    if (! (n < 15.0f * timing.samplesPerStep))
        return false;

    const int first = timing.endStepStart;

    if (first == 0)
        return true;

    const int startStep = CalcUtils::stepOfTick (tick[0]);

    return CalcUtils::stepOfTick (tick[first - 1]) == startStep
        && startStep == rowHandlers[0].lane (ZoStateKeys::gateLane).clockStep;
}

void MainEngine::playStretch (juce::MidiBuffer& out, juce::dsp::AudioBlock<float>& ticks, int start, int length,
                              bool held, bool last)
{
    stretchBuffer.clear();

    if (wrapAt >= 0 && start + length > wrapAt)
    {
        ++timing.cycleCount;
        wrapAt = -1;
    }

    auto stretch = ticks.getSubBlock ((size_t) start, (size_t) length);
    runTracks (held, stretch, stretchBuffer);

    // A restart is one move of the lanes, made in the first stretch.
    model.restartFlag.store (false, std::memory_order_relaxed);

    finishNotes (stretchBuffer, length, last);
    out.addEvents (stretchBuffer, 0, length, start);
}

void MainEngine::endBlock (bool ran) noexcept
{
    // Triggers that arrived while the sequence stood still are not kept for later.
    if (! ran)
        for (auto& triggered : model.trackTriggered)
            triggered.store (false, std::memory_order_relaxed);

    model.restartFlag.store (false);
    publishTiming();
}

int MainEngine::updateLoopHold (bool insideLoop, double ppq, double loopStart, double loopEnd, int n) noexcept
{
    // Outside an active loop there is no loop end to hold for.
    if (! insideLoop)
    {
        loopHold = false;
        return n;
    }

    // Near the loop start (or after a jump back) the host has wrapped: nothing is held.
    const bool wrapped = ZoCompat::approximatelyEqual (ppq, loopStart) || ppq - loopStart < 0.5
                      || previousLoopPosition >= ppq;
    previousLoopPosition = ppq;

    if (wrapped)
    {
        loopHold = false;
        return n;
    }

    if (loopHold)
        return 0;

    // The hold starts at the first sample within 0.05 beats of the loop end: a step that would
    // begin there waits for the wrap, every step before it plays.
    const double samplesPerBeat = sampleRate / (std::max (model.hostBpm.load(), 10.0) / 60.0);
    const auto withinEnd = [&] (int i) { return loopEnd - (ppq + i / samplesPerBeat) < 0.05; };

    const double estimate = (loopEnd - 0.05 - ppq) * samplesPerBeat;
    int from = estimate <= 0.0 ? 0 : (estimate >= (double) n ? n : (int) estimate);

    while (from > 0 && withinEnd (from - 1))
        --from;

    while (from < n && ! withinEnd (from))
        ++from;

    loopHold = from < n;
    return from;
}

void MainEngine::stop (juce::MidiBuffer& out, int n)
{
    model.isRunning.store (false);
    needsReset = true;
    waitingForBeat = true;
    loopHold = false;

    noteHandler.endAllAt (out, n - 1);

    if (countdownArmed)
    {
        countdown -= n;

        if (countdown < 0)
        {
            for (int note = 0; note < 128; ++note)
                NoteHandler::addNoteOff (out, 1, note, 0);

            countdownArmed = false;
        }
    }
}

void MainEngine::endAllNotes (juce::MidiBuffer& out, int numSamples)
{
    juce::ignoreUnused (numSamples);
    noteHandler.endAllAt (out, 0);
    model.isRunning.store (false);
    needsReset = true;
    waitingForBeat = true;
    loopHold = false;
}

void MainEngine::publishTiming() noexcept
{
    model.samplesPerStep.store (timing.samplesPerStep, std::memory_order_relaxed);
    model.swingRatio.store (timing.swingRatio, std::memory_order_relaxed);
    model.gateStepOdd.store (timing.gateStepOdd, std::memory_order_relaxed);
    model.loopCount.store (timing.cycleCount, std::memory_order_relaxed);
}
