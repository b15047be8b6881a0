#include "plugin/ZoUndoManager.h"

#include "engine/ZoStateKeys.h"
#include "plugin/PluginProcessor.h"

#include <algorithm>
#include <vector>

namespace
{
    // One key's change: a lane key of "maintree" in the pattern it was made in, or any other
    // key of its tree. Changes of the same key that follow each other within one undo step (a
    // drag over a bar) are kept as one.
    class KeyChange : public juce::UndoableAction
    {
    public:
        // With a processor: a lane key of "maintree" in pattern `madeIn`, written through the
        // processor. Without: a key of `tree`, written there.
        KeyChange (PluginProcessor* p, int madeIn, const juce::ValueTree& t, const juce::Identifier& changedKey,
                   const juce::var& newer, const juce::var& older)
            : processor (p), pattern (madeIn), tree (t), key (changedKey), newValue (newer), oldValue (older)
        {
        }

        bool perform() override
        {
            write (newValue);
            return true;
        }

        bool undo() override
        {
            write (oldValue);
            return true;
        }

        int getSizeInUnits() override { return (int) sizeof (*this); }

        juce::UndoableAction* createCoalescedAction (juce::UndoableAction* next) override
        {
            if (auto* later = dynamic_cast<KeyChange*> (next); later != nullptr && later->isOf (*this))
                return new KeyChange (processor, pattern, tree, key, later->newValue, oldValue);

            return nullptr;
        }

        bool isOf (const KeyChange& other) const
        {
            return other.processor == processor && other.pattern == pattern && other.tree == tree && other.key == key;
        }

        // Whether the key, which held `start` before the step, holds it again after this change
        // and now. (A lane key of a pattern that is not shown now is not read here.)
        bool returnedTo (const juce::var& start) const
        {
            if (start != newValue || (processor != nullptr && processor->patternShownInMainTree() != pattern))
                return false;

            const auto* now = tree.getPropertyPointer (key);
            return now != nullptr ? *now == newValue : newValue.isVoid();
        }

        const juce::var& before() const noexcept { return oldValue; }

    private:
        void write (const juce::var& value)
        {
            if (processor != nullptr)
                processor->writeLaneKey (pattern, key, value);
            else if (value.isVoid())
                tree.removeProperty (key, nullptr);
            else
                tree.setProperty (key, value, nullptr);
        }

        PluginProcessor* const processor;   // null: a key of `tree` alone
        const int pattern;
        juce::ValueTree tree;
        const juce::Identifier key;
        const juce::var newValue, oldValue;   // void: the key is missing
    };
}

void ZoUndoManager::setProperty (juce::ValueTree& tree, const juce::Identifier& key, const juce::var& value,
                                 juce::UndoManager* undo)
{
    auto* own = dynamic_cast<ZoUndoManager*> (undo);

    if (own == nullptr)
    {
        tree.setProperty (key, value, undo);
        return;
    }

    // As a tree records a change: none when the value is already there.
    const auto* old = tree.getPropertyPointer (key);

    if (old != nullptr && *old == value)
        return;

    const auto before = old != nullptr ? *old : juce::var();
    auto* processor = own->lanes;

    if (processor != nullptr && tree == processor->mainTree && ZoStateKeys::patternLaneType (key.toString()) >= 0)
        own->perform (new KeyChange (processor, processor->patternShownInMainTree(), tree, key, value, before));
    else
        own->perform (new KeyChange (nullptr, -1, tree, key, value, before));
}

bool ZoUndoManager::stepChangesNothing() const
{
    juce::Array<const juce::UndoableAction*> actions;
    getActionsInCurrentTransaction (actions);

    // Each key's first and last change in the step.
    struct Net
    {
        const KeyChange* first;
        const KeyChange* last;
    };

    std::vector<Net> keys;

    for (const auto* action : actions)
    {
        // Anything else (a step of host parameters, a pattern operation, a tree edit of JUCE's
        // own) is a change.
        const auto* change = dynamic_cast<const KeyChange*> (action);

        if (change == nullptr)
            return false;

        const auto known = std::find_if (keys.begin(), keys.end(), [change] (const Net& n) { return n.first->isOf (*change); });

        if (known == keys.end())
            keys.push_back ({ change, change });
        else
            known->last = change;
    }

    return ! keys.empty()
        && std::all_of (keys.begin(), keys.end(), [] (const Net& n) { return n.last->returnedTo (n.first->before()); });
}

void ZoUndoManager::closeStep()
{
    if (! isPerformingUndoRedo() && stepChangesNothing())
        undoCurrentTransactionOnly();

    beginNewTransaction();
}

ZoUndoManager::GestureHold::GestureHold (ZoUndoManager& m) noexcept : manager (m)
{
    ++manager.heldGestures;
}

ZoUndoManager::GestureHold::~GestureHold()
{
    if (--manager.heldGestures == 0)
        manager.closeStep();
}
