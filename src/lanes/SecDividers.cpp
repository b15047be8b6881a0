#include "lanes/SecDividers.h"

#include <cmath>

namespace
{
    // Where the component's points land on the device being drawn on: device = origin + scale x
    // point. The scale is the context's own. The origin follows from the component's place in
    // its top-level component, which the device shows from its own origin (a window, or a
    // snapshot of the whole top-level component) at the scale that remains.
    struct DevicePlacement
    {
        juce::Point<double> origin;
        double scale = 1.0;
    };

    DevicePlacement devicePlacementOf (juce::Graphics& g, const juce::Component& c)
    {
        DevicePlacement placement;
        const auto scale = (double) g.getInternalContext().getPhysicalPixelScaleFactor();
        placement.scale = scale > 0.0 ? scale : 1.0;

        const auto* top = c.getTopLevelComponent();
        const auto origin = top->getLocalPoint (&c, juce::Point<float>()).toDouble();
        const auto along = top->getLocalPoint (&c, juce::Point<float> (1000.0f, 0.0f)).toDouble();
        const auto topUnitsPerPoint = (along.x - origin.x) / 1000.0;
        const auto devicePerTopUnit = topUnitsPerPoint > 0.0 ? placement.scale / topUnitsPerPoint : placement.scale;
        placement.origin = origin * devicePerTopUnit;
        return placement;
    }

    // One axis of a line on whole device pixels, in the component's points.
    struct Span
    {
        double start, length;
    };

    // Across the line: the pixels nearest the one-point gap at `gap`, as many as the scale makes
    // of a point.
    Span across (double gap, double origin, double scale)
    {
        const auto first = std::round (origin + scale * gap);
        return { (first - origin) / scale, juce::jmax (1.0, std::round (scale)) / scale };
    }

    // Along the line: every pixel that the pieces from `from` to `to` touch, as they cover
    // them. The small allowance keeps an edge that the arithmetic puts a hair past a pixel
    // boundary from taking in the next pixel.
    Span along (double from, double to, double origin, double scale)
    {
        constexpr double allowance = 1.0e-3;
        const auto first = std::floor (origin + scale * from + allowance);
        const auto last = std::ceil (origin + scale * to - allowance);
        return { (first - origin) / scale, (last - first) / scale };
    }
}

SecDividers::SecDividers()
{
    setInterceptsMouseClicks (false, false);
}

void SecDividers::setRows (const std::array<juce::Rectangle<int>, 4>& rowBands, int lengthAbove)
{
    rows = rowBands;
    lineLength = lengthAbove;
    repaint();
}

void SecDividers::paint (juce::Graphics& g)
{
    const auto device = devicePlacementOf (g, *this);
    const auto o = device.origin;
    const auto s = device.scale;
    g.setColour (palette->colours[0]);

    // A repaint of a few cells draws only the lines that reach into it.
    const auto clip = g.getClipBounds().toFloat();

    const auto fill = [&g, clip] (Span x, Span y)
    {
        const auto line = juce::Rectangle<double> (x.start, y.start, x.length, y.length).toFloat();

        if (line.intersects (clip))
            g.fillRect (line);
    };

    for (const auto& row : rows)
    {
        if (row.getHeight() <= 0)
            continue;

        fill (along (0.0, (double) lineLength, o.x, s), across ((double) row.getY() - 1.0, o.y, s));

        const auto rowSpan = along ((double) row.getY(), (double) row.getBottom(), o.y, s);

        for (int k = 0; k <= numCells; ++k)
            fill (across ((double) (firstCellX + cellWidth * k), o.x, s), rowSpan);
    }
}
