#include "plugin/PluginProcessor.h"

namespace
{
    // Set on the thread that writes the interlock's outcome (the audio thread or the message
    // thread) while it writes: the parameter callbacks those writes cause belong to the
    // outcome and start nothing new.
    thread_local bool writingInterlockOutcome = false;
}

void PluginProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    globalData.parameterChanged (parameterID, newValue);

    const int slot = interlockSlotOf (parameterID);

    if (slot < 0 || writingInterlockOutcome || applyingState)
        return;

    // This change wins over whatever an earlier interlock run still has to write here.
    interlockPending.fetch_and (~(1u << slot));

    // Tested and set in one step: of two threads changing mutes or solos at the same moment,
    // only one runs the interlock.
    if (interlockGuard.exchange (true))
        return;

    runInterlock (slot, newValue);
}

void PluginProcessor::runInterlock (int slot, float newValue)
{
    // Per slot: -1 untouched, otherwise the value it gets.
    std::array<int, numInterlockSlots> outcome;
    outcome.fill (-1);

    const auto muteOf = [] (int track) { return track; };
    const auto soloOf = [] (int track) { return 4 + track; };

    if (slot >= 4)
    {
        // Solo on: every other track is unsoloed and muted, this one unmuted. Solo off: the
        // other tracks are unmuted.
        const int soloed = slot - 4;

        for (int track = 0; track < 4; ++track)
        {
            if (newValue > 0.5f)
            {
                if (track != soloed)
                    outcome[(size_t) soloOf (track)] = 0;

                outcome[(size_t) muteOf (track)] = track == soloed ? 0 : 1;
            }
            else if (track != soloed)
            {
                outcome[(size_t) muteOf (track)] = 0;
            }
        }
    }
    else
    {
        // Any mute change: every solo off.
        for (int track = 0; track < 4; ++track)
            outcome[(size_t) soloOf (track)] = 0;
    }

    std::uint32_t written = 0;

    for (int i = 0; i < numInterlockSlots; ++i)
    {
        if (outcome[(size_t) i] < 0)
            continue;

        interlockTargets[(size_t) i].store (outcome[(size_t) i] == 1);
        globalData.parameterChanged (interlockIdOf (i), (float) outcome[(size_t) i]);
        written |= 1u << i;
    }

    interlockPending.fetch_or (written);
    startTimerSafely (interlockWriteTimer, 1);
    startTimerSafely (interlockGuardTimer, 100);
}

void PluginProcessor::beginBlock()
{
    // 0 stands for "no block yet".
    lastBlockMs.store (juce::jmax ((juce::uint32) 1, juce::Time::getMillisecondCounter()));

    // The client has applied this block's parameter changes from the host by now: whatever
    // they changed has cleared its bit, and what is left is written after them.
    if (interlockPending.load() != 0)
        writeInterlockOutcome (false);
}

void PluginProcessor::writeInterlockOutcomeWithoutBlocks()
{
    if (interlockPending.load() == 0)
        return;

    // While blocks run, the next one writes the outcome; this looks again once they may have
    // stopped.
    if (const auto last = lastBlockMs.load(); last != 0 && juce::Time::getMillisecondCounter() - last < blockQuietMs)
    {
        startTimer (interlockWriteTimer, (int) blockQuietMs);
        return;
    }

    writeInterlockOutcome (true);
}

void PluginProcessor::writeInterlockOutcome (bool untilABlockBegins)
{
    const juce::ScopedValueSetter<bool> writing (writingInterlockOutcome, true);
    const auto blockBefore = lastBlockMs.load();

    // Track by track, the solo before the mute: the order in which the outcome was decided.
    for (int track = 0; track < 4; ++track)
    {
        for (const int slot : { 4 + track, track })
        {
            // The message thread leaves the rest to a block that has begun meanwhile, so the
            // two threads are not both writing for longer than one parameter.
            if (untilABlockBegins && lastBlockMs.load() != blockBefore)
                return;

            const auto bit = 1u << slot;

            if ((interlockPending.fetch_and (~bit) & bit) == 0)
                continue;

            // What setValueToValueTree does, without looking the parameter up by its name.
            if (auto* parameter = interlockParameters[(size_t) slot])
                parameter->setValueNotifyingHost (parameter->convertTo0to1 (interlockTargets[(size_t) slot].load() ? 1.0f : 0.0f));
        }
    }
}

void PluginProcessor::discardInterlockOutcome()
{
    // JUCE's plug-in clients hold the callback lock around every block: taken here, it waits
    // out a block under way, so an outcome write the audio thread has claimed is made before
    // the loaded values arrive, not after them.
    const auto dropped = [this]
    {
        const juce::ScopedLock noBlock (getCallbackLock());
        return interlockPending.exchange (0);
    }();

    // The model took the dropped values at once; it goes back to what the parameters hold.
    for (int slot = 0; slot < numInterlockSlots; ++slot)
    {
        if ((dropped & (1u << slot)) == 0)
            continue;

        float value = 0.0f;
        getValueFromValueTree (value, firstInterlockIndex + slot);
        globalData.parameterChanged (interlockIdOf (slot), value);
    }
}

int PluginProcessor::interlockSlotOf (const juce::String& parameterID) const
{
    if (const int mute = muteIds.indexOf (parameterID); mute >= 0)
        return mute;

    if (const int solo = soloIds.indexOf (parameterID); solo >= 0)
        return 4 + solo;

    return -1;
}

const juce::String& PluginProcessor::interlockIdOf (int slot) const noexcept
{
    return slot < 4 ? muteIds.getReference (slot) : soloIds.getReference (slot - 4);
}
