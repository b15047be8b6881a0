#pragma once

#include "editor/PluginEditor.h"
#include "plugin/PluginProcessor.h"

// The processor's editor at scale 1, laid out as its start-up one-shot would leave it.
// Nothing here opens a window; the caller owns the editor.
inline PluginEditor* openEditorAtScaleOne (PluginProcessor& processor)
{
    processor.windowScaleFactor = 1.0f;
    auto* editor = dynamic_cast<PluginEditor*> (processor.createEditor());
    editor->uiStateChanged();
    return editor;
}
