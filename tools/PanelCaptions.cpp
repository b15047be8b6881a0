#include "PanelCaptions.h"

#include "StyleIcons.h"

namespace PanelCaptions
{
namespace
{
    // One line of capitals in the embedded font: the flat top of a capital at `top`, its
    // baseline `capHeight` lower, the first glyph's left edge at x = 0.
    juce::Path capitals (juce::Typeface::Ptr face, const juce::String& word, float capHeight, float top)
    {
        auto outlineOf = [face] (const juce::String& text, float height)
        {
            juce::Font font (face);
            font.setHeight (height);
            juce::GlyphArrangement glyphs;
            glyphs.addLineOfText (font, text, 0.0f, 0.0f);
            juce::Path outline;
            glyphs.createPath (outline);
            return outline;
        };

        // The font height that makes a flat-topped capital capHeight tall.
        const auto reference = outlineOf ("H", 100.0f).getBounds();
        const auto height = 100.0f * capHeight / reference.getHeight();
        const auto capTop = outlineOf ("H", height).getBounds().getY();

        auto outline = outlineOf (word, height);
        outline.applyTransform (juce::AffineTransform::translation (-outline.getBounds().getX(), top - capTop));
        return StyleIcons::roundCoordinates (outline);
    }
}

std::vector<Caption> controlBlockCaptions (juce::Typeface::Ptr face)
{
    constexpr float capHeight = 8.712f;
    constexpr float top = 1.732f;

    std::vector<Caption> captions;

    for (const auto* word : { "CLOCK", "SWING", "LENGTH", "ADV.MODE", "VELOCITY", "OCTAVE", "TRANSPOSE" })
        captions.push_back ({ word, capitals (face, word, capHeight, top) });

    return captions;
}

Caption patternCaption (juce::Typeface::Ptr face)
{
    return { "PATTERN", capitals (face, "PATTERN", 8.4f, 0.0f) };
}
}
