/*
 * Builds the editor's header and About-box artwork in code. Text set in the given typeface becomes
 * outline paths through setText. The wordmark outline is fitted into a 120 by 18 box and written
 * as an SVG document, with number and svgPathData turning each path element into compact absolute
 * commands. The mark is a row of coloured bars drawn into an image and encoded as PNG. Each
 * outline is passed through StyleIcons::roundCoordinates before it is returned.
 */
#include "EditorArtwork.h"

#include "StyleIcons.h"

#include <cmath>

namespace EditorArtwork
{
const char* const smallPrintText = "Free software under the GNU GPL v3. Set in Roboto.";

namespace
{
    // Must match the width, height and viewBox written literally in wordmarkSvg.
    constexpr float wordmarkWidth = 120.0f;
    constexpr float wordmarkHeight = 18.0f;

    // The outline of one line of text in the embedded font, `height` units tall (JUCE's
    // ascent plus descent), with `tracking` extra units between letters.
    juce::Path setText (juce::Typeface::Ptr face, const juce::String& text, float height, float tracking)
    {
        juce::Font font (face);
        font.setHeight (height);
        // JUCE's extra kerning is a fraction of the font height, so dividing turns tracking into
        // units: 3 at height 20 gives 0.15.
        font.setExtraKerningFactor (tracking / height);

        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, text, 0.0f, 0.0f);

        juce::Path outline;
        glyphs.createPath (outline);
        return outline;
    }

    juce::String number (float v)
    {
        auto text = juce::String (v, 3);

        // Only a number with a decimal point is trimmed, so "100" keeps its zeros while "1.500"
        // becomes "1.5" and "2.000" becomes "2".
        if (text.containsChar ('.'))
            text = text.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");

        // A small negative value rounds to "-0.000", which trims to "-0" and is written as "0".
        return text == "-0" ? juce::String ("0") : text;
    }

    // SVG path data with absolute commands.
    juce::String svgPathData (const juce::Path& path)
    {
        juce::StringArray parts;
        auto point = [] (float x, float y) { return number (x) + " " + number (y); };

        for (juce::Path::Iterator it (path); it.next();)
        {
            switch (it.elementType)
            {
                case juce::Path::Iterator::startNewSubPath: parts.add ("M" + point (it.x1, it.y1)); break;
                case juce::Path::Iterator::lineTo:          parts.add ("L" + point (it.x1, it.y1)); break;
                case juce::Path::Iterator::quadraticTo:     parts.add ("Q" + point (it.x1, it.y1) + " " + point (it.x2, it.y2)); break;
                case juce::Path::Iterator::cubicTo:
                    parts.add ("C" + point (it.x1, it.y1) + " " + point (it.x2, it.y2) + " " + point (it.x3, it.y3));
                    break;
                case juce::Path::Iterator::closePath:       parts.add ("Z"); break;
                default: break;
            }
        }

        // Joined with no separator, because each command letter already starts a new part.
        return parts.joinIntoString ("");
    }
}

juce::String wordmarkSvg (juce::Typeface::Ptr face)
{
    auto outline = setText (face, "KESTRUNE", 20.0f, 3.0f);

    // Fitted into the whole box, kept in proportion and centred.
    const auto bounds = outline.getBounds();
    // Fits into y 1 to 17, leaving one unit above and below the outline.
    outline.applyTransform (juce::RectanglePlacement (juce::RectanglePlacement::centred)
                                .getTransformToFit (bounds, { 0.0f, 1.0f, wordmarkWidth, wordmarkHeight - 2.0f }));
    outline = StyleIcons::roundCoordinates (outline);

    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"18\" viewBox=\"0 0 120 18\">"
           "<path fill=\"#d8d8d8\" d=\"" + svgPathData (outline) + "\"/></svg>";
}

juce::MemoryBlock markPng()
{
    // The track colours A to D.
    const juce::Colour colours[] = { juce::Colour (0xffddbefd), juce::Colour (0xffffbfbf),
                                     juce::Colour (0xffebe2b0), juce::Colour (0xffbafdb4) };
    const int heights[] = { 20, 34, 14, 40, 26, 44, 18, 30 };

    // Cleared to transparent, so only the bars are opaque.
    juce::Image image (juce::Image::ARGB, 126, 48, true);

    {
        // The Graphics is scoped so that drawing has finished before the image is encoded.
        juce::Graphics g (image);

        for (int i = 0; i < 8; ++i)
        {
            g.setColour (colours[i % 4]);
            // Bars are 10 pixels wide on a 15-pixel pitch from x = 3, so the last ends at x = 118,
            // and all stand on y = 46: a height of 20 fills y 26 to 46.
            g.fillRect (3 + 15 * i, 46 - heights[i], 10, heights[i]);
        }
    }

    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream (image, png);
    return png.getMemoryBlock();
}

juce::Path smallPrint (juce::Typeface::Ptr face)
{
    auto outline = setText (face, smallPrintText, 13.0f, 0.0f);
    // Moves the outline's bounds to start at 0, 0.
    outline.applyTransform (juce::AffineTransform::translation (-outline.getBounds().getX(), -outline.getBounds().getY()));
    return StyleIcons::roundCoordinates (outline);
}
}
