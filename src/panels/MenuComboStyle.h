#pragma once

#include "style/ZoStyleRules.h"
#include "widgets/AniControls.h"

// The drop-down look of the bottom panel's combo boxes (the advance mode, the root and the
// before/after choice): not editable, centred, stepped by the mouse wheel, light text and
// arrow on the dark control colour, with the hover fade. The owner adds the box and keeps the
// look-and-feel alive for as long as the box uses it.
namespace MenuComboStyle
{
    inline void apply (AniCombo& combo, juce::LookAndFeel& style)
    {
        const juce::Colour controlColour { 0xff27282c };
        const juce::Colour textColour { 0xb2ffffff };

        combo.setLookAndFeel (&style);
        combo.setEditableText (false);
        combo.setJustificationType (juce::Justification::centred);
        combo.setScrollWheelEnabled (true);
        ZoStyle::setColour (combo, juce::ComboBox::backgroundColourId, controlColour);
        ZoStyle::setColour (combo, juce::ComboBox::textColourId, textColour);
        ZoStyle::setColour (combo, juce::ComboBox::arrowColourId, textColour);
        combo.baseColour = controlColour;
        combo.fadeGain = 0.065f;
    }
}
