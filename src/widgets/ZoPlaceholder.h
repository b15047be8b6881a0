#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// How a panel that is not built yet shows itself: an empty block over its whole rectangle,
// so the window lays out and paints as it will. Panels call this from their paint.
namespace ZoPlaceholder
{
    const juce::Colour fillColour { 0xff1a1b1e };
    const juce::Colour edgeColour { 0xff34363c };

    inline void paintBlock (juce::Graphics& g, const juce::Component& c)
    {
        g.fillAll (fillColour);
        g.setColour (edgeColour);
        g.drawRect (c.getLocalBounds());
    }
}
