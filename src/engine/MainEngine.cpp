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
    if (numSamples <= 0 || blockSize <= 0)
        return;

    if (numSamples <= blockSize)
    {
        processPiece (out, position, numSamples);
        return;
    }

    // Hosts sometimes send more than they announced: play the block in prepared-size pieces,
    // each with the transport position of its first sample.
    auto piecePosition = position;

    for (int start = 0; start < numSamples; start += blockSize)
    {
        const int length = std::min (blockSize, numSamples - start);

        if (position.hasValue() && start > 0)
        {
            const double bpm = std::max (finiteOr (position->getBpm(), 0.0), 10.0);
            const double ppq = finiteOr (position->getPpqPosition(), 0.0);
            piecePosition->setPpqPosition (ppq + (double) start * bpm / (60.0 * sampleRate));
        }

        pieceBuffer.clear();
        processPiece (pieceBuffer, piecePosition, length);
        out.addEvents (pieceBuffer, 0, length, start);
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

    updateLoopHold (insideLoop, ppq, loopStart, loopEnd, n);

    if (model.patternChanged.exchange (false))
        noteHandler.releaseHolds();

    auto ticks = runStepClock (n, ppq, (float) model.hostBpm.load(), (float) model.inverseBpm.load());
    runTracks (loopHold, ticks, out);

    for (int track = 0; track < 4; ++track)
        if (model.trackMuted[track].load (std::memory_order_relaxed))
            noteHandler.releaseHolds (track);

    noteHandler.handleNoteOn (out, noteInfos, n);
    noteHandler.processGate (out, n);

    if (forceNoteOffFlag.exchange (false, std::memory_order_acq_rel))
        noteHandler.forceToNoteOffIfNes (out, n);

    endBlock (true);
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

void MainEngine::updateLoopHold (bool insideLoop, double ppq, double loopStart, double loopEnd, int n) noexcept
{
    // Outside an active loop there is no loop end to hold for.
    if (! insideLoop)
    {
        loopHold = false;
        return;
    }

    const double samplesPerBeat = sampleRate / (std::max (model.hostBpm.load(), 10.0) / 60.0);

    if (! loopHold && loopEnd - (ppq + n / samplesPerBeat) < 0.05)
        loopHold = true;

    if (loopHold && (ZoCompat::approximatelyEqual (ppq, loopStart) || ppq - loopStart < 0.5
                     || previousLoopPosition >= ppq))
        loopHold = false;

    previousLoopPosition = ppq;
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
