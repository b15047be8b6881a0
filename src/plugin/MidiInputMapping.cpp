#include "plugin/MidiInputMapping.h"

namespace MidiInputMapping
{
namespace
{
    // Track A to D are triggered by the trigger base key and the keys 2, 4 and 5 above it.
    int trackForTrigger (int key, int base) noexcept
    {
        switch (key - base)
        {
            case 0: return 0;
            case 2: return 1;
            case 4: return 2;
            case 5: return 3;
            default: return -1;
        }
    }

    // The scale's pitch classes moved up by the root, as the transposition keys see them: a
    // sum below 0 keeps its sign (the remainder takes the dividend's), so it never matches.
    int rootedPitchClass (int entry, int root) noexcept
    {
        return root == 0 ? entry : (entry + root) % 12;
    }
}

int transpositionFor (int key, int base, bool scaleDependent, int root, const std::vector<int>& pitchClasses) noexcept
{
    const int k = key - base;

    if (k < 0 || k > 24)
        return -1;

    if (! scaleDependent)
        return juce::jlimit (0, 24, key - 36);

    const int n = (int) pitchClasses.size();
    int degree = -1;

    for (int i = 0; i < n && degree < 0; ++i)
        if (rootedPitchClass (pitchClasses[(size_t) i], root) == key % 12)
            degree = i;

    if (degree < 0)
        return -1;

    int v;

    if (k < 12)
        v = 12 - n + degree;
    else if (k < 24)
        v = 12 + degree;
    else
        v = 12 + n;

    return v < 0 ? -1 : std::min (v, 24);
}

Outcome apply (const juce::MidiBuffer& input, GlobalData& model, MidiRequestQueue& queue,
               std::atomic<int>& requestedPattern) noexcept
{
    Outcome outcome;

    if (input.isEmpty())
        return outcome;

    const bool transposeOn = model.midiTransposeOn.load (std::memory_order_relaxed);
    const bool patternOn = model.midiPatternOn.load (std::memory_order_relaxed);
    const bool triggersOn = model.advanceMode.load (std::memory_order_relaxed) == 2;
    const bool scaleDependent = model.transposeMode.load (std::memory_order_relaxed) == 1
                             && model.scaleQuantize.load (std::memory_order_relaxed);
    const int root = juce::jlimit (0, 11, model.scaleRoot.load (std::memory_order_relaxed));
    const int transposeBase = model.transposeKeyBase + (scaleDependent ? root : 0);
    const auto& pitchClasses = model.scaleData.audioTables().pitchClassList;

    for (const auto metadata : input)
    {
        if (metadata.numBytes < 3)
            continue;

        const auto* data = metadata.data;
        const int status = data[0] & 0xf0;

        if (status != 0x90 || data[2] == 0)
            continue;

        const int key = data[1] & 0x7f;
        const int offset = metadata.samplePosition;

        if (transposeOn && key >= transposeBase && key <= transposeBase + 24)
        {
            const int v = transpositionFor (key, transposeBase, scaleDependent, root, pitchClasses);

            if (v >= 0)
            {
                model.transpose.store (v, std::memory_order_relaxed);
                queue.push ({ v, 1, offset, MidiRequest::transposition });
            }

            continue;
        }

        if (patternOn && key >= model.patternKeyBase && key <= model.patternKeyBase + 11)
        {
            const int p = key - model.patternKeyBase;
            requestedPattern.store (p, std::memory_order_relaxed);

            if (p == model.currentPattern.load (std::memory_order_relaxed)
                && model.retrigger.load (std::memory_order_relaxed))
            {
                model.restartFlag.store (true, std::memory_order_relaxed);
            }
            else
            {
                model.patternChanged.store (true, std::memory_order_relaxed);
                model.previousPattern.store (model.currentPattern.load (std::memory_order_relaxed), std::memory_order_relaxed);
                model.currentPattern.store (p, std::memory_order_relaxed);
                model.startPatternTimer();
                outcome.patternSwitched = true;
            }

            queue.push ({ key, 1, offset, MidiRequest::pattern });
            continue;
        }

        if (triggersOn)
        {
            const int track = trackForTrigger (key, model.triggerKeyBase);

            if (track >= 0)
            {
                model.trackTriggerOffset[track].store (offset, std::memory_order_relaxed);
                model.trackTriggered[track].store (true, std::memory_order_release);
            }
        }
    }

    return outcome;
}
}
