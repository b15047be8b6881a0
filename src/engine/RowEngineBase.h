#pragma once

#include "engine/CalcUtils.h"
#include "engine/GlobalData.h"
#include "engine/ZoAudioBlock.h"

#include <array>
#include <tuple>
#include <vector>

// The values an engine's step clock computes for a block and its tracks read: the step length
// in samples, the swing ratio, the parity of the gate lane's clock step and the count of
// passes through the 16 steps. Each engine keeps its own, so that an offline render never
// changes what the live engine plays; the real-time engine publishes its values to the model
// for the editor.
struct EngineTiming
{
    float samplesPerStep = 0.0f;
    float swingRatio = 1.0f;
    bool gateStepOdd = false;
    int cycleCount = 0;
    bool offline = false;

    // The engine's tick block of this block and the first tick of the step its last tick
    // reads, found once by the step clock for the four gate lanes (no block outside an engine).
    const float* ticks = nullptr;
    int numTicks = 0;
    int endStepStart = 0;
};

// The step a track plays in one block: gate on, pitch value, velocity, length in steps, hold,
// and the note's sample offset within the block.
using StepTuple = std::tuple<bool, double, double, float, bool, int>;

namespace StepField
{
    enum { gate = 0, pitch, velocity, length, hold, offset };
}

// One lane (one lane type of one track) of the current pattern. Once per block it decides
// whether the lane moves to a new step (by the clock, by the track's gate or by a MIDI
// trigger), picks the step by the lane's direction and length, and writes the step's value
// into the track's step tuple. Subclasses say where the lane's data lies and which element of
// the tuple it fills.
class RowEngineBase
{
public:
    RowEngineBase (int type, int track, GlobalData& model, EngineTiming& timing);
    virtual ~RowEngineBase() = default;

    virtual void resetLcl() {}
    virtual void updateParams (int pattern) { juce::ignoreUnused (pattern); }
    virtual void updateParams (int, std::vector<std::tuple<int, int>>&) {}
    virtual void getStepVal (StepTuple& step, juce::MidiBuffer& out, int pattern)
    {
        juce::ignoreUnused (step, out, pattern);
    }
    virtual void getStepVal (StepTuple&, juce::MidiBuffer&, int, std::vector<std::tuple<int, int>>&) {}
    int getAdvMode (int) const noexcept { return model.advanceMode.load (std::memory_order_relaxed); }

    // One block of the lane. Most blocks leave a lane on its step; that is decided here, where
    // the track's loop over its lanes can inline it. The lane's last step and direction are
    // read from the model (updateParams) in every block in which it moves, before they are
    // used; a block that leaves the lane where it is has no use for them.
    void process (bool hold, bool restart, juce::dsp::AudioBlock<float>& ticks, StepTuple& step,
                  juce::MidiBuffer& out, int pattern, bool trigger)
    {
        if (restart)
            restartPending = true;

        const int mode = getAdvMode (pattern);
        const bool isGate = type == ZoStateKeys::gateLane;

        if (mode == 1 && ! isGate)
        {
            if (std::get<StepField::gate> (step))
                advance (out, step, pattern);

            return;
        }

        if (mode == 2)
        {
            if (trigger && ! isGate)
                advance (out, step, pattern);

            return;
        }

        // The clock path: the lane moves to the step in force at the block's last sample.
        const auto n = (int) ticks.getNumSamples();

        if (hold || n <= 0)
            return;

        const float* tick = ticks.getChannelPointer (0);
        const int endStep = CalcUtils::stepOfTick (tick[n - 1]);

        if (endStep != clockStep)
            moveOnClock (endStep, tick, n, step, out, pattern);
    }

    void reset() noexcept;

    // Sets the output step from the step count, the direction and the last step.
    void seqDirProcess (int& depth) noexcept;

    // Fills the shuffle list with a random order of 0 to count - 1 (at most 16 entries).
    void generateRnd2TrigList (int count) noexcept;

    const int type;
    const int track;
    int clockStep = -1;
    int lastStep = 15;
    int outputStep = 0;
    int stepCount = 0;
    int direction = 1;
    int sampleOffset = 0;
    bool restartPending = false;
    int restartOrigin = 0;

protected:
    GlobalData& model;
    EngineTiming& timing;

private:
    void moveOnClock (int endStep, const float* tick, int n, StepTuple& step, juce::MidiBuffer& out, int pattern);
    void advance (juce::MidiBuffer& out, StepTuple& step, int pattern);
    void recordStep() noexcept;
    void findStepRecord() noexcept;
    void playShuffled (int& depth) noexcept;

    // The rest of the current random order (direction 5), read from shuffleNext up to
    // shuffleSize; fixed storage so that refilling it never allocates.
    std::array<int, 16> shuffleList {};
    int shuffleNext = 0;
    int shuffleSize = 0;

    juce::Random random;

    std::atomic<int>* playedStep = nullptr;
    std::atomic<int>* playedStepChanged = nullptr;

    JUCE_DECLARE_NON_COPYABLE (RowEngineBase)
};

//==============================================================================
// A lane of one of the five kinds that play (ZoStateKeys::LaneType): its last step, direction
// and step values lie in the model's row of that kind for the track, and it writes the step's
// value into its element of the step tuple (the gate lane also the note's sample offset). The
// kind is fixed at compile time, so the block's work is the same as in a class of its own.
template <int laneType>
class LaneRowEngine : public RowEngineBase
{
public:
    LaneRowEngine (int trackIndex, GlobalData& modelToUse, EngineTiming& timingToUse);
    void updateParams (int pattern) override;
    void getStepVal (StepTuple& step, juce::MidiBuffer& out, int pattern) override;
    using RowEngineBase::updateParams;
    using RowEngineBase::getStepVal;
};

using StepOnOffRowEngine = LaneRowEngine<ZoStateKeys::gateLane>;
using PitchRowEngine = LaneRowEngine<ZoStateKeys::pitchLane>;
using StepLengRowEngine = LaneRowEngine<ZoStateKeys::lengthLane>;
using SlideRowEngine = LaneRowEngine<ZoStateKeys::holdLane>;
using VeloRowEngine = LaneRowEngine<ZoStateKeys::veloLane>;

// Reserved lane slots 5 to 7; built and reset with the others, never run.
class CcRowEngine : public RowEngineBase
{
public:
    CcRowEngine (int type, int track, GlobalData& model, EngineTiming& timing);
};
