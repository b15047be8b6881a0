#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class PluginEditor;
class PluginProcessor;

// Pictures of the lane editor, for a person to look at: rows with their lane-length flag, a
// muted row, the play-mode popup, a column frame over PITCH, and the lane and section menus.
namespace RenderLanePictures
{
    using WritePng = std::function<bool (const juce::Image&, const juce::File&)>;

    bool render (PluginEditor& editor, PluginProcessor& processor, const juce::File& folder, const WritePng& write);
}
