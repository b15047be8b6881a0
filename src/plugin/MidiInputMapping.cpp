/*
 * Decides what each incoming note-on asks of the model and applies it on the audio thread.
 * decide() is the single place that classifies an event; actionOf() only reports its answer, so
 * the processor can split a block at an event's sample before applyEvent() acts on the same
 * decision. Transposition keys are checked first, then the twelve pattern keys, then the four
 * trigger keys, so where ranges overlap the earlier one wins. Pattern and transposition changes
 * are also pushed as requests for the message thread; a push onto a full queue is lost.
 */
#include "plugin/MidiInputMapping.h"

namespace MidiInputMapping
{
namespace
{
    // Track A to D are triggered by the trigger base key and the keys 2, 4 and 5 above it.
    int trackForTrigger (int key, int base) noexcept
    {
        // Example: with base 60, key 64 gives track 2 and key 61 gives none.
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

    // Keys outside the 25-key span give nothing, whichever mode is on.
    if (k < 0 || k > 24)
        return -1;

    // Without the scale, the amount comes from the key itself, not from k: key 48 gives 12, and
    // keys below 36 or above 60 are clamped to 0 and 24.
    if (! scaleDependent)
        return juce::jlimit (0, 24, key - 36);

    const int n = (int) pitchClasses.size();
    int degree = -1;

    // The first matching scale entry gives the degree; a key outside the scale gives nothing.
    for (int i = 0; i < n && degree < 0; ++i)
        if (rootedPitchClass (pitchClasses[(size_t) i], root) == key % 12)
            degree = i;

    if (degree < 0)
        return -1;

    int v;

    // Amounts count in scale steps around 12. Example, a seven-note scale with root 0 and base 48:
    // key 50 (degree 1, k 2) gives 12 - 7 + 1 = 6; key 62 (k 14) gives 13; key 72 (k 24) gives 12
    // + 7 = 19.
    if (k < 12)
        v = 12 - n + degree;
    else if (k < 24)
        v = 12 + degree;
    else
        v = 12 + n;

    return v < 0 ? -1 : std::min (v, 24);
}

namespace
{
    // What one event asks of the model.
    struct Decision
    {
        Action action = Action::none;
        int value = 0;   // the transposition amount, the pattern, or the track
        int key = 0;
    };

    Decision decide (const juce::MidiMessageMetadata& event, const GlobalData& model) noexcept
    {
        // Shorter messages cannot be a note-on with a velocity, so they are ignored.
        if (event.numBytes < 3)
            return {};

        const auto* data = event.data;

        // Any channel's note-on counts; a velocity of 0 is treated as a note-off.
        if ((data[0] & 0xf0) != 0x90 || data[2] == 0)
            return {};

        const int key = data[1] & 0x7f;

        const bool scaleDependent = model.transposeMode.load (std::memory_order_relaxed) == 1
                                 && model.scaleQuantize.load (std::memory_order_relaxed);
        const int root = juce::jlimit (0, 11, model.scaleRoot.load (std::memory_order_relaxed));
        // In scale mode the transposition keys move up with the root.
        const int transposeBase = model.transposeKeyBase + (scaleDependent ? root : 0);

        if (model.midiTransposeOn.load (std::memory_order_relaxed) && key >= transposeBase && key <= transposeBase + 24)
        {
            const int v = transpositionFor (key, transposeBase, scaleDependent, root,
                                            model.scaleData.audioTables().pitchClassList);
            // A key inside the transposition span that gives no amount stops here and never
            // reaches the pattern or trigger keys.
            return v >= 0 ? Decision { Action::transposition, v, key } : Decision {};
        }

        if (model.midiPatternOn.load (std::memory_order_relaxed) && key >= model.patternKeyBase
            && key <= model.patternKeyBase + 11)
            return { Action::pattern, key - model.patternKeyBase, key };

        // Trigger keys act only when advanceMode is 2.
        if (model.advanceMode.load (std::memory_order_relaxed) == 2)
            if (const int track = trackForTrigger (key, model.triggerKeyBase); track >= 0)
                return { Action::trigger, track, key };

        return {};
    }
}

Action actionOf (const juce::MidiMessageMetadata& event, const GlobalData& model) noexcept
{
    return decide (event, model).action;
}

void applyEvent (const juce::MidiMessageMetadata& event, int triggerOffset, GlobalData& model,
                 MidiRequestQueue& queue, std::atomic<int>& requestedPattern, Outcome& outcome) noexcept
{
    const auto decision = decide (event, model);
    const int offset = event.samplePosition;

    switch (decision.action)
    {
        case Action::transposition:
            model.transpose.store (decision.value, std::memory_order_relaxed);
            queue.push ({ decision.value, 1, offset, MidiRequest::transposition });
            break;

        case Action::pattern:
        {
            const int p = decision.value;
            requestedPattern.store (p, std::memory_order_relaxed);

            // The current pattern's key restarts it only with retrigger on; otherwise it takes the
            // switch path below, with the same pattern as previous.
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

            // The request carries the note number rather than the pattern index.
            queue.push ({ decision.key, 1, offset, MidiRequest::pattern });
            break;
        }

        case Action::trigger:
            model.trackTriggerOffset[decision.value].store (triggerOffset, std::memory_order_relaxed);
            // The release store after the offset lets a reader that loads the flag with acquire
            // also see the offset.
            model.trackTriggered[decision.value].store (true, std::memory_order_release);
            break;

        case Action::none:
            break;
    }
}

Outcome apply (const juce::MidiBuffer& input, GlobalData& model, MidiRequestQueue& queue,
               std::atomic<int>& requestedPattern) noexcept
{
    Outcome outcome;

    for (const auto event : input)
        applyEvent (event, event.samplePosition, model, queue, requestedPattern, outcome);

    return outcome;
}
}
