#pragma once

#include "editor/EditorRig.h"
#include "widgets/ZoModifiers.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace LaneTestSupport
{
    // Keys held by a test, in this platform's meaning (on Linux Cmd is the Ctrl key).
    struct Held
    {
        Held (bool shift, bool alt, bool cmd);
        ZoModifiers::ScopedHeld held;
    };

    // The call-out box open in the editor, or nullptr, and the panel it shows.
    juce::CallOutBox* openCallOut (juce::Component& editor);

    template <typename Panel>
    Panel* openMenu (juce::Component& editor)
    {
        auto* box = openCallOut (editor);
        return box != nullptr ? dynamic_cast<Panel*> (box->getChildComponent (0)) : nullptr;
    }

    // Dismisses the open call-out box and runs the message loop until it is gone with its
    // panel. Returns false if it did not go.
    //
    // A call-out box outside a foreground application closes itself 200 ms after it opened,
    // the next time the message loop runs: tests run the loop with a box open only through a
    // SafePointer to its panel.
    bool closeCallOut (juce::Component& editor);

    // Opens a menu in a fresh editor by switching on the button that `pick` finds, closes the
    // editor with the menu open (then deletes the processor too, when asked) and runs the
    // message loop until the menu is gone, as its box deletes it. True when it went.
    bool menuGoesAfterItsEditor (const std::function<juce::Button& (PluginEditor&)>& pick, bool deleteProcessor);

    // The current value of a "maintree" key as a number (missing: -1).
    double valueOf (const juce::ValueTree& tree, const juce::Identifier& key);
}
