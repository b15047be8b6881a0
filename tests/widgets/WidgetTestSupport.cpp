/*
 * Builds mouse events for calling a component's handlers directly, and flattens a popup menu into
 * plain entries a test can compare.
 */
#include "widgets/WidgetTestSupport.h"

namespace WidgetTestSupport
{
juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> position, juce::ModifierKeys modifiers)
{
    const auto now = juce::Time::getCurrentTime();
    // The press position and time equal the event's own, with one click and no drag, so the event
    // reads as a fresh press at that point.
    return { juce::Desktop::getInstance().getMainMouseSource(), position, modifiers,
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &c, &c, now, position, now, 1, false };
}

std::vector<MenuEntry> entriesOf (const juce::PopupMenu& menu)
{
    std::vector<MenuEntry> entries;

    // The iterator is not recursive, so the items of submenus are not listed.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        entries.push_back ({ item.itemID, item.text, item.isEnabled, item.isTicked, item.isSeparator,
                             item.isSectionHeader });
    }

    return entries;
}
}
