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

    Outcome apply (const juce::MidiBuffer& input, GlobalData& model, MidiRequestQueue& queue,
                   std::atomic<int>& requestedPattern) noexcept;

    // The transposition amount (0 to 24, 12 = none) that a key gives, or -1 when the key
    // gives none. `base` is the lowest transposition key.
    int transpositionFor (int key, int base, bool scaleDependent, int root, const std::vector<int>& pitchClasses) noexcept;
}
