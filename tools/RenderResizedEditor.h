#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Pictures of the editor after a corner resize, for a person to look at how the lane cells and
// the lines between them come out at scales other than 1.
namespace RenderResizedEditor
{
    using WritePng = std::function<bool (const juce::Image&, const juce::File&)>;

    // The editor's widths after the corner drags pictured: scale 1, about 1.1 and 1.11, 1.4 and 2.
    const juce::Array<int>& pictureWidths();

    // For each width, a fresh editor dragged by its corner to it (its height following the
    // aspect ratio), with a few gates on and rising pitches: the whole editor
    // ("editor-width-1256.png"), and the GATE and PITCH rows of steps 7 to 12 magnified four
    // times without smoothing ("cells-width-1256.png"), so that single pixels can be told apart.
    bool render (const juce::File& folder, const WritePng& write);
}
