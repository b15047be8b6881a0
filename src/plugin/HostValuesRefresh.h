#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <mutex>

namespace Steinberg
{
    class FUnknown;
    namespace Vst { class IComponentHandler; }
}

// Has a host that keeps the parameters' values in a copy of its own read them again, in the
// two hosts whose copy falls behind what plays: the plug-in changes values of its own accord
// and tells no host of them as an edit (valuesChanged): the mute and solo interlock's answer
// to a change, and a preset the musician chooses in the editor (or "New preset"); and a host's
// value of a switch that the switch took as off or on (SnappedHostValues), which the host's
// copy keeps as it gave it, even when the switch did not change. Both hosts
// read every value from the edit controller when asked to restart with kParamValuesChanged.
//
// Carla (HostKind::cachesParameterValuesUntilTold): its parameter view and rack show a cache,
// and a nudge there starts from it. It learns of a value only from a state load, an edit
// (performEdit), a change of its own, and the restart; a block's output parameter changes go
// to the edit controller alone. It queues a restart from any thread onto its own. Two kinds of
// change need the restart:
//
// - the instance made: Carla fills its cache with zeros as it finishes making an instance,
//   after the VST3 frame has handed it the values. The first block the host processes after
//   the frame gave the handler is the sign that the instance is made: a host plays only an
//   instance it has finished making. No message posted at the connection can be such a sign:
//   with no JUCE editor open in the host's process, JUCE runs the plug-in's message loop on a
//   thread of its own, which handles the message at once, while the host is still making the
//   instance;
// - the values changed of the plug-in's own accord. Without the restart, Carla's view kept the
//   mutes and solos of before a solo switched on there, and the 0.03 of a click near the left
//   end of a solo's bar that was off already (the next nudge then started from there).
//
// Carla hears of them from the message thread's poll, once for any number of marks since its
// last notice, and always after the change it tells of.
//
// Qtractor (HostKind::undoesFromItsOwnCopy): its Undo and Redo swap a command's value with its
// copy (they set the command's value and keep what the copy held). It takes no output parameter
// changes, so the copy misses the plug-in's own changes, and a new command made from an edit
// keeps the copy's stale value as the one to go back to: after its Undo of a solo, which the
// interlock answers by unmuting the other tracks, a mute clicked in the editor and undone there
// came back muted. It answers a restart, whatever its flags, at once on the thread that calls,
// by reading the whole state and loading it back, then reading every value into its copy. So
// it is asked only just before an edit reaches it (editBegins), when values changed since it
// last read them, and only on its own thread: with no editor open there is no such thread to
// ask from (JUCE runs the message loop on a thread of its own), and the mark waits for an edit
// with an editor open. It is not asked as soon as the values change: its later Undos and Redos
// of the same walk swap the values its copy holds, which are the values of the entries they
// walk through; a copy made to follow the answer would swap the answer back in instead, and
// the Redos would bring nothing back. The state it hands back in the restart is the one it has
// just read: the processor loads nothing while the restart runs (restartingHere).
//
// The audio thread only marks (one atomic each, no lock). Every other host hears nothing: some
// answer any restart by reading the whole state and loading it back, others may take it for a
// change of the project.
class HostValuesRefresh
{
public:
    HostValuesRefresh() = default;
    ~HostValuesRefresh();

    // From the VST3 frame, on the host's thread, each time it connects an edit controller: the
    // host's component handler (or nullptr), then the host itself (or nullptr). A handler waits
    // for a block processed after it came. The patched frame also gives the handler the host
    // gives that controller later (nullptr when it withdraws it), and nullptr as the controller
    // terminates: the host takes its handler down with it. It does both while it holds the
    // message thread, so no notice of poll() is under way then, and none comes after.
    void setComponentHandler (Steinberg::FUnknown* handler);
    void setHostApplication (Steinberg::FUnknown* host);

    // Audio thread, at every block, played or bypassed.
    void blockProcessed() noexcept;

    // Any thread, the audio thread too: the plug-in has changed parameter values that the host
    // hears of only as output parameter changes. Must come after the values are written.
    void valuesChanged() noexcept;

    // Message thread, often (the processor's poll of timers to start): tells a caching host's
    // handler once a block has been processed since it came, and from then on once after
    // values changed.
    void poll();

    // Message thread, just before the plug-in tells the host of an edit (a gesture of the
    // editor on a host parameter begins, or the editor's Undo and Redo write them): a host that
    // undoes from its own copy reads the values again first, when they changed since it last
    // did and this is the host's thread (HostThread). Otherwise the mark waits. beforeAsking
    // is called just before the host is asked: the values it reads then come back to the
    // processor as the host's own changes (see RestartEchoes).
    void editBegins (const std::function<void()>& beforeAsking);

    // Whether the calling thread is inside a restart this asked for: the host is handing back
    // the state it has just read.
    bool restartingHere() const noexcept;

private:
    // idle: no handler to tell; waitingForBlock: one that has not seen a block yet; blockSeen:
    // its first block has come; told: it has heard of the instance made, and hears of changes.
    enum Phase : int { idle, waitingForBlock, blockSeen, told };

    enum class Host { other, caching, undoingFromCopy };

    // The handler with a reference taken, when it is there and the host is `kind`; else nullptr.
    Steinberg::Vst::IComponentHandler* handlerOf (Host kind);

    std::mutex lock;
    // The handler, held (addRef) from the frame's call for as long as the frame gives no other
    // (or nullptr), unless the host turns out not to need it.
    Steinberg::Vst::IComponentHandler* handler = nullptr;
    Host host = Host::other;
    // Written under the lock, except the audio thread's step from waitingForBlock to blockSeen.
    std::atomic<int> phase { idle };
    // Values changed since the last notice (any thread).
    std::atomic<bool> changed { false };
    // The thread inside a restart asked for by editBegins, or nullptr.
    std::atomic<juce::Thread::ThreadID> restarting { nullptr };

    JUCE_DECLARE_NON_COPYABLE (HostValuesRefresh)
};
