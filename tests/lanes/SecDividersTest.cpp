#include "lanes/LaneTestSupport.h"

#include <cmath>
#include <vector>

using EditorTestSupport::EditorRig;

namespace
{
    // The lines' colour, the window's background; a pixel within one step of it counts.
    bool isLine (juce::Colour c)
    {
        const auto near = [] (juce::uint8 v) { return std::abs ((int) v - 0x0d) <= 1; };
        return near (c.getRed()) && near (c.getGreen()) && near (c.getBlue());
    }

    // Runs of consecutive numbers, as first and last.
    std::vector<juce::Range<int>> bandsOf (const std::vector<int>& sorted)
    {
        std::vector<juce::Range<int>> bands;

        for (auto v : sorted)
        {
            if (! bands.empty() && bands.back().getEnd() == v)
                bands.back().setEnd (v + 1);
            else
                bands.push_back ({ v, v + 1 });
        }

        return bands;
    }

    juce::String describe (const std::vector<juce::Range<int>>& bands)
    {
        juce::StringArray parts;

        for (const auto& b : bands)
            parts.add (juce::String (b.getStart()) + "-" + juce::String (b.getEnd() - 1));

        return parts.joinIntoString (" ");
    }

    // What a lane row's cells look like in a picture of the editor taken at scale 1: the
    // pixel rows inside the row, and for each one-point gap (the 17 beside the cells, and the
    // one above the row) where on the picture it lies.
    struct RowInPicture
    {
        RowInPicture (PluginEditor& editor, StepPanel& row)
        {
            const auto area = editor.getLocalArea (&row, row.getLocalBounds().toFloat());
            scale = (double) area.getWidth() / (double) row.getWidth();
            inside = { (int) std::ceil (area.getY()), (int) std::floor (area.getBottom()) };
            left = area.getX();
            top = area.getY();
        }

        // Where the gap starting at x (row points) begins on the picture.
        double gapX (int x) const { return left + scale * x; }
        double gapAbove() const { return top - scale; }

        // The pixels a gap may take: those it touches, and one more on each side.
        juce::Range<int> around (double gapStart) const
        {
            return { (int) std::floor (gapStart) - 1, (int) std::ceil (gapStart + scale) + 1 };
        }

        double scale, left, top;
        juce::Range<int> inside;
    };
}

// The one-point gaps around the step cells show, after a corner resize to any scale, as lines
// of whole pixels in the window's background colour: one line per gap, as wide as a point is
// (at least a pixel), through the whole row beside the cells and across the whole step area
// above each row, and no other line through a row or across it (no seam).
TEST (SecDividers, EveryGapShowsAsOneLineAtEveryScale)
{
    for (auto width : { 1142, 1256, 1268, 1599, 2284 })
    {
        SCOPED_TRACE (width);
        EditorRig rig;

        for (int t = 0; t < 4; ++t)
            for (int s = 0; s < 16; s += 3)
                rig.processor.mainTree.setProperty (ZoStateKeys::stepKey (ZoStateKeys::gateLane, t, 'i', s + t % 3),
                                                    true, nullptr);

        rig.settle();
        auto& editor = *rig.editor;
        editor.setSize (width, juce::roundToInt (editor.getHeight() * (double) width / editor.getWidth()));
        const auto picture = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
        const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readOnly);
        const auto lineWidth = juce::jmax (1, juce::roundToInt ((double) width / 1142.0));

        for (auto* section : { (SecBase*) &rig.panel().gateSec, (SecBase*) &rig.panel().ptchSec })
        {
            for (auto& row : section->rows)
            {
                SCOPED_TRACE (juce::String (section->laneType) + "/" + juce::String (row.track));
                const RowInPicture at (editor, row);
                const auto firstX = (int) std::floor (at.gapX (StepPanel::stripWidth)) - 2;
                const auto lastX = (int) std::ceil (at.gapX (StepPanel::stripWidth + 16 * 57 + 1)) + 2;

                // Columns that are line through every pixel row inside the row.
                std::vector<int> columns;

                for (int x = firstX; x <= lastX; ++x)
                {
                    auto through = true;

                    for (int y = at.inside.getStart(); y < at.inside.getEnd() && through; ++y)
                        through = isLine (pixels.getPixelColour (x, y));

                    if (through)
                        columns.push_back (x);
                }

                const auto bands = bandsOf (columns);
                ASSERT_EQ (bands.size(), 17u) << describe (bands);

                for (int k = 0; k <= 16; ++k)
                {
                    const auto& band = bands[(size_t) k];
                    EXPECT_EQ (band.getLength(), lineWidth) << k << ": " << describe (bands);
                    EXPECT_TRUE (at.around (at.gapX (StepPanel::stripWidth + 57 * k)).contains (band))
                        << k << ": " << describe (bands);
                }

                // Pixel rows that are line across the whole step area, from just above the row
                // to its bottom: only the line above the row.
                std::vector<int> lines;
                const auto above = at.around (at.gapAbove());

                for (int y = above.getStart(); y < at.inside.getEnd(); ++y)
                {
                    auto across = true;

                    for (int x = firstX + 3; x <= lastX - 3 && across; ++x)
                        across = isLine (pixels.getPixelColour (x, y));

                    if (across)
                        lines.push_back (y);
                }

                const auto rowsAcross = bandsOf (lines);
                ASSERT_EQ (rowsAcross.size(), 1u) << describe (rowsAcross);
                EXPECT_EQ (rowsAcross[0].getLength(), lineWidth) << describe (rowsAcross);
                EXPECT_TRUE (above.contains (rowsAcross[0])) << describe (rowsAcross);
            }
        }
    }
}
