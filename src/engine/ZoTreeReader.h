#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Finds properties of one ValueTree quickly when they are asked for in the order they are
// stored. ValueTree finds a property by searching its list from the start, so reading the 680
// lane keys of a snapshot one by one searches about 230,000 entries; this reader looks first
// where the previous key was found, and searches on from there only when the next one is
// elsewhere.
//
// It reads the tree's property list as the array of NamedValueSet::NamedValue that holds it,
// which it checks at both ends before relying on it (otherwise it searches as ValueTree does).
// The tree must not change while the reader is used.
class ZoTreeReader
{
public:
    explicit ZoTreeReader (const juce::ValueTree& tree);

    // The property's value, or nullptr when the tree has no such property.
    const juce::var* find (const juce::Identifier& key) noexcept;

    // True when the reader reads the property list in place (rather than searching as
    // ValueTree does).
    bool readsInPlace() const noexcept { return entries != nullptr; }

    // True while what the reader found is still where it was: the tree holds as many
    // properties as it did and its list has not moved. A change of a value leaves both; adding
    // or removing a property does not, and the reader must then be made again.
    bool isCurrent() const noexcept;

private:
    juce::ValueTree tree;
    const juce::NamedValueSet::NamedValue* entries = nullptr;
    int size = 0;
    int next = 0;
};
