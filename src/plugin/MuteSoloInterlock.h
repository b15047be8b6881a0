#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

// The mute and solo interlock of the four tracks. A change of a mute or a solo (not made by the
// interlock itself, and while the guard is down) raises the guard and decides which of the
// eight parameters change: solo X on unsoloes and mutes every other track and unmutes X; solo X
// off unmutes the other tracks; any mute change switches every solo off. The model takes the
// outcome at once, so the very next block plays it; the parameters are written afterwards, by
// one of two writers, each slot once:
//
// - the audio thread, at the start of the next block (played or bypassed). The VST3 client
//   applies a block's parameter changes from the host before it calls processBlock, so those
//   come first and the outcome gives way to them.
// - the message thread, only once no block has begun since the run and two of its ticks
//   (tickMs apart) have passed without one: a host that does not play, or the editor before
//   any block.
//
// Each slot is claimed in one atomic step before it is written, so when both writers meet (a
// block beginning while the message thread writes) each slot is still written once.
//
// Slots: 0 to 3 the mutes of tracks A to D, 4 to 7 their solos.
//
// | value                      | written by                 | thread                   | when                                   |
// |----------------------------|----------------------------|--------------------------|----------------------------------------|
// | guard                      | a run (set)                | the changing thread      | at the run                             |
// |                            | the owner (clear)          | message thread           | 100 ms after a run, 3 s after          |
// |                            |                            |                          | construction, at each state load       |
// | slot state: outcome value, | a run (offers)             | the changing thread      | at the run                             |
// | "waiting", generation      | a change from elsewhere    | its own (audio thread    | at each change of that slot, which     |
// |                            | (cancels, next generation) | for the host, message    | takes back the outcome still waiting   |
// |                            |                            | thread for the editor)   | there                                  |
// |                            | a writer (claims)          | audio or message thread  | just before it writes that slot        |
// |                            | discardOutcome (claims)    | the loading thread       | at a state load                        |
// | the eight parameters       | the audio thread           | audio thread             | start of the next block                |
// |                            | the message thread         | message thread           | second quiet tick                      |
// | block count                | blockBegins                | audio thread             | start of every block                   |
// | block count at the run     | a run                      | the changing thread      | after it offered its outcome           |
// | quiet ticks                | tick                       | message thread           | every tick while an outcome waits      |
//
// A run only offers a slot whose generation has not moved since it began, and a writer writes
// only what it has claimed, so a change made before a slot is claimed always stands. What
// remains is each slot's step from its claim to its write, when a change of that slot made on
// another thread falls into it. On the audio thread none can: the host's changes for a block
// come on that thread, before the block begins. On the message thread one can, at the first
// block after a pause of two ticks or more: the VST3 client applies that block's changes from
// the host before it calls processBlock, outside the callback lock, so the message thread may
// claim a slot, the host's change of it land, and the message thread's write follow. That
// write reaches the host at once, as an edit of the plug-in, after the host queued its own
// change: the host takes the outcome as the later value and passes it back to the plug-in with
// its next block, as a VST3 host passes on every edit of a controller, so the host and the
// plug-in agree on the outcome, as if the host's change had come just before the outcome was
// written. The same holds for a change that a host makes on a thread of its own while the
// message thread writes.
//
// No writer writes from inside a parameter callback: JUCE calls that while holding the changed
// parameter's listener lock, so a write there would take a second parameter's locks in the
// order of whichever change came first, and the VST3 client drops changes made while the host
// is setting a parameter, so the host would never hear of them. A write takes JUCE's listener
// locks of the parameter it writes, on the audio thread too, as host automation does; there
// the interlock takes no lock of its own, allocates nothing and finds its parameters without
// looking them up by name.
class MuteSoloInterlock
{
public:
    static constexpr int numSlots = 8;

    // Two ticks are longer than a block of 8192 frames at 44.1 kHz (186 ms): while a host plays
    // even such blocks, the message thread writes nothing.
    static constexpr int tickMs = 100;

    using Parameters = std::array<juce::RangedAudioParameter*, numSlots>;

    // tellModel(id, plain value) hands the model each value of an outcome at once and, when an
    // outcome is dropped, the value the parameter holds again. afterRun is called on the run's
    // thread after each run: the owner starts the guard's 100 ms and calls tick() every tickMs
    // on the message thread until it returns false. blockLock is held by the audio thread
    // around every block (the plug-in client's callback lock).
    MuteSoloInterlock (const Parameters& parameters,
                       std::atomic<bool>& guard,
                       const juce::CriticalSection& blockLock,
                       std::function<void (const juce::String& id, float value)> tellModel,
                       std::function<void()> afterRun);

    // Every change of a parameter, on the thread that made it (the owner leaves out changes
    // made while a state is applied). Parameters other than the eight are ignored.
    void parameterChanged (const juce::String& parameterID, float newValue);

    // Audio thread, at the start of every block: counts it and writes the outcome waiting.
    void blockBegins();

    // Message thread, every tickMs after a run; writes the outcome on the second tick in a row
    // on which no block has begun since the run. Returns whether to tick again.
    bool tick();

    // A state load: the outcome still waiting is dropped, after any block under way, and the
    // model takes back what the parameters hold.
    void discardOutcome();

    bool hasOutcomeWaiting() const noexcept;

    // The value an outcome still waiting holds for a slot, or nothing when none waits there.
    std::optional<bool> waitingOutcome (int slot) const noexcept;

private:
    // A slot's state in one word: bit 1 "an outcome waits", bit 0 its value (on), the rest a
    // generation that every change from elsewhere moves on.
    static constexpr std::uint32_t waiting = 2, on = 1, generationStep = 4;

    int slotOf (const juce::String& parameterID) const noexcept;
    void run (int slot, float newValue);
    bool claim (int slot, bool& value) noexcept;
    // Claims and writes each slot still waiting.
    void writeOutcome();

    Parameters parameters;
    std::atomic<bool>& guard;
    const juce::CriticalSection& blockLock;
    std::function<void (const juce::String&, float)> tellModel;
    std::function<void()> afterRun;

    std::array<std::atomic<std::uint32_t>, numSlots> slots {};
    std::atomic<std::uint32_t> blocks { 0 };
    std::atomic<std::uint32_t> blocksAtRun { 0 };

    // Message thread only.
    int quietTicks = 0;
    std::uint32_t blocksAtLastTick = 0;

    JUCE_DECLARE_NON_COPYABLE (MuteSoloInterlock)
};
