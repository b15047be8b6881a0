#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <vector>

// Tells (marked) when a switch (a parameter that the host is told is stepped, with two values)
// is given a value that it does not hold as given: it took the nearer of off and on instead (a
// switch given 0.52 is on and holds 1, one given 0.03 holds 0). A host that keeps a copy of the
// values (Carla's view, which also starts its nudges from it) then still holds the value it
// gave, even when the switch did not change at all and nothing else would have it read the
// values again: the processor marks the values changed, so that such a host reads off or on, as
// the switch plays.
//
// The parameter's listeners hear the value as it was given (the VST3 frame sets a host's value
// with setValueNotifyingHost, before a block or at a point inside one), while getValue() already
// answers the step taken. The editor, the interlock, the hosts' check boxes and a loaded state
// give exact steps, so only a host's value between off and on marks. Other parameters are left
// alone: a knob holds what it is given, and a host has no reason to read it again while the
// musician drags it; and Carla's nudges of a control of more than two steps (Master Clock) add
// up in its copy until they reach the next step, which a read after each nudge would prevent.
//
// Called on the thread that sets the value, the audio thread too: a comparison and the call,
// no lock of its own and no allocation.
class SnappedHostValues
{
public:
    // Watches each of `parameters` that is a switch, from now until this goes; they must outlive
    // it.
    SnappedHostValues (const juce::Array<juce::AudioProcessorParameter*>& parameters, std::function<void()> marked);
    ~SnappedHostValues();

private:
    class Watch;

    std::function<void()> marked;
    std::vector<std::unique_ptr<Watch>> watches;

    JUCE_DECLARE_NON_COPYABLE (SnappedHostValues)
};
