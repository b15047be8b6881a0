/*
 * Looks up a ValueTree's properties quickly when they are asked for in their stored order. The
 * constructor checks whether the property list is laid out as one array of NamedValue entries and,
 * if so, keeps a pointer into it; find then scans that array from just past its last hit, wrapping
 * round, so keys read in order match on the first comparison. Otherwise find falls back to
 * getPropertyPointer. Because entries points into the tree's own storage, isCurrent compares the
 * property count and the first value's address to tell whether it still matches.
 */
#include "engine/ZoTreeReader.h"

namespace
{
    // Where a NamedValue's value lies within it.
    std::ptrdiff_t valueOffset()
    {
        // Measured once, on a default-made probe entry.
        static const std::ptrdiff_t offset = []
        {
            const juce::NamedValueSet::NamedValue probe;
            return reinterpret_cast<const char*> (&probe.value) - reinterpret_cast<const char*> (&probe);
        }();

        return offset;
    }
}

ZoTreeReader::ZoTreeReader (const juce::ValueTree& t)
    : tree (t), size (t.getNumProperties())
{
    if (size == 0)
        return;

    const auto firstName = tree.getPropertyName (0);
    const auto lastName = tree.getPropertyName (size - 1);
    const auto* firstValue = tree.getPropertyPointer (firstName);
    const auto* lastValue = tree.getPropertyPointer (lastName);

    if (firstValue == nullptr || lastValue == nullptr)
        return;

    // Steps back from the first value's address to the start of its entry.
    const auto* candidate = reinterpret_cast<const juce::NamedValueSet::NamedValue*> (
        reinterpret_cast<const char*> (firstValue) - valueOffset());

    // The list is one array when its first and last values sit where the array puts them,
    // under their own names.
    if (&candidate[size - 1].value == lastValue && candidate[0].name == firstName && candidate[size - 1].name == lastName)
        entries = candidate;
}

const juce::var* ZoTreeReader::find (const juce::Identifier& key) noexcept
{
    if (entries == nullptr)
        return tree.getPropertyPointer (key);

    for (int searched = 0; searched < size; ++searched)
    {
        // Wraps past the end: next 5, size 8 and searched 4 give index 1.
        const int i = next + searched < size ? next + searched : next + searched - size;

        if (entries[i].name == key)
        {
            next = i + 1 < size ? i + 1 : 0;
            return &entries[i].value;
        }
    }

    // Reached after one full round without a match.
    return nullptr;
}

bool ZoTreeReader::isCurrent() const noexcept
{
    if (tree.getNumProperties() != size)
        return false;

    if (entries == nullptr || size == 0)
        return true;

    // Storage that has moved changes the first value's address even when the count is unchanged.
    return tree.getPropertyPointer (tree.getPropertyName (0)) == &entries[0].value;
}
