#include "RenderResizedEditor.h"

#include "TestSupport.h"

#include "editor/MonitorArea.h"
#include "editor/PluginEditor.h"
#include "engine/ZoStateKeys.h"
#include "plugin/PluginProcessor.h"

#include <memory>

namespace RenderResizedEditor
{
namespace
{
    // A few steps on and off, and pitches that rise, so that both kinds of cell show.
    void setSomeSteps (PluginProcessor& processor)
    {
        auto& tree = processor.mainTree;

        for (int t = 0; t < 4; ++t)
            for (int s = 0; s < 16; ++s)
            {
                tree.setProperty (ZoStateKeys::stepKey (ZoStateKeys::gateLane, t, 'i', s), (s + t) % 3 == 0, nullptr);
                tree.setProperty (ZoStateKeys::stepKey (ZoStateKeys::pitchLane, t, 'i', s), 0.1 + 0.05 * s, nullptr);
            }
    }

    // The area of steps 7 to 12 of the GATE and PITCH rows, with the line above the first row,
    // in the editor's pixels.
    juce::Rectangle<int> cellsArea (PluginEditor& editor)
    {
        auto& panel = *editor.mainPanel;
        auto& firstGate = panel.gateSec.rows[0];
        auto& lastPitch = panel.ptchSec.rows[3];
        const auto left = editor.getLocalPoint (&firstGate, juce::Point<int> (96 + 57 * 6 - 4, -4));
        const auto right = editor.getLocalPoint (&lastPitch, juce::Point<int> (96 + 57 * 12 + 4, lastPitch.getHeight()));
        return juce::Rectangle<int>::leftTopRightBottom (left.x, left.y, right.x, right.y);
    }

    juce::Image magnified (const juce::Image& image, int times)
    {
        juce::Image big (juce::Image::RGB, image.getWidth() * times, image.getHeight() * times, false);
        juce::Graphics g (big);
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        g.drawImageTransformed (image, juce::AffineTransform::scale ((float) times));
        return big;
    }

    struct ResizedEditor
    {
        explicit ResizedEditor (int width)
        {
            processor.windowScaleFactor = 1.0f;
            setSomeSteps (processor);
            editor.reset (dynamic_cast<PluginEditor*> (processor.createEditor()));
            editor->uiStateChanged();
            TestSupport::pumpPastOneShots (1000);   // past the editor's start-up one-shots

            // The size a corner drag to that width ends at: the height keeps the editor's
            // aspect ratio (the drag itself would also hold the size to the screen's).
            const auto ratio = (double) width / (double) juce::jmax (1, editor->getWidth());
            editor->setSize (width, juce::roundToInt (editor->getHeight() * ratio));
        }

        // A monitor large enough for every width pictured: the virtual display's own would
        // shrink the largest.
        MonitorArea::ScopedQuery tallMonitor { [] (const juce::Component&) { return juce::Rectangle<int> (0, 0, 5000, 5000); } };
        PluginProcessor processor;
        std::unique_ptr<PluginEditor> editor;
    };
}

const juce::Array<int>& pictureWidths()
{
    static const juce::Array<int> widths { 1142, 1256, 1268, 1599, 2284 };
    return widths;
}

bool render (const juce::File& folder, const WritePng& write)
{
    auto ok = true;

    for (auto width : pictureWidths())
    {
        ResizedEditor resized (width);
        auto& editor = *resized.editor;
        const auto whole = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
        const auto name = juce::String (width);
        ok = write (whole, folder.getChildFile ("editor-width-" + name + ".png")) && ok;
        ok = write (magnified (whole.getClippedImage (cellsArea (editor)), 4),
                    folder.getChildFile ("cells-width-" + name + ".png")) && ok;
    }

    return ok;
}
}
