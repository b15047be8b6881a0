#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace WidgetTestSupport
{
    // A mouse event on `c` at `position` (in c's coordinates) from the main mouse source, for
    // calling a component's mouse handlers directly.
    juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> position = {});
}
