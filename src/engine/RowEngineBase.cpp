/*
 * Steps one lane of one track through its pattern. Each move turns a step counter into the step
 * the lane plays, reads that step's value from the model into the shared step tuple, and publishes
 * the step for the editor. moveOnClock derives the counter from the step clock's end step and the
 * pass count in the shared EngineTiming, while advance just counts up from the last step. Both
 * read length and direction afresh before seqDirProcess runs. LaneRowEngine picks the model row
 * and the tuple field for each lane kind at compile time.
 */
#include "engine/RowEngineBase.h"

#include "engine/CalcUtils.h"

#include <algorithm>
#include <random>

namespace
{
    // Pattern and step indices from the model are clamped before they index the row arrays.
    int clampPattern (int pattern) noexcept { return juce::jlimit (0, ZoStateKeys::numPatterns - 1, pattern); }
    int clampStep (int step) noexcept       { return juce::jlimit (0, ZoStateKeys::numSteps - 1, step); }

    // A remainder that is never negative, so that a negative step count still picks a step
    // inside the lane; for counts of 0 and above it is the plain remainder.
    int remainder (int count, int divisor) noexcept
    {
        // Example: -3 % 16 is -3 in C++, and the remainder becomes 13.
        const int r = count % divisor;
        return r < 0 ? r + divisor : r;
    }

    template <typename Row>
    void readLaneParams (Row& row, int pattern, int& lastStep, int& direction) noexcept
    {
        const int p = clampPattern (pattern);
        // The last step is clamped into the lane; the direction is taken as stored.
        lastStep = clampStep (row.lastStep[p].load (std::memory_order_relaxed));
        direction = row.direction[p].load (std::memory_order_relaxed);
    }

    template <typename Row>
    auto stepValue (Row& row, int pattern, int step) noexcept
    {
        return row.stepValues[clampPattern (pattern)][clampStep (step)].load (std::memory_order_relaxed);
    }

    // A value 0 to 1 scaled into the lane's range; the two bounds may stand in either order.
    float scaledValue (RowParamDataBase<float>& row, float value) noexcept
    {
        const float a = row.minVal.load (std::memory_order_relaxed);
        const float b = row.maxVal.load (std::memory_order_relaxed);
        const float lo = std::min (a, b);
        const float hi = std::max (a, b);
        // Example: bounds 0.8 and 0.2 with a value of 0.25 give 0.2 + 0.6 * 0.25 = 0.35.
        return (hi - lo) * value + lo;
    }

    // The model's row of a lane kind for a track.
    template <int laneType>
    auto& rowOf (GlobalData& model, int track) noexcept
    {
        // Chosen at compile time; any lane kind not listed gets the velocity row.
        if constexpr (laneType == ZoStateKeys::gateLane)
            return model.gateRows[track];
        else if constexpr (laneType == ZoStateKeys::pitchLane)
            return model.pitchRows[track];
        else if constexpr (laneType == ZoStateKeys::lengthLane)
            return model.lengthRows[track];
        else if constexpr (laneType == ZoStateKeys::holdLane)
            return model.holdRows[track];
        else
            return model.veloRows[track];
    }
}

// The track is clamped to 0 to 3 before it indexes the model's rows.
RowEngineBase::RowEngineBase (int typeToUse, int trackToUse, GlobalData& modelToUse, EngineTiming& timingToUse)
    : type (typeToUse), track (juce::jlimit (0, 3, trackToUse)), model (modelToUse), timing (timingToUse)
{
    // Seeded here, on the thread that builds the engine, from the system's entropy; resets
    // on the audio thread only stir the seed.
    std::random_device device;
    random.setSeed ((juce::int64) (((juce::uint64) device() << 32) ^ device()));
    // This must run after type and track are set, because it looks the row up by them.
    findStepRecord();
}

void RowEngineBase::moveOnClock (int endStep, const float* tick, int n, StepTuple& step, juce::MidiBuffer& out,
                                 int pattern)
{
    // Length and direction are read first, so a pattern change takes effect at this move.
    updateParams (pattern);
    const bool isGate = type == ZoStateKeys::gateLane;
    // Counting from a restart applies only to the real-time engine, never to an offline render.
    const bool relativeRestart = model.retrigger.load (std::memory_order_relaxed) && ! timing.offline;

    // The first move after a restart fixes the step it fell on as the origin.
    if (restartPending)
    {
        restartOrigin = endStep;
        restartPending = false;
    }

    // Kept in the shared EngineTiming, from which the engine publishes it.
    if (isGate)
        timing.gateStepOdd = (endStep % 2) == 1;

    clockStep = endStep;
    // The counter runs on across passes, so a lane of 5 steps, or a ping-pong, goes on from where
    // it stood instead of starting over at each pass.
    stepCount = endStep + CalcUtils::stepsPerPass * timing.cycleCount;

    if (relativeRestart)
    {
        // With restart counting on, steps are counted from the origin, so the lane starts over at
        // the restart.
        stepCount -= restartOrigin;

        if (stepCount < 0)
            stepCount *= lastStep;
    }

    // Only the gate lane records a sample offset. When the ticks are the step clock's own block,
    // its search result is reused; for a stretch of that block, the end step's first tick is
    // looked up again.
    if (isGate)
    {
        // The step clock has already looked for this in its own block.
        const int first = tick == timing.ticks && n == timing.numTicks
                              ? timing.endStepStart
                              : CalcUtils::firstTickOfStep (tick, n - 1, endStep);
        sampleOffset = first != 0 ? first : (endStep == 0 ? 1 : 0);
    }

    // The depth bounds the shuffle's retries inside seqDirProcess.
    int depth = 0;
    seqDirProcess (depth);
    getStepVal (step, out, pattern);
    recordStep();
}

void RowEngineBase::advance (juce::MidiBuffer& out, StepTuple& step, int pattern)
{
    updateParams (pattern);
    // Moves one step without the clock: after reset's -1 the first call plays step 0, and neither
    // the pass count nor the restart origin takes part.
    ++clockStep;
    stepCount = clockStep;
    int depth = 0;
    seqDirProcess (depth);
    getStepVal (step, out, pattern);
    recordStep();
}

void RowEngineBase::recordStep() noexcept
{
    // A render leaves the editor's step display alone, and only lane kinds up to velocity publish
    // a step.
    if (timing.offline || type > ZoStateKeys::veloLane)
        return;

    playedStep->store (outputStep, std::memory_order_relaxed);
    // Release order: an editor that reads the flag with acquire also sees the step stored before
    // it.
    playedStepChanged->store (1, std::memory_order_release);
}

void RowEngineBase::findStepRecord() noexcept
{
    // Where the editor reads the step this lane plays.
    model.withRow (type, track, [this] (auto& row)
    {
        // Looked up once, at construction, so each move stores through these pointers without a
        // lookup.
        playedStep = &row.currentStep;
        playedStepChanged = &row.stepChanged;
    });
}

void RowEngineBase::reset() noexcept
{
    // Set to -1 so that advance's first increment plays step 0.
    clockStep = -1;
    // The new seed mixes the generator's next value with the clock, so each reset gives a new
    // sequence without a fresh entropy draw.
    random.setSeed (random.nextInt64() ^ (juce::int64) juce::Time::getHighResolutionTicks());
    outputStep = 0;
    stepCount = 0;
    restartOrigin = 0;
    restartPending = false;
    // An empty shuffle list makes the next shuffled move draw a fresh order.
    shuffleNext = shuffleSize = 0;
    resetLcl();
}

void RowEngineBase::seqDirProcess (int& depth) noexcept
{
    // The examples below use lastStep 3, which gives 4 steps.
    const int steps = lastStep + 1;
    const int c = stepCount;

    switch (direction)
    {
        case 0:
            // Forward: counts 0 to 5 play 0 1 2 3 0 1.
            outputStep = clampStep (remainder (c, steps));
            break;

        case 1:
            // Backward: counts 0, 1 and 2 play 3, 2 and 1.
            outputStep = std::max (lastStep - clampStep (remainder (c, steps)), 0);
            break;

        case 2:
        {
            // Ping-pong that plays each end once: the period of 6 plays 0 1 2 3 2 1. A one-step
            // lane has a period of 0 and stays on step 0.
            const int period = 2 * steps - 2;

            if (period <= 0)
            {
                outputStep = 0;
                break;
            }

            const int r = remainder (c, period);
            outputStep = r <= lastStep ? r : period - r;
            break;
        }

        case 3:
        {
            const int period = 2 * steps;
            const int r = remainder (c, period);
            // Ping-pong that plays each end twice: with a period of 8, remainders 0 to 7 play 0 1
            // 2 3 3 2 1 0.
            outputStep = r <= lastStep ? r : period - 1 - r;
            break;
        }

        case 4:
            // Random: any step from 0 to lastStep, drawn afresh at each move, so repeats are
            // possible.
            outputStep = clampStep (random.nextInt (steps) % steps);
            break;

        case 5:
            playShuffled (depth);
            break;

        default:
            // An unknown direction leaves the step where it was.
            break;
    }
}

void RowEngineBase::playShuffled (int& depth) noexcept
{
    if (shuffleNext < shuffleSize)
    {
        // The entry is used up even when it is passed over.
        const int v = shuffleList[(size_t) shuffleNext++];

        if (v <= lastStep)
        {
            outputStep = v % 16;
            return;
        }
    }
    else
    {
        // Refilled only once every entry has been used, and sized to the lane as it is now.
        generateRnd2TrigList (lastStep + 1);
    }

    // An entry beyond a lane that has since been shortened, or a fresh order: try the next
    // entry. Each call consumes an entry or refills, so this ends quickly.
    if (depth < 32)
        seqDirProcess (++depth);
}

void RowEngineBase::generateRnd2TrigList (int count) noexcept
{
    // The count is clamped to the list's storage; a count of 0 or 1 leaves nothing to swap.
    count = juce::jlimit (0, (int) shuffleList.size(), count);

    for (int i = 0; i < count; ++i)
        shuffleList[(size_t) i] = i;

    // Fisher-Yates: every order equally likely.
    for (int i = count - 1; i > 0; --i)
        std::swap (shuffleList[(size_t) i], shuffleList[(size_t) random.nextInt (i + 1)]);

    shuffleNext = 0;
    // shuffleSize marks how much of the list the current order uses; later entries stay unread.
    shuffleSize = count;
}

//==============================================================================
template <int laneType>
LaneRowEngine<laneType>::LaneRowEngine (int t, GlobalData& m, EngineTiming& timingToUse)
    : RowEngineBase (laneType, t, m, timingToUse) {}

template <int laneType>
void LaneRowEngine<laneType>::updateParams (int pattern)
{
    // The lane row's length and direction for this pattern and track.
    readLaneParams (rowOf<laneType> (model, track), pattern, lastStep, direction);
}

template <int laneType>
void LaneRowEngine<laneType>::getStepVal (StepTuple& step, juce::MidiBuffer&, int pattern)
{
    auto& row = rowOf<laneType> (model, track);
    // outputStep was set by seqDirProcess just before this call.
    const auto value = stepValue (row, pattern, outputStep);

    if constexpr (laneType == ZoStateKeys::gateLane)
    {
        // Any non-zero value opens the gate, and the gate lane also hands on the sample offset set
        // in moveOnClock.
        std::get<StepField::gate> (step) = value != 0;
        std::get<StepField::offset> (step) = sampleOffset;
    }
    else if constexpr (laneType == ZoStateKeys::pitchLane)
    {
        // Pitch is taken as stored, without scaling.
        std::get<StepField::pitch> (step) = (double) value;
    }
    else if constexpr (laneType == ZoStateKeys::lengthLane)
    {
        // Length and velocity are values from 0 to 1, scaled into their row's range.
        std::get<StepField::length> (step) = scaledValue (row, value);
    }
    else if constexpr (laneType == ZoStateKeys::holdLane)
    {
        std::get<StepField::hold> (step) = value != 0;
    }
    else
    {
        std::get<StepField::velocity> (step) = (double) scaledValue (row, value);
    }
}

// The template bodies live in this file, so these five lane kinds are the ones other files can
// link against.
template class LaneRowEngine<ZoStateKeys::gateLane>;
template class LaneRowEngine<ZoStateKeys::pitchLane>;
template class LaneRowEngine<ZoStateKeys::lengthLane>;
template class LaneRowEngine<ZoStateKeys::holdLane>;
template class LaneRowEngine<ZoStateKeys::veloLane>;

// Takes its lane type at run time instead of as a template argument.
CcRowEngine::CcRowEngine (int laneType, int t, GlobalData& m, EngineTiming& timingToUse)
    : RowEngineBase (laneType, t, m, timingToUse) {}
