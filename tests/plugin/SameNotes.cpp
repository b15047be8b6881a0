/*
 * Checks a played run of events against a reference run note number by note number, and reports
 * the earliest point where they part as a gtest assertion result. byNote splits each run into
 * per-note lists of note-ons and note-offs. asReference walks the two lists of each note together
 * with alike until they differ, and keeps the difference with the lowest sample across all notes.
 * describe and countOns then build the failure message. noteOnsOf counts the note-ons of chosen
 * note numbers.
 */
#include "plugin/SameNotes.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <optional>
#include <sstream>

namespace SameNotes
{
namespace
{
    using EngineRig::Event;

    // The note-ons and note-offs of each note number, in the order they were sent.
    std::array<std::vector<Event>, 128> byNote (const std::vector<Event>& events)
    {
        std::array<std::vector<Event>, 128> notes;

        for (const auto& e : events)
            if ((e.isNoteOn() || e.isNoteOff()) && e.note >= 0 && e.note < 128)
                notes[(size_t) e.note].push_back (e);

        return notes;
    }

    // Two events match when they are the same kind and their samples are within tolerance,
    // inclusive. Velocity is compared only for note-ons. For example, note-offs at samples 100 and
    // 102 with a tolerance of 1 do not match.
    bool alike (const Event& a, const Event& b, int tolerance)
    {
        return a.isNoteOn() == b.isNoteOn()
            && (! a.isNoteOn() || a.velocity == b.velocity)
            && std::abs (a.sample - b.sample) <= tolerance;
    }

    std::string describe (const std::optional<Event>& e)
    {
        if (! e.has_value())
            return "nothing";

        std::ostringstream text;

        if (e->isNoteOn())
            text << "a note-on (velocity " << e->velocity << ") at sample " << e->sample;
        else
            text << "a note-off at sample " << e->sample;

        return text.str();
    }

    int countOns (const std::vector<Event>& events)
    {
        return (int) std::count_if (events.begin(), events.end(), [] (const Event& e) { return e.isNoteOn(); });
    }
}

::testing::AssertionResult asReference (const std::vector<Event>& played, const std::vector<Event>& reference, int tolerance)
{
    const auto mine = byNote (played);
    const auto theirs = byNote (reference);

    // The earliest difference of all note numbers: the first event (by sample) that one run
    // has and the other has not, or has otherwise.
    struct Difference { int note; size_t index; int64_t sample; };
    std::optional<Difference> first;

    for (int note = 0; note < 128; ++note)
    {
        const auto& a = mine[(size_t) note];
        const auto& b = theirs[(size_t) note];
        size_t i = 0;

        while (i < a.size() && i < b.size() && alike (a[i], b[i], tolerance))
            ++i;

        // Both lists matched to their ends, so this note agrees.
        if (i == a.size() && i == b.size())
            continue;

        constexpr auto never = std::numeric_limits<int64_t>::max();
        // The difference is placed at the earlier of the two events where the lists part. A list
        // that has run out counts as never: if played has 3 events and the reference's 4th is at
        // sample 900, the difference is at 900.
        const int64_t at = std::min (i < a.size() ? a[i].sample : never, i < b.size() ? b[i].sample : never);

        // Notes are visited upward, so the strict < keeps the lowest note number when two
        // differences fall on the same sample.
        if (! first.has_value() || at < first->sample)
            first = Difference { note, i, at };
    }

    if (! first.has_value())
        return ::testing::AssertionSuccess();

    const auto& a = mine[(size_t) first->note];
    const auto& b = theirs[(size_t) first->note];
    const auto at = [] (const std::vector<Event>& events, size_t i)
    {
        // An index past the end gives nullopt, which describe reports as "nothing".
        return i < events.size() ? std::optional<Event> (events[i]) : std::nullopt;
    };

    return ::testing::AssertionFailure()
        << "note " << first->note << ", its event " << first->index + 1 << ": played " << describe (at (a, first->index))
        << ", the reference has " << describe (at (b, first->index)) << "; note " << first->note << " has "
        << a.size() << " events played and " << b.size() << " in the reference; "
        << countOns (played) << " note-ons played in all, " << countOns (reference) << " in the reference (samples may differ by "
        << tolerance << ")";
}

int noteOnsOf (const std::vector<Event>& events, const std::vector<int>& notes)
{
    return (int) std::count_if (events.begin(), events.end(), [&notes] (const Event& e)
    {
        return e.isNoteOn() && std::find (notes.begin(), notes.end(), e.note) != notes.end();
    });
}
}
