#pragma once

#include "plugin/ThreadSet.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

// The mute and solo interlock of the four tracks. It hears every value set of its eight
// parameters, changed or not (the patched VST3 client passes a host's value for a block on even
// when the parameter holds it). A change of a mute or a solo (not made by the interlock itself)
// runs the interlock, which answers it against the tracks as they are then: solo X on unsoloes
// and mutes every other track and unmutes X; solo X off unmutes the other tracks, unless
// another track's solo is on, which is then answered as if switched on; any mute change
// switches every solo off. The model takes the outcome at once, so the very next block plays
// it; the parameters are written afterwards, by one of two writers, each slot once:
//
// - the audio thread, at the start of the next block (played or bypassed). The VST3 client
//   applies a block's values from the host before it calls processBlock, so those come first
//   and the outcome gives way to them (see "a block's values" below).
// - the message thread, only once no block has begun since the run and two of its ticks
//   (tickMs apart) have passed without one: a host that does not play, or the editor before
//   any block.
//
// Each slot is claimed in one atomic step before it is written, so when both writers meet (a
// block beginning while the message thread writes) each slot is still written once.
//
// Slots: 0 to 3 the mutes of tracks A to D, 4 to 7 their solos.
//
// A run raises the interlock's own guard, which its owner lowers through guardDrops() 100 ms
// later. Every change is interlocked, one run at a time:
//
// - with the guard down, the change runs the interlock at once, on its own thread;
// - with the guard up (within 100 ms of a run, or while one is under way on another thread),
//   the change is kept, a later one replacing it, and the one kept runs when the guard drops,
//   on the message thread, against the tracks as they are by then: automation that moves a
//   solo sends both changes in one block, and in either order the solo ends where it put it.
// - a guard drop that comes while a run is under way lowers nothing: the run starts the
//   guard's 100 ms again when it ends, so two runs never offer at once, whatever timer fires
//   late (one started before a state load, say).
//
// One rule for every value of a slot set elsewhere (by the host, the editor, Undo): it comes
// later than what the interlock still owes in that slot, the outcome waiting there and a
// change kept of it, and takes that back (a change within the guard keeps itself in the kept
// one's place). A value equal to the one the slot held before is no change: it takes back and
// does nothing else. Four kinds of change start no run and are not kept:
//
// - a change while the outside guard is up: the owner's flag, up for the first 3 s after
//   construction, so that a host restoring its values one by one triggers nothing; the owner
//   lowers it at each state load, and guardDrops() lowers it too. It drops the change kept.
// - a change while a state is applied (the owner's flag `loading`): only heard, it takes back
//   nothing; discardOutcome() at the load drops the outcome waiting and the change kept, and
//   ends the guard.
// - a write of a step of the editor (writeStep()): the letter strip's click, Undo and Redo,
//   each of which brings the values of its slots as the user means them. A change kept of
//   another slot still runs when the guard drops, and answers for the eight then. When nothing
//   is kept and the step would leave the eight at odds (a track soloed and muted, or a solo
//   while another track plays), writeStep() answers it outside its slots, as a run answers a
//   change: a step that switches solo X on mutes the other tracks, unmutes X and switches the
//   other solos off; any other step switches every solo off. A step back to values that were
//   at odds when it was recorded (a load or the start-up's seconds can leave them so) brings
//   them back as they were, with no answer.
// - a replay: a change by the host (outside the editor's gestures) to exactly the answer the
//   last run offered in the slot, still waiting or taken back by a value equal to it. A host
//   that records the plug-in's edits records a step's answers with it and plays both back, in
//   either order, in one block: answered again, a replayed "solo A off" would unmute tracks
//   that kept silent in the pass. An answer counts until the slot changes (once written, it is
//   what the slot holds), a value other than the answer comes (the host holds the opposite,
//   and its later change to the answer's value is a change of its own: a solo lane that stays
//   on past the answer and goes off later unmutes the tracks no lane holds muted), or the next
//   run, step or load.
//
// A block's values all stand for that block, in whatever order the client hands them over: a
// value set on the thread that then begins the block marks its slot, and blockBegins() takes
// back what waits in the marked slots before it writes the rest, so no run started meanwhile
// (by another of the block's values, or a kept change on the message thread) overrides them.
// A host playing automation sends every automated value with every block: what plays is what
// its lanes hold. A value set on another thread is none of the block's; every block drops the
// marks, and a guard drop those of its own thread (it runs between blocks).
//
// | value                  | written by                                  | thread                | when                                     |
// |------------------------|---------------------------------------------|-----------------------|------------------------------------------|
// | heard (last value)     | every value set (the listener)              | the setting thread    | at each value set                        |
// | control: guard, "a run | a change (raises the guard and runs, or     | the changing thread   | at each change not left out              |
// | is under way", the     | keeps itself); the end of a run (clears     |                       |                                          |
// | change kept (slot,     | "under way"); guardDrops (lowers the guard  | message thread for    | guardDrops 100 ms after each run, and    |
// | value)                 | or runs the change kept); the outside       | guardDrops and steps  | nothing while a run is under way         |
// |                        | guard, a step, discardOutcome (drop it)     |                       |                                          |
// | outside guard (owner's | the owner (raises; lowers at a state load), | message thread, the   | construction, 3 s later, each state load |
// | flag)                  | guardDrops (lowers)                         | loading thread        |                                          |
// | slot state: outcome    | a run (offers); a writer (claims); any      | the run's, the        | at the run; just before the write; at    |
// | value, "waiting",      | value from elsewhere, a step, a marked      | writer's, the         | each value set, at the step's slots, at  |
// | generation             | slot, discardOutcome (cancel, next gen.)    | setting thread        | the block's start, at a load             |
// | answers, marks (the    | a run, a value set (set); a change, a step, | the setting thread,   | at the run, each value set, every block, |
// | thread that set each)  | a load, a block, a guard drop (clear)       | audio, message thread | each guard drop, step and load           |
// | the eight parameters   | the audio thread; the message thread;       | audio, message thread | the next block; the second quiet tick;   |
// |                        | writeStep's writer                          |                       | the letter strip's click, Undo and Redo  |
// | block count, and at    | blockBegins; a run                          | audio; the run's      | every block; after the run's offers      |
// | the run                |                                             | thread                |                                          |
// | quiet ticks            | tick                                        | message thread        | every tick while an outcome waits        |
// | the thread writing a   | writeStep                                   | message thread        | while its writer writes                  |
// | step                   |                                             |                       |                                          |
// | the threads writing an | writeOutcome (takes a place, leaves it)     | audio, message thread | while each writes                        |
// | outcome                |                                             |                       |                                          |
//
// A run only offers a slot whose generation has not moved since it began, and a writer writes
// only what it has claimed, so a change made before a slot is claimed always stands. What
// remains is each slot's step from its claim to its write, when a change of that slot made on
// another thread falls into it. On the audio thread none can: the host's changes for a block
// come on that thread, before the block begins. On the message thread one can, at the first
// block after a pause of two ticks or more: the VST3 client applies that block's changes from
// the host before it calls processBlock, outside the callback lock, so the message thread may
// claim a slot, the host's change of it land, and the message thread's write follow. That
// write is the plug-in's own, never an edit of the user's: it reaches the host with the next
// block's output parameter changes, and a host that takes none reads it from the edit
// controller, so the host and the plug-in agree on the outcome, as if the host's change had
// come just before the outcome was written. The same holds for a change that a host makes on a
// thread of its own while the message thread writes.
//
// writeStep() decides its answer and takes back what is owed in the step's slots under the
// block lock, so a slot that a block under way has claimed is written before the step's value,
// not after it, and no later block claims it. A run under way on another thread meanwhile (a
// host's change in the same instant as the step) offers nothing in the step's slots, whose
// generation moved on, and the rest of its outcome as it decided it; writeStep() answered
// without knowing that outcome, so such a race can leave the eight at odds until their next
// change.
//
// No writer writes from inside a parameter callback: JUCE calls that while holding the changed
// parameter's listener lock, so a write there would take a second parameter's locks in the
// order of whichever change came first, and the VST3 client drops changes made while the host
// is setting a parameter, so the host would never hear of them. A write takes JUCE's listener
// locks of the parameter it writes, on the audio thread too, as host automation does; there
// the interlock takes no lock of its own, allocates nothing and finds its parameters without
// looking them up by name; a value's mark, its take-back and the answers are single atomics. A
// change on the audio thread only ever runs the interlock there or keeps itself in the control
// word; a change kept runs on the message thread.
class MuteSoloInterlock
{
public:
    static constexpr int numSlots = 8;

    // Two ticks are longer than a block of 8192 frames at 44.1 kHz (186 ms): while a host plays
    // even such blocks, the message thread writes nothing.
    static constexpr int tickMs = 100;

    using Parameters = std::array<juce::RangedAudioParameter*, numSlots>;

    // The interlock listens to the parameters from construction to destruction. tellModel(id,
    // plain value) hands the model each value of an outcome at once and, when an outcome is
    // taken back, the value the parameter holds (or the value a step is about to give it).
    // afterRun is called on the run's thread after each run: the owner calls guardDrops() 100 ms
    // later and tick() every tickMs on the message thread until it returns false. outsideGuard
    // is the owner's flag: while it is up, changes start no run and are not kept (guardDrops()
    // lowers it); loading is up while the owner applies a state. blockLock is held by the audio
    // thread around every block (the plug-in client's callback lock). afterWrite, when given, is
    // called on the writer's thread each time a writer has written an outcome into the
    // parameters (not for a step of the editor): on the audio thread too, so it must neither
    // lock nor allocate.
    MuteSoloInterlock (const Parameters& parameters,
                       std::atomic<bool>& outsideGuard,
                       const std::atomic<bool>& loading,
                       const juce::CriticalSection& blockLock,
                       std::function<void (const juce::String& id, float value)> tellModel,
                       std::function<void()> afterRun,
                       std::function<void()> afterWrite = {});

    ~MuteSoloInterlock();

    // Message thread, 100 ms after a run: lowers the outside guard and the guard of the runs,
    // or runs the change kept instead (its run raises the guard again). While a run is under
    // way it lowers only the outside guard.
    void guardDrops();

    // Audio thread, at the start of every block: counts it, takes back what waits in the slots
    // that the block's own values marked, and writes the rest of the outcome waiting.
    void blockBegins();

    // Message thread, every tickMs after a run; writes the outcome on the second tick in a row
    // on which no block has begun since the run. Returns whether to tick again.
    bool tick();

    // The value a step of the editor gives each slot, or none for a slot it leaves alone.
    using Step = std::array<std::optional<bool>, numSlots>;

    // A step of the editor (message thread): the letter strip's click, or Undo and Redo of a
    // recorded one. Takes back what the interlock still owes in the step's slots (the outcome
    // waiting there, the change kept of one of them), adds the answer to the step (see above)
    // when the eight values it brings were `interlocked` as it was recorded, and calls write
    // once with the values of the slots whose parameters do not hold them yet. A change of a
    // mute or a solo that write makes on this thread starts no run and is not kept. The model
    // takes the new value at once in a slot whose outcome was taken back.
    void writeStep (const Step& step, bool interlocked, const std::function<void (const Step& writes)>& write);

    // Whether the values known (none for a slot not known) are at odds with the interlock: a
    // track soloed and muted, or soloed while another track plays or is soloed.
    static bool atOdds (const Step& values) noexcept;

    // A state load: the outcome still waiting is dropped, after any block under way, and the
    // model takes back what the parameters hold; the change kept, the answers and the marks are
    // dropped, and the guard is lowered unless a run is under way (which then offers nothing
    // more).
    void discardOutcome();

    bool hasOutcomeWaiting() const noexcept;

    // The value that the outcome still waiting holds for a slot (0 to 7), or none.
    std::optional<bool> waitingOutcome (int slot) const noexcept;

private:
    // A slot's state in one word: bit 1 "an outcome waits", bit 0 its value (on), the rest a
    // generation that every change from elsewhere moves on.
    static constexpr std::uint32_t waiting = 2, on = 1, generationStep = 4;

    // The control word: the guard of the runs, "a run is under way", and the change kept for
    // the guard's end (its slot in bits 3 to 5, its value in bit 6).
    static constexpr std::uint32_t guardUp = 1, running = 2, kept = 4, keptSlotShift = 3, keptOn = 64,
                                   keptBits = kept | (7u << keptSlotShift) | keptOn;

    // An answer of a run in one word (0: none).
    static constexpr std::uint32_t answered = 2, answerOn = 1;

    // Hears one slot's parameter: every value set, changed or not, and the editor's gestures.
    struct SlotListener : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float value) override { interlock->valueSet (slot, value); }
        void parameterGestureChanged (int, bool starting) override { interlock->gestures[(size_t) slot] += starting ? 1 : -1; }

        MuteSoloInterlock* interlock = nullptr;
        int slot = 0;
    };

    // A value set of a slot (normalised), on the setting thread.
    void valueSet (int slot, float value);
    // A change of a slot from elsewhere, not a step's: a replay, left out, kept, or run.
    void changed (int slot, bool isOn, bool inGesture);
    // Takes back what waits in a slot; a run under way no longer offers it. Returns the slot's
    // state before.
    std::uint32_t cancel (int slot) noexcept;
    // Takes back what waits in a slot and tells the model the parameter's value instead.
    void takeBack (int slot);
    void clearAnswers() noexcept;
    // Runs the interlock for a change (control says "under way"), then ends the run.
    void runAndEnd (int slot, bool isOn);
    void run (int slot, bool isOn);
    bool claim (int slot, bool& value) noexcept;
    // Claims and writes each slot still waiting.
    void writeOutcome();
    // What each slot holds once the outcome waiting is written (the value waiting, or the
    // parameter's own).
    bool settled (int slot) const noexcept;

    Parameters parameters;
    std::atomic<bool>& outsideGuard;
    const std::atomic<bool>& loading;
    const juce::CriticalSection& blockLock;
    std::function<void (const juce::String&, float)> tellModel;
    std::function<void()> afterRun;
    std::function<void()> afterWrite;

    std::atomic<std::uint32_t> control { 0 };
    std::array<std::atomic<std::uint32_t>, numSlots> slots {};
    std::atomic<std::uint32_t> blocks { 0 };
    std::atomic<std::uint32_t> blocksAtRun { 0 };
    std::array<std::atomic<bool>, numSlots> heard {};
    std::array<std::atomic<std::uint32_t>, numSlots> answers {};
    std::array<std::atomic<std::uintptr_t>, numSlots> markedBy {};   // the marking thread, or 0
    ThreadSet outcomeWriters;                                         // threads writing an outcome
    std::atomic<std::uintptr_t> stepWriter { 0 };                     // the thread writing a step
    std::array<std::atomic<int>, numSlots> gestures {};              // open change gestures
    std::array<SlotListener, numSlots> listeners;

    // Message thread only.
    int quietTicks = 0;
    std::uint32_t blocksAtLastTick = 0;

    JUCE_DECLARE_NON_COPYABLE (MuteSoloInterlock)
};
