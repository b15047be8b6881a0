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
}

juce::dsp::AudioBlock<float> ZoMainEngBase::runStepClock (int n, double positionInBeats, float tempo,
                                                         float inverseTempo) noexcept
{
    auto block = workBlock.getSubBlock (0, (size_t) n);
    const int division = model.masterClock.load (std::memory_order_relaxed) + CalcUtils::masterClockOffset;

    const float rate = CalcUtils::getSyncedRateHz (division, tempo);
    phasor.setIncrement (std::abs (rate) * phasor.inverseClockRate);

    // The phase a clock running since position 0 has at this position.
    const float beats = std::abs ((float) positionInBeats);
    const float x = beats * phasor.targetIncrement * phasor.samplesPerBeat;
    phasor.phase = x - std::floor (x);

    phasor.process (block, n);

    swinger.ratio = CalcUtils::swingRatio (model.swingAmount.load (std::memory_order_relaxed));
    timing.swingRatio = swinger.ratio;
    swinger.updateSwingTable();

    float* samples = block.getChannelPointer (0);

    for (int i = 0; i < n; ++i)
        samples[i] = swinger.getSwungPhase (samples[i]);

    if (samples[n - 1] < lastPhase)
        ++timing.cycleCount;

    lastPhase = samples[n - 1];

    stepLength = CalcUtils::samplesPerStep (inverseTempo, division, phasor.clockRate);
    timing.samplesPerStep = stepLength;

    block.multiplyBy (CalcUtils::ticksPerPass);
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
