#pragma once

// The caption outlines of the bottom panel's blocks, set in the embedded font and written into
// src/resources/ZoCaptionData.cpp by GenerateStyleData in the text form that
// juce::Path::restoreFromString reads.

#include <juce_graphics/juce_graphics.h>

namespace PanelCaptions
{
    struct Caption
    {
        const char* word;
        juce::Path outline;
    };

    // The sequencer control block's seven words, in their stored order: CLOCK, SWING, LENGTH,
    // ADV.MODE, VELOCITY, OCTAVE, TRANSPOSE. Capitals 8.712 units tall between y = 1.732 and
    // y = 10.444, the first glyph starting at x = 0.
    std::vector<Caption> controlBlockCaptions (juce::Typeface::Ptr face);

    // The word PATTERN, capitals 8.4 units tall from y = 0, starting at x = 0.
    Caption patternCaption (juce::Typeface::Ptr face);
}
