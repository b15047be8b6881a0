/*
 * Finds the user area of the monitor under a component, using the installed query while a
 * ScopedQuery holds one, otherwise JUCE's display list.
 */
#include "editor/MonitorArea.h"

namespace MonitorArea
{
namespace
{
    Query& installedQuery()
    {
        static Query query;
        return query;
    }
}

juce::Rectangle<int> areaFor (const juce::Component& c)
{
    if (const auto& query = installedQuery())
        return query (c);

    // juce::Component::getParentMonitorArea does not survive a desktop without displays.
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (c.getScreenBounds()))
        return display->userArea;

    // No display covers the component's screen bounds.
    return {};
}

ScopedQuery::ScopedQuery (Query query) { installedQuery() = std::move (query); }
ScopedQuery::~ScopedQuery()            { installedQuery() = nullptr; }
}
