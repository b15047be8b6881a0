#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace EditorTestSupport
{
    // Counts the repaints that reach a component, its own and its children's. Install it with
    // setCachedComponentImage (the component then owns it); it paints nothing itself.
    struct RepaintCounter : juce::CachedComponentImage
    {
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { ++repaints; return false; }
        bool invalidate (const juce::Rectangle<int>&) override { ++repaints; return false; }
        void releaseResources() override {}

        int repaints = 0;
    };
}
