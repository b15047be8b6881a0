#pragma once

// The outlines of every icon the styles draw, authored with juce::Path. GenerateStyleData
// serialises them into src/resources/ZoIconData.cpp in the binary form that
// juce::Path::loadPathFromData reads.

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace StyleIcons
{
    struct Icon
    {
        const char* name;
        juce::Path outline;
    };

    // Every icon, in the order they are written. The numerals are set in `face`, the embedded
    // font.
    std::vector<Icon> makeAll (juce::Typeface::Ptr face);

    // Rounds every coordinate to three decimals (and -0 to 0), so that the generated data does
    // not depend on digits that carry no shape.
    juce::Path roundCoordinates (const juce::Path& source);
}
