#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <mutex>

namespace Steinberg
{
    class FUnknown;
    namespace Vst { class IComponentHandler; }
}

// Has a host that caches the parameters' values read them again once it has made the instance
// (HostKind::cachesParameterValuesUntilTold): Carla fills its cache with zeros as it finishes
// making an instance, after the VST3 frame has handed it the values, so its parameter view
// showed every parameter at its lowest, and a nudge there started from that.
//
// The frame tells this object of the host and of its component handler as it connects the edit
// controller to the processor. The first block the host processes after that is the sign that
// the instance is made: a host plays only an instance it has finished making. The handler then
// hears, once, that the parameter values changed (restartComponent with kParamValuesChanged),
// and the host reads them all again. No message posted at the connection can be such a sign:
// with no JUCE editor open in the host's process, JUCE runs the plug-in's message loop on a
// thread of its own, which handles the message at once, while the host is still making the
// instance.
//
// The audio thread only marks the block (one atomic); the message thread's poll tells the
// handler. Every other host hears nothing: some answer any restart by reading the whole state
// and loading it back (which empties the undo history), others may take it for a change of the
// project.
class HostValuesRefresh
{
public:
    HostValuesRefresh() = default;
    ~HostValuesRefresh();

    // From the VST3 frame, on the host's thread, each time it connects an edit controller: the
    // host's component handler (or nullptr), then the host itself (or nullptr). A handler
    // waits for a block processed after it came.
    void setComponentHandler (Steinberg::FUnknown* handler);
    void setHostApplication (Steinberg::FUnknown* host);

    // Audio thread, at every block, played or bypassed.
    void blockProcessed() noexcept;

    // Message thread, often (the processor's poll of timers to start): tells the waiting
    // handler once a block has been processed since it came.
    void poll();

private:
    enum Phase : int { idle, waitingForBlock, blockSeen };

    std::mutex lock;
    // The handler, held (addRef) from the frame's call until it is told, or until the host
    // turns out not to need it.
    Steinberg::Vst::IComponentHandler* handler = nullptr;
    bool hostNeedsIt = false;
    // Written under the lock, except the audio thread's step from waitingForBlock to blockSeen.
    std::atomic<int> phase { idle };

    JUCE_DECLARE_NON_COPYABLE (HostValuesRefresh)
};
