#include "plugin/MuteSoloInterlock.h"

#include <algorithm>

namespace
{
    std::uintptr_t thisThread() noexcept { return ThreadSet::current(); }

    bool isOnAt (const juce::RangedAudioParameter& parameter, float normalised)
    {
        return parameter.convertFrom0to1 (normalised) > 0.5f;
    }

    constexpr int muteOf (int track) noexcept { return track; }
    constexpr int soloOf (int track) noexcept { return 4 + track; }
}

MuteSoloInterlock::MuteSoloInterlock (const Parameters& params,
                                      std::atomic<bool>& outsideGuardFlag,
                                      const std::atomic<bool>& loadingFlag,
                                      const juce::CriticalSection& lockOfBlocks,
                                      std::function<void (const juce::String&, float)> toModel,
                                      std::function<void()> whenRun,
                                      std::function<void()> whenWritten)
    : parameters (params),
      outsideGuard (outsideGuardFlag),
      loading (loadingFlag),
      blockLock (lockOfBlocks),
      tellModel (std::move (toModel)),
      afterRun (std::move (whenRun)),
      afterWrite (std::move (whenWritten))
{
    jassert (std::find (parameters.begin(), parameters.end(), nullptr) == parameters.end());

    for (int slot = 0; slot < numSlots; ++slot)
    {
        auto* parameter = parameters[(size_t) slot];
        heard[(size_t) slot] = isOnAt (*parameter, parameter->getValue());
        listeners[(size_t) slot].interlock = this;
        listeners[(size_t) slot].slot = slot;
        parameter->addListener (&listeners[(size_t) slot]);
    }
}

MuteSoloInterlock::~MuteSoloInterlock()
{
    for (int slot = 0; slot < numSlots; ++slot)
        parameters[(size_t) slot]->removeListener (&listeners[(size_t) slot]);
}

std::uint32_t MuteSoloInterlock::cancel (int slot) noexcept
{
    auto& state = slots[(size_t) slot];
    auto s = state.load();

    while (! state.compare_exchange_weak (s, (s & ~(waiting | on)) + generationStep)) {}

    return s;
}

void MuteSoloInterlock::takeBack (int slot)
{
    if ((cancel (slot) & waiting) == 0)
        return;

    const auto* parameter = parameters[(size_t) slot];
    tellModel (parameter->paramID, isOnAt (*parameter, parameter->getValue()) ? 1.0f : 0.0f);
}

void MuteSoloInterlock::clearAnswers() noexcept
{
    for (auto& answer : answers)
        answer.store (0);
}

void MuteSoloInterlock::valueSet (int slot, float value)
{
    const bool isOn = isOnAt (*parameters[(size_t) slot], value);
    const bool wasOn = heard[(size_t) slot].exchange (isOn);

    const auto self = thisThread();

    // Set by the interlock's own write of an outcome on this thread: it belongs to the outcome
    // and starts nothing new.
    if (outcomeWriters.hasCurrent() || loading.load())
        return;

    // A step of the editor: writeStep() has taken back what was owed in its slots and answered
    // for the eight already; this moves the slot on, so a run under way no longer offers it.
    if (stepWriter.load() == self)
    {
        cancel (slot);
        return;
    }

    // This value stands: it takes back what an earlier run still has to write here, and a run
    // under way no longer offers this slot. On the thread that begins the next block it is one
    // of that block's values, which a run started after it does not override either.
    markedBy[(size_t) slot].store (self);
    takeBack (slot);

    // A value other than the last run's answer here takes that answer back for good: the slot
    // holds the opposite from now on, so a later change to the answer's value is no replay.
    auto answer = answers[(size_t) slot].load();

    if (answer != 0 && ((answer & answerOn) != 0) != isOn)
        answers[(size_t) slot].compare_exchange_strong (answer, 0);

    if (isOn != wasOn)
        changed (slot, isOn, gestures[(size_t) slot].load() > 0);
}

void MuteSoloInterlock::changed (int slot, bool isOn, bool inGesture)
{
    // The answer the last run offered here, played back by the host: no new change. A change in
    // a gesture of the editor is the user's. Any other change of the slot ends that answer.
    if (answers[(size_t) slot].exchange (0) == (answered | (isOn ? answerOn : 0u)) && ! inGesture)
        return;

    auto c = control.load();

    // Left out: no run, and the change kept so far gives way to this later one.
    if (outsideGuard.load())
    {
        while ((c & keptBits) != 0 && ! control.compare_exchange_weak (c, c & ~keptBits)) {}
        return;
    }

    // In one step: either this change raises the guard and runs, or (the guard up) it takes the
    // place of the change kept for the guard's end. Of two threads changing mutes or solos at
    // the same moment, only one runs.
    for (;;)
    {
        if ((c & guardUp) != 0)
        {
            const auto keep = (c & ~keptBits) | kept | ((std::uint32_t) slot << keptSlotShift) | (isOn ? keptOn : 0u);

            if (control.compare_exchange_weak (c, keep))
                return;
        }
        else if (control.compare_exchange_weak (c, guardUp | running))
        {
            break;
        }
    }

    runAndEnd (slot, isOn);
}

void MuteSoloInterlock::guardDrops()
{
    outsideGuard = false;

    // This thread is between blocks: the values it set before are none of a block's.
    for (auto& mark : markedBy)
    {
        auto mine = thisThread();
        mark.compare_exchange_strong (mine, 0);
    }

    auto c = control.load();

    for (;;)
    {
        // A run under way keeps its guard: it starts the guard's time again when it ends.
        if ((c & running) != 0 || (c & guardUp) == 0)
            return;

        if ((c & kept) == 0)
        {
            if (control.compare_exchange_weak (c, 0))
                return;
        }
        else if (control.compare_exchange_weak (c, guardUp | running))
        {
            break;
        }
    }

    runAndEnd ((int) ((c >> keptSlotShift) & 7u), (c & keptOn) != 0);
}

void MuteSoloInterlock::runAndEnd (int slot, bool isOn)
{
    run (slot, isOn);

    // Ended before the owner hears of it: the guard's time the owner starts now comes after the
    // run, so a guard drop it ignored while the run was under way is always followed by another.
    control.fetch_and (~running);
    afterRun();
}

void MuteSoloInterlock::run (int slot, bool isOn)
{
    std::array<std::uint32_t, numSlots> generations {};

    for (size_t i = 0; i < generations.size(); ++i)
        generations[i] = slots[i].load() & ~(waiting | on);

    // This run's answers replace the last one's.
    clearAnswers();

    // The change is answered against the tracks as they are now (a change kept for the
    // guard's end runs after others have landed): the track whose solo is on once it is
    // answered, if any. A mute change leaves none; a solo switched on, its own track; a solo
    // switched off, another track's solo that is on.
    std::array<bool, numSlots> now {};

    for (int i = 0; i < numSlots; ++i)
        now[(size_t) i] = settled (i);

    int soloed = -1;

    if (slot >= 4)
        for (int track = 0; track < 4 && soloed < 0; ++track)
            if (now[(size_t) soloOf (track)] && (track == slot - 4) == isOn)
                soloed = track;

    // Per slot: -1 untouched, otherwise the value it gets.
    std::array<int, numSlots> outcome;
    outcome.fill (-1);

    for (int track = 0; track < 4; ++track)
    {
        if (soloed >= 0)
        {
            if (track != soloed)
                outcome[(size_t) soloOf (track)] = 0;

            outcome[(size_t) muteOf (track)] = track == soloed ? 0 : 1;
        }
        else if (slot < 4)
        {
            outcome[(size_t) soloOf (track)] = 0;
        }
        else if (track != slot - 4)
        {
            outcome[(size_t) muteOf (track)] = 0;
        }
    }

    for (size_t i = 0; i < outcome.size(); ++i)
    {
        if (outcome[i] < 0)
            continue;

        const auto value = outcome[i] == 1 ? on : 0u;
        auto s = slots[i].load();
        bool offered = false;

        // In place before the offer: a change that takes the offer back at once finds it.
        answers[i].store (answered | (outcome[i] == 1 ? answerOn : 0u));

        while (! offered && (s & ~(waiting | on)) == generations[i])
            offered = slots[i].compare_exchange_weak (s, generations[i] | waiting | value);

        if (offered)
            tellModel (parameters[i]->paramID, (float) outcome[i]);
        else
            answers[i].store (0);
    }

    // Noted after the offers: a block that begins before this has claimed them all or left
    // them to the ticks, and one that begins after it writes them.
    blocksAtRun.store (blocks.load());
}

bool MuteSoloInterlock::claim (int slot, bool& value) noexcept
{
    auto& state = slots[(size_t) slot];
    auto s = state.load();

    do
    {
        if ((s & waiting) == 0)
            return false;
    }
    while (! state.compare_exchange_weak (s, s & ~(waiting | on)));

    value = (s & on) != 0;
    return true;
}

std::optional<bool> MuteSoloInterlock::waitingOutcome (int slot) const noexcept
{
    if (slot < 0 || slot >= numSlots)
        return std::nullopt;

    const auto s = slots[(size_t) slot].load();

    if ((s & waiting) == 0)
        return std::nullopt;

    return (s & on) != 0;
}

bool MuteSoloInterlock::hasOutcomeWaiting() const noexcept
{
    for (const auto& state : slots)
        if ((state.load() & waiting) != 0)
            return true;

    return false;
}

void MuteSoloInterlock::blockBegins()
{
    blocks.fetch_add (1);

    // The block's own values stand over every outcome decided since they came.
    for (int slot = 0; slot < numSlots; ++slot)
        if (markedBy[(size_t) slot].exchange (0) == thisThread())
            takeBack (slot);

    if (hasOutcomeWaiting())
        writeOutcome();
}

bool MuteSoloInterlock::tick()
{
    if (! hasOutcomeWaiting())
    {
        quietTicks = 0;
        return false;
    }

    const auto count = blocks.load();

    if (count != blocksAtRun.load())
        quietTicks = 0;                 // a block has begun since the run: blocks write
    else if (quietTicks > 0 && count != blocksAtLastTick)
        quietTicks = 1;                 // a block came between the last tick and a newer run
    else
        ++quietTicks;

    blocksAtLastTick = count;

    if (quietTicks < 2)
        return true;

    quietTicks = 0;
    writeOutcome();
    return hasOutcomeWaiting();
}

void MuteSoloInterlock::writeOutcome()
{
    // This thread writes an outcome until the end of this call (the audio thread and the
    // message thread may write at once).
    const ThreadSet::Inside writing (outcomeWriters);

    bool wrote = false;

    // Track by track, the solo before the mute: the order in which the outcome was decided.
    for (int track = 0; track < 4; ++track)
    {
        for (const int slot : { soloOf (track), muteOf (track) })
        {
            bool value = false;

            if (! claim (slot, value))
                continue;

            auto* parameter = parameters[(size_t) slot];
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value ? 1.0f : 0.0f));
            wrote = true;
        }
    }

    if (wrote && afterWrite)
        afterWrite();
}

bool MuteSoloInterlock::atOdds (const Step& values) noexcept
{
    for (int track = 0; track < 4; ++track)
    {
        if (values[(size_t) soloOf (track)] != true)
            continue;

        if (values[(size_t) muteOf (track)] == true)
            return true;

        for (int other = 0; other < 4; ++other)
            if (other != track && (values[(size_t) muteOf (other)] == false || values[(size_t) soloOf (other)] == true))
                return true;
    }

    return false;
}

bool MuteSoloInterlock::settled (int slot) const noexcept
{
    if (const auto value = waitingOutcome (slot))
        return *value;

    const auto* parameter = parameters[(size_t) slot];
    return parameter->convertFrom0to1 (parameter->getValue()) > 0.5f;
}

void MuteSoloInterlock::writeStep (const Step& step, bool interlocked, const std::function<void (const Step&)>& write)
{
    if (std::none_of (step.begin(), step.end(), [] (const auto& value) { return value.has_value(); }))
        return;

    Step values = step;
    std::array<bool, numSlots> dropped {};

    {
        // As at a load, a block under way writes what it has claimed first; the blocks after it
        // find nothing waiting in these slots.
        const juce::ScopedLock noBlock (blockLock);

        // The step brings the user's values: what a host plays back later is no replay of an
        // answer given before it.
        clearAnswers();

        // The change kept of a slot of the step gives way to the step, which comes later.
        auto c = control.load();

        while ((c & kept) != 0 && step[(c >> keptSlotShift) & 7u].has_value())
            if (control.compare_exchange_weak (c, c & ~keptBits))
                c &= ~keptBits;

        // The step's values where it has them, elsewhere what the slot will hold.
        Step after;

        for (int slot = 0; slot < numSlots; ++slot)
            after[(size_t) slot] = step[(size_t) slot].has_value() ? step[(size_t) slot] : settled (slot);

        // The answer, where the step's values meet others at odds with them. A change kept
        // answers when the guard drops instead.
        if (interlocked && (c & kept) == 0 && atOdds (after))
        {
            int soloed = -1;

            for (int track = 0; track < 4; ++track)
                if (step[(size_t) soloOf (track)] == true)
                    soloed = track;

            const auto answer = [&] (int slot, bool isOn)
            {
                if (! step[(size_t) slot].has_value() && after[(size_t) slot] != isOn)
                    values[(size_t) slot] = isOn;
            };

            for (int track = 0; track < 4; ++track)
            {
                answer (soloOf (track), track == soloed);

                if (soloed >= 0)
                    answer (muteOf (track), track != soloed);
            }
        }

        for (int slot = 0; slot < numSlots; ++slot)
            if (values[(size_t) slot].has_value())
                dropped[(size_t) slot] = (cancel (slot) & waiting) != 0;
    }

    Step writes;

    for (int slot = 0; slot < numSlots; ++slot)
    {
        const auto& value = values[(size_t) slot];
        const auto* parameter = parameters[(size_t) slot];

        if (dropped[(size_t) slot])
            tellModel (parameter->paramID, *value ? 1.0f : 0.0f);

        if (value.has_value() && (parameter->convertFrom0to1 (parameter->getValue()) > 0.5f) != *value)
            writes[(size_t) slot] = value;
    }

    if (std::none_of (writes.begin(), writes.end(), [] (const auto& value) { return value.has_value(); }))
        return;

    // Message thread only, one step at a time; a step written from inside another's write keeps
    // the mark until the outer one ends.
    const auto outer = stepWriter.exchange (thisThread());
    write (writes);
    stepWriter.store (outer);
}

void MuteSoloInterlock::discardOutcome()
{
    // The change kept is dropped, and the guard ends, unless a run is under way: that run
    // offers nothing more (every slot's generation moves on below) and starts the guard's time
    // again when it ends.
    auto c = control.load();

    while (! control.compare_exchange_weak (c, (c & running) != 0 ? (c & ~keptBits) : 0u)) {}

    clearAnswers();

    for (auto& mark : markedBy)
        mark.store (0);

    // The audio thread holds this lock around every block: taken here, it waits out a block
    // under way, so a slot that block has claimed is written before the loaded values arrive,
    // not after them.
    std::array<bool, numSlots> dropped {};

    {
        const juce::ScopedLock noBlock (blockLock);

        for (int slot = 0; slot < numSlots; ++slot)
            dropped[(size_t) slot] = (cancel (slot) & waiting) != 0;
    }

    // The model took the dropped values at once; it goes back to what the parameters hold.
    for (int slot = 0; slot < numSlots; ++slot)
        if (dropped[(size_t) slot])
            if (auto* parameter = parameters[(size_t) slot])
                tellModel (parameter->paramID, parameter->convertFrom0to1 (parameter->getValue()));
}
