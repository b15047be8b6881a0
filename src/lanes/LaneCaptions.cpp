/*
 * Turns one line of text into glyph outlines fitted into a box. addFitted lays the text out with a
 * GlyphArrangement and appends its outlines to a path the caller owns; fitted does the same into a
 * new path.
 */
#include "lanes/LaneCaptions.h"

namespace LaneCaptions
{
    void addFitted (juce::Path& into, const juce::Font& font, const juce::String& text, juce::Rectangle<float> box,
                    juce::Justification justification, float minimumHorizontalScale)
    {
        juce::GlyphArrangement glyphs;
        // The maximum of 1 keeps the text on one line.
        glyphs.addFittedText (font, text, box.getX(), box.getY(), box.getWidth(), box.getHeight(), justification, 1,
                              minimumHorizontalScale);

        // The outlines are built in a path of their own and then added, so the subpaths already in
        // `into` stay.
        juce::Path outlines;
        glyphs.createPath (outlines);
        into.addPath (outlines);
    }

    juce::Path fitted (const juce::Font& font, const juce::String& text, juce::Rectangle<float> box,
                       juce::Justification justification, float minimumHorizontalScale)
    {
        juce::Path path;
        addFitted (path, font, text, box, justification, minimumHorizontalScale);
        return path;
    }
}
