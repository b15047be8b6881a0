#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What a lane step cell shows at the moment: its background, its fade level and, for a value
// bar, the colour of its bar. A step cell changes these many times a second while the playhead
// passes and its fades run, so it keeps them in a ZoCellLook of its own (ZoCellLookHolder),
// which its style reads directly.
//
// Any other component handed to a step style carries the same state in its properties and
// colours: "bgc" (ARGB as hexadecimal text; transparent when absent), "fade" (0 when absent)
// and the slider's thumbColourId for the bar. ZoCellLook::of reads whichever the component has.
// Message thread only.
struct ZoCellLook
{
    juce::Colour background { 0x00000000 };
    double fade = 0.0;
    juce::Colour bar { 0x00000000 };

    // The look of `c`: its holder's, or one read from its properties and thumbColourId.
    static ZoCellLook of (const juce::Component& c);
};

// What a step cell derives from to keep its look.
struct ZoCellLookHolder
{
    virtual ~ZoCellLookHolder() = default;
    ZoCellLook cellLook;
};
