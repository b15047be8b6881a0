#pragma once

#include "editor/PluginEditor.h"
#include "plugin/PluginProcessor.h"

// Pictures of the bottom panel's blocks for RenderEditor: the sequencer control block with its
// default values, the pattern block with slot 5 lit in the grid and in the keyboard view, and
// the drag tile disabled, enabled and pressed. Each is a snapshot at three times the pixels.
namespace BottomPanelPictures
{
    using WritePng = std::function<bool (const juce::Image&, const juce::File&)>;

    // Writes the pictures into `folder`; false if one could not be written.
    bool render (PluginEditor& editor, PluginProcessor& processor, const juce::File& folder, const WritePng& write);
}
