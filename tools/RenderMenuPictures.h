#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class PluginEditor;
class PluginProcessor;

// Pictures of the menu bar and of the rename dialog, for a person to look at.
namespace RenderMenuPictures
{
    using WritePng = std::function<bool (const juce::Image&, const juce::File&)>;

    // The editor's header with the menu bar: at rest (no preset, undo and redo disabled, locks
    // off) and in use (a preset name, undo enabled, locks on), at twice the pixels.
    bool renderHeader (PluginEditor& editor, PluginProcessor& processor, const juce::File& folder, const WritePng& write);

    // The rename dialog as the desktop shows it: put on the screen as the preset commands put
    // it, then the screen area around it grabbed. Without a display, a snapshot of the dialog
    // component instead.
    bool renderRenameDialog (const juce::File& folder, const WritePng& write);
}
