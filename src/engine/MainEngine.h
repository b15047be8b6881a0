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
    void updateLoopHold (bool insideLoop, double ppq, double loopStart, double loopEnd, int numSamples) noexcept;
    void endBlock (bool ran) noexcept;
    void publishTiming() noexcept;

    std::atomic<bool> forceNoteOffFlag { false };
    juce::MidiBuffer pieceBuffer;   // events of one piece of an over-long block
};
