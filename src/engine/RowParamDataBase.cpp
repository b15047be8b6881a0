/*
 * Holds one lane's data and moves it in and out of state. setParamVal writes a single field chosen
 * by a key letter. loadPatternDataFromVt reads one pattern's keys from a snapshot tree, and
 * updatePatternVt writes them back. Each value passes through a converter here that clamps it into
 * its range, and the key identifiers come from a LaneKeys built once per call from the prefix.
 */
#include "engine/RowParamDataBase.h"

#include "engine/ZoCompat.h"
#include "engine/ZoTreeReader.h"

#include <limits>

namespace
{
    using ZoStateKeys::limitToRange;
    using ZoStateKeys::limitToWholeRange;

    // Step values and locks are 0 to 1 (gate and hold steps whole numbers), last steps 0 to
    // 15, the lane's minimum and maximum 0 to 1. A direction is any whole number: the six
    // play modes are 0 to 5, and any other holds the lane on its step (nothing is indexed by
    // it), so a stored 9 plays as it always has.
    template <typename T>
    T toStepValue (float value) noexcept
    {
        // Gate and hold steps are limited to the whole numbers 0 and 1; the other lanes are
        // clamped to 0 to 1.
        if constexpr (std::is_same_v<T, int>)
            return limitToWholeRange (value, 0, 1);
        else
            return limitToRange (value, 0.0f, 1.0f);
    }

    int toStepLock (float value) noexcept  { return limitToWholeRange (value, 0, 1); }
    int toDirection (float value) noexcept
    {
        return limitToWholeRange (value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    }

    int toLastStep (int value) noexcept    { return juce::jlimit (0, 15, value); }

    // Parsing the value's text lets ints, doubles and strings load alike; a missing key gives the
    // fallback.
    float readNumber (ZoTreeReader& tree, const juce::Identifier& key, float fallback)
    {
        if (const auto* v = tree.find (key))
            return (float) v->toString().getDoubleValue();

        return fallback;
    }

    int readLeadingInt (ZoTreeReader& tree, const juce::Identifier& key, int fallback)
    {
        if (const auto* v = tree.find (key))
            return ZoStateKeys::leadingInt (v->toString());

        return fallback;
    }

    // The keys of one lane under a prefix such as "C_A_": the cached identifiers for the 20
    // lanes' own prefixes (a state load and save touch 8,160 keys), identifiers made from the
    // text for any other prefix.
    struct LaneKeys
    {
        // Cached identifiers are used only for a prefix of exactly four characters: a known lane
        // letter, a track letter below numTracks, and underscores at positions 1 and 3.
        explicit LaneKeys (const juce::String& prefix)
            : text (prefix),
              laneType (ZoStateKeys::laneTypeFromChar (ZoStateKeys::charAt (prefix, 0))),
              track ((int) ZoStateKeys::charAt (prefix, 2) - 'A'),
              cached (prefix.length() == 4 && laneType >= 0 && juce::isPositiveAndBelow (track, ZoStateKeys::numTracks)
                      && prefix[1] == '_' && prefix[3] == '_')
        {
        }

        juce::Identifier lane (char letter) const
        {
            return cached ? ZoStateKeys::laneKey (laneType, track, letter) : juce::Identifier (text + letter);
        }

        // Step numbers are written as s + 10, so each suffix has two digits: prefix "C_A_", letter
        // 'i' and step 3 give "C_A_i13".
        juce::Identifier step (char letter, int s) const
        {
            return cached ? ZoStateKeys::stepKey (laneType, track, letter, s)
                          : juce::Identifier (text + letter + juce::String (s + 10));
        }

        // A reference to the caller's prefix, so a LaneKeys must not outlive the string it was
        // built from.
        const juce::String& text;
        const int laneType, track;
        const bool cached;
    };

    bool isValidPattern (int pattern) noexcept
    {
        return juce::isPositiveAndBelow (pattern, ZoStateKeys::numPatterns);
    }
}

template <typename T>
RowParamDataBase<T>::RowParamDataBase (T defaultValue) noexcept
    : defaultStepValue (defaultValue)
{
    // A new lane plays all 16 steps with direction 0, and every step holds the default value and
    // is unlocked.
    for (int p = 0; p < numPatterns; ++p)
    {
        lastStep[p].store (15);
        direction[p].store (0);

        for (int s = 0; s < numSteps; ++s)
        {
            stepValues[p][s].store (defaultValue);
            stepLocks[p][s].store (0);
        }
    }
}

template <typename T>
void RowParamDataBase<T>::setParamVal (const juce::String& key, int letter, float value, int pattern) noexcept
{
    // Debug builds stop here on a bad pattern; release builds ignore the call.
    jassert (isValidPattern (pattern));

    if (! isValidPattern (pattern))
        return;

    switch (letter)
    {
        // One range serves all patterns, so the pattern plays no part for 'e' and 'f'.
        case 'e': minVal.store (limitToRange (value, 0.0f, 1.0f)); break;
        case 'f': maxVal.store (limitToRange (value, 0.0f, 1.0f)); break;
        case 'g': direction[pattern].store (toDirection (value)); break;
        case 'h': lastStep[pattern].store (limitToWholeRange (value, 0, 15)); break;
        case 'i': stepValues[pattern][ZoStateKeys::stepFromKey (key)].store (toStepValue<T> (value)); break;
        case 'j': stepLocks[pattern][ZoStateKeys::stepFromKey (key)].store (toStepLock (value)); break;
        default: break;
    }
}

template <typename T>
void RowParamDataBase<T>::loadPatternDataFromVt (juce::ValueTree tree, int pattern, juce::String prefix)
{
    jassert (isValidPattern (pattern));

    if (! isValidPattern (pattern))
        return;

    const LaneKeys keys (prefix);
    ZoTreeReader reader (tree);
    lastStep[pattern].store (toLastStep (readLeadingInt (reader, keys.lane ('h'), 15)));
    // The direction is stored as read, without clamping, so any whole number loads.
    direction[pattern].store (readLeadingInt (reader, keys.lane ('g'), 0));

    // All 16 steps are parsed before any is stored, so the atomics are written in one short run
    // instead of across the whole parse.
    T values[numSteps];
    int locks[numSteps];

    for (int s = 0; s < numSteps; ++s)
    {
        values[s] = toStepValue<T> (readNumber (reader, keys.step ('i', s), (float) defaultStepValue));
        locks[s] = toStepLock (readNumber (reader, keys.step ('j', s), 0.0f));
    }

    for (int s = 0; s < numSteps; ++s)
    {
        stepValues[pattern][s].store (values[s]);
        stepLocks[pattern][s].store (locks[s]);
    }
}

template <typename T>
void RowParamDataBase<T>::updatePatternVt (juce::ValueTree tree, int pattern, juce::String prefix)
{
    jassert (isValidPattern (pattern));

    if (! tree.isValid() || ! isValidPattern (pattern))
        return;

    const LaneKeys keys (prefix);
    tree.setProperty (keys.lane ('h'), lastStep[pattern].load(), nullptr);
    tree.setProperty (keys.lane ('g'), direction[pattern].load(), nullptr);

    for (int s = 0; s < numSteps; ++s)
    {
        const auto value = stepValues[pattern][s].load();

        // Int lanes write ints and float lanes write doubles, so an unchanged value also matches
        // the stored kind.
        if constexpr (std::is_same_v<T, int>)
            tree.setProperty (keys.step ('i', s), value, nullptr);
        else
            tree.setProperty (keys.step ('i', s), (double) value, nullptr);

        tree.setProperty (keys.step ('j', s), stepLocks[pattern][s].load(), nullptr);
    }
}

// The member definitions exist only in this file; these are the two instantiations that the
// header's extern declarations rely on.
template class RowParamDataBase<int>;
template class RowParamDataBase<float>;
