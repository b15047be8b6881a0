#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class PluginEditor;
class PluginProcessor;

// Pictures of the scale editor, for a person to look at.
namespace RenderScalePictures
{
    using WritePng = std::function<bool (const juce::Image&, const juce::File&)>;

    // The scale block with D major on root D, out of edit mode and in it, at three times the
    // pixels, and the whole editor showing it. Leaves the editor in edit mode with that scale.
    bool renderScalePanel (PluginEditor& editor, PluginProcessor& processor, const juce::File& folder,
                           const WritePng& write);
}
