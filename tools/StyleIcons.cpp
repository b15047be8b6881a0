/*
 * Builds every icon as a juce::Path in code, from stroked centre lines, filled ellipses,
 * rectangles and polygons, and digits cut from a supplied typeface. Filled parts get a known
 * winding direction through solid() and hole(), and stroked() turns a stroke into a filled outline
 * with the same orientation, so that non-zero filling shows overlaps as one shape and holes as
 * gaps. The chevron and arrow builders return open centre lines instead, left for the styles to
 * stroke. makeAll() names each path, and then rounds every coordinate through roundCoordinates()
 * before returning the list.
 */
#include "StyleIcons.h"

#include <cmath>

namespace StyleIcons
{
namespace
{
    using juce::Path;
    using Pt = juce::Point<float>;
    using Rect = juce::Rectangle<float>;

    //==============================================================================
    // Building blocks. Filled icons are stored with the non-zero winding rule, so parts that
    // overlap must turn the same way round and holes the other way; solid() and hole() set
    // the direction of each closed part explicitly.

    std::vector<Path> subPaths (const Path& source)
    {
        // Splits a path into one Path per sub-path. Each startNewSubPath opens a new entry, and
        // every later element is appended to the newest entry.
        std::vector<Path> parts;

        for (Path::Iterator it (source); it.next();)
        {
            if (it.elementType == Path::Iterator::startNewSubPath)
            {
                parts.emplace_back();
                parts.back().startNewSubPath (it.x1, it.y1);
                continue;
            }

            auto& part = parts.back();

            switch (it.elementType)
            {
                case Path::Iterator::lineTo:      part.lineTo (it.x1, it.y1); break;
                case Path::Iterator::quadraticTo: part.quadraticTo (it.x1, it.y1, it.x2, it.y2); break;
                case Path::Iterator::cubicTo:     part.cubicTo (it.x1, it.y1, it.x2, it.y2, it.x3, it.y3); break;
                case Path::Iterator::closePath:   part.closeSubPath(); break;
                // startNewSubPath is already handled before the switch and is listed here only to
                // cover the enum.
                case Path::Iterator::startNewSubPath:
                default: break;
            }
        }

        return parts;
    }

    // Twice the signed area of a closed part: positive when it turns the way addRectangle does.
    double turning (const Path& part)
    {
        // Shoelace sum over the flattened outline. The 16x scale makes flattening follow curves
        // more closely, and only the sign and relative size are used. For example, the square
        // (0,0) → (1,0) → (1,1) → (0,1), closed, sums to 2 at scale 1 and 512 after scaling, so
        // this returns -512.
        double sum = 0.0;

        for (juce::PathFlatteningIterator it (part, juce::AffineTransform::scale (16.0f)); it.next();)
            sum += (double) it.x1 * (double) it.y2 - (double) it.x2 * (double) it.y1;

        return -sum;
    }

    Path reversedPart (const Path& part)
    {
        // Rebuilds a single sub-path backwards. Only the last startNewSubPath point is kept, so
        // callers pass parts produced by subPaths().
        struct Segment { Path::Iterator::PathElementType type; Pt c1, c2, end; };

        Pt start;
        bool closed = false;
        std::vector<Segment> segments;

        for (Path::Iterator it (part); it.next();)
        {
            switch (it.elementType)
            {
                case Path::Iterator::startNewSubPath: start = { it.x1, it.y1 }; break;
                case Path::Iterator::lineTo:          segments.push_back ({ it.elementType, {}, {}, { it.x1, it.y1 } }); break;
                case Path::Iterator::quadraticTo:     segments.push_back ({ it.elementType, { it.x1, it.y1 }, {}, { it.x2, it.y2 } }); break;
                case Path::Iterator::cubicTo:         segments.push_back ({ it.elementType, { it.x1, it.y1 }, { it.x2, it.y2 }, { it.x3, it.y3 } }); break;
                case Path::Iterator::closePath:       closed = true; break;
                default: break;
            }
        }

        Path result;
        // The reversed path starts at the old end point, or at the start point when there are no
        // segments.
        result.startNewSubPath (segments.empty() ? start : segments.back().end);

        // Walks the indices from size-1 down to 0; the i-- > 0 test stops the loop before the
        // unsigned index wraps.
        for (auto i = segments.size(); i-- > 0;)
        {
            // Each segment now runs to the point the original segment started from.
            const auto previous = i == 0 ? start : segments[i - 1].end;
            const auto& s = segments[i];

            if (s.type == Path::Iterator::lineTo)           result.lineTo (previous);
            else if (s.type == Path::Iterator::quadraticTo) result.quadraticTo (s.c1, previous);
            else                                           result.cubicTo (s.c2, s.c1, previous);
        }

        // Keeps the part closed if it was closed, so filling is unchanged.
        if (closed)
            result.closeSubPath();

        return result;
    }

    Path turnedEachPart (const Path& source, bool positive)
    {
        Path result;

        // A part is kept if the sign of its turning matches positive, and reversed otherwise. A
        // zero-area part is reversed for solid() and kept for hole().
        for (const auto& part : subPaths (source))
            result.addPath ((turning (part) > 0.0) == positive ? part : reversedPart (part));

        return result;
    }

    Path solid (const Path& p) { return turnedEachPart (p, true); }
    Path hole (const Path& p)  { return turnedEachPart (p, false); }

    // The filled outline of a stroke. Each closed part of the result turns like solid() on the
    // outside (and the other way round a hole), whatever the direction the centre line ran.
    Path stroked (const Path& centreLine, float thickness,
                  juce::PathStrokeType::JointStyle joint = juce::PathStrokeType::curved,
                  juce::PathStrokeType::EndCapStyle cap = juce::PathStrokeType::rounded)
    {
        Path outline;
        juce::PathStrokeType (thickness, joint, cap).createStrokedPath (outline, centreLine);

        // The stroker makes every part turn one way round, except the inner edge of a ring;
        // flip the whole outline if that way is not solid()'s.
        const auto parts = subPaths (outline);
        // The part with the largest absolute area is taken as the outer edge. On an empty outline
        // the iterator is end(), which the check below handles.
        const auto largest = std::max_element (parts.begin(), parts.end(), [] (const Path& a, const Path& b)
        {
            return std::abs (turning (a)) < std::abs (turning (b));
        });

        // Reversing every part keeps the inner edges of rings opposite to the outer edges, while
        // making the outer edges agree with solid().
        if (largest != parts.end() && turning (*largest) < 0.0)
        {
            Path flipped;

            for (const auto& part : parts)
                flipped.addPath (reversedPart (part));

            return flipped;
        }

        return outline;
    }

    Path joined (std::initializer_list<Path> parts)
    {
        // Appends parts in order without changing their direction, so callers normalise each part
        // first.
        Path result;

        for (const auto& p : parts)
            result.addPath (p);

        return result;
    }

    // Maps the outline's bounds exactly onto `box`.
    Path placed (Path p, Rect box)
    {
        // With proportions not preserved, the width and height are stretched independently so that
        // the bounds match box exactly.
        p.applyTransform (p.getTransformToScaleToFit (box, false));
        return p;
    }

    Path ellipse (Pt centre, float radius)
    {
        Path p;
        p.addEllipse (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius);
        return p;
    }

    Path rectangle (Rect r, float corner = 0.0f)
    {
        Path p;

        // A corner of zero or less gives a plain rectangle.
        if (corner > 0.0f)
            p.addRoundedRectangle (r, corner);
        else
            p.addRectangle (r);

        return p;
    }

    Path polygon (std::initializer_list<Pt> points)
    {
        Path p;
        bool first = true;

        for (const auto& point : points)
        {
            // The first point starts the sub-path and each later point adds a straight edge; the
            // shape is closed at the end.
            if (first)
                p.startNewSubPath (point);
            else
                p.lineTo (point);

            first = false;
        }

        p.closeSubPath();
        return p;
    }

    Path mirroredLeftToRight (Path p)
    {
        const auto b = p.getBounds();
        // Reflects about the vertical line through the bounds' centre, so the bounds stay the
        // same. The reflection also reverses the direction in which every part turns.
        p.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f, b.getCentreX(), 0.0f));
        return p;
    }

    //==============================================================================
    // Digits set in the embedded font: `digitHeight` is the height of a flat-topped digit.
    Path textOutline (juce::Typeface::Ptr face, const juce::String& text, float digitHeight)
    {
        juce::Font font (face);
        const auto outlineAt = [&font] (const juce::String& t)
        {
            juce::GlyphArrangement glyphs;
            // Text is laid out on the baseline y = 0, so glyphs lie mostly at negative y.
            glyphs.addLineOfText (font, t, 0.0f, 0.0f);
            Path p;
            glyphs.createPath (p);
            return p;
        };

        font.setHeight (100.0f);
        // Two passes: measure "7" at height 100, then rescale so that the 7 is exactly digitHeight
        // tall. If the 7 measured 70 units, the height would become 100 x 13 / 70 ≈ 18.57.
        font.setHeight (100.0f * digitHeight / outlineAt ("7").getBounds().getHeight());
        return outlineAt (text);
    }

    // The numerals 1 to 16 of the step-count box and the gate cells: 13 units tall, standing
    // on y = 16.2, starting at x = 4. The digits of 10 to 16 are set 1.7 apart, closer than the
    // font's even digit spacing, so that the narrow 1 leaves no gap.
    Path numeral (juce::Typeface::Ptr face, int n)
    {
        Path p;
        auto x = 4.0f;

        // Each character is set on its own, so the spacing comes from the 1.7 gap below rather
        // than from the font's advance widths.
        for (const auto digit : juce::String (n))
        {
            auto glyph = textOutline (face, juce::String::charToString (digit), 13.0f);
            // Moves the glyph's left edge to x and its baseline from y = 0 down to y = 16.2.
            glyph.applyTransform (juce::AffineTransform::translation (x - glyph.getBounds().getX(), 16.2f));
            // The next digit starts 1.7 past this glyph's right edge. For 12, the 2 starts 1.7
            // after the 1 ends.
            x = glyph.getBounds().getRight() + 1.7f;
            p.addPath (glyph);
        }

        return p;
    }

    //==============================================================================
    // Chevrons and arrows that the styles stroke: one-unit centre lines.

    Path tick()
    {
        Path centreLine;
        centreLine.startNewSubPath (3.5f, 9.0f);
        centreLine.cubicTo (5.0f, 10.5f, 6.6f, 12.2f, 8.0f, 13.5f);
        centreLine.cubicTo (10.6f, 10.6f, 13.6f, 7.4f, 16.6f, 4.5f);
        // Unlike the chevrons below, the tick is returned already stroked, one unit wide.
        return stroked (centreLine, 1.0f);
    }

    Path rightChevron()
    {
        Path p;
        p.startNewSubPath (1.0f, 15.0f);
        // Two curves meet at the point (7, 8); the path is open and runs from (1, 15) to (1, 1).
        p.cubicTo (1.0f, 13.69f, 5.2f, 8.0f, 7.0f, 8.0f);
        p.cubicTo (5.2f, 8.0f, 1.0f, 2.31f, 1.0f, 1.0f);
        return p;
    }

    Path downChevron()
    {
        Path p;
        p.startNewSubPath (15.0f, 1.0f);
        p.cubicTo (13.69f, 1.0f, 8.0f, 5.2f, 8.0f, 7.0f);
        p.cubicTo (8.0f, 5.2f, 2.31f, 1.0f, 1.0f, 1.0f);
        return p;
    }

    Path upDown()
    {
        Path p;
        // Two separate open sub-paths, peaking at (10, 3) and (10, 17).
        p.startNewSubPath (15.0f, 8.0f);
        p.cubicTo (14.06f, 8.0f, 10.0f, 4.5f, 10.0f, 3.0f);
        p.cubicTo (10.0f, 4.5f, 5.94f, 8.0f, 5.0f, 8.0f);
        p.startNewSubPath (15.0f, 12.0f);
        p.cubicTo (14.06f, 12.0f, 10.0f, 15.5f, 10.0f, 17.0f);
        p.cubicTo (10.0f, 15.5f, 5.94f, 12.0f, 5.0f, 12.0f);
        return p;
    }

    Path chevronUp()
    {
        Path p;
        p.startNewSubPath (10.5f, 5.0f);
        p.cubicTo (9.56f, 5.0f, 5.5f, 1.5f, 5.5f, 0.0f);
        p.cubicTo (5.5f, 1.5f, 1.44f, 5.0f, 0.5f, 5.0f);
        return p;
    }

    Path chevronDown()
    {
        Path p;
        p.startNewSubPath (10.5f, 1.0f);
        p.cubicTo (9.56f, 1.0f, 5.5f, 4.5f, 5.5f, 6.0f);
        p.cubicTo (5.5f, 4.5f, 1.44f, 1.0f, 0.5f, 1.0f);
        return p;
    }

    // An open arrow: a shaft from `tail` to `tip` and two curved barbs from the tip back to
    // `barbX`, `spread` above and below the shaft; `bend` is how far along the shaft the barbs'
    // first control point lies and `hug` how close to the barbs' ends the second lies.
    void addArrow (Path& p, Pt tail, Pt tip, float barbX, float spread, float bend, float hug)
    {
        // The sign is +1 when the tail lies to the right of the tip. That moves the barbs' first
        // control point from the tip back along the shaft.
        const auto towardsTail = tail.x > tip.x ? 1.0f : -1.0f;
        p.startNewSubPath (tail);
        p.lineTo (tip);
        // For directionLeft this gives a first control point at (2.5, 9) and a barb ending at
        // (8.32, 17), with its second control point at (8.32, 15.5).
        p.cubicTo (tip.x + towardsTail * bend, tip.y, barbX, tip.y + spread - hug, barbX, tip.y + spread);
        // The second barb starts its own sub-path at the tip, so the tip is shared by three open
        // strokes.
        p.startNewSubPath (tip);
        p.cubicTo (tip.x + towardsTail * bend, tip.y, barbX, tip.y - spread + hug, barbX, tip.y - spread);
    }

    // A second head beyond an arrow's tip: a chevron through `point`.
    void addChevron (Path& p, Pt point, float backX, float spread, float bend, float hug)
    {
        // Unlike addArrow, one continuous sub-path runs from one barb end through the point to the
        // other end. The bend sign follows which side backX lies on.
        p.startNewSubPath (backX, point.y + spread);
        p.cubicTo (backX, point.y + spread - hug, point.x + (backX > point.x ? bend : -bend), point.y, point.x, point.y);
        p.cubicTo (point.x + (backX > point.x ? bend : -bend), point.y, backX, point.y - spread + hug, backX, point.y - spread);
    }

    Path directionLeft()  { Path p; addArrow (p, { 20.0f, 9.0f }, { 0.0f, 9.0f }, 8.32f, 8.0f, 2.5f, 1.5f); return p; }
    Path directionRight() { Path p; addArrow (p, { 1.0f, 9.0f }, { 21.0f, 9.0f }, 12.68f, 8.0f, 2.5f, 1.5f); return p; }

    Path pendulum()
    {
        Path p;
        // The upper arrow points right at y 6 and the lower one points left at y 14.
        addArrow (p, { 5.5f, 6.0f }, { 18.5f, 6.0f }, 13.09f, 5.0f, 1.62f, 0.94f);
        addArrow (p, { 14.5f, 14.0f }, { 1.5f, 14.0f }, 6.91f, 5.0f, 1.63f, 0.94f);
        return p;
    }

    Path pendulumTwice()
    {
        Path p;
        addArrow (p, { 8.0f, 6.0f }, { 19.3f, 6.0f }, 13.89f, 5.0f, 1.62f, 0.94f);
        // Each extra head's point lies beyond its arrow's tip: 23.23 against 19.3 above, and 0.77
        // against 4.8 below.
        addChevron (p, { 23.23f, 6.0f }, 17.82f, 5.0f, 1.63f, 0.94f);
        addArrow (p, { 16.0f, 14.0f }, { 4.8f, 14.0f }, 10.2f, 5.0f, 1.63f, 0.94f);
        addChevron (p, { 0.77f, 14.0f }, 6.18f, 5.0f, 1.63f, 0.94f);
        return p;
    }

    //==============================================================================
    // Filled icons.

    // A question mark: a one-unit stroke from its left end at (5.5, 7) over the top to x 14.5
    // and down to a stem at x 9.5 ending at y 12.5, and a dot of radius 1 at (9.5, 15.5).
    Path questionMark()
    {
        Path line;
        line.startNewSubPath (5.5f, 7.0f);
        line.cubicTo (5.5f, 4.9f, 7.4f, 3.5f, 10.0f, 3.5f);
        line.cubicTo (12.6f, 3.5f, 14.5f, 5.0f, 14.5f, 7.0f);
        line.cubicTo (14.5f, 8.9f, 13.1f, 9.7f, 11.7f, 10.5f);
        line.cubicTo (10.3f, 11.3f, 9.5f, 11.7f, 9.5f, 12.5f);
        // The dot is made solid so that it turns the same way as the stroke's outline.
        return joined ({ stroked (line, 1.0f), solid (ellipse ({ 9.5f, 15.5f }, 1.0f)) });
    }

    Path randomDirection (juce::Typeface::Ptr face, int figure, Rect figureBox)
    {
        // placed() stretches the figure's bounds exactly onto figureBox, so the box alone sets the
        // figure's final size and position.
        return joined ({ questionMark(), placed (textOutline (face, juce::String (figure), 10.0f), figureBox) });
    }

    Path die()
    {
        // A 1.2 stroke centred on a rectangle inset by 0.6 puts the outer edge at 0 and 14.
        auto p = stroked (rectangle ({ 0.6f, 0.6f, 12.8f, 12.8f }, 2.6f), 1.2f);

        for (const auto pip : { Pt { 4.0f, 4.0f }, Pt { 10.0f, 4.0f }, Pt { 7.0f, 7.0f }, Pt { 4.0f, 10.0f }, Pt { 10.0f, 10.0f } })
            p.addPath (solid (ellipse (pip, 1.15f)));

        return p;
    }

    Path threeDots()
    {
        return joined ({ solid (ellipse ({ 1.0f, 1.0f }, 1.0f)),
                         solid (ellipse ({ 1.0f, 6.0f }, 1.0f)),
                         solid (ellipse ({ 1.0f, 11.0f }, 1.0f)) });
    }

    // A pen lying from its tip at the lower left up to its end at the upper right.
    Path pen()
    {
        // Body from x 4.2 to 17.2, nib triangle from its tip at the origin to x 3.4, and the band
        // at x 14 to 14.8 inside the body.
        auto body = solid (rectangle ({ 4.2f, -1.7f, 13.0f, 3.4f }, 1.0f));
        auto nib = solid (polygon ({ { 0.0f, 0.0f }, { 3.4f, -1.7f }, { 3.4f, 1.7f } }));
        auto band = solid (rectangle ({ 14.0f, -1.7f, 0.8f, 3.4f }));

        // The band is cut into the body: a hole inside the body's outline.
        auto p = joined ({ body, nib, hole (band) });
        // Rotates by -0.75 radians about the origin, which is the nib tip, and then stretches the
        // result onto a 16.6 x 15.5 box.
        p.applyTransform (juce::AffineTransform::rotation (-0.75f));
        return placed (p, { 0.0f, 0.0f, 16.6f, 15.5f });
    }

    // A cross of two bars 1.5 thick, as one outline so that the bars do not cancel where they
    // meet.
    Path cross (float size)
    {
        // a is half the bar thickness and l is the arm length. The 12 corners trace a plus sign,
        // which is turned 45 degrees into an X and stretched to size x size.
        const auto a = 0.75f, l = 7.0f;
        auto p = solid (polygon ({ { -a, -l }, { a, -l }, { a, -a }, { l, -a }, { l, a }, { a, a },
                                   { a, l }, { -a, l }, { -a, a }, { -l, a }, { -l, -a }, { -a, -a } }));
        p.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::pi * 0.25f));
        return placed (p, { 0.0f, 0.0f, size, size });
    }

    Path padlock (bool keyhole)
    {
        Path shackle;
        shackle.startNewSubPath (3.6f, 7.5f);
        shackle.lineTo (3.6f, 4.4f);
        shackle.cubicTo (3.6f, 2.3f, 5.1f, 0.8f, 7.0f, 0.8f);
        shackle.cubicTo (8.9f, 0.8f, 10.4f, 2.3f, 10.4f, 4.4f);
        shackle.lineTo (10.4f, 7.5f);

        // The butt-capped shackle ends at y 7.5, below the body's top edge at 6.5, so the two
        // overlap. Both turn as solid() does and fill as one shape.
        auto p = joined ({ stroked (shackle, 1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::butt),
                           solid (rectangle ({ 0.0f, 6.5f, 14.0f, 9.5f }, 1.6f)) });

        if (keyhole)
        {
            // The keyhole is cut as two holes: a round top and a narrow slot below it.
            p.addPath (hole (ellipse ({ 7.0f, 10.2f }, 1.4f)));
            p.addPath (hole (rectangle ({ 6.35f, 12.0f, 1.3f, 2.0f }, 0.4f)));
        }

        // The shackle's stroke reaches y 0 (0.8 − 0.8), and the body spans x 0 to 14 and reaches
        // down to y 16.
        return placed (p, { 0.0f, 0.0f, 14.0f, 16.0f });
    }

    Path power()
    {
        const auto pi = juce::MathConstants<float>::pi;
        Path ring;
        // Angles run clockwise from twelve o'clock, so the ring leaves a 0.4π gap at the top,
        // where the bar passes down to y 8.
        ring.addCentredArc (8.0f, 9.0f, 6.2f, 6.2f, 0.0f, pi * 0.2f, pi * 1.8f, true);

        Path bar;
        bar.startNewSubPath (8.0f, 1.0f);
        bar.lineTo (8.0f, 8.0f);

        return placed (joined ({ stroked (ring, 1.6f), stroked (bar, 1.6f) }), { 0.0f, 0.0f, 15.0f, 16.0f });
    }

    Path floppyDisk()
    {
        // A square with the top-right corner cut off, stroked with mitred joins, plus solid
        // shutter and label rectangles.
        auto body = stroked (polygon ({ { 0.0f, 0.0f }, { 12.5f, 0.0f }, { 16.0f, 3.5f }, { 16.0f, 16.0f }, { 0.0f, 16.0f } }),
                             1.4f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
        return placed (joined ({ body,
                                 solid (rectangle ({ 3.5f, 0.0f, 8.0f, 4.6f })),
                                 solid (rectangle ({ 3.0f, 9.0f, 10.0f, 7.0f }, 0.8f)) }),
                       { 0.0f, 0.0f, 16.0f, 16.0f });
    }

    Path heart()
    {
        Path p;
        // Starts at the bottom point, runs up the left lobe to the dip at (8, 2.2), then over the
        // right lobe and back.
        p.startNewSubPath (8.0f, 14.0f);
        p.cubicTo (2.0f, 9.6f, 0.0f, 7.0f, 0.0f, 4.2f);
        p.cubicTo (0.0f, 1.8f, 1.9f, 0.0f, 4.3f, 0.0f);
        p.cubicTo (5.9f, 0.0f, 7.3f, 0.9f, 8.0f, 2.2f);
        p.cubicTo (8.7f, 0.9f, 10.1f, 0.0f, 11.7f, 0.0f);
        p.cubicTo (14.1f, 0.0f, 16.0f, 1.8f, 16.0f, 4.2f);
        p.cubicTo (16.0f, 7.0f, 14.0f, 9.6f, 8.0f, 14.0f);
        p.closeSubPath();
        return solid (p);
    }

    // An arrow that leaves to the left and curves back round below.
    Path undoArrow()
    {
        Path line;
        line.startNewSubPath (5.0f, 7.0f);
        line.lineTo (12.0f, 7.0f);
        line.cubicTo (15.3f, 7.0f, 17.5f, 9.4f, 17.5f, 12.0f);
        line.cubicTo (17.5f, 14.6f, 15.3f, 17.0f, 12.0f, 17.0f);
        line.lineTo (7.0f, 17.0f);

        return placed (joined ({ stroked (line, 1.7f),
                                 solid (polygon ({ { 1.5f, 7.0f }, { 6.5f, 2.8f }, { 6.5f, 11.2f } })) }),
                       { 0.0f, 0.0f, 16.0f, 14.2f });
    }

    Path leftChevronFilled()
    {
        // Six points tracing a thick chevron with its point at (0, 6).
        return solid (polygon ({ { 5.6f, 0.0f }, { 7.2f, 1.5f }, { 2.9f, 6.0f }, { 7.2f, 10.5f }, { 5.6f, 12.0f }, { 0.0f, 6.0f } }));
    }

    // Two opposed arrows, the upper pointing right, the lower left; the shafts solid or dotted.
    Path opposedArrows (bool dotted)
    {
        Path p;

        // A solid shaft is 1.6 thick and works in either direction through jmin and abs. A dotted
        // shaft has three squares centred at 10%, 40% and 70% of the way from fromX to toX. The
        // upper shaft puts them at x 1.15, 4.6 and 8.05; the lower one at 14.85, 11.4 and 7.95.
        const auto addShaft = [&p, dotted] (float fromX, float toX, float y)
        {
            if (! dotted)
            {
                p.addPath (solid (rectangle ({ juce::jmin (fromX, toX), y - 0.8f, std::abs (toX - fromX), 1.6f })));
                return;
            }

            for (int i = 0; i < 3; ++i)
            {
                const auto x = fromX + (toX - fromX) * (0.1f + 0.3f * (float) i);
                p.addPath (solid (rectangle ({ x - 0.9f, y - 0.9f, 1.8f, 1.8f })));
            }
        };

        // The upper shaft ends at 11.5, inside the right-pointing head that starts at 11; the
        // lower shaft ends at 4.5, inside the left-pointing head that ends at 5.
        addShaft (0.0f, 11.5f, 4.0f);
        p.addPath (solid (polygon ({ { 11.0f, 0.0f }, { 16.0f, 4.0f }, { 11.0f, 8.0f } })));
        addShaft (16.0f, 4.5f, 12.0f);
        p.addPath (solid (polygon ({ { 5.0f, 8.0f }, { 0.0f, 12.0f }, { 5.0f, 16.0f } })));
        return p;
    }

    Path slide()
    {
        Path line;
        line.startNewSubPath (2.0f, 1.0f);
        line.lineTo (2.0f, 10.0f);
        line.lineTo (11.0f, 10.0f);

        // An L-shaped stroke with mitred joins and butt ends, finished by a solid triangle at its
        // right end.
        return placed (joined ({ stroked (line, 1.8f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt),
                                 solid (polygon ({ { 10.5f, 6.0f }, { 15.0f, 10.0f }, { 10.5f, 14.0f } })) }),
                       { 0.0f, 0.0f, 14.0f, 14.0f });
    }

    // Three white keys and two black keys in a square frame.
    Path keys()
    {
        auto p = stroked (rectangle ({ 0.6f, 0.6f, 14.8f, 14.8f }), 1.2f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

        for (const auto x : { 5.53f, 10.47f })
        {
            // Black keys 2.6 wide reach down to y 9.4. Below them, a thin 0.8 bar from y 9 to 15.4
            // divides the white keys.
            p.addPath (solid (rectangle ({ x - 1.3f, 0.6f, 2.6f, 8.8f })));
            p.addPath (solid (rectangle ({ x - 0.4f, 9.0f, 0.8f, 6.4f })));
        }

        return p;
    }

    Path information()
    {
        // A solid disc of radius 8 with two holes cut through it for the dot and the stem.
        return joined ({ solid (ellipse ({ 8.0f, 8.0f }, 8.0f)),
                         hole (ellipse ({ 8.0f, 4.4f }, 1.15f)),
                         hole (rectangle ({ 7.0f, 6.6f, 2.0f, 6.0f }, 0.6f)) });
    }

    Path sparkle (Pt centre, float radius)
    {
        Path p;

        for (int i = 0; i < 8; ++i)
        {
            const auto angle = juce::MathConstants<float>::pi * 0.25f * (float) i;
            // Points alternate between the full radius and 0.3 of it, every 45 degrees starting
            // straight up. With centre (13.2, 3) and radius 3, the first point is (13.2, 0).
            const auto r = (i % 2 == 0) ? radius : radius * 0.3f;
            const Pt point (centre.x + r * std::sin (angle), centre.y - r * std::cos (angle));

            if (i == 0)
                p.startNewSubPath (point);
            else
                p.lineTo (point);
        }

        p.closeSubPath();
        return solid (p);
    }

    // Two sweeping strokes rising to the right, with two small sparkles.
    Path generate()
    {
        Path first, second;
        first.startNewSubPath (1.0f, 16.0f);
        first.cubicTo (3.5f, 11.0f, 7.0f, 8.6f, 11.5f, 8.2f);
        second.startNewSubPath (1.0f, 11.0f);
        second.cubicTo (2.6f, 7.6f, 5.0f, 5.6f, 8.2f, 5.0f);

        // The four pieces are joined and then stretched together onto the 16 x 17 box.
        return placed (joined ({ stroked (first, 1.6f), stroked (second, 1.6f),
                                 sparkle ({ 13.2f, 3.0f }, 3.0f), sparkle ({ 14.0f, 12.6f }, 2.0f) }),
                       { 0.0f, 0.0f, 16.0f, 17.0f });
    }

    // The drag tile's four-way move arrow: a horizontal and a vertical bar crossing in the
    // middle, each arm ending in an open arrowhead, filling the box (2, 3) to (18, 19).
    Path moveArrows()
    {
        const Pt centre { 10.0f, 11.0f };
        const float reach = 7.2f, barb = 2.6f;

        Path lines;
        lines.startNewSubPath (centre.x - reach, centre.y);
        lines.lineTo (centre.x + reach, centre.y);
        lines.startNewSubPath (centre.x, centre.y - reach);
        lines.lineTo (centre.x, centre.y + reach);

        // One head per arm: a chevron whose point is the arm's end.
        for (const auto direction : { Pt { 1.0f, 0.0f }, Pt { -1.0f, 0.0f }, Pt { 0.0f, 1.0f }, Pt { 0.0f, -1.0f } })
        {
            const Pt tip = centre + direction * reach;
            const Pt back = tip - direction * barb;
            // The offset is perpendicular to the arm. For direction (1, 0) it is (0, 2.6), so the
            // head runs from (14.6, 13.6) to the tip (17.2, 11) to (14.6, 8.4).
            const Pt side { direction.y * barb, direction.x * barb };
            lines.startNewSubPath (back + side);
            lines.lineTo (tip);
            lines.lineTo (back - side);
        }

        // Square caps extend each stroke end by half the thickness before placed() stretches the
        // whole outline onto the box.
        return placed (stroked (lines, 1.3f, juce::PathStrokeType::mitered, juce::PathStrokeType::square),
                       { 2.0f, 3.0f, 16.0f, 16.0f });
    }
}

//==============================================================================
juce::Path roundCoordinates (const juce::Path& source)
{
    // Rounds to three decimals, so 1.23456 becomes 1.235. Adding 0.0f turns a rounded -0.0 into
    // +0.0.
    const auto r = [] (float v) { return (float) std::round ((double) v * 1000.0) / 1000.0f + 0.0f; };

    juce::Path result;

    for (juce::Path::Iterator it (source); it.next();)
    {
        switch (it.elementType)
        {
            case juce::Path::Iterator::startNewSubPath: result.startNewSubPath (r (it.x1), r (it.y1)); break;
            case juce::Path::Iterator::lineTo:          result.lineTo (r (it.x1), r (it.y1)); break;
            case juce::Path::Iterator::quadraticTo:     result.quadraticTo (r (it.x1), r (it.y1), r (it.x2), r (it.y2)); break;
            case juce::Path::Iterator::cubicTo:         result.cubicTo (r (it.x1), r (it.y1), r (it.x2), r (it.y2), r (it.x3), r (it.y3)); break;
            case juce::Path::Iterator::closePath:       result.closeSubPath(); break;
            default: break;
        }
    }

    return result;
}

// The order is fixed: the stroked and arrow icons first, then the numerals 1 to 16, then the
// remaining filled icons.
std::vector<Icon> makeAll (juce::Typeface::Ptr face)
{
    std::vector<Icon> icons {
        { "svgTick", tick() },
        { "svgRight", rightChevron() },
        { "svgMenuArrow", downChevron() },

        { "svgUpDown", upDown() },
        { "svgArwUp", chevronUp() },
        { "svgArwDwn", chevronDown() },
        { "svgDir1", directionLeft() },
        { "svgDir2", directionRight() },
        { "svgDir3", pendulum() },
        { "svgDir4", pendulumTwice() },
        { "svgDir5", randomDirection (face, 1, { 14.49f, 12.18f, 2.16f, 5.82f }) },
        { "svgDir6", randomDirection (face, 2, { 14.6f, 12.1f, 3.67f, 5.9f }) },
    };

    static const char* const numeralNames[] = { "svgNum1", "svgNum2", "svgNum3", "svgNum4", "svgNum5", "svgNum6",
                                                 "svgNum7", "svgNum8", "svgNum9", "svgNum10", "svgNum11", "svgNum12",
                                                 "svgNum13", "svgNum14", "svgNum15", "svgNum16" };

    // numeralNames is indexed from 0, so icon n takes entry n - 1.
    for (int n = 1; n <= 16; ++n)
        icons.push_back ({ numeralNames[n - 1], numeral (face, n) });

    // Built once, used both as it is and mirrored.
    const auto arrowRight = rightChevron();

    const Icon others[] = {
        { "svgPower", power() },
        { "arrowLeftSvgData", mirroredLeftToRight (arrowRight) },
        { "arrowRightSvgData", arrowRight },
        { "svgMenu", threeDots() },
        { "saveSvgData", floppyDisk() },
        { "heartSvgData", heart() },
        { "svgUndo", undoArrow() },
        { "svgRedo", mirroredLeftToRight (undoArrow()) },
        { "svgStpLck", padlock (false) },
        { "svgLock", padlock (true) },
        { "svgLeft", leftChevronFilled() },
        { "svgDice", die() },
        { "svgCross", cross (10.0f) },
        { "svgClose", cross (10.2f) },
        { "svgQuestion", questionMark() },
        { "svgForeBackArrow", opposedArrows (false) },
        { "svgForeBackArrow2", opposedArrows (true) },
        { "svgSlide", slide() },
        { "svgKey", keys() },
        { "infoSvgData", information() },
        { "svgPen", pen() },
        { "svgGen", generate() },
        { "svgDd", moveArrows() },
    };

    for (const auto& icon : others)
        icons.push_back (icon);

    // Rounding runs last, after every icon has been built, and replaces each outline in place.
    for (auto& icon : icons)
        icon.outline = roundCoordinates (icon.outline);

    return icons;
}
}
