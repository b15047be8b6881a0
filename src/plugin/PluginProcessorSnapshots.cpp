// Pattern snapshots of the processor: "snapmain" holds "snap1" to "snap12", one per pattern,
// with the lane keys of all five lane types and four tracks.

#include "plugin/PluginProcessor.h"

#include "engine/ZoTreeReader.h"

#include <optional>

juce::ValueTree PluginProcessor::emptySnapshots()
{
    juce::ValueTree snapMain (ZoStateKeys::snapMainType);

    for (int pattern = 0; pattern < ZoStateKeys::numPatterns; ++pattern)
        snapMain.appendChild (juce::ValueTree (ZoStateKeys::snapTreeType (pattern)), nullptr);

    return snapMain;
}

juce::ValueTree PluginProcessor::snapshotIn (const juce::ValueTree& tree, int pattern)
{
    if (! juce::isPositiveAndBelow (pattern, ZoStateKeys::numPatterns))
        return {};

    return tree.getChildWithName (ZoStateKeys::snapMainType).getChildWithName (ZoStateKeys::snapTreeType (pattern));
}

juce::ValueTree PluginProcessor::snapshotOf (int pattern) const
{
    return snapshotIn (mainTree, pattern);
}

void PluginProcessor::updateSnapVt (juce::ValueTree snapshot, int pattern, int laneType)
{
    if (! snapshot.isValid() || pattern < 0 || pattern > 11)
        return;

    for (int track = 0; track < ZoStateKeys::numTracks; ++track)
        globalData.withRow (laneType, track, [&] (auto& row)
        {
            row.updatePatternVt (snapshot, pattern, ZoStateKeys::laneTypePrefix (laneType) + ZoStateKeys::trackPrefix (track));
        });
}

void PluginProcessor::recallSnapState (juce::ValueTree snapshot, int laneType)
{
    copySnapshotLanes (snapshot, mainTree, laneType);
}

void PluginProcessor::copySnapshotLanes (const juce::ValueTree& snapshot, juce::ValueTree target, int laneType) const
{
    if (laneType < 0 || laneType >= ZoStateKeys::numLaneTypes || ! target.isValid())
        return;

    const double stepDefault = (double) laneTypeDefaults[laneType];
    // The reader must not see the tree it reads change: a copy onto itself reads a copy.
    ZoTreeReader stored (snapshot == target ? snapshot.createCopy() : snapshot);

    // The target's values as they are, so that a key already holding the value is passed by
    // (a write of the same value changes nothing and tells no listener, but finds its key by
    // searching the whole list). A listener that adds or removes a key moves the list: the
    // reader is then made again. Once a key is missing, the target is being filled rather than
    // refreshed, and the keys are written without looking.
    std::optional<ZoTreeReader> current;
    bool filling = false;

    // A key the snapshot lacks (or an invalid snapshot) takes its default, as a double.
    auto copy = [&] (const juce::Identifier& key, double fallback)
    {
        const auto* value = stored.find (key);
        const juce::var newValue = value != nullptr ? *value : juce::var (fallback);

        if (! filling)
        {
            if (! current.has_value() || ! current->isCurrent())
                current.emplace (target);

            const auto* old = current->find (key);

            if (old != nullptr && old->equalsWithSameType (newValue))
                return;

            filling = (old == nullptr);
        }

        target.setProperty (key, newValue, nullptr);
    };

    for (int track = 0; track < ZoStateKeys::numTracks; ++track)
    {
        copy (ZoStateKeys::laneKey (laneType, track, 'h'), 15.0);
        copy (ZoStateKeys::laneKey (laneType, track, 'g'), 0.0);

        for (int step = 0; step < ZoStateKeys::numSteps; ++step)
        {
            copy (ZoStateKeys::stepKey (laneType, track, 'i', step), stepDefault);
            copy (ZoStateKeys::stepKey (laneType, track, 'j', step), 0.0);
        }
    }
}
