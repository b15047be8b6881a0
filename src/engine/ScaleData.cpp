/*
 * Builds the scale tables that the engine and editor read, and hands them to the audio thread
 * without locks. A switch change in the scale tree arms a timer. When the timer fires,
 * updateType1ScaleList builds a snap table and per-root degree lists into a new ScaleTables, and
 * publish leaves it in pendingTables. The audio thread takes it in swapPendingTables and makes it
 * frontTables. liveSets holds every set either thread may still read, so the message thread frees
 * sets once they are retired.
 */
#include "engine/ScaleData.h"

#include "engine/ZoStateKeys.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
    // A remainder that stays in 0 to 11 for negatives too: -1 gives 11.
    int mod12 (int v) noexcept { return ((v % 12) + 12) % 12; }

    // The starting set: each root's list holds all 12 semitones.
    std::shared_ptr<ScaleTables> makeChromaticTables()
    {
        auto tables = std::make_shared<ScaleTables>();

        for (auto& list : tables->degreeLists)
            for (int c = 0; c < 12; ++c)
                list.push_back (c);

        return tables;
    }

    // Nearest switched-on semitone for every semitone: p, p + 1, p - 1, p + 2, ... up to p + 6,
    // so an equally near degree above wins. The result keeps its octave: below 0 or 12 and up.
    std::array<int, 12> buildSnapTable (const std::array<bool, 12>& on)
    {
        std::array<int, 12> map {};
        const bool anyOn = std::any_of (on.begin(), on.end(), [] (bool b) { return b; });

        for (int p = 0; p < 12; ++p)
        {
            map[(size_t) p] = p;

            // With no switch on, each semitone maps to itself.
            if (! anyOn)
                continue;

            // With 0, 4 and 7 on, 2 is as near to 0 as to 4 and maps to 4, while 11 finds 0 one
            // step up and maps to 12. At distance 6 only the upward check runs, since p + 6 and p
            // - 6 are the same pitch class.
            for (int distance = 0; distance <= 6; ++distance)
            {
                if (on[(size_t) mod12 (p + distance)])
                {
                    map[(size_t) p] = p + distance;
                    break;
                }

                if (distance > 0 && distance < 6 && on[(size_t) mod12 (p - distance)])
                {
                    map[(size_t) p] = p - distance;
                    break;
                }
            }
        }

        return map;
    }
}

ScaleData::ScaleData()
{
    // A chromatic set is in front from construction, so readers always have tables before any
    // scale tree is loaded.
    auto initial = makeChromaticTables();
    liveSets.push_back (initial);
    newestSet = initial;
    frontTables.store (initial.get(), std::memory_order_release);
}

ScaleData::~ScaleData()
{
    // A rebuild still pending must not fire once the object is destroyed.
    stopTimer (rebuildTimer);
}

void ScaleData::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    const auto third = ZoStateKeys::charAt (property.toString(), 2);

    // Each matching change starts the delay again, so a run of switch edits ends in a single
    // rebuild.
    if (third == 'e' || third == 'f')
        startTimer (rebuildTimer, rebuildDelayMs);
}

void ScaleData::timerCallback (int id)
{
    if (id != rebuildTimer)
        return;

    stopTimer (rebuildTimer);
    updateType1ScaleList();
}

void ScaleData::updateType1ScaleList()
{
    if (! scaleTree.isValid())
        return;

    std::array<bool, 12> on {};

    for (int i = 0; i < 12; ++i)
    {
        const auto* v = scaleTree.getPropertyPointer (ZoStateKeys::scaleSwitchId (i));
        // A switch missing from the tree counts as on.
        on[(size_t) i] = (v == nullptr) || ZoStateKeys::leadingInt (v->toString()) == 1;
    }

    const auto map = buildSnapTable (on);

    auto tables = std::make_shared<ScaleTables>();

    // Snap targets in semitone order with runs of equal targets collapsed; exactly 12 is left out,
    // but other targets outside 0 to 11 stay.
    for (auto entry : map)
        if (entry != 12 && (tables->pitchClassList.empty() || entry != tables->pitchClassList.back()))
            tables->pitchClassList.push_back (entry);

    std::vector<int> classes;

    // The distinct pitch classes the snap table reaches, sorted, become the scale's degrees.
    for (auto entry : map)
        if (entry >= 0 && entry < 12)
            classes.push_back (entry);

    std::sort (classes.begin(), classes.end());
    classes.erase (std::unique (classes.begin(), classes.end()), classes.end());

    for (int r = 0; r < 12; ++r)
    {
        auto& list = tables->degreeLists[(size_t) r];

        // Each root's list is the scale moved up by r and re-sorted, so it starts at its lowest
        // pitch class, not at the root.
        for (auto c : classes)
            list.push_back ((c + r) % 12);

        std::sort (list.begin(), list.end());
    }

    const juce::ScopedLock sl (modelLock);
    snapTable = map;
    scaleClasses = std::move (classes);
    // Generations rise with each rebuild; publish uses them to tell which sets are older than the
    // one the audio thread plays.
    tables->generation = ++lastGeneration;
    publish (std::move (tables));
}

void ScaleData::publish (std::shared_ptr<const ScaleTables> tables)
{
    liveSets.push_back (tables);
    newestSet = tables;

    // A set that was still waiting has never been seen by the audio thread and never will be.
    const auto* superseded = pendingTables.exchange (tables.get(), std::memory_order_acq_rel);

    // The audio thread only ever moves on to newer sets, so everything older than the one it
    // plays from now is retired. Freeing happens here, on the message thread.
    const auto frontGeneration = frontTables.load (std::memory_order_acquire)->generation;

    // A set stays if it is the newest or could still be in front or pending. A set replaced before
    // it was taken, or older than the front set, is erased here, and with it goes its last
    // reference.
    liveSets.erase (std::remove_if (liveSets.begin(), liveSets.end(),
                                    [&] (const auto& set)
                                    {
                                        return set != newestSet
                                            && (set.get() == superseded || set->generation < frontGeneration);
                                    }),
                    liveSets.end());
}

bool ScaleData::swapPendingTables() noexcept
{
    // Taking the pointer and clearing the slot in one step leaves any set published afterwards
    // pending for the next call.
    const auto* next = pendingTables.exchange (nullptr, std::memory_order_acq_rel);

    if (next == nullptr)
        return false;

    frontTables.store (next, std::memory_order_release);
    scaleChanged.store (true);
    return true;
}

std::shared_ptr<const ScaleTables> ScaleData::getTables() const
{
    // The copy is taken under the lock, so the caller's set stays alive even if a later publish
    // erases it from liveSets.
    const juce::ScopedLock sl (modelLock);
    return newestSet;
}

const std::array<std::vector<int>, 12>& ScaleData::frontDegreeLists() const
{
    return newestSet->degreeLists;
}

juce::String ScaleData::getScaledPitch (double value) const
{
    const auto tables = getTables();
    const auto& scale = tables->degreeLists[0];
    const auto n = (int) scale.size();

    // Values outside 0..1 (or NaN) would index before the list.
    value = std::isnan (value) ? 0.0 : juce::jlimit (0.0, 1.0, value);

    // 4n - 0.5 spreads 0 to 1 over four octaves of degrees: with 7 degrees, 1.0 gives position 27,
    // which is octave 3, degree 6.
    const auto position = (int) (value * (4.0 * n - 0.5));
    auto octave = position / n;
    const auto degree = position % n;
    const auto r = juce::jlimit (0, 11, root.load());

    int pitchClass;

    if (rootShift.load())
    {
        pitchClass = scale[(size_t) degree] + r;

        if (pitchClass >= 12)
        {
            ++octave;
            pitchClass -= 12;
        }
    }
    else
    {
        pitchClass = tables->degreeLists[(size_t) r][(size_t) degree];
    }

    return noteNames[(size_t) pitchClass] + juce::String (octave);
}

int ScaleData::getNoteWithOfst (int note, int steps) const
{
    const auto tables = getTables();
    const auto& scale = tables->degreeLists[0];
    const auto n = (long long) scale.size();

    // A pitch class that is not in the scale, or a negative note, starts from degree 0.
    const auto found = std::find (scale.begin(), scale.end(), note % 12);
    const auto index = found == scale.end() ? 0LL : (long long) (found - scale.begin());
    const auto octave = note < 12 ? 0LL : (long long) (note / 12);

    // Stepping one degree at a time carries the octave at each end of the list; done at once,
    // that is a floored division of the degree position.
    const auto position = index + (long long) steps;
    // With degrees 0, 2, 4, 5, 7, 9, 11, note 62 is degree 1 of octave 5. Three steps down gives
    // position -2, which becomes index 5 one octave lower, so the result is 57.
    auto octaveShift = position / n;
    auto newIndex = position % n;

    if (newIndex < 0)
    {
        newIndex += n;
        --octaveShift;
    }

    const auto result = (octave + octaveShift) * 12 + scale[(size_t) newIndex];
    return (int) juce::jlimit ((long long) std::numeric_limits<int>::min(),
                               (long long) std::numeric_limits<int>::max(), result);
}

int ScaleData::getOfst (int a, int b) const
{
    const auto tables = getTables();
    const auto n = (int) tables->degreeLists[0].size();

    if (a == b || n == 0)
        return 0;

    // Turns a semitone distance into a rounded count of scale degrees, positive when a is higher:
    // a = 7 and b = 0 with 7 degrees give 4.08 + 0.5, so 4.
    const auto c = (int) (std::abs ((double) a - (double) b) * n / 12.0 + 0.5);
    return a > b ? c : -c;
}
