/*
 * Draws a rotary slider as a value box followed by a 20-unit arrow strip. The slider's "prmid"
 * property selects, through chooseLabel, one of three prebuilt text tables and an index into it.
 * That text is drawn through ZoNumberLabels, and any other prmid falls back to the slider's own
 * text. The "fade" property sets the arrows' alpha.
 */
#include "style/ZoCLAF_CtrlBox.h"

#include "resources/ZoIconData.h"
#include "style/ZoNumberLabels.h"
#include "style/ZoStyleRules.h"

#include <cmath>

namespace
{
    const juce::Identifier prmidKey ("prmid");
    const juce::Identifier fadeKey ("fade");
    const juce::Colour disabledInk { 0xff464646 };
}

ZoCLAF_CtrlBox::~ZoCLAF_CtrlBox() = default;

ZoCLAF_CtrlBox::LabelChoice ZoCLAF_CtrlBox::chooseLabel (int prmid, double v) noexcept
{
    using ZoStyle::truncToInt;

    switch (prmid)
    {
        case 0: return { Table::clock, juce::jlimit (0, 13, truncToInt (v)), 29.0f };
        case 1: return { Table::signedNumbers, juce::jlimit (-100, 100, truncToInt (v * 100.0)) + 100, 26.0f };
        case 2: return { Table::numbers, juce::jlimit (0, 100, truncToInt (v * 100.0)), 26.0f };
        case 3: return { Table::numbers, juce::jlimit (0, 127, truncToInt (std::floor (v * 126.0 + 1.0))), 26.0f };
        case 4: return { Table::signedNumbers, juce::jlimit (0, 4, truncToInt (v)) + 98, 26.0f };
        case 5: return { Table::signedNumbers, juce::jlimit (0, 24, truncToInt (v)) + 88, 26.0f };
        default: return {};
    }
}

juce::String ZoCLAF_CtrlBox::labelText (const LabelChoice& choice)
{
    // The index is used directly; its range comes from the clamps in chooseLabel.
    switch (choice.table)
    {
        case Table::clock:         return clkTxts[(size_t) choice.index];
        case Table::signedNumbers: return swgTxts[(size_t) choice.index];
        case Table::numbers:       return numbTxts[(size_t) choice.index];
        case Table::none:
        default:                   return {};
    }
}

void ZoCLAF_CtrlBox::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    const auto h = (float) slider.getHeight();
    // The label area is the bounds with negative sizes removed; the rightmost 20 units are split
    // off for the arrows.
    auto labelArea = ZoStyle::nonNegative (slider.getLocalBounds().toFloat());
    auto arrows = labelArea.removeFromRight (20.0f);

    const auto enabled = slider.isEnabled();
    const auto colour = enabled ? slider.findColour (juce::Slider::textBoxTextColourId) : disabledInk;
    const auto value = slider.getValue();
    // The choice depends only on the prmid property and the current value, read anew on each
    // paint.
    const auto choice = chooseLabel (ZoStyle::readInt (slider, prmidKey, -1), value);

    if (choice.table != Table::none)
    {
        // The box spans the label area's width and is centred on H / 2 - 0.5.
        const juce::Rectangle<float> box (0.0f, h * 0.5f - 0.5f - choice.boxHeight * 0.5f,
                                          labelArea.getWidth(), choice.boxHeight);
        // The box height comes from the choice: 29 for the clock table and 26 for the others.
        ZoNumberLabels::draw (g, labelText (choice), box, colour);
    }
    else
    {
        // With no table, the slider's own text is drawn in the Light typeface at 36 points.
        drawText3 (g, slider.getTextFromValue (value), "Light", labelArea, 36.0f, colour, juce::Justification::centred);
    }

    // A disabled slider shows its value in the grey ink but no arrows.
    if (! enabled)
        return;

    // The arrows show only while the box fades (they are transparent at rest).
    const auto arrowColour = ZoStyle::withAlphaClamped (colour, ZoStyle::readNumber (slider, fadeKey, 0.0));

    if (arrowColour.isTransparent())
        return;

    // Trimming 1 on the left and 9.5 on the right leaves a 9.5-unit strip of the 20 units, into
    // which the up/down icon is fitted.
    arrows.removeFromLeft (1.0f);
    arrows.removeFromRight (9.5f);
    auto shape = ZoStyle::loadIcon (ZoIconData::svgUpDown, ZoIconData::svgUpDownSize);

    if (ZoStyle::fitIntoBox (shape, arrows))
    {
        g.setColour (arrowColour);
        g.strokePath (shape, ZoStyle::curvedStroke());
    }
}
