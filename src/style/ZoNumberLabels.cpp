#include "style/ZoNumberLabels.h"

namespace ZoNumberLabels
{
    juce::Path restore (const juce::String& entry)
    {
        juce::Path outline;
        outline.restoreFromString (entry);
        outline.closeSubPath();
        return outline;
    }

    void draw (juce::Graphics& g, const juce::String& entry, juce::Rectangle<float> box, juce::Colour colour)
    {
        auto outline = restore (entry);

        if (box.isEmpty() || outline.getBounds().isEmpty())
            return;

        outline.applyTransform (outline.getTransformToScaleToFit (box, true, juce::Justification::centred));
        g.setColour (colour);
        g.fillPath (outline);
    }
}
