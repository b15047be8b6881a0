/*
 * Paints two button looks that show either the button's text or an icon named by that text, chosen
 * by the component property "svg". In each look, drawButtonBackground paints the box or band, and
 * drawButtonText picks the mode. In text mode it hands the text to drawText3 or drawText. In icon
 * mode it asks the class's static chooseIcon for an icon and a box, loads the path, fits it into
 * the box, and fills or strokes it. chooseIcon depends only on the text and the button size, so
 * the icon boxes can be checked without a Graphics context.
 */
#include "style/ZoCLAF_TextOrIconButtons.h"

#include "resources/ZoIconData.h"

#include <cmath>

namespace
{
    // Keys of the button's component properties; each read gives the default named at its call
    // when the property is absent.
    const juce::Identifier svgModeKey ("svg");
    const juce::Identifier svgOnColourKey ("svgoncolor");
    const juce::Identifier cornerKey ("cornerfactor");
    const juce::Identifier fontFaceKey ("fontface");
    const juce::Identifier fontSizeKey ("fontsize");

    // ARGB colours of the preset bar: the ink at alpha 0xb2, the disabled ink at 0x33, and the
    // held-down band at 0x26, all white.
    const juce::Colour presetInk { 0xb2ffffff };
    const juce::Colour presetInkDisabled { 0x33ffffff };
    const juce::Colour presetBandDown { 0x26ffffff };

    // The box goes through ZoStyle::nonNegative before it is stored. stroked defaults to false, so
    // only the two arrows ask for an outline.
    ZoStyle::IconChoice icon (const unsigned char* data, std::size_t size, juce::Rectangle<float> box, bool stroked = false)
    {
        return { data, size, ZoStyle::nonNegative (box), stroked };
    }
}

//==============================================================================
ZoCLAF_PresetButton::~ZoCLAF_PresetButton() = default;

// Matches the text exactly, case included. Any other text, the empty one among them, yields a
// default-constructed IconChoice.
ZoStyle::IconChoice ZoCLAF_PresetButton::chooseIcon (const juce::String& text, float w, float h) noexcept
{
    using namespace ZoIconData;
    const auto cx = w * 0.5f, cy = h * 0.5f;

    // Whole-number insets, so that the icon sits on whole units.
    const auto t = std::trunc (0.2f * h);
    // For h = 40, t = trunc(8) = 8 and u = trunc(12.4) = 12, so "save" gets (0, 8, w, 24) and
    // "lock" gets (0, 12, w, 16).
    const auto u = std::trunc (0.31f * h);

    // The arrow, menu, undo and redo boxes have fixed sizes centred on the button and do not grow
    // with its height.
    if (text == "<")     return icon (arrowLeftSvgData, arrowLeftSvgDataSize, { cx - 3.0f, cy - 7.0f, 6.0f, 14.0f }, true);
    if (text == ">")     return icon (arrowRightSvgData, arrowRightSvgDataSize, { cx - 3.0f, cy - 7.0f, 6.0f, 14.0f }, true);
    if (text == "menu")  return icon (svgMenu, svgMenuSize, { cx - 1.05f, cy - 8.0f, 2.1f, 16.0f });
    if (text == "save")  return icon (saveSvgData, saveSvgDataSize, { 0.0f, t, w, h - 2.0f * t });
    if (text == "heart") return icon (heartSvgData, heartSvgDataSize, { 0.0f, t, w, h - 2.0f * t });
    if (text == "undo")  return icon (svgUndo, svgUndoSize, { cx - 10.0f, cy - 10.0f, 20.0f, 20.0f });
    if (text == "redo")  return icon (svgRedo, svgRedoSize, { cx - 10.0f, cy - 10.0f, 20.0f, 20.0f });
    if (text == "lock")  return icon (svgStpLck, svgStpLckSize, { 0.0f, u, w, h - 2.0f * u });

    return {};
}

// Paints nothing while disabled, so a disabled preset button shows only its icon or text.
void ZoCLAF_PresetButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    if (! button.isEnabled())
        return;

    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();

    g.setColour (ZoStyle::isDown (button) ? presetBandDown : button.findColour (juce::TextButton::buttonColourId));
    // The band is 32 high and centred whatever the button height. On a shorter button it reaches
    // past the bounds: h = 24 gives y = -4.
    g.fillRoundedRectangle (0.0f, h * 0.5f - 16.0f, w, 32.0f, 2.0f);
}

void ZoCLAF_PresetButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();

    // Only the value 1 selects the icon. 0, negative values and values such as 2 all fall back to
    // text.
    if (ZoStyle::readInt (button, svgModeKey, 0) != 1)
    {
        // The text box is inset 12 on each side; on a button narrower than 24 it goes through
        // nonNegative.
        drawText3 (g, button.getButtonText(), "Regular", ZoStyle::nonNegative ({ 12.0f, 0.0f, w - 24.0f, h }), 16.0f,
                   presetInk, juce::Justification::centredLeft);
        return;
    }

    auto ink = button.isEnabled() ? presetInk : presetInkDisabled;

    // A toggled button takes the "svgoncolor" colour even when disabled, replacing the disabled
    // ink.
    if (button.getToggleState())
        ink = ZoStyle::readColour (button, svgOnColourKey, "0xff616263");

    const auto choice = chooseIcon (button.getButtonText(), w, h);
    auto shape = choice.load();

    // When the fit is refused, nothing is drawn and the colour is left unset.
    if (! ZoStyle::fitIntoBox (shape, choice.box))
        return;

    g.setColour (ink);

    if (choice.stroked)
        g.strokePath (shape, ZoStyle::plainStroke());
    else
        g.fillPath (shape);
}

//==============================================================================
ZoCLAF_DirButton::~ZoCLAF_DirButton() = default;

juce::Rectangle<float> ZoCLAF_DirButton::getDigitBox (float w, float h) noexcept
{
    // The lower-right quarter of the button, where the digit of "?1" and "?2" goes: for 40 x 30 it
    // is (20, 15, 20, 15).
    return { w * 0.5f, h * 0.5f, w * 0.5f, h * 0.5f };
}

juce::Rectangle<float> ZoCLAF_DirButton::getTextBox (float w, float h) noexcept
{
    // For h = 30 the inset is 2.4, giving (2.4, 2.4, w - 4.8, 25.2).
    return ZoStyle::nonNegative ({ 0.08f * h, 0.08f * h, w - 0.16f * h, h - 0.16f * h });
}

ZoStyle::IconChoice ZoCLAF_DirButton::chooseIcon (const juce::String& text, float w, float h) noexcept
{
    using namespace ZoIconData;
    // Shared box, inset 0.2 of the height on every side: for w = 60, h = 30 it is (6, 6, 48, 18).
    // icon() passes it through nonNegative.
    const juce::Rectangle<float> a (0.2f * h, 0.2f * h, w - 0.4f * h, h - 0.4f * h);

    // ">" uses the left arrow's data; drawButtonText flips it through isMirrored.
    if (text == "<" || text == ">")     return icon (svgLeft, svgLeftSize, a);
    if (text == "?")                    return icon (svgDice, svgDiceSize, a);
    if (text == "x")                    return icon (svgCross, svgCrossSize, a);
    // The question mark takes the left 0.8 of the box, leaving the digit room at the lower right:
    // (6, 6, 48, 18) becomes (6, 6, 38.4, 18).
    if (text == "?1" || text == "?2")   return icon (svgQuestion, svgQuestionSize, ZoStyle::nonNegative (a).withWidth (0.8f * juce::jmax (0.0f, a.getWidth())));
    if (text == "><1")                  return icon (svgForeBackArrow, svgForeBackArrowSize, a);
    if (text == "><2")                  return icon (svgForeBackArrow2, svgForeBackArrow2Size, a);
    if (text == "slide")                return icon (svgSlide, svgSlideSize, a);
    if (text == "key")                  return icon (svgKey, svgKeySize, { 0.09f * h, 0.09f * h, w - 0.18f * h, h - 0.18f * h });

    return {};
}

void ZoCLAF_DirButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                             bool highlighted, bool)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();

    // Skips buttons one unit or less wide or high, where the half-unit inset rectangle would have
    // no area.
    if (w - 1.0f <= 0.0f || h - 1.0f <= 0.0f)
        return;

    const auto corner = (float) ZoStyle::readNumber (button, cornerKey, 2.0);
    // Inset half a unit on every side. The hover outline is stroked along this same path, and
    // corners are rounded only where getConnectedEdgeFlags leaves an edge free.
    const auto border = ZoStyle::roundedRectangle ({ 0.5f, 0.5f, w - 1.0f, h - 1.0f }, corner,
                                                   ZoStyle::cornersForConnectedEdges (button.getConnectedEdgeFlags()));
    const auto enabled = button.isEnabled();
    const auto onColour = button.findColour (juce::TextButton::buttonOnColourId);

    // A disabled button shows the off colour even while on.
    g.setColour (ZoStyle::isOn (button) && enabled ? onColour : button.findColour (juce::TextButton::buttonColourId));
    g.fillPath (border);

    // The brighter outline needs both hover and enabled.
    if (highlighted && enabled)
    {
        g.setColour (onColour.brighter (0.1f));
        g.strokePath (border, ZoStyle::plainStroke());
    }
}

void ZoCLAF_DirButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // A disabled button keeps its box but draws neither text nor icon.
    if (! button.isEnabled())
        return;

    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const auto text = button.getButtonText();
    const auto ink = button.findColour (ZoStyle::isOn (button) ? juce::TextButton::textColourOnId
                                                               : juce::TextButton::textColourOffId);

    // Any "svg" of 1 or more selects the icon, unlike the preset look, which needs exactly 1.
    if (ZoStyle::readInt (button, svgModeKey, 0) <= 0)
    {
        drawText (g, text, ZoStyle::readText (button, fontFaceKey, "Regular"), getTextBox (w, h),
                  (float) ZoStyle::readNumber (button, fontSizeKey, 0.65), ink, juce::Justification::centred);
        return;
    }

    const auto choice = chooseIcon (text, w, h);
    auto shape = choice.load();

    // Flipped about the x = 0 axis before fitting, so the fit works on the mirrored shape.
    if (isMirrored (text))
        shape.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f));

    if (ZoStyle::fitIntoBox (shape, choice.box))
    {
        g.setColour (ink);
        g.fillPath (shape);
    }

    // The digit is drawn even when the icon did not fit. substring (1) leaves "1" or "2".
    if (text == "?1" || text == "?2")
        drawText (g, text.substring (1), "Regular", getDigitBox (w, h), 0.99f, ink, juce::Justification::centredBottom);
}
