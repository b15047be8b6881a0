#include "plugin/ZoPatternUndo.h"

#include "engine/ZoStateKeys.h"
#include "plugin/PluginProcessor.h"

#include <vector>

namespace
{
    // Every lane key of a pattern: per lane type and track "h", "g", and per step "i", "j".
    const std::vector<juce::Identifier>& laneKeys()
    {
        static const auto keys = []
        {
            std::vector<juce::Identifier> all;

            for (int laneType = 0; laneType < ZoStateKeys::numLaneTypes; ++laneType)
                for (int track = 0; track < ZoStateKeys::numTracks; ++track)
                {
                    all.push_back (ZoStateKeys::laneKey (laneType, track, 'h'));
                    all.push_back (ZoStateKeys::laneKey (laneType, track, 'g'));

                    for (int step = 0; step < ZoStateKeys::numSteps; ++step)
                    {
                        all.push_back (ZoStateKeys::stepKey (laneType, track, 'i', step));
                        all.push_back (ZoStateKeys::stepKey (laneType, track, 'j', step));
                    }
                }

            return all;
        }();

        return keys;
    }

    // A pattern's content at one moment.
    struct Content
    {
        juce::ValueTree snapshot;        // a copy of its snapshot tree (invalid: it had none)
        bool shown = false;              // whether "maintree" showed it: then `lanes` holds its lanes
        std::vector<juce::var> lanes;    // "maintree"'s lane keys in the order of laneKeys(); void: missing

        bool operator== (const Content& other) const
        {
            if (shown != other.shown || lanes.size() != other.lanes.size()
                || snapshot.isValid() != other.snapshot.isValid()
                || (snapshot.isValid() && ! snapshot.isEquivalentTo (other.snapshot)))
                return false;

            for (size_t i = 0; i < lanes.size(); ++i)
                if (lanes[i].isVoid() != other.lanes[i].isVoid() || ! lanes[i].equalsWithSameType (other.lanes[i]))
                    return false;

            return true;
        }

        size_t numValues() const
        {
            return lanes.size() + (size_t) (snapshot.isValid() ? snapshot.getNumProperties() : 0);
        }
    };

    Content capture (PluginProcessor& processor, int pattern)
    {
        Content content;

        if (const auto snapshot = processor.snapshotOf (pattern); snapshot.isValid())
            content.snapshot = snapshot.createCopy();

        content.shown = pattern == processor.patternShownInMainTree();

        if (content.shown)
        {
            content.lanes.reserve (laneKeys().size());

            for (const auto& key : laneKeys())
            {
                const auto* value = processor.mainTree.getPropertyPointer (key);
                content.lanes.push_back (value != nullptr ? *value : juce::var());
            }
        }

        return content;
    }

    // A key of a tree set to a value, or removed for a void one; nothing when it holds it.
    void write (juce::ValueTree& tree, const juce::Identifier& key, const juce::var& value)
    {
        const auto* old = tree.getPropertyPointer (key);

        if (value.isVoid())
        {
            if (old != nullptr)
                tree.removeProperty (key, nullptr);
        }
        else if (old == nullptr || ! old->equalsWithSameType (value))
        {
            tree.setProperty (key, value, nullptr);
        }
    }

    // Puts a pattern's content back, without undo.
    void restore (PluginProcessor& processor, int pattern, const Content& content)
    {
        auto snapshot = processor.snapshotOf (pattern);

        // The snapshot exactly as it was: its properties, and its children when they differ.
        if (snapshot.isValid() && content.snapshot.isValid() && ! snapshot.isEquivalentTo (content.snapshot))
        {
            snapshot.copyPropertiesFrom (content.snapshot, nullptr);

            bool sameChildren = snapshot.getNumChildren() == content.snapshot.getNumChildren();

            for (int i = 0; sameChildren && i < snapshot.getNumChildren(); ++i)
                sameChildren = snapshot.getChild (i).isEquivalentTo (content.snapshot.getChild (i));

            if (! sameChildren)
            {
                snapshot.removeAllChildren (nullptr);

                for (const auto& child : content.snapshot)
                    snapshot.appendChild (child.createCopy(), nullptr);
            }
        }

        const auto& keys = laneKeys();

        if (pattern == processor.patternShownInMainTree())
        {
            // Shown now: "maintree" takes the lanes, and its listener passes them to the model.
            if (content.shown)
                for (size_t i = 0; i < keys.size(); ++i)
                    write (processor.mainTree, keys[i], content.lanes[i]);
            else
                for (int laneType = 0; laneType < ZoStateKeys::numLaneTypes; ++laneType)
                    processor.recallSnapState (snapshot.isValid() ? snapshot : content.snapshot, laneType);

            return;
        }

        // Not shown: the lanes that "maintree" held then go into the snapshot, which stands for
        // the pattern while it is not shown; the rows are loaded from the snapshot.
        if (! snapshot.isValid())
            return;

        if (content.shown)
            for (size_t i = 0; i < keys.size(); ++i)
                write (snapshot, keys[i], content.lanes[i]);

        processor.globalData.loadSinglePatternDataFromVt (snapshot, pattern);
    }

    class PatternChange : public juce::UndoableAction
    {
    public:
        PatternChange (PluginProcessor& p, int changed, Content older, Content newer)
            : processor (p), pattern (changed), before (std::move (older)), after (std::move (newer))
        {
        }

        // The operation itself has run already: the first call only enters the history.
        bool perform() override
        {
            if (std::exchange (done, true))
                restore (processor, pattern, after);

            return true;
        }

        bool undo() override
        {
            restore (processor, pattern, before);
            return true;
        }

        int getSizeInUnits() override
        {
            return (int) (sizeof (*this) + (before.numValues() + after.numValues()) * sizeof (juce::var));
        }

    private:
        PluginProcessor& processor;
        const int pattern;
        const Content before, after;
        bool done = false;
    };
}

void ZoPatternUndo::perform (PluginProcessor& processor, ZoUndoManager& undo, int pattern,
                             const std::function<void()>& operation)
{
    // An undo or redo writes without being recorded again.
    if (undo.isPerformingUndoRedo())
    {
        operation();
        return;
    }

    // Closed before the operation: a step under way that changed nothing goes by writing back
    // the values it found, which the operation may change.
    undo.closeStep();

    auto before = capture (processor, pattern);
    operation();
    auto after = capture (processor, pattern);

    if (after == before)
        return;

    undo.perform (new PatternChange (processor, pattern, std::move (before), std::move (after)));
    undo.beginNewTransaction();
}
