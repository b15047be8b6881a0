#pragma once

#include "style/ZoCLAF_Base.h"

#include <array>

// The small value boxes: rotary-style sliders drawn as a number or an icon, most with up and
// down arrows that fade in while the pointer rests on the box. Each style draws the whole
// slider from its own size (never from the rectangle it is handed) and reads one component
// property, "fade" (0 to 1, default 0), the hover level that the hover-fading slider writes.
// Colours come from the slider's textBoxTextColourId and backgroundColourId. Each is shared
// through juce::SharedResourcePointer; message thread only.

// The value sliders of the lane and section menus: the value text at the bottom, arrows at the
// right that never fade out completely (alpha 0.3 + 0.63 x fade). A disabled box draws nothing.
class ZoCLAF_Numbox2 : public ZoCLAF_Base
{
public:
    ~ZoCLAF_Numbox2() override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    struct Layout { juce::Rectangle<float> text, arrows; };
    static Layout getLayout (float width, float height) noexcept;

    // The point height the value is drawn at: 20, or, for a value that would not fit a text
    // area this wide whole at 20 (such as "OFF", "100%" or "C#1" in the menus' narrow boxes,
    // which the fitted text would end in "..."), the largest height in quarter points, down to
    // 8, at which it fits.
    static float valuePointHeight (const juce::String& text, float width);

    static constexpr float valuePoints = 20.0f;
};

// A lane's play-direction box: the direction's icon over a faint hover fill. A disabled box
// shows its icon in 0xff51565e; a value outside 0 to 5 shows no icon.
class ZoCLAF_Dirbox : public ZoCLAF_Base
{
public:
    ~ZoCLAF_Dirbox() override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    // The direction a slider value shows: the value cut towards zero, or -1 outside 0 to 5.
    static int directionForValue (double value) noexcept;
};

// The export-length box: background, the value text centred, arrows that appear only while
// hovered (alpha 0.8 x fade). A disabled box shows its background only.
class ZoCLAF_Barbox : public ZoCLAF_Base
{
public:
    ~ZoCLAF_Barbox() override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    struct Layout { juce::Rectangle<float> text, arrows; };
    static Layout getLayout (float width, float height) noexcept;
};

// A lane row's step-count box: the count as a numeral outline between an up chevron above and
// a down chevron below, which appear while hovered (alpha fade). Disabled, the numeral turns
// 0xff51565e and the chevrons stay as they are.
class ZoCLAF_StepSizebox : public ZoCLAF_Base
{
public:
    ZoCLAF_StepSizebox();
    ~ZoCLAF_StepSizebox() override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    // Element i is the outline of the numeral i + 1.
    std::array<juce::Path, 16> numberPaths;

    // The numeral shown for a slider text: the whole number it begins with, held to 1 to 16.
    static int numeralForText (const juce::String& sliderText) noexcept;

    // The box the numeral is fitted into: 30 wide (28 for the counts 1 and 11, whose numerals
    // would otherwise look off centre), `boxHeight` high, left edge at W / 2 - 15, centred
    // vertically between the two 10-unit arrow strips.
    static juce::Rectangle<float> getNumberBox (float width, float height, int count, float boxHeight) noexcept;
};

// A value box that the lane strip keeps but never installs: the value text in "Light" 18 and
// arrows at the right (alpha fade). Disabled: text in 0xff464646 and no arrows.
class ZoCLAF_CtrlBoxCc : public ZoCLAF_Base
{
public:
    ~ZoCLAF_CtrlBoxCc() override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
};
