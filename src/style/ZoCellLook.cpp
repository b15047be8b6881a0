/*
 * Builds a cell's current look: a ZoCellLookHolder's stored copy when the component is one,
 * otherwise read from its properties and colours.
 */
#include "style/ZoCellLook.h"

#include "style/ZoStyleRules.h"

ZoCellLook ZoCellLook::of (const juce::Component& c)
{
    if (auto* holder = dynamic_cast<const ZoCellLookHolder*> (&c))
        return holder->cellLook;

    // Static so each Identifier is made once rather than on every paint; a missing "bgc" reads its
    // "0" fallback as transparent.
    static const juce::Identifier backgroundKey ("bgc"), fadeKey ("fade");
    return { ZoStyle::readColour (c, backgroundKey, "0"), ZoStyle::readNumber (c, fadeKey, 0.0),
             ZoStyle::findColour (c, juce::Slider::thumbColourId) };
}
