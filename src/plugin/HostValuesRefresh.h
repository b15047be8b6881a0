#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <mutex>

namespace Steinberg
{
    class FUnknown;
    namespace Vst { class IComponentHandler; }
}

// Has a host that caches the parameters' values read them again whenever its cache falls behind
// what plays (HostKind::cachesParameterValuesUntilTold: Carla). Carla's parameter view and rack
// show that cache, and a nudge there starts from it. It learns of a value only from a state
// load, an edit (performEdit), a change of its own, and a restart with kParamValuesChanged,
// after which it reads every value from the edit controller; a block's output parameter
// changes go to the edit controller alone. Two kinds of change need the restart:
//
// - the instance made: Carla fills its cache with zeros as it finishes making an instance,
//   after the VST3 frame has handed it the values. The first block the host processes after
//   the frame gave the handler is the sign that the instance is made: a host plays only an
//   instance it has finished making. No message posted at the connection can be such a sign:
//   with no JUCE editor open in the host's process, JUCE runs the plug-in's message loop on a
//   thread of its own, which handles the message at once, while the host is still making the
//   instance;
// - values the plug-in changes of its own accord and tells no host as an edit
//   (valuesChanged): the mute and solo interlock's answer to a change, and a preset the
//   musician chooses in the editor. Without the restart, Carla's view kept the mutes and solos
//   of before a solo switched on there.
//
// The audio thread only marks (one atomic each, no lock); the message thread's poll tells the
// handler, once for any number of marks since its last notice, and always after the change it
// tells of. Every other host hears nothing: some answer any restart by reading the whole state
// and loading it back (which empties the undo history), others may take it for a change of the
// project.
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

    // Message thread, often (the processor's poll of timers to start): tells the handler once a
    // block has been processed since it came, and from then on once after values changed.
    void poll();

private:
    // idle: no handler to tell; waitingForBlock: one that has not seen a block yet; blockSeen:
    // its first block has come; told: it has heard of the instance made, and hears of changes.
    enum Phase : int { idle, waitingForBlock, blockSeen, told };

    std::mutex lock;
    // The handler, held (addRef) from the frame's call for as long as the frame gives no other
    // (or nullptr), unless the host turns out not to need it.
    Steinberg::Vst::IComponentHandler* handler = nullptr;
    bool hostNeedsIt = false;
    // Written under the lock, except the audio thread's step from waitingForBlock to blockSeen.
    std::atomic<int> phase { idle };
    // Values changed since the last notice (any thread).
    std::atomic<bool> changed { false };

    JUCE_DECLARE_NON_COPYABLE (HostValuesRefresh)
};
