#pragma once

#include "engine/NoteHandler.h"
#include "engine/RowEngineBase.h"

#include <array>
#include <memory>

// Plays one track: once per block it runs the track's five lane engines into one step tuple
// and, when the gate fires, turns the tuple into a note (pitch through the scale, octave and
// transposition; length from the step length and the swing; velocity; offset in the block).
class RowEngineHandler
{
public:
    RowEngineHandler (int track, GlobalData& model, EngineTiming& timing);
    ~RowEngineHandler();

    // One block of the track; appends at most one note to newNotes.
    void process (bool hold, juce::dsp::AudioBlock<float>& ticks, std::vector<NoteInfo>& newNotes,
                  juce::MidiBuffer& out);

    // Resets the lane engines; the next block never counts as a pattern change.
    void reset() noexcept;

    RowEngineBase& lane (int type) noexcept { return *lanes[(size_t) juce::jlimit (0, 7, type)]; }

    const int track;
    int lastPattern = -1;

    // The MIDI note that a step's pitch value gives with the model's scale, octave and
    // transposition, folded into 0 to 127.
    static int noteForPitch (const GlobalData& model, double pitch) noexcept;

private:
    void buildNote (const StepTuple& step, bool muted, std::vector<NoteInfo>& newNotes);

    GlobalData& model;
    EngineTiming& timing;
    std::array<std::unique_ptr<RowEngineBase>, 8> lanes;
    StepTuple step;

    JUCE_DECLARE_NON_COPYABLE (RowEngineHandler)
};
