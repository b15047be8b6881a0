#pragma once

#include <juce_events/juce_events.h>

#include <mutex>

namespace Steinberg
{
    class FUnknown;
    namespace Vst { class IComponentHandler; }
}

// Has a host that caches the parameters' values read them again once it has set the instance
// up (HostKind::cachesParameterValuesUntilTold): Carla fills its cache with zeros after the
// VST3 frame has handed it the values, so its parameter view showed every parameter at its
// lowest, and a nudge there started from that. The frame tells this object of the host and of
// its component handler as it connects the edit controller to the processor; a message later,
// once the host is done setting the instance up, the handler hears that the parameter values
// changed (restartComponent with kParamValuesChanged), and the host reads them all again.
//
// Every other host hears nothing: some answer any restart by reading the whole state and
// loading it back (which empties the undo history), others may take it for a change of the
// project.
class HostValuesRefresh : private juce::AsyncUpdater
{
public:
    HostValuesRefresh() = default;
    ~HostValuesRefresh() override;

    // From the VST3 frame, on the host's thread, each time it connects an edit controller: the
    // host's component handler (or nullptr), then the host itself (or nullptr).
    void setComponentHandler (Steinberg::FUnknown* handler);
    void setHostApplication (Steinberg::FUnknown* host);

private:
    void handleAsyncUpdate() override;
    void postIfNeeded();

    std::mutex lock;
    // The handler, held (addRef) from the frame's call until it is told, or until the host
    // turns out not to need it.
    Steinberg::Vst::IComponentHandler* handler = nullptr;
    bool hostNeedsIt = false;

    JUCE_DECLARE_NON_COPYABLE (HostValuesRefresh)
};
