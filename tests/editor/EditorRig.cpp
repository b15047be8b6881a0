/*
 * Builds a processor and its editor for editor tests, with monitor queries answered by the rig's
 * own monitor size; the destructor drops the editor while the processor still exists, and
 * savedScaleFactor reads the scale back from the user settings.
 */
#include "editor/EditorRig.h"
#include "widgets/WidgetTestSupport.h"
#include "TestSupport.h"

namespace EditorTestSupport
{
EditorRig::EditorRig (float storedScale, int height, int width)
    : monitorHeight (height),
      monitorWidth (width),
      monitor ([this] (const juce::Component&) { return juce::Rectangle<int> (monitorWidth, monitorHeight); })
{
    dropStartUpUndoClearing (processor);
    // The stored scale is set before createEditor so that the new editor opens at it.
    processor.windowScaleFactor = storedScale;
    editor.reset (dynamic_cast<PluginEditor*> (processor.createEditor()));
}

EditorRig::~EditorRig()
{
    editor.reset();
}

void EditorRig::settle()
{
    editor->uiStateChanged();
}

void EditorRig::startUndoHistoryHere()
{
    processor.undoManager.clearUndoHistory();
}

void dropStartUpUndoClearing (PluginProcessor& processor)
{
    processor.undoManager.clearUndoHistory();
}

double EditorRig::savedScaleFactor() const
{
    // No user settings, or no "window_scalefactor" key in them, both give -1.
    if (auto* settings = const_cast<PluginProcessor&> (processor).appProperties.getUserSettings())
        if (settings->containsKey ("window_scalefactor"))
            return settings->getDoubleValue ("window_scalefactor");

    return -1.0;
}

void pressAt (juce::Component& c, juce::Point<int> position)
{
    c.mouseDown (WidgetTestSupport::mouseAt (c, position.toFloat()));
}
}
