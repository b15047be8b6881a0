#include "widgets/ZoParamAttacher2.h"

#include "plugin/ZoBookkeeping.h"
#include "plugin/ZoUndoManager.h"

namespace
{
    // Whether the tree holds the property. Controls are bound, as a rule, in the order their
    // properties are stored (a new instance's lane keys are made in the order the lane rows
    // bind them), so the search starts just after the property found last rather than at the
    // front of the tree's list every time.
    bool holds (const juce::ValueTree& tree, const juce::Identifier& property)
    {
        thread_local int next = 0;
        const auto count = tree.getNumProperties();

        for (int k = 0; k < count; ++k)
        {
            const auto i = (next + k) % count;

            if (tree.getPropertyName (i) == property)
            {
                next = i + 1;
                return true;
            }
        }

        return false;
    }

    // A property of a tree as a control's value: the control's edits are written through the
    // undo manager as ZoUndoManager records them, and every change of the property, from
    // anywhere, moves the control (asynchronously, as JUCE's own tree values do).
    class TreePropertySource : public juce::Value::ValueSource,
                               private juce::ValueTree::Listener
    {
    public:
        TreePropertySource (const juce::ValueTree& t, const juce::Identifier& p, juce::UndoManager& u)
            : tree (t), property (p), undo (u)
        {
            tree.addListener (this);
        }

        ~TreePropertySource() override { tree.removeListener (this); }

        juce::var getValue() const override { return tree[property]; }
        void setValue (const juce::var& newValue) override { ZoUndoManager::setProperty (tree, property, newValue, &undo); }

    private:
        void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& changedProperty) override
        {
            if (changed == tree && changedProperty == property)
                sendChangeMessage (false);
        }

        juce::ValueTree tree;
        const juce::Identifier property;
        juce::UndoManager& undo;

        JUCE_DECLARE_NON_COPYABLE (TreePropertySource)
    };

    juce::Value valueOf (juce::ValueTree& tree, const juce::Identifier& property, juce::UndoManager& undo)
    {
        return juce::Value (new TreePropertySource (tree, property, undo));
    }

    // Listeners of the tree and of all its parents hear of the new property at once. A key
    // made at its default when a control binds is no change the musician made.
    void createIfMissing (juce::ValueTree& tree, const juce::Identifier& property, const juce::var& value)
    {
        if (tree.isValid() && ! holds (tree, property))
        {
            const ZoBookkeeping binding;
            tree.setProperty (property, value, nullptr);
        }
    }
}

void ZoParamAttacher2::attachToSlider (juce::ValueTree& tree, juce::UndoManager& undo, const juce::Identifier& property,
                                       float defaultValue, juce::NormalisableRange<double> range, juce::Slider& slider)
{
    createIfMissing (tree, property, (double) defaultValue);
    slider.setNormalisableRange (range);
    slider.getValueObject().referTo (valueOf (tree, property, undo));

    // A double-click, or a click with Alt held, returns the slider to its default.
    slider.setDoubleClickReturnValue (true, (double) defaultValue);
}

void ZoParamAttacher2::attachToComboBox (juce::ValueTree& tree, juce::UndoManager& undo, const juce::Identifier& property,
                                         int, juce::ComboBox& comboBox)
{
    createIfMissing (tree, property, 1);
    comboBox.getSelectedIdAsValue().referTo (valueOf (tree, property, undo));
    comboBox.setSelectedId (tree.hasProperty (property) ? (int) tree.getProperty (property) : 1,
                            juce::sendNotification);
}

void ZoParamAttacher2::attachToButton (juce::ValueTree& tree, juce::UndoManager& undo, const juce::Identifier& property,
                                       bool, juce::TextButton& button)
{
    createIfMissing (tree, property, 0);
    button.getToggleStateValue().referTo (valueOf (tree, property, undo));
}
