#include "editor/EditorRig.h"
#include "engine/ZoStateKeys.h"
#include "style/ZoCellArt.h"
#include "widgets/Mbutton.h"
#include "widgets/Mslider.h"

#include <gtest/gtest.h>

using EditorTestSupport::EditorRig;

namespace
{
    // The editor's `area` painted into an image of `format`, through a clip of `clip` as well
    // when given (a clip of that shape is not a list of rectangles), and with `gaps` left out.
    juce::Image paintEditor (PluginEditor& editor, juce::Rectangle<int> area, juce::Image::PixelFormat format,
                             const juce::Path* clip = nullptr, const juce::RectangleList<int>& gaps = {})
    {
        juce::Image image (format, editor.getWidth(), editor.getHeight(), true);
        juce::Graphics g (image);
        g.reduceClipRegion (area);

        if (clip != nullptr)
            g.reduceClipRegion (*clip);

        for (const auto& gap : gaps)
            g.excludeClipRegion (gap);

        editor.paintEntireComponent (g, true);
        return image;
    }

    // The number of pixels that differ, and where the first one is.
    juce::String differences (const juce::Image& a, const juce::Image& b)
    {
        const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);
        int count = 0;
        juce::String first;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (pa.getPixelColour (x, y) != pb.getPixelColour (x, y))
                {
                    if (count++ == 0)
                        first = " first at " + juce::String (x) + "," + juce::String (y) + ": "
                              + pa.getPixelColour (x, y).toDisplayString (true) + " against "
                              + pb.getPixelColour (x, y).toDisplayString (true);
                }

        return count == 0 ? juce::String() : juce::String (count) + " pixels differ," + first;
    }
}

// A step cell that keeps its picture shows exactly the pixels its style draws: gate and value
// cells, on and off, lit by the playhead and at every point of their fades, at scales of 0.6, 1,
// 1.4 and 2 (all but 1 put the cells on fractional pixels), painted again from the kept
// coverages, into the renderer's ARGB and RGB images, through a list of rectangles with gaps
// through the cells, and through a clip that is not a list of rectangles.
TEST (ZoCellArt, KeptPicturesAreWhatTheStyleDraws)
{
    EditorRig rig;

    for (int t = 0; t < 4; ++t)
        for (int s = 0; s < 16; s += 2 + t)
            rig.processor.mainTree.setProperty (ZoStateKeys::stepKey (ZoStateKeys::gateLane, t, 'i', s), true, nullptr);

    rig.settle();
    auto& editor = *rig.editor;
    auto& gates = *rig.panel().gateSec.rows[1].mbutton;
    auto& values = *rig.panel().ptchSec.rows[2].mslider;

    for (int s = 0; s < 16; ++s)
        values.stepSliders[(size_t) s].setValue (values.stepSliders[(size_t) s].getMinimum()
                                                 + (values.stepSliders[(size_t) s].getMaximum()
                                                    - values.stepSliders[(size_t) s].getMinimum()) * s / 15.0);

    const auto baseWidth = editor.getWidth();

    for (auto scale : { 1.0, 0.6, 1.4, 2.0 })
    {
        const auto width = juce::roundToInt (baseWidth * scale);
        editor.setSize (width, juce::roundToInt (editor.getHeight() * (double) width / editor.getWidth()));

        // The two rows, and an oval across them whose edge crosses cells.
        const auto area = editor.getLocalArea (&gates, gates.getLocalBounds())
                              .getUnion (editor.getLocalArea (&values, values.getLocalBounds()));
        juce::Path ring;
        ring.addEllipse (area.toFloat().reduced (area.getWidth() * 0.1f, -area.getHeight() * 0.1f));

        // A vertical gap through cells of both rows, and a horizontal one through the gate row.
        juce::RectangleList<int> gaps;
        gaps.add ({ area.getX() + area.getWidth() * 3 / 8, area.getY(), 3, area.getHeight() });
        gaps.add ({ area.getX(), area.getY() + area.getHeight() / 4, area.getWidth(), 2 });

        for (int move = 0; move < 4; ++move)
        {
            SCOPED_TRACE ("scale " + juce::String (scale) + ", move " + juce::String (move));

            // The playhead moves on by one step; the cell it left fades by `move` ticks.
            gates.setStepPos (move + 1);
            values.setStepPos (move + 1);

            for (int tick = 0; tick < move * 3; ++tick)
            {
                gates.stepButtons[(size_t) move].timerCallback();
                values.stepSliders[(size_t) move].timerCallback();
            }

            for (auto format : { juce::Image::ARGB, juce::Image::RGB })
            {
                const auto kept = paintEditor (editor, area, format);
                const auto keptAgain = paintEditor (editor, area, format);
                const auto clipped = paintEditor (editor, area, format, &ring);
                const auto gapped = paintEditor (editor, area, format, nullptr, gaps);

                ZoCellArt::ScopedDirectDrawing direct;
                const auto drawn = paintEditor (editor, area, format);
                EXPECT_EQ (differences (kept, drawn), juce::String());
                EXPECT_EQ (differences (keptAgain, drawn), juce::String());
                EXPECT_EQ (differences (clipped, paintEditor (editor, area, format, &ring)), juce::String());
                EXPECT_EQ (differences (gapped, paintEditor (editor, area, format, nullptr, gaps)), juce::String());
            }
        }
    }

    EXPECT_GT (gates.stepButtons[1].cellArt.keptPaints(), 0);
    EXPECT_GT (values.stepSliders[2].cellArt.keptPaints(), 0);
}

// An editor opened again finds the coverages the last one made (the same shapes at the same
// place on the device) and makes none of its own, with the same pixels.
TEST (ZoCellArt, AnEditorOpenedAgainUsesTheCoveragesMadeBefore)
{
    const auto cellsPainted = []
    {
        EditorRig rig;
        rig.settle();
        auto& editor = *rig.editor;
        const auto kept = paintEditor (editor, editor.getLocalBounds(), juce::Image::ARGB);
        auto& gate = rig.panel().gateSec.rows[0].mbutton->stepButtons[4];

        ZoCellArt::ScopedDirectDrawing direct;
        EXPECT_EQ (differences (kept, paintEditor (editor, editor.getLocalBounds(), juce::Image::ARGB)), juce::String());
        EXPECT_GT (gate.cellArt.keptPaints(), 0);
        return gate.cellArt.rebuilds();
    };

    cellsPainted();
    EXPECT_EQ (cellsPainted(), 0);
}
