#pragma once

#include "engine/RowParamDataBase.h"
#include "engine/ScaleData.h"

#include <atomic>

// The sequencer model of one plug-in instance: the 20 lane rows (four tracks of five lane
// types, 12 patterns each), the scale model, mirrors of the host parameters and tree keys
// that the engines read, the pattern-switch state, the MIDI key bases, the track triggers and
// the values the engines keep for themselves and for the editor.
//
// Its fields are public and shared between the audio and the message thread; each is an
// atomic read and written whole. Tree keys and host parameters reach it through
// parameterChanged.
class GlobalData : public ZoDataModelBase,
                   public juce::MultiTimer
{
public:
    GlobalData();
    ~GlobalData() override;

    // Routes one tree key or host parameter identifier with its value into the model. Called
    // on the thread that made the change (the audio thread for host automation). A lane's
    // per-pattern key goes to the current pattern.
    void parameterChanged (const juce::String& id, float value);

    // The same, with a lane's per-pattern key going to `lanePattern` (0 to 11): the pattern
    // whose lanes the tree holds, which a switch still under way has not replaced yet.
    void parameterChanged (const juce::String& id, float value, int lanePattern);

    // Loads pattern `pattern` of all 20 rows from a snapshot tree.
    void loadSinglePatternDataFromVt (juce::ValueTree snapshot, int pattern);

    // The step the engine played last on a lane, clearing that lane's changed flag. A lane
    // type outside 0 to 4 gives 0 and clears nothing.
    int getStepPos (int laneType, int track);

    // Starts the 10 ms pattern timer. From the message thread it starts at once; from any
    // other thread (the audio thread after a MIDI pattern key) it raises a flag and the
    // model's always-running poll timer starts it, so the caller neither locks nor allocates.
    void startPatternTimer() noexcept;

    void timerCallback (int id) override;

    // Calls f with the row of a lane type (0 to 4) and track (0 to 3). Rows of gate and hold
    // lanes are RowParamDataBase<int>, the others RowParamDataBase<float>.
    template <typename Function>
    void withRow (int laneType, int track, Function&& f)
    {
        track = juce::jlimit (0, 3, track);

        switch (laneType)
        {
            case ZoStateKeys::gateLane:   f (gateRows[track]); break;
            case ZoStateKeys::pitchLane:  f (pitchRows[track]); break;
            case ZoStateKeys::lengthLane: f (lengthRows[track]); break;
            case ZoStateKeys::holdLane:   f (holdRows[track]); break;
            case ZoStateKeys::veloLane:   f (veloRows[track]); break;
            default: break;
        }
    }

    static constexpr int patternTimer = 0;
    static constexpr int patternTimerDelayMs = 10;
    static constexpr int pollTimer = 1;
    static constexpr int pollTimerIntervalMs = 5;

    //==============================================================================
    std::atomic<double> lastHostPosition { -1.0 };  // ppq of the last playing block
    std::atomic<double> hostBpm { 60.0 };           // the host's tempo, 0 when it gives none
    std::atomic<double> inverseBpm { 1.0 / 60.0 };  // 1 / max(tempo, 10)
    std::atomic<bool> isRunning { false };          // the real-time engine runs with the transport
    std::atomic<double> samplesPerBeat { 0.0 };

    // The sample rate and maximum block size of the processor's last preparation, for code
    // that has no engine at hand. They start at the processor's own unprepared values.
    std::atomic<double> sampleRate { 8000.0 };
    std::atomic<int> blockSize { 16 };

    std::atomic<int> currentPattern { 0 };          // 0 to 11
    std::atomic<int> previousPattern { -1 };        // the pattern left by the last switch

    std::atomic<int> loopCount { 0 };               // real-time passes through the 16 steps
    std::atomic<int> renderLoopCount { 0 };         // the same for the offline render

    std::atomic<float> swingAmount { 0.0f };        // "A_b", -1 to 1
    std::atomic<float> samplesPerStep { 0.0f };
    std::atomic<float> swingRatio { 1.0f };         // swing warp of the current step pair
    std::atomic<bool> gateStepOdd { false };        // the gate lane's clock step is odd

    std::atomic<int> advanceMode { 0 };             // "A_d": 0 Clock, 1 Gate, 2 Midi Trig
    std::atomic<int> masterClock { 4 };             // "A_a", division index 0 to 13
    std::atomic<int> globalOctave { 2 };            // "A_c", 0 to 4
    std::atomic<int> transpose { 12 };              // "A_i", 0 to 24, 12 = none
    std::atomic<bool> midiTransposeOn { false };    // "A_e"
    std::atomic<bool> midiPatternOn { false };      // "Y_b"

    const int transposeKeyBase = 36;                // lowest MIDI transposition key
    const int patternKeyBase = 24;                  // MIDI key of pattern 1
    const int triggerKeyBase = 12;                  // MIDI key of track A's trigger

    std::atomic<bool> retrigger { false };          // "A_t"
    std::atomic<bool> restartFlag { false };        // the playing pattern's key came with retrigger on
    std::atomic<bool> scaleQuantize { true };       // "A_j"
    std::atomic<int> transposeMode { 0 };           // "A_k": 0 Classic, 1 Scale Dependent

    std::atomic<bool> trackTriggered[4];            // a trigger key of track A..D arrived this block
    std::atomic<int> trackTriggerOffset[4];         // its sample offset in the block

    std::atomic<bool> patternChanged { false };     // a switch happened since the last block

    RowParamDataBase<int> gateRows[4]   { RowParamDataBase<int> (0), RowParamDataBase<int> (0),
                                          RowParamDataBase<int> (0), RowParamDataBase<int> (0) };
    RowParamDataBase<float> pitchRows[4] { RowParamDataBase<float> (0.26f), RowParamDataBase<float> (0.26f),
                                           RowParamDataBase<float> (0.26f), RowParamDataBase<float> (0.26f) };
    RowParamDataBase<int> holdRows[4]   { RowParamDataBase<int> (0), RowParamDataBase<int> (0),
                                          RowParamDataBase<int> (0), RowParamDataBase<int> (0) };
    RowParamDataBase<float> lengthRows[4] { RowParamDataBase<float> (0.5f), RowParamDataBase<float> (0.5f),
                                            RowParamDataBase<float> (0.5f), RowParamDataBase<float> (0.5f) };
    RowParamDataBase<float> veloRows[4] { RowParamDataBase<float> (0.79f), RowParamDataBase<float> (0.79f),
                                          RowParamDataBase<float> (0.79f), RowParamDataBase<float> (0.79f) };

    ScaleData scaleData;
    std::atomic<int>& scaleRoot = scaleData.root;   // 0 to 11, from "Z_d"

    // Toggled between 0 and 1, 10 ms after the last "Y_a" change; its listeners run the switch.
    juce::Value patternValue { juce::var (0) };

    std::atomic<bool> trackMuted[4];                // "A_l" to "A_o"

    std::atomic<bool> midiExportBusy { false };     // an offline render is running
    std::atomic<bool> midiExportReady { false };    // an offline render has finished

private:
    std::atomic<bool> patternTimerRequested { false };

    JUCE_DECLARE_NON_COPYABLE (GlobalData)
};
