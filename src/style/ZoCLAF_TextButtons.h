#pragma once

#include "style/ZoCLAF_Base.h"

// Buttons that show a caption or a plain shape. A button is lit while it is toggled on or held
// down. Colours come from the TextButton colour ids (buttonColourId, buttonOnColourId,
// textColourOffId, textColourOnId) and from fixed values. All but ZoCLAF_StpLockButton draw
// everything in drawButtonBackground. Shared through juce::SharedResourcePointer; message
// thread only.

// The lane menus' "Randomize" and "Reset": a rounded box and the caption centred, greyed
// (0xff909090) while disabled and not lit.
class ZoCLAF_RndRstButton : public ZoCLAF_Base
{
public:
    ~ZoCLAF_RndRstButton() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;

    // Text-on when lit, 0xff909090 when disabled, else text-off.
    static juce::Colour captionColour (bool lit, bool enabled, juce::Colour textOn, juce::Colour textOff) noexcept;
};

// The lane menus' "Reset Locks": the box of ZoCLAF_RndRstButton with a dot before the caption,
// both laid out between margins of 38 units.
class ZoCLAF_RstLocksButton : public ZoCLAF_Base
{
public:
    ~ZoCLAF_RstLocksButton() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;

    struct Layout
    {
        juce::Point<float> dotCentre;
        juce::Rectangle<float> caption;
    };

    static Layout getLayout (float width, float height) noexcept;

    // The dot: a disc of radius 4 as a polygon of 126 points, from the top clockwise.
    static juce::Path makeDot (juce::Point<float> centre);
};

// Two-state toggles ("Clock"/"Gate", "Retrig", the scale lock): the caption in fixed colours,
// dark (0xff1a1b1e) on the button-on colour when lit, light (0xa6ffffff) otherwise; the enabled
// state changes nothing.
class ZoCLAF_ClkGateButton : public ZoCLAF_Base
{
public:
    ~ZoCLAF_ClkGateButton() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;
};

// The rename dialog's OK and Cancel: only pressing counts, not the toggle state. "Cancel" is
// set left-aligned from x 1, any other caption centred.
class ZoCLAF_OkButton : public ZoCLAF_Base
{
public:
    ~ZoCLAF_OkButton() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;
};

// The step-lock buttons of the step editors: a filled ellipse, brighter while highlighted;
// nothing while disabled.
class ZoCLAF_StpLckButton : public ZoCLAF_Base
{
public:
    ~ZoCLAF_StpLckButton() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;

    // Button-on colour when on, else the button colour; brightened by 0.2 (on) or 0.08 (off)
    // when highlighted.
    static juce::Colour fillColour (bool on, bool highlighted, juce::Colour onColour, juce::Colour offColour) noexcept;
};

// The menu bar's step-lock toggle: a 32-high band across the middle (0x26ffffff while held
// down, none while disabled) and, with "svg" 1, a padlock in the text-on colour while on,
// 0xff505050 while off; otherwise its caption at 16 points in 0xb2ffffff.
class ZoCLAF_StpLockButton : public ZoCLAF_Base
{
public:
    ~ZoCLAF_StpLockButton() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;
};
