#pragma once

// The artwork of the editor's header and About box, authored here and written into
// src/resources/ZoLogoData.cpp by GenerateStyleData: the wordmark (SVG), the header's small
// mark (PNG) and the About box's small print (outlines). Everything is our own: text set in
// the embedded font, and plain pixel-aligned bars in the palette's track colours.

#include <juce_graphics/juce_graphics.h>

namespace EditorArtwork
{
    // The word KESTRUNE as outlines in an SVG document of 120 by 18 units.
    juce::String wordmarkSvg (juce::Typeface::Ptr face);

    // A row of eight step bars of different heights in the four track colours, 126 by 48
    // pixels on a transparent ground, as PNG data.
    juce::MemoryBlock markPng();

    // The line of small print as outlines, about 13 units high.
    juce::Path smallPrint (juce::Typeface::Ptr face);

    // The text of that line.
    extern const char* const smallPrintText;
}
