/*
 * Sets a scale in the processor's state and steps the scale panel by hand through what its timers
 * would do. It then shoots the scale block at three times the pixels before and after switching
 * edit mode on, and finally the whole editor. The panel's state is changed in place and is not
 * undone.
 */
#include "RenderScalePictures.h"

#include "editor/PluginEditor.h"
#include "plugin/PluginProcessor.h"

namespace RenderScalePictures
{
namespace
{
    juce::Image blockOf (PluginEditor& editor, juce::Component& block)
    {
        // The block's bounds are taken in editor coordinates and the snapshot is made from the
        // editor, so it shows the block as the editor draws it.
        return editor.createComponentSnapshot (editor.getLocalArea (&block, block.getLocalBounds()), true, 3.0f);
    }
}

bool renderScalePanel (PluginEditor& editor, PluginProcessor& processor, const juce::File& folder, const WritePng& write)
{
    auto& block = editor.mainPanel->bottomPanel.scalePanel;
    auto& scale = block.type1Panel;

    // D major: root D, the seven switches of the major scale on.
    processor.mainTree.setProperty ("Z_d", 3, nullptr);
    scale.setValueTree (processor.mainTree);
    scale.loadScalePreset (1, false);

    // What the timers would do: the model's rebuild, then the panel's refresh.
    processor.globalData.scaleData.updateType1ScaleList();
    // Id 3 matches the value 3 just written to the tree. It is selected without notification, so
    // nothing is sent back to the tree.
    scale.rootCombo.setSelectedId (3, juce::dontSendNotification);
    // The first call runs with the edit toggle still off. The second, after the toggle is set on,
    // switches the panel into edit mode.
    scale.editButtonClicked();
    scale.timerCallback (ScaleType1Panel::rootRefreshTimer);

    auto ok = write (blockOf (editor, block), folder.getChildFile ("scale-panel.png"));

    scale.editButton.setToggleState (true, juce::dontSendNotification);
    scale.editButtonClicked();
    ok = write (blockOf (editor, block), folder.getChildFile ("scale-panel-edit-mode.png")) && ok;

    ok = write (editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f),
                folder.getChildFile ("editor-with-scale.png")) && ok;
    return ok;
}
}
