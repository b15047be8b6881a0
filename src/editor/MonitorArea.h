#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The user area of the monitor that holds a component, which the editor window must fit.
// A seam: the virtual display of the tests has one fixed size, so a test sets its own query
// to try monitors of any size (ScopedQuery restores the real one).
namespace MonitorArea
{
    using Query = std::function<juce::Rectangle<int> (const juce::Component&)>;

    // The user area of the display under the component, or an empty rectangle when it is
    // unknown (no display at all).
    juce::Rectangle<int> areaFor (const juce::Component&);

    struct ScopedQuery
    {
        explicit ScopedQuery (Query);
        ~ScopedQuery();

        JUCE_DECLARE_NON_COPYABLE (ScopedQuery)
    };
}
