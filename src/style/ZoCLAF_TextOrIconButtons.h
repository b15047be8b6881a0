#pragma once

#include "style/ZoCLAF_Base.h"
#include "style/ZoStyleRules.h"

// Two button styles that draw either the button's text or an icon that the text names. The
// component property "svg" (whole number, default 0) chooses. Colours come from the button's
// TextButton colour ids; icons are loaded afresh on every paint. Shared through
// juce::SharedResourcePointer; message thread only.

// The menu bar's look: a 32-high band across the button's middle (the button colour, or
// 0x26ffffff while held down; nothing while disabled) and, with "svg" exactly 1, the icon named
// by the text ("<", ">", "menu", "save", "heart", "undo", "redo", "lock") in 0xb2ffffff
// (0x33ffffff disabled, or the colour in "svgoncolor", default "0xff616263", while toggled);
// otherwise the text at 16 points in 0xb2ffffff from x 12.
class ZoCLAF_PresetButton : public ZoCLAF_Base
{
public:
    ~ZoCLAF_PresetButton() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;

    // The icon a text names on a button of this size; none for any other text.
    static ZoStyle::IconChoice chooseIcon (const juce::String& text, float width, float height) noexcept;
};

// A bordered button: a rounded box whose corners are square where the button is joined to a
// neighbour, with a brighter outline while hovered, and its text (typeface "fontface", height
// factor "fontsize", corner size "cornerfactor") or, with "svg" above 0, the icon its text names
// ("<", ">", "?", "x", "?1", "?2", "><1", "><2", "slide", "key"). A disabled button shows its
// box but neither text nor icon.
class ZoCLAF_DirButton : public ZoCLAF_Base
{
public:
    ~ZoCLAF_DirButton() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;

    // The icon a text names and its box; ">" is "<" mirrored, see isMirrored. For "?1" and
    // "?2" the box is the question mark's; the digit goes into getDigitBox.
    static ZoStyle::IconChoice chooseIcon (const juce::String& text, float width, float height) noexcept;
    static bool isMirrored (const juce::String& text) noexcept { return text == ">"; }
    static juce::Rectangle<float> getDigitBox (float width, float height) noexcept;

    // The box the text is set in: the button less 0.08 of its height on every side.
    static juce::Rectangle<float> getTextBox (float width, float height) noexcept;
};
