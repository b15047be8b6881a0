#pragma once

#include "style/ZoCLAF_Base.h"

// The twelve pattern-slot buttons. The slot number, the button's text "1" to "12", is drawn
// from the pre-rendered number outlines (numbTxts), not typeset. A slot is filled in the
// button-on colour while lit (on or held down, and enabled), else the button colour, a little
// brighter while highlighted; its number is in the text-on colour while on, else 0xb2ffffff.
// A button without area draws nothing. Both draw everything in drawButtonBackground. Shared
// through juce::SharedResourcePointer; message thread only.

// The grid view: rounded cells whose corners are square wherever the cell is joined to a
// neighbour (JUCE's connected-edge flags), so that the twelve read as one block.
class ZoCLAF_PatternButton : public ZoCLAF_Base
{
public:
    ~ZoCLAF_PatternButton() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;

    // The numbTxts entry for a slot's text: its number held to 0 to 12.
    static int glyphIndexForText (const juce::String& text) noexcept;

    // A 13-high band across the middle; 2 narrower for the numbers 1 and 11, whose outlines
    // would otherwise look off centre.
    static juce::Rectangle<float> getGlyphBox (int number, float width, float height) noexcept;

    // The fill for a slot: the button-on colour when lit, else the button colour; brightened by
    // 0.05 (lit) or 0.08 when highlighted.
    static juce::Colour fillColour (bool lit, bool highlighted, juce::Colour onColour, juce::Colour offColour) noexcept;
};

// The keyboard view: each slot an ellipse, the number in the ellipse inset by 12 (11 for the
// wider 10 and 12). Connected edges play no part.
class ZoCLAF_PatternButton2 : public ZoCLAF_Base
{
public:
    ~ZoCLAF_PatternButton2() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;

    static juce::Rectangle<float> getGlyphBox (int number, float width, float height) noexcept;
};
