#include "engine/ZoMainEngBase.h"

#include "engine/CalcUtils.h"

#include <algorithm>
#include <cmath>

namespace
{
    constexpr size_t maxNewNotesPerBlock = 8;
}

ZoMainEngBase::ZoMainEngBase (GlobalData& modelToUse, bool offline)
    : rowHandlers { RowEngineHandler (0, modelToUse, timing), RowEngineHandler (1, modelToUse, timing),
                    RowEngineHandler (2, modelToUse, timing), RowEngineHandler (3, modelToUse, timing) },
      model (modelToUse)
{
    timing.offline = offline;
    noteInfos.reserve (maxNewNotesPerBlock);
}

ZoMainEngBase::~ZoMainEngBase() = default;

void ZoMainEngBase::prepareClock (double newSampleRate, int maximumBlockSize)
{
    sampleRate = newSampleRate;
    blockSize = maximumBlockSize > 0 ? maximumBlockSize : defaultBlockSize;

    workData.assign ((size_t) blockSize, 0.0f);
    workChannels[0] = workData.data();
    workBlock = juce::dsp::AudioBlock<float> (workChannels, 1, 0, (size_t) blockSize);

    phasor.prepare (sampleRate);

    // The swing table for the current swing, made here rather than in the first block.
    swinger.ratio = CalcUtils::swingRatio (model.swingAmount.load (std::memory_order_relaxed));
    swinger.updateSwingTable();
}

juce::dsp::AudioBlock<float> ZoMainEngBase::runStepClock (int n, double positionInBeats, float tempo,
                                                         float inverseTempo) noexcept
{
    auto block = workBlock.getSubBlock (0, (size_t) n);
    const int division = model.masterClock.load (std::memory_order_relaxed) + CalcUtils::masterClockOffset;

    const float rate = CalcUtils::getSyncedRateHz (division, tempo);
    const float increment = std::abs (rate) * phasor.inverseClockRate;

    // The live clock, standing (prepared, never run), starts at its rate: a glide from a
    // standstill would put the first steps late, by as much as the host's block is long.
    if (! timing.offline && phasor.currentIncrement == 0.0f && phasor.rampCounter == 0)
        phasor.currentIncrement = phasor.targetIncrement = increment;
    else
        phasor.setIncrement (increment);

    // The phase a clock running since position 0 has at this position.
    const float beats = std::abs ((float) positionInBeats);
    const float x = beats * phasor.targetIncrement * phasor.samplesPerBeat;
    phasor.phase = x - std::floor (x);

    swinger.ratio = CalcUtils::swingRatio (model.swingAmount.load (std::memory_order_relaxed));
    timing.swingRatio = swinger.ratio;
    swinger.updateSwingTable();

    // Phases, swing warp and ticks in one pass over the block.
    const float last = phasor.processWarped (block.getChannelPointer (0), n, swinger, CalcUtils::ticksPerPass);

    if (last < lastPhase)
        ++timing.cycleCount;

    lastPhase = last;

    const float* ticks = block.getChannelPointer (0);
    timing.ticks = ticks;
    timing.numTicks = n;
    timing.endStepStart = CalcUtils::firstTickOfStep (ticks, n - 1, CalcUtils::stepOfTick (ticks[n - 1]));

    stepLength = CalcUtils::samplesPerStep (inverseTempo, division, phasor.clockRate);
    timing.samplesPerStep = stepLength;
    return block;
}

void ZoMainEngBase::runTracks (bool hold, juce::dsp::AudioBlock<float>& ticks, juce::MidiBuffer& out)
{
    noteInfos.clear();

    for (auto& handler : rowHandlers)
        handler.process (hold, ticks, noteInfos, out);
}

void ZoMainEngBase::resetClockAndTracks() noexcept
{
    workBlock.clear();
    noteHandler.clear();
    phasor.reset();

    for (auto& handler : rowHandlers)
        handler.reset();

    timing.cycleCount = 0;
    lastPhase = 0.0f;
}
