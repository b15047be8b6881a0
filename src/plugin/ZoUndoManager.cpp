#include "plugin/ZoUndoManager.h"

#include "engine/ZoStateKeys.h"
#include "plugin/PluginProcessor.h"

namespace
{
    // One lane key's change in one pattern. Changes of the same key in the same pattern that
    // follow each other within one undo step (a drag over a bar) are kept as one.
    class LaneKeyChange : public juce::UndoableAction
    {
    public:
        LaneKeyChange (PluginProcessor& p, int madeIn, const juce::Identifier& changedKey,
                       const juce::var& newer, const juce::var& older)
            : processor (p), pattern (madeIn), key (changedKey), newValue (newer), oldValue (older)
        {
        }

        bool perform() override
        {
            processor.writeLaneKey (pattern, key, newValue);
            return true;
        }

        bool undo() override
        {
            processor.writeLaneKey (pattern, key, oldValue);
            return true;
        }

        int getSizeInUnits() override { return (int) sizeof (*this); }

        juce::UndoableAction* createCoalescedAction (juce::UndoableAction* next) override
        {
            if (auto* later = dynamic_cast<LaneKeyChange*> (next))
                if (&later->processor == &processor && later->pattern == pattern && later->key == key)
                    return new LaneKeyChange (processor, pattern, key, later->newValue, oldValue);

            return nullptr;
        }

    private:
        PluginProcessor& processor;
        const int pattern;
        const juce::Identifier key;
        const juce::var newValue, oldValue;   // void: the key is missing
    };
}

void ZoUndoManager::setProperty (juce::ValueTree& tree, const juce::Identifier& key, const juce::var& value,
                                 juce::UndoManager* undo)
{
    auto* own = dynamic_cast<ZoUndoManager*> (undo);

    if (own == nullptr || own->lanes == nullptr || tree != own->lanes->mainTree
        || ZoStateKeys::patternLaneType (key.toString()) < 0)
    {
        tree.setProperty (key, value, undo);
        return;
    }

    // As a tree records a change: none when the value is already there.
    const auto* old = tree.getPropertyPointer (key);

    if (old != nullptr && *old == value)
        return;

    auto& processor = *own->lanes;
    own->perform (new LaneKeyChange (processor, processor.patternShownInMainTree(), key, value,
                                     old != nullptr ? *old : juce::var()));
}

ZoUndoManager::GestureHold::GestureHold (ZoUndoManager& m) noexcept : manager (m)
{
    ++manager.heldGestures;
}

ZoUndoManager::GestureHold::~GestureHold()
{
    if (--manager.heldGestures == 0)
        manager.beginNewTransaction();
}
