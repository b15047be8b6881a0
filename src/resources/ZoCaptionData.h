#pragma once

// The caption outlines of the bottom panel's blocks, in the text form that
// juce::Path::restoreFromString reads (non-zero winding, one closed part per glyph contour).
// Set in the embedded font by tools/PanelCaptions.cpp; ZoCaptionData.cpp is generated from
// them by tools/GenerateStyleData.cpp.
namespace ZoCaptionData
{
    // The sequencer control block's words CLOCK, SWING, LENGTH, ADV.MODE, VELOCITY, OCTAVE and
    // TRANSPOSE, in this order: capitals between y = 1.732 and y = 10.444, starting at x = 0.
    extern const char* const controlBlockCaptions[7];

    // The pattern block's word PATTERN: capitals 8.4 units tall from y = 0, starting at x = 0.
    extern const char* const patternCaption;
}
