#pragma once

#include "style/ZoCLAF_Base.h"
#include "style/ZoStyleRules.h"

// Buttons whose face is an icon rather than a caption: the button's text only chooses the
// icon and is never shown. Each draws the whole button in drawButtonBackground and nothing in
// drawButtonText, reads the button's own state rather than the flags it is handed, takes its
// colours from the TextButton colour ids, and loads its icon afresh on every paint. Shared
// through juce::SharedResourcePointer; message thread only.

// The small icon buttons of the section headers, lane rows and lane menus: "dice", "menu",
// "pen", "close" or "lock", in the button colour (button-on colour while on or held down,
// 0xff51565e disabled). "dice" and "menu" sit on a square that lights with the hover "fade"
// (white at 0.08 x fade) and is 0xff3b3f45 while on.
class ZoCLAF_IconButton : public ZoCLAF_Base
{
public:
    ~ZoCLAF_IconButton() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;

    // The square (0, H/2 - W/2, W, W): as wide as the button, centred on it vertically.
    static juce::Rectangle<float> getCentreSquare (float width, float height) noexcept;

    // The square's fill: white at alpha 0.08 x fade, or 0xff3b3f45 while on.
    static juce::Colour squareColour (bool on, double fade) noexcept;
};

// An icon on a filled rounded square: "menu" or "pen" (stretched into its box and shrunk to
// 0.9), in the text-on colour while toggled, else the text-off colour. "dice", "menu" and
// "pen" also show the hover "fade" over the square.
class ZoCLAF_IconMenuButton : public ZoCLAF_Base
{
public:
    ~ZoCLAF_IconMenuButton() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;
};

// One segment of the six-segment play-direction chooser: its text 0 to 5 chooses the
// direction icon, its "index" property (0 to 5) its place; only the outer ends are rounded.
// A lit segment (on or held down) is washed over with 0x26ffffff.
class ZoCLAF_DirSvgButton : public ZoCLAF_Base
{
public:
    ~ZoCLAF_DirSvgButton() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;

    // The left corners round only on segment 0, the right ones only on segment 5.
    static ZoStyle::Corners cornersForIndex (int index) noexcept;

    // The box the icon of direction n is fitted into.
    static juce::Rectangle<float> getIconBox (int direction, float width, float height) noexcept;
};

// The lane menus' shift-left (text "0") and shift-right (text "1") buttons: an open arrow on
// a rounded box.
class ZoCLAF_NudgeButton : public ZoCLAF_Base
{
public:
    ~ZoCLAF_NudgeButton() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;

    // The arrow's colour: text-on while lit or under the mouse, else text-off; while the hover
    // fade is above 0 it is the text-off colour brightened by 1.1 x fade instead.
    static juce::Colour arrowColour (bool lit, bool mouseOver, double fade, juce::Colour textOn, juce::Colour textOff) noexcept;
};

// The pattern panel's Generate button: the icon alone, in the button colour, or 0x80ffffff
// while held down.
class ZoCLAF_GenButton : public ZoCLAF_Base
{
public:
    ~ZoCLAF_GenButton() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;
};
