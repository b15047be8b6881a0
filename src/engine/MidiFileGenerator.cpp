#include "engine/MidiFileGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
    // Tempo of a render: the model's tempo mirror, limited like the clock's (a mirror of 0,
    // when the host gives no tempo, would make the render length undefined).
    float renderTempo (double mirror) noexcept
    {
        const auto tempo = (float) mirror;
        return std::isfinite (tempo) ? std::max (tempo, 10.0f) : 10.0f;
    }
}

MidiFileGenerator::MidiFileGenerator (GlobalData& modelToUse)
    : ZoMainEngBase (modelToUse, true),
      recEngine (modelToUse)
{
}

MidiFileGenerator::~MidiFileGenerator() = default;

void MidiFileGenerator::prepare (double newSampleRate, int maximumBlockSize)
{
    prepareClock (newSampleRate, maximumBlockSize);
    recEngine.sampleRate = sampleRate;
    recEngine.blockSize = blockSize;
    recEngine.ticksPerSample = 960.0 / ((60.0 / std::max (recEngine.bpm, 10.0)) * std::max (sampleRate, 1000.0));
    reset();
}

void MidiFileGenerator::reset()
{
    resetClockAndTracks();
    model.renderLoopCount.store (0);
    recEngine.reset();
}

void MidiFileGenerator::generate (int bars)
{
    // Never prepared by a host: render at the engine's rate with a usual block size.
    if (blockSize <= 0)
        prepare (sampleRate, defaultBlockSize);

    blockBuffer.ensureSize (16384);
    reset();

    const float tempo = renderTempo (model.hostBpm.load());

    recEngine.numBars = bars;
    recEngine.bpm = tempo;
    recEngine.ticksPerSample = 960.0 / ((60.0 / std::max ((double) tempo, 10.0)) * std::max (recEngine.sampleRate, 1000.0));
    recEngine.reset();

    phasor.setTempo (tempo);

    model.midiExportReady.store (false);
    model.midiExportBusy.store (true);

    // In 64 bits: 128 bars at 10 BPM pass 2^31 samples at high sample rates.
    std::int64_t remaining = (std::int64_t) bars * 4 * (std::int64_t) ((double) (60.0f / tempo) * sampleRate) + blockSize;
    double position = 0.0;
    const double beatsPerSample = 1.0 / (sampleRate / (double) (std::max (tempo, 10.0f) / 60.0f));
    const double totalBeats = bars * 4.0;
    const float inverseTempo = 1.0f / std::max (tempo, 1.0f);

    while (remaining > 0)
    {
        const int m = (int) std::min (remaining, (std::int64_t) blockSize);
        blockBuffer.clear();

        auto ticks = runStepClock (m, position, tempo, inverseTempo);
        model.renderLoopCount.store (timing.cycleCount);

        runTracks (jumpFlag, ticks, blockBuffer);
        noteHandler.handleNoteOn (blockBuffer, noteInfos, m);

        remaining -= m;

        if (remaining <= 0)
            noteHandler.forceToNoteOffIfNes (blockBuffer, m);
        else
            noteHandler.processGate (blockBuffer, m);

        recEngine.recordBlock (blockBuffer, position, m);
        position = std::min (position + m * beatsPerSample, totalBeats - m * beatsPerSample);
    }

    recEngine.handOver();

    model.midiExportReady.store (true);
    model.midiExportBusy.store (false);
}
