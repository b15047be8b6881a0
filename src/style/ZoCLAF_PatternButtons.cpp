/*
 * Both pattern-slot styles take one path: drawButtonBackground returns early for a button without
 * area, builds the slot shape (a rounded cell or an ellipse), works out the number's box from the
 * button text and passes both to drawSlot. drawSlot fills the shape and draws the matching
 * numbTxts outline. The text is read twice: unclamped for the box, and held to 0 to 12 for the
 * outline. drawButtonText is empty, so no typeset text lands over the outlines.
 */
#include "style/ZoCLAF_PatternButtons.h"

#include "style/ZoNumberLabels.h"
#include "style/ZoStyleRules.h"

namespace
{
    const juce::Colour offNumber { 0xb2ffffff };

    // Only the width shrinks, from the right, and never below 0: a 40-wide box for "1" becomes 38
    // wide with the same left edge.
    juce::Rectangle<float> narrowedForOnes (juce::Rectangle<float> box, int number) noexcept
    {
        if (number == 1 || number == 11)
            box.setWidth (juce::jmax (0.0f, box.getWidth() - 2.0f));

        return box;
    }

    bool isLit (const juce::Button& b)
    {
        return ZoStyle::isOn (b) && b.isEnabled();
    }

    void drawSlot (juce::Graphics& g, juce::Button& button, bool highlighted, const juce::Path& shape,
                   juce::Rectangle<float> glyphBox)
    {
        g.setColour (ZoCLAF_PatternButton::fillColour (isLit (button), highlighted,
                                                       button.findColour (juce::TextButton::buttonOnColourId),
                                                       button.findColour (juce::TextButton::buttonColourId)));
        g.fillPath (shape);

        // A leading number above 12 draws the 12 outline and one below 0 draws entry 0, so the
        // index stays inside 0 to 12.
        const auto entry = numbTxts[(size_t) ZoCLAF_PatternButton::glyphIndexForText (button.getButtonText())];
        // The number's colour follows the on state alone, while the fill also needs the button
        // enabled. A disabled button that is on therefore shows a text-on number on a
        // button-colour fill.
        ZoNumberLabels::draw (g, entry, glyphBox,
                              ZoStyle::isOn (button) ? button.findColour (juce::TextButton::textColourOnId) : offNumber);
    }
}

//==============================================================================
ZoCLAF_PatternButton::~ZoCLAF_PatternButton() = default;

int ZoCLAF_PatternButton::glyphIndexForText (const juce::String& text) noexcept
{
    return juce::jlimit (0, 12, ZoStyle::leadingInt (text));
}

juce::Rectangle<float> ZoCLAF_PatternButton::getGlyphBox (int number, float width, float height) noexcept
{
    // For a 30-high button the band runs from y 8.5 to 21.5, across the full width.
    return narrowedForOnes ({ 0.0f, height * 0.5f - 6.5f, width, 13.0f }, number);
}

juce::Colour ZoCLAF_PatternButton::fillColour (bool lit, bool highlighted, juce::Colour onColour, juce::Colour offColour) noexcept
{
    const auto fill = lit ? onColour : offColour;
    return highlighted ? fill.brighter (lit ? 0.05f : 0.08f) : fill;
}

void ZoCLAF_PatternButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                 bool highlighted, bool)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();

    if (w < 1.0f || h < 1.0f)
        return;

    const auto cell = ZoStyle::roundedRectangle ({ 0.0f, 0.0f, w, h }, 2.5f,
                                                 ZoStyle::cornersForConnectedEdges (button.getConnectedEdgeFlags()));
    drawSlot (g, button, highlighted, cell, getGlyphBox (ZoStyle::leadingInt (button.getButtonText()), w, h));
}

void ZoCLAF_PatternButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

//==============================================================================
ZoCLAF_PatternButton2::~ZoCLAF_PatternButton2() = default;

juce::Rectangle<float> ZoCLAF_PatternButton2::getGlyphBox (int number, float width, float height) noexcept
{
    // For a 48 by 48 button, 10 gives an 11 inset and a 26 by 26 box. 1 gives a 24 by 24 box,
    // narrowed to 22 wide. nonNegative leaves the box empty rather than negative on buttons under
    // 24.
    const auto inset = (number == 10 || number == 12) ? 11.0f : 12.0f;
    const auto box = ZoStyle::nonNegative ({ inset, inset, width - 2.0f * inset, height - 2.0f * inset });
    return narrowedForOnes (box, number);
}

void ZoCLAF_PatternButton2::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                  bool highlighted, bool)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();

    if (w < 1.0f || h < 1.0f)
        return;

    juce::Path key;
    key.addEllipse (0.0f, 0.0f, w, h);
    drawSlot (g, button, highlighted, key, getGlyphBox (ZoStyle::leadingInt (button.getButtonText()), w, h));
}

void ZoCLAF_PatternButton2::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
