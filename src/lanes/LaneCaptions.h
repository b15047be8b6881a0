#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The lane editor's static captions (a section's name, a strip's track letter, the menus'
// headings and row captions) are shapes, not text: one line laid out in a font, fitted into
// its box, its glyph outlines joined into one path that a juce::DrawablePath fills. The font's
// typeface name is resolved through the default look-and-feel, which the editor sets to the
// base style, so the captions are cut from the embedded font.
namespace LaneCaptions
{
    // Adds to `into` the outlines of `text` fitted into `box` on at most one line, squeezed
    // down to `minimumHorizontalScale` of its width before it is shortened.
    void addFitted (juce::Path& into, const juce::Font& font, const juce::String& text, juce::Rectangle<float> box,
                    juce::Justification justification, float minimumHorizontalScale);

    // The same into a path of its own.
    juce::Path fitted (const juce::Font& font, const juce::String& text, juce::Rectangle<float> box,
                       juce::Justification justification, float minimumHorizontalScale);
}
