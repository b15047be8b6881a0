#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The height of the monitor area that holds a component, which the editor window must fit.
// A seam: the virtual display of the tests has one fixed size, so a test sets its own query
// to try monitors of any height (ScopedQuery restores the real one).
namespace MonitorArea
{
    using Query = std::function<int (const juce::Component&)>;

    // The height of the user area of the display under the component, or 0 when it is
    // unknown (no display at all).
    int heightFor (const juce::Component&);

    struct ScopedQuery
    {
        explicit ScopedQuery (Query);
        ~ScopedQuery();

        JUCE_DECLARE_NON_COPYABLE (ScopedQuery)
    };
}
