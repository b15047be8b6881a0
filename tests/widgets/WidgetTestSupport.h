#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace WidgetTestSupport
{
    // A mouse event on `c` at `position` (in c's coordinates) from the main mouse source, for
    // calling a component's mouse handlers directly, with the modifiers the event carries.
    juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> position = {},
                              juce::ModifierKeys modifiers = {});

    // One entry of a popup menu as the user sees it.
    struct MenuEntry
    {
        int id;
        juce::String text;
        bool enabled, ticked, separator, header;
    };

    // The top-level entries of a menu, in order.
    std::vector<MenuEntry> entriesOf (const juce::PopupMenu& menu);
}
