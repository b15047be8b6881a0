/*
 * Records each editor gesture on the host parameters as one undo step. The first gesture or Edit
 * to open calls editsBegin and snapshots every settled value into before, each opening adds its
 * parameter to touched, and the last to close runs record. record compares the touched parameters,
 * widened to all eight mutes and solos when any was touched, with their settled values now, and
 * performs a ParameterStep of those that changed.
 */
#include "plugin/ZoParamGestures.h"

#include "plugin/BrioSeq_ParamProfile.h"
#include "plugin/PluginProcessor.h"

#include <algorithm>

namespace
{
    // One gesture's changes, and whether the eight mutes and solos were interlocked before and
    // after it. The values are in place when the step is recorded: its first perform writes
    // nothing.
    class ParameterStep : public juce::UndoableAction
    {
    public:
        ParameterStep (PluginProcessor& p, std::vector<ZoParamGestures::Change> c, bool before, bool after)
            : processor (p), changes (std::move (c)), interlockedBefore (before), interlockedAfter (after)
        {
        }

        // The first perform comes from record, when the values already stand; every later one is a
        // Redo and writes the changes again with the interlock state after the step.
        bool perform() override
        {
            if (! std::exchange (recorded, false))
                processor.restoreParameters (changes, true, interlockedAfter);

            return true;
        }

        bool undo() override
        {
            processor.restoreParameters (changes, false, interlockedBefore);
            return true;
        }

        // Weighs the step for the undo manager's limit, growing by one Change size per recorded
        // parameter.
        int getSizeInUnits() override { return (int) (sizeof (*this) + changes.size() * sizeof (changes[0])); }

    private:
        PluginProcessor& processor;
        const std::vector<ZoParamGestures::Change> changes;
        const bool interlockedBefore, interlockedAfter;
        bool recorded = true;
    };
}

int ZoParamGestures::muteSoloSlot (int index) noexcept
{
    // The profile keeps the four solos right after the four mutes, as the interlock's slots.
    static_assert (BrioSeq_ParamProfile::firstSoloIndex == BrioSeq_ParamProfile::firstMuteIndex + 4);
    static_assert (MuteSoloInterlock::numSlots == 8);

    // With firstMuteIndex m, index m + 5 gives slot 5, track B's solo; m - 1 gives -1, which
    // isPositiveAndBelow rejects.
    const int slot = index - BrioSeq_ParamProfile::firstMuteIndex;
    return juce::isPositiveAndBelow (slot, MuteSoloInterlock::numSlots) ? slot : -1;
}

ZoParamGestures::ZoParamGestures (PluginProcessor& p, int count) : processor (p)
{
    const auto& all = processor.getParameters();

    // A count past the processor's parameters is cut to their number; before then holds one value
    // per listened parameter.
    for (int i = 0; i < juce::jmin (count, all.size()); ++i)
    {
        parameters.push_back (all[i]);
        all[i]->addListener (this);
    }

    before.resize (parameters.size());
}

ZoParamGestures::~ZoParamGestures()
{
    for (auto* parameter : parameters)
        parameter->removeListener (this);
}

void ZoParamGestures::parameterGestureChanged (int index, bool starting)
{
    // Undo and Redo write as the user's edits; they are no new step.
    if (! juce::MessageManager::existsAndIsCurrentThread() || processor.undoManager.isPerformingUndoRedo()
        || ! juce::isPositiveAndBelow (index, (int) parameters.size()))
        return;

    // Nested begins of one parameter share an entry: begin, begin, end leaves begun at 1 and
    // records nothing; the second end removes the entry and, when nothing else is open, records.
    const auto found = std::find_if (open.begin(), open.end(), [index] (const OpenGesture& g) { return g.index == index; });

    if (starting)
    {
        if (found != open.end())
        {
            ++found->begun;
        }
        else
        {
            opening (index);
            open.push_back ({ index, 1 });
        }

        return;
    }

    // An end without a heard begin changes nothing.
    if (found == open.end() || --found->begun > 0)
        return;

    open.erase (found);
    closed();
}

ZoParamGestures::Edit::Edit (ZoParamGestures& g, int index) : gestures (g)
{
    jassert (juce::MessageManager::existsAndIsCurrentThread() && juce::isPositiveAndBelow (index, (int) gestures.parameters.size()));
    // opening runs before the count rises, so the first Edit, with no gesture open, still takes
    // the snapshot.
    gestures.opening (index);
    ++gestures.openEdits;
}

ZoParamGestures::Edit::~Edit()
{
    // Decremented first, so closed sees this Edit gone and records when it was the last open
    // thing.
    --gestures.openEdits;
    gestures.closed();
}

void ZoParamGestures::opening (int index)
{
    if (open.empty() && openEdits == 0)
    {
        processor.editsBegin();

        for (size_t i = 0; i < parameters.size(); ++i)
            before[i] = processor.settledValue ((int) i);

        touched.clear();
    }

    if (std::find (touched.begin(), touched.end(), index) == touched.end())
        touched.push_back (index);
}

void ZoParamGestures::closed()
{
    if (open.empty() && openEdits == 0)
        record();
}

void ZoParamGestures::endOpenGestures()
{
    jassert (juce::MessageManager::existsAndIsCurrentThread());

    // Each end comes back here and shortens the list: ended from a copy.
    for (const auto& gesture : std::vector<OpenGesture> (open))
        for (int i = 0; i < gesture.begun; ++i)
            parameters[(size_t) gesture.index]->endChangeGesture();

    // What no end reached (none should stay) is recorded all the same.
    if (! open.empty())
    {
        open.clear();
        closed();
    }
}

void ZoParamGestures::record()
{
    std::vector<int> indices (touched);
    MuteSoloInterlock::Step mutesBefore, mutesAfter;

    // A mute or a solo brings the other seven: the interlock answers one with the others.
    if (std::any_of (touched.begin(), touched.end(), isMuteOrSolo))
    {
        for (int slot = 0; slot < MuteSoloInterlock::numSlots; ++slot)
        {
            const int index = BrioSeq_ParamProfile::firstMuteIndex + slot;

            if (std::find (indices.begin(), indices.end(), index) == indices.end())
                indices.push_back (index);

            mutesBefore[(size_t) slot] = before[(size_t) index] > 0.5f;
            mutesAfter[(size_t) slot] = processor.settledValue (index) > 0.5f;
        }
    }

    std::sort (indices.begin(), indices.end());
    touched.clear();

    std::vector<Change> changes;

    for (const int index : indices)
    {
        const float after = processor.settledValue (index);

        // A parameter moved and moved back, such as 0 to 1 to 0, makes no Change.
        if (after != before[(size_t) index])
            changes.push_back ({ index, before[(size_t) index], after });
    }

    if (changes.empty())
        return;

    // The step is performed between closing the open transaction and beginning a new one, so the
    // next edit cannot join it.
    auto& undo = processor.undoManager;
    undo.closeStep();
    undo.perform (new ParameterStep (processor, std::move (changes),
                                     ! MuteSoloInterlock::atOdds (mutesBefore), ! MuteSoloInterlock::atOdds (mutesAfter)));
    undo.beginNewTransaction();
}
