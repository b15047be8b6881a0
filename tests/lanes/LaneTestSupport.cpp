/*
 * Test helpers that build modifier keys in the platform's meaning, find and close the editor's
 * call-out box, check that a menu outlives its editor and processor, and read tree values as
 * numbers. Both openCallOut users pump the message loop until the box or its panel is gone.
 */
#include "lanes/LaneTestSupport.h"
#include "TestSupport.h"

namespace LaneTestSupport
{
    namespace
    {
        ZoModifiers::Keys keysFor (bool shift, bool alt, bool cmd)
        {
            ZoModifiers::Keys k;
            k.shift = shift;
            k.alt = alt;
            k.cmd = cmd;
            // Ctrl is set only when Cmd is held and the platform's meaning is linuxAndWindows.
            k.ctrl = cmd && ZoModifiers::nativeMeaning() == ZoModifiers::Meaning::linuxAndWindows;
            return k;
        }
    }

    Held::Held (bool shift, bool alt, bool cmd)
        : held (keysFor (shift, alt, cmd))
    {
    }

    juce::CallOutBox* openCallOut (juce::Component& editor)
    {
        // Only direct children are searched; the first call-out box wins.
        for (auto* child : editor.getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                return box;

        return nullptr;
    }

    bool closeCallOut (juce::Component& editor)
    {
        // Outside a foreground application the box may already be on its way out by itself.
        if (auto* box = openCallOut (editor))
        {
            box->exitModalState (0);
            box->setVisible (false);
        }

        return TestSupport::pumpUntil ([&editor] { return openCallOut (editor) == nullptr; });
    }

    bool menuGoesAfterItsEditor (const std::function<juce::Button& (PluginEditor&)>& pick, bool deleteProcessor)
    {
        auto processor = std::make_unique<PluginProcessor>();
        std::unique_ptr<PluginEditor> editor (dynamic_cast<PluginEditor*> (processor->createEditor()));
        editor->uiStateChanged();

        pick (*editor).setToggleState (true, juce::sendNotificationSync);
        auto* box = openCallOut (*editor);

        if (box == nullptr)
            return false;

        // The SafePointer turns null when the panel is deleted, so the wait reads neither the
        // freed editor nor the processor.
        juce::Component::SafePointer<juce::Component> menu (box->getChildComponent (0));
        editor.reset();

        if (deleteProcessor)
            processor.reset();

        return TestSupport::pumpUntil ([&menu] { return menu == nullptr; });
    }

    double valueOf (const juce::ValueTree& tree, const juce::Identifier& key)
    {
        // A value that is not numeric reads as 0.
        return tree.hasProperty (key) ? tree.getProperty (key).toString().getDoubleValue() : -1.0;
    }
}
