/*
 * Runs one track per block: process clears the step tuple, decides whether the pattern changed or
 * a restart was asked for, and takes the track's pending trigger. It then lets the gate, pitch,
 * velocity, length and hold lane engines fill the tuple in that order. When the gate is on
 * afterwards, buildNote turns the tuple into at most one NoteInfo, with noteForPitch giving the
 * MIDI note and the shared EngineTiming giving the swung length.
 */
#include "engine/RowEngineHandler.h"

#include "engine/ZoCompat.h"

#include <algorithm>
#include <cmath>

RowEngineHandler::RowEngineHandler (int trackToUse, GlobalData& modelToUse, EngineTiming& timingToUse)
    : track (juce::jlimit (0, 3, trackToUse)), model (modelToUse), timing (timingToUse)
{
    // process and lane() index this array by lane type, so each slot must hold the engine of the
    // type with that number.
    lanes[0] = std::make_unique<StepOnOffRowEngine> (track, model, timing);
    lanes[1] = std::make_unique<PitchRowEngine> (track, model, timing);
    lanes[2] = std::make_unique<StepLengRowEngine> (track, model, timing);
    lanes[3] = std::make_unique<SlideRowEngine> (track, model, timing);
    lanes[4] = std::make_unique<VeloRowEngine> (track, model, timing);

    for (int type = 5; type < 8; ++type)
        lanes[(size_t) type] = std::make_unique<CcRowEngine> (type, track, model, timing);
}

RowEngineHandler::~RowEngineHandler() = default;

void RowEngineHandler::reset() noexcept
{
    for (auto& l : lanes)
        l->reset();

    lastPattern = -1;
}

void RowEngineHandler::process (bool hold, juce::dsp::AudioBlock<float>& ticks, std::vector<NoteInfo>& newNotes,
                                juce::MidiBuffer& out)
{
    const bool muted = model.trackMuted[track].load (std::memory_order_relaxed);
    // Every block starts with a closed gate; a lane or a trigger has to open it again.
    step = StepTuple { false, 0.0, 0.0, 0.0f, false, 0 };

    const int pattern = juce::jlimit (0, 11, model.currentPattern.load (std::memory_order_relaxed));

    // A render plays the pattern as it stands: the live restart flag and track triggers belong
    // to the real-time engine and are left for it.
    const bool restartRequested = ! timing.offline && model.restartFlag.load (std::memory_order_relaxed);
    bool restart = false;

    // lastPattern is -1 only on the first block after construction or reset, so that block never
    // restarts the lanes even if a restart is asked for.
    if (lastPattern != -1 && (pattern != lastPattern || restartRequested))
    {
        lastPattern = pattern;
        restart = true;

        if (model.retrigger.load (std::memory_order_relaxed))
            timing.cycleCount = 0;
    }

    bool trigger = false;

    if (! timing.offline)
    {
        // exchange clears the flag as it reads it, so each trigger is played by one block only.
        trigger = model.trackTriggered[track].exchange (false, std::memory_order_acq_rel);

        if (trigger && model.advanceMode.load (std::memory_order_relaxed) == 2)
        {
            std::get<StepField::gate> (step) = true;
            std::get<StepField::offset> (step) = model.trackTriggerOffset[track].load (std::memory_order_relaxed);
        }
    }

    // The gate lane runs first: in advance mode 1 the other lanes move only when the tuple's gate
    // is already on, so they must see this block's gate.
    for (int type : { ZoStateKeys::gateLane, ZoStateKeys::pitchLane, ZoStateKeys::veloLane,
                      ZoStateKeys::lengthLane, ZoStateKeys::holdLane })
        lanes[(size_t) type]->process (hold, restart, ticks, step, out, pattern, trigger);

    if (std::get<StepField::gate> (step))
        buildNote (step, muted, newNotes);

    lastPattern = pattern;
}

int RowEngineHandler::noteForPitch (const GlobalData& model, double pitch) noexcept
{
    const auto& lists = model.scaleData.audioTables().degreeLists;
    const int n = std::max ((int) lists[0].size(), 1);

    const int degree = ZoCompat::truncToInt ((4.0 * n - 0.5) * pitch + 1.0) - 1;
    const bool quantize = model.scaleQuantize.load (std::memory_order_relaxed);
    // A stored transposition of 12 means none. With scale quantize on, it moves the degree and
    // stays in the scale; with it off, it adds semitones to the finished note.
    const int transposition = model.transpose.load (std::memory_order_relaxed) - 12;
    const int d = degree + (quantize ? transposition : 0);

    // Floored division wraps negative degrees into the octave below: d = -3 with n = 7 gives
    // octave -1 and j = 4.
    int octave = d >= 0 ? d / n : -((-d + n - 1) / n);     // rounded towards minus infinity
    const int j = d - octave * n;

    const int root = juce::jlimit (0, 11, model.scaleRoot.load (std::memory_order_relaxed));
    int pitchClass;

    // Clamps the index into the list and negative entries to 0; an empty list gives 0.
    auto entry = [] (const std::vector<int>& list, int index)
    {
        return list.empty() ? 0 : std::max (list[(size_t) juce::jlimit (0, (int) list.size() - 1, index)], 0);
    };

    if (! model.scaleData.rootShift.load (std::memory_order_relaxed))
    {
        pitchClass = entry (lists[(size_t) root], j);
    }
    else
    {
        // With root shift the root is added to the unrooted list and carried into the next octave
        // past 11; otherwise the root's own sorted list already gives a pitch class within the
        // octave.
        pitchClass = entry (lists[0], j) + root;

        if (pitchClass >= 12)
        {
            pitchClass -= 12;
            ++octave;
        }
    }

    pitchClass = juce::jlimit (0, 11, pitchClass);

    int note = 12 * model.globalOctave.load (std::memory_order_relaxed) + 12 * octave + pitchClass
             + (quantize ? 0 : transposition);

    // Negative notes land in 0 to 11 (-13 gives -1, then 11); notes above 127 fold into 115 to 126
    // (130 gives 118).
    while (note < 0)
        note = (note + 12) % 12;

    if (note > 127)
        note = ((note - 7) % 12) + 115;

    return note;
}

void RowEngineHandler::buildNote (const StepTuple& tuple, bool muted, std::vector<NoteInfo>& newNotes)
{
    const int note = noteForPitch (model, std::get<StepField::pitch> (tuple));

    float ratio = timing.swingRatio;

    // Odd steps get the rest of the swing, so a pair keeps its total: swing 1.5 with 6000 samples
    // per step and length 1 gives 9000 samples, then 3000.
    if (timing.gateStepOdd)
        ratio = 2.0f - ratio;

    if (muted)
        return;

    const int length = ZoCompat::truncToInt (ratio * (timing.samplesPerStep * std::get<StepField::length> (tuple)));

    if (length <= 0)
        return;

    // A note already made by another track in this block wins, and this one is dropped.
    if (std::any_of (newNotes.begin(), newNotes.end(), [note] (const NoteInfo& n) { return n.note == note; }))
        return;

    const int offset = std::get<StepField::offset> (tuple);

    NoteInfo info;
    info.track = track;
    info.note = note;
    // The length counts from the block's first sample, so it includes the note's offset plus one
    // sample.
    info.length = length + offset + 1;
    info.hold = std::get<StepField::hold> (tuple);
    info.offset = offset;
    info.velocity = (float) std::get<StepField::velocity> (tuple);
    info.channel = 1;
    newNotes.push_back (info);
}
