#pragma once

#include "engine/ZoMainEngBase.h"
#include "engine/ZoMidiRecEngine.h"

// A second sequencer engine that runs without a host transport: it renders the current
// pattern from position 0 for a number of bars, block by block on the message thread, and its
// recorder collects the notes into a MidiMessageSequence (960 ticks per quarter note) that is
// later written out as a standard MIDI file.
//
// It keeps its own step length, swing ratio, gate-step parity and pass count, and leaves the
// live track triggers and restart flag to the real-time engine, so a render while the host
// plays does not disturb what is playing.
class MidiFileGenerator : public ZoMainEngBase
{
public:
    explicit MidiFileGenerator (GlobalData& model);
    ~MidiFileGenerator() override;

    // As the real-time engine's prepare; also gives the recorder the format, then resets.
    void prepare (double sampleRate, int maximumBlockSize);

    // The engine back to its start, then the recorder's reset.
    void reset();

    // Renders `bars` bars of the current pattern with the model's tempo. Afterwards
    // recEngine.outputSeq holds the tempo event and the notes (or nothing when no note was
    // played) and the model's export flags read busy 0, ready 1.
    void generate (int bars);

    bool jumpFlag = false;      // the loop hold, which a render never sets
    ZoMidiRecEngine recEngine;

private:
    juce::MidiBuffer blockBuffer;
};
