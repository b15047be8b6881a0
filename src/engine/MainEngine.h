#pragma once

#include "engine/ZoMainEngBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// The sequencer inside the host's audio callback. For every block it reads the transport,
// decides whether the sequence runs, keeps its step clock in line with the host position, lets
// the four tracks step their lanes and build notes, and writes the note-ons and note-offs into
// the block's MidiBuffer at their sample offsets. When the host stops it ends the sounding
// notes, and once the transport has been stopped for more than 1024 samples it sends one
// note-off for every note number on channel 1.
class MainEngine : public ZoMainEngBase
{
public:
    explicit MainEngine (GlobalData& model);
    ~MainEngine() override;

    // One audio block, on the audio thread. A block longer than the prepared size is played in
    // pieces of at most that size, each with its events at their offsets in the whole block.
    void processBlock (juce::MidiBuffer& out, juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                       int numSamples);

    // Plays `length` samples of a host block from its sample `start`, the position being that
    // of the block's first sample; the events land at their offsets in the whole block. The
    // processor plays a block in such spans when something changes inside it (a MIDI key, a
    // host's automation point), each span from the sample where it acts.
    void processSpan (juce::MidiBuffer& out, const juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                      int start, int length);

    // Stores the format, makes the tick block, prepares the phasor and resets. Called while no
    // block is processed.
    void prepare (double sampleRate, int maximumBlockSize);

    // Back to the start: the next running block plays from a fresh clock and fresh lanes.
    void reset() noexcept;

    // Set on the message thread ("New preset"): the next running block ends every sounding
    // note.
    void forceNoteOff() noexcept { forceNoteOffFlag.store (true, std::memory_order_release); }

    // Ends every sounding note at the block's first sample and stops the sequence, as when the
    // host bypasses the plug-in; the next running block starts afresh.
    void endAllNotes (juce::MidiBuffer& out, int numSamples);

    static constexpr int stopSweepDelay = 1024;

    bool hostSyncMode = false;
    bool waitingForBeat = true;
    bool countdownArmed = false;
    int countdown = 1000;
    bool loopHold = false;
    double previousLoopPosition = -1.0;
    bool needsReset = true;

private:
    void processPiece (juce::MidiBuffer& out, const juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                       int numSamples);
    void updateTempo (double tempo) noexcept;
    void stop (juce::MidiBuffer& out, int numSamples);
    // Returns the first sample of the piece from which the loop hold keeps the lanes where they
    // are: numSamples when none is held, 0 when all are.
    int updateLoopHold (bool insideLoop, double ppq, double loopStart, double loopEnd, int numSamples) noexcept;
    void endBlock (bool ran) noexcept;
    void publishTiming() noexcept;

    // Whether the clock moves the lanes at most once in the piece, so it plays whole.
    bool movesAtMostOnce (const float* ticks, int numSamples) noexcept;
    // The tracks over a piece in stretches of one step each (see the .cpp).
    void playInStretches (juce::MidiBuffer& out, juce::dsp::AudioBlock<float>& ticks, int numSamples, int holdFrom,
                          int cyclesBefore);
    void playStretch (juce::MidiBuffer& out, juce::dsp::AudioBlock<float>& ticks, int start, int length,
                      bool held, bool last);
    // After the tracks of a piece or stretch: mutes end held notes, the new notes start, the
    // sounding ones count down, and in the last, a force note-off ends them all.
    void finishNotes (juce::MidiBuffer& out, int numSamples, bool last);

    std::atomic<bool> forceNoteOffFlag { false };
    bool forceNow = false;          // the force note-off this piece consumed
    int wrapAt = -1;                // where the piece's pass ends, while a stretch has yet to count it
    juce::MidiBuffer pieceBuffer;   // events of one piece that does not start the host's block
    juce::MidiBuffer stretchBuffer; // events of one stretch of a piece
};
