#pragma once

#include "engine/GlobalData.h"
#include "plugin/MidiRequestQueue.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

// Turns a block's incoming note-ons into transposition, pattern and track-trigger changes of
// the model, on the audio thread, and queues the requests that must reach the value tree.
// Only note-ons with a velocity above 0 act; everything else is ignored.
namespace MidiInputMapping
{
    struct Outcome
    {
        bool patternSwitched = false;   // a pattern key switched the model's pattern
    };

    // Applies every event of the input in order, each as if at its own sample.
    Outcome apply (const juce::MidiBuffer& input, GlobalData& model, MidiRequestQueue& queue,
                   std::atomic<int>& requestedPattern) noexcept;

    // What an event does, with the model as it is now. The processor plays a block up to the
    // sample of each event that does something and applies it there.
    enum class Action { none, transposition, pattern, trigger };

    Action actionOf (const juce::MidiMessageMetadata& event, const GlobalData& model) noexcept;

    // Applies one event, as of now. A track trigger sounds `triggerOffset` samples into the
    // block (or span) that plays next; a request keeps the event's own sample position.
    void applyEvent (const juce::MidiMessageMetadata& event, int triggerOffset, GlobalData& model,
                     MidiRequestQueue& queue, std::atomic<int>& requestedPattern, Outcome& outcome) noexcept;

    // The transposition amount (0 to 24, 12 = none) that a key gives, or -1 when the key
    // gives none. `base` is the lowest transposition key.
    int transpositionFor (int key, int base, bool scaleDependent, int root, const std::vector<int>& pitchClasses) noexcept;
}
