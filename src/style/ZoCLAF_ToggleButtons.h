#pragma once

#include "style/ZoCLAF_Base.h"
#include "style/ZoShapeCache.h"

#include <array>
#include <cstdint>

// Styles of the toggle buttons and the on/off step cells. Each draws the whole button, caption
// included, in drawButtonBackground; drawButtonText draws nothing. They read the button's own
// state (toggle state, held down, enabled with every parent) and its TextButton colour ids:
// buttonColourId, buttonOnColourId, textColourOffId, textColourOnId. Each is shared through
// juce::SharedResourcePointer; message thread only.

// A step cell of the gate and hold lanes: its look's background (ZoCellLook), a circle in the
// button colour at alpha 0.65 + 0.35 x the look's fade (filled when on, outlined when off), and
// the step number (gate cells, "isgate" 1) or a hold arrow (every other cell). Opaque: the
// background covers every pixel the cell touches. The cells repaint many times a second while
// the playhead passes, so their shapes are made once for each cell size and drawn again from
// there.
class ZoCLAF_StepGateButton2 : public ZoCLAF_Base
{
public:
    ZoCLAF_StepGateButton2();
    ~ZoCLAF_StepGateButton2() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;

    juce::Path holdPath;
    std::array<juce::Path, 16> numberPaths;

    // The numeral index (0 to 15) for a cell's text: the number it begins with, less one,
    // held to the table; 0 for no number or one of 0 or less.
    static int numeralIndexForText (const juce::String& text) noexcept;

    // The box the step number is fitted into: 30 wide (29 for the numbers 1 and 11) and
    // `boxHeight` high, from (cx - 15, cy - boxHeight / 2).
    static juce::Rectangle<float> getNumberBox (float width, float height, int number, float boxHeight) noexcept;

    // The circle's colour: the button colour at alpha 0.65 + 0.35 x fade, or 0xff383b41 when
    // disabled.
    static juce::Colour circleColour (juce::Colour buttonColour, double fade, bool enabled) noexcept;

    // How many cell sizes have their shapes made (for tests).
    std::size_t cachedSizes() const noexcept { return cellShapes.size(); }

private:
    // The shapes of a cell of one size: the circle filled and as its one-point outline, each
    // numeral fitted into its number's box, and the hold arrow's stroke outline.
    struct CellShapes
    {
        juce::Path disc, ring, arrow;
        std::array<juce::Path, 16> numerals;
    };

    // Width, height and the device scale (bits of the float), which sets how finely the
    // arrow's stroke follows its curves.
    using CellKey = std::array<std::uint32_t, 3>;
    using CellCache = ZoShapeCache<CellKey, CellShapes, 8>;

    CellShapes makeCellShapes (float width, float height, float deviceScale) const;

    // Numeral `index` fitted into the box of `number` in a cell of that size; empty when it
    // does not fit.
    juce::Path fittedNumeral (int index, int number, float width, float height) const;

    CellCache cellShapes;
};

// A pitch-class toggle of the scale editor: a filled circle, brightened while hovered, with the
// note name when "istext" is 1. The enabled state is not consulted.
class ZoCLAF_ScaleNoteButton : public ZoCLAF_Base
{
public:
    ~ZoCLAF_ScaleNoteButton() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;
};

// The scale editor's preset-name button: a rounded box (0x14ffffff while held down), the name
// centred and a down chevron at the right.
class ZoCLAF_ScalePresetButton : public ZoCLAF_Base
{
public:
    ~ZoCLAF_ScalePresetButton() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;
};

// The tooltip strip's "Global Settings" toggle: that caption, whatever the button's text, and
// a chevron at the right that points up while off and down while on. No background.
class ZoCLAF_GlobalSettingButton : public ZoCLAF_Base
{
public:
    ~ZoCLAF_GlobalSettingButton() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;
};

// A power toggle: the button colour, the power symbol when the text is "power" (scaled by the
// property "scale", default 1), and a grey outline while hovered.
class ZoCLAF_PowerButton : public ZoCLAF_Base
{
public:
    ~ZoCLAF_PowerButton() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;
};

// A two-segment "Clock"/"Gate" switch that the sequencer controls keep but never install: the
// active segment (top when off, bottom when on) in the button-on colour.
class ZoCLAF_StepGateButton : public ZoCLAF_Base
{
public:
    ~ZoCLAF_StepGateButton() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;

    struct Segments { juce::Rectangle<float> top, bottom; };
    static Segments getSegments (float width, float height) noexcept;
};
