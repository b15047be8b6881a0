#include "BottomPanelPictures.h"

#include "TestSupport.h"
#include "widgets/ZoFileDrag.h"

#include <iostream>


namespace BottomPanelPictures
{
namespace
{
    constexpr float zoom = 3.0f;

    bool shoot (juce::Component& c, const juce::File& folder, const juce::String& name, const WritePng& write)
    {
        return write (c.createComponentSnapshot (c.getLocalBounds(), true, zoom), folder.getChildFile (name + ".png"));
    }
}

bool render (PluginEditor& editor, PluginProcessor& processor, const juce::File& folder, const WritePng& write)
{
    auto& bottom = editor.mainPanel->bottomPanel;
    auto& controls = bottom.seqCtrlPanel;
    auto& patterns = bottom.patternPanel;

    // The caption as the start-up one-shot leaves it.
    controls.updateMidiTpDisp();
    auto ok = shoot (controls, folder, "bottom-control-block", write);

    // Pattern 5, as a click or a MIDI key would choose it, once the pattern switch and the
    // views' debounce have run: later pictures edit the lanes of the pattern shown.
    processor.mainTree.setProperty ("Y_a", 4, nullptr);

    if (! TestSupport::pumpUntil ([&] { return processor.patternShownInMainTree() == 4; }, 10000))
    {
        std::cerr << "the switch to pattern 5 did not run\n";
        ok = false;
    }

    patterns.patternGrid.timerCallback (0);
    patterns.patternKeys.timerCallback (0);
    ok = shoot (patterns, folder, "bottom-pattern-grid-slot-5", write) && ok;

    patterns.midiSelectButton.setToggleState (true, juce::sendNotification);
    ok = shoot (patterns, folder, "bottom-pattern-keyboard", write) && ok;
    patterns.midiSelectButton.setToggleState (false, juce::sendNotification);

    auto& tile = patterns.midiFileItem;
    ok = shoot (tile, folder, "bottom-tile-disabled", write) && ok;

    tile.setEnabled (true);
    ok = shoot (tile, folder, "bottom-tile-enabled", write) && ok;

    {
        // The press writes the file; the drag it would start is only recorded.
        const ZoFileDrag::ScopedCapture noDrag;
        tile.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f,
                                          0.0f, 0.0f, &tile, &tile, juce::Time::getCurrentTime(), {},
                                          juce::Time::getCurrentTime(), 1, false));
        ok = shoot (tile, folder, "bottom-tile-pressed", write) && ok;
    }

    tile.setEnabled (false);
    return ok;
}
}
