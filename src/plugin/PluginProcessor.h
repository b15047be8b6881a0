#pragma once

#include "engine/GlobalData.h"
#include "engine/MainEngine.h"
#include "engine/MidiFileGenerator.h"
#include "plugin/HostBlockPoints.h"
#include "plugin/HostValuesRefresh.h"
#include "plugin/MidiInputMapping.h"
#include "plugin/MidiRequestQueue.h"
#include "plugin/MuteSoloInterlock.h"
#include "plugin/PluginSettingState.h"
#include "plugin/SnappedHostValues.h"
#include "plugin/ZoParamBase.h"
#include "plugin/ZoParamGestures.h"
#include "plugin/ZoPrivateFolder.h"
#include "plugin/ZoStateWriter.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

// The object the host talks to: a MIDI effect (MIDI in, MIDI out, silence on a mono or stereo
// bus pair). It owns the sequencer model, the real-time and the offline engine, the state
// trees, the host parameters, the MIDI request queue and the user's settings.
class PluginProcessor : public juce::AudioProcessor,
                        public ZoParamBase,
                        public PluginSettingState,
                        public juce::Value::Listener,
                        public juce::VST3ClientExtensions,
                        public HostBlockPoints::Player
{
public:
    PluginProcessor();
    ~PluginProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    // The editor has gone, with every control of it (message thread): the change gestures its
    // controls left open (a drag whose release never came, the host having closed the editor
    // under it) are ended, each as many times as it began, so that the host hears an end for
    // every begin it heard and what they changed is one undo step. No control is left then to
    // begin another, or to end one later.
    void editorGone();

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int) override;
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override;

    void getStateInformation (juce::MemoryBlock&) override;
    void setStateInformation (const void*, int) override;

    // Mono in with mono out, or stereo in with stereo out; nothing else.
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // The VST3 frame's host and component handler, for a host that must be told to read the
    // parameters' values again once it has made the instance and whenever the plug-in changes
    // them of its own accord (HostValuesRefresh: every block, every outcome the interlock
    // writes, every preset chosen and every host's value that a switch took as off or on
    // mark it; timerStartPoll tells a caching host, editsBegin a host that undoes
    // from its own copy).
    void setIComponentHandler (Steinberg::FUnknown* handler) override;

    // The host's automation points inside the block under way, which the VST3 frame keeps for
    // processBlock to set at their samples.
    HostBlockPoints& hostBlockPoints() noexcept override { return blockPoints; }
    void setIHostApplication (Steinberg::FUnknown* host) override;

    // Just before the host hears edits of the editor (the first gesture on a host parameter
    // begins, or the editor's Undo and Redo write them), message thread: a host that undoes
    // from a copy of the values of its own reads them again first, when the plug-in has
    // changed them of its own accord since (HostValuesRefresh::editBegins).
    void editsBegin();

    //==============================================================================
    // Saved state: the host chunk, the state element, preset files and the default template.
    //
    // A state comes in one of two ways. Restored, it comes back exactly as it was saved: the
    // host's project, or the template a new instance starts from; the host is told nothing
    // (its project is as it saved it). Chosen, the musician loads it from the editor: a preset,
    // or the template through "New preset"; the scale lock keeps the current scale, and the
    // host hears that its project changed.
    enum class StateLoad { restore, choice };

    void saveStateToXML (juce::XmlElement& xml);
    void loadStateFromXML (juce::XmlElement* xml, StateLoad how);
    bool isStateElement (const juce::XmlElement& xml) const;   // the root a load applies
    juce::XmlElement getXmlStateForSaveingPreset();

    // Writes the state element as a save writes it, leaving the live trees alone. The tree
    // written is a copy of "maintree" in the form a load leaves it in (the playing pattern's
    // snapshot refreshed and its lanes in place, "Y_a" and "A_y" present), so that loading a
    // saved state and saving it again gives the same bytes.
    void writeStateElement (juce::XmlElement& xml);
    void loadTemplate (StateLoad how);

    // Pattern snapshots: store one lane type of a pattern from the model into its snapshot,
    // and copy one lane type from a snapshot into "maintree" (and so into the model).
    void updateSnapVt (juce::ValueTree snapshot, int pattern, int laneType);
    void recallSnapState (juce::ValueTree snapshot, int laneType);

    // The snapshot tree of a pattern ("snap1" to "snap12" under "snapmain"), or an invalid tree.
    juce::ValueTree snapshotOf (int pattern) const;

    // Adds to "maintree", in the given order, each of `keys` that it lacks, with its value,
    // as the controls that bind to them would create them one by one (without undo). The
    // processor's own listener is not run for each: a key with the value that the model
    // assumes while the key is missing (its default) changes nothing in the model, so only a
    // key with another value is passed on to it; the undo step is closed 50 ms later, as after
    // any change of "maintree". The other listeners of the tree hear of every key.
    //
    // The editor makes the lane rows' keys of a new instance so before building the rows:
    // created one by one as each control binds, every new key would be announced to each of
    // the hundreds of controls bound before it.
    void createMissingKeys (const std::vector<juce::NamedValueSet::NamedValue>& keys);

    // The pattern whose lanes "maintree" shows (message thread). It becomes the chosen pattern
    // once the pattern switch has run, a few milliseconds after the choice.
    int patternShownInMainTree() const noexcept { return patternInMainTree; }

    // "snapmain" with its twelve empty snapshots, and the snapshot of a pattern (0 to 11) in
    // any state tree (invalid for another pattern or a tree without it).
    static juce::ValueTree emptySnapshots();
    static juce::ValueTree snapshotIn (const juce::ValueTree& tree, int pattern);

    // Edit operations of the editor: cells, columns and lanes of the current pattern, the last
    // step of a block of lanes (a Shift spread, the section menu's Length), the locks of a
    // lane, clearing and copying patterns. Each is an undo step, undone in the pattern it was
    // made in (PluginProcessorEdits.cpp).
    void copyCell (int laneType, int track, int step);
    void pasteCell (int laneType, int track, int step);
    void copyColumn (int laneType, int step);
    void pasteColumn (int laneType, int step);
    void copyLane (int laneType, int track);
    void pasteLane (int laneType, int track);
    void changeBlkStpSize (int laneType, int track, int size);
    void resetLocks (int laneType, int track);
    void setSectionLength (int laneType, int lastStep);
    void clearPtrn (int pattern);
    void copyPasteSnapshot (int source, int target);

    //==============================================================================
    // Tells the host, once the present burst of changes is over, that the state it would save
    // has changed, so that it marks its project modified (message thread). Every change of the
    // state trees outside a ZoBookkeeping scope does so by itself; this is for what may change
    // the saved state without changing a tree value (a new preset name, a preset that holds
    // what the project held, an undo step of host parameters only).
    void noteStateChange();

    // The preset name travels with the saved state: a new name is a change of the project.
    void setPresetName (juce::String name) override;

    // The editor's Undo and Redo, after the step under way is closed (one that changes nothing
    // is dropped). Each lane-key change of a step goes back into the pattern whose lanes
    // "maintree" showed when it was made, whichever pattern "maintree" shows now; no other
    // pattern changes (ZoUndoManager).
    void undoOrRedo (bool redo);

    // Writes a lane key ("h", "g", "i" or "j"; a void value removes it) into a pattern (0 to
    // 11): into "maintree" while it shows that pattern, otherwise into that pattern's rows and
    // snapshot, leaving what is shown and what plays alone. Undo and redo write through this.
    void writeLaneKey (int pattern, const juce::Identifier& key, const juce::var& value);

    // The normalised value parameter `index` holds, or for a mute or a solo the value the
    // interlock's outcome still waiting gives it.
    float settledValue (int index) const;

    // Writes parameters back to the values before or after an undo step, each as an edit of
    // the user (begin, perform, end), so the host hears it. The step's mutes and solos go
    // through the interlock's writeStep(): they start no run, and what the interlock still owes
    // in their slots gives way to them (the rest of its outcome is still written, a change it
    // keeps of another slot still runs). When the eight values on that side of the step were
    // `interlocked` as it was recorded and the step would leave them at odds with others, the
    // interlock's answer to it is written with it.
    void restoreParameters (const std::vector<ZoParamGestures::Change>& changes, bool after, bool interlocked);

    // The letter strip's click: the mutes and solos that `values` give (slots as the
    // interlock's), written as one edit of the user through the interlock's writeStep(). One
    // undo step, recorded against the tracks as they played before it; the host hears of the
    // parameters that change, in one gesture.
    void editMutesAndSolos (const MuteSoloInterlock::Step& values);

    //==============================================================================
    void timerCallback (int timerId) override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueChanged (juce::Value&) override;

    // Commands posted to the editor.
    static constexpr int mainTreeLoadedCommand = 1000;
    static constexpr int scaleTreeLoadedCommand = 1002;
    static constexpr int undoPollCommand = 1004;

    // The processor's numbered timers.
    static constexpr int requestTimer = 1;
    static constexpr int mainTreeTimer = 2;
    static constexpr int timerStartPoll = 3;      // starts the timers asked for off the message thread
    static constexpr int scaleTreeTimer = 4;
    static constexpr int interlockGuardTimer = 5;  // the interlock's guard drops (and interlockGuard)
    static constexpr int interlockWriteTimer = 6;  // the interlock's ticks while an outcome waits
    static constexpr int transactionTimer = 7;
    static constexpr int undoPollPostTimer = 8;
    static constexpr int stateNoticeTimer = 10;   // tells the host that its project changed
    static constexpr int patternRequestTimer = 15;

    //==============================================================================
    double preparedSampleRate = 8000.0;
    int preparedBlockSize = 16;
    bool firstSnapCopy = true;
    int snapCopySource = -1;        // the pattern slot last chosen with "Copy" in a slot menu
    std::unique_ptr<MainEngine> mainEngine;
    const float laneTypeDefaults[5] { 0.0f, 0.26f, 0.5f, 0.0f, 0.79f };
    MidiRequestQueue requestQueue;
    GlobalData globalData;
    MidiFileGenerator midiFileGenerator { globalData };

    // The last finished render of the Generate action, which the drag tile writes out: the
    // tempo event at tick 0 and the notes, in ticks at 960 per quarter note.
    const juce::MidiMessageSequence& renderedSequence { midiFileGenerator.recEngine.outputSeq };

    // The folder the drag tile writes the exported MIDI file into. It lives as long as this
    // instance, not only as long as an editor, so a host that keeps a reference to a dropped
    // file, instead of reading it at once, can still read it after the editor has closed.
    ZoPrivateFolder exportFolder { "Kestrune-export-" };

    // Whether a host has prepared the processor for playing: a render needs its sample rate
    // and block size.
    bool isPrepared() const noexcept { return enginesPrepared.load(); }

    float columnClip[5][4];
    float cellClip[5];
    int laneClipType = -1;
    float laneClipValues[16];
    float laneClipLocks[16];
    float laneClipDirection = -1.0f;
    float laneClipLastStep = -1.0f;

    const juce::StringArray laneTypePrefixes { "B_", "C_", "D_", "E_", "F_" };
    const juce::StringArray trackPrefixes { "A_", "B_", "C_", "D_" };
    const juce::StringArray soloIds { "A_p", "A_q", "A_r", "A_s" };
    const juce::StringArray muteIds { "A_l", "A_m", "A_n", "A_o" };
    std::atomic<int> requestedPattern { 0 };

private:
    void postToEditor (int commandId);

    // What the tree listener does with a changed property of "maintree" (or of a child that is
    // not a snapshot): its value, read through its text, or the key's default when it was
    // removed, goes into the model for the pattern "maintree" shows.
    void passToModel (juce::ValueTree& tree, const juce::Identifier& property);
    void drainRequests();
    void writeMidiRequest (const juce::Identifier& key, int value);

    // Closes the undo step under way (ZoUndoManager::closeStep): the next change opens a new one.
    void beginUndoStep();

    // Mutes and solos of a step through the interlock's writeStep(): the parameters that
    // change, in one gesture.
    void writeMutesAndSolos (const MuteSoloInterlock::Step& step, bool interlocked);

    // Starts one of the processor's timers from any thread: at once on the message thread,
    // otherwise (the audio thread, a host's state thread) through timerStartPoll, so that no
    // thread but the message thread ever starts a timer.
    void startTimerSafely (int timerId, int milliseconds) noexcept;

    // Plays a running block in spans, each from the sample of a MIDI key or a host's point that
    // changes something, which is applied there; returns what the keys did.
    MidiInputMapping::Outcome playInSpans (juce::MidiBuffer& midi, const juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                                           int numSamples);

    // The host chunk a save writes now (the message thread held).
    void writeChunk (juce::MemoryBlock& destData);

    // The same element without its children: its attributes go on `xml`, and the trees that
    // become its children ("mainparams", then the copy of "maintree") into `trees`.
    void prepareStateElement (juce::XmlElement& xml, std::vector<ZoStateWriter::Child>& trees);

    // The lane keys of one lane type from a snapshot into a tree (defaults for missing keys).
    void copySnapshotLanes (const juce::ValueTree& snapshot, juce::ValueTree target, int laneType) const;

    // The pattern whose lanes "maintree" holds: the one a pattern switch must store.
    int patternInMainTree = 0;

    // Set while a loaded state is applied: the mute and solo interlock stands aside, so the
    // state comes back exactly as it was saved.
    std::atomic<bool> applyingState { false };

    // The mute and solo interlock of the host parameters 86 to 93, which it listens to itself;
    // every block, interlockGuardTimer, interlockWriteTimer and each state load forward to it.
    MuteSoloInterlock interlock;

    // The editor's gestures on the host parameters, each an undo step of its own.
    ZoParamGestures paramGestures { *this, BrioSeq_ParamProfile::numParams };

    // Whether the engines have been prepared at all: a first preparation must happen even at
    // the initial rate and block size.
    std::atomic<bool> enginesPrepared { false };

    // Delays (ms) of timers asked for off the message thread, 0 for none; timerStartPoll,
    // always running on the message thread, starts them.
    std::array<std::atomic<int>, 16> pendingTimerMs {};

    juce::MidiBuffer engineOutput;
    RestartEchoes restartEchoes { getParameters() };
    HostBlockPoints blockPoints { &restartEchoes };

    HostValuesRefresh hostValuesRefresh;

    // A host's value of a switch that the switch took as off or on marks the values changed:
    // Carla's view shows what it gave until it reads them again, also when the switch did not
    // change (a solo already off, clicked at 0.03).
    SnappedHostValues snappedHostValues { getParameters(), [this] { hostValuesRefresh.valuesChanged(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginProcessor)
};
