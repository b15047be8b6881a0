#pragma once

#include "style/ZoCLAF_Base.h"

// Combo-box and menu styles. Message thread only.

// The drop-down choice boxes of the sequencer controls and the scale editor: a rounded box
// (0xff27282c while pressed) with a down chevron that is always shown, and the caption centred
// between x = 8 and the 20-unit chevron zone. Its popup menus are the base style's. Not shared:
// each panel holds its own instance, declared before the boxes that use it.
class ZoCLAF_MenuBox : public ZoCLAF_Base
{
public:
    ZoCLAF_MenuBox();
    ~ZoCLAF_MenuBox() override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;

    // The caption's bounds in a box of this size: (8, 0, W - 28, H), the width not below 0.
    static juce::Rectangle<int> getCaptionBounds (int width, int height) noexcept;
};

// A combo-box style that the lane control panel keeps but installs on nothing; it draws as the
// base style does.
class ZoCLAF_CcMenu : public ZoCLAF_Base
{
public:
    ~ZoCLAF_CcMenu() override;
};

// A menu style that every lane row's left strip holds by value but never installs: a flat
// rounded popup background in 0xff40434a with no border, no column separator, no combo box and
// an invisible resizable frame.
class ZoCLAF_SelMenu : public ZoCLAF_Base
{
public:
    ~ZoCLAF_SelMenu() override;

    void drawPopupMenuBackgroundWithOptions (juce::Graphics&, int width, int height,
                                             const juce::PopupMenu::Options&) override;
    int getPopupMenuBorderSizeWithOptions (const juce::PopupMenu::Options&) override;
    int getPopupMenuColumnSeparatorWidthWithOptions (const juce::PopupMenu::Options&) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    void drawResizableFrame (juce::Graphics&, int w, int h, const juce::BorderSize<int>&) override;
};

// A combo-box style that the scale editor keeps but never installs: an outline in the box's
// outline colour, up and down triangles in the arrow button area while "arrowflag" (default 1)
// is 1 or more, and a bold "SemiBold" caption sized by "fontsize" (a fraction of the box
// height, default 0.58).
class ZoCLAF_Menu : public ZoCLAF_Base
{
public:
    ~ZoCLAF_Menu() override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    // The caption's point height for a box of this height: round(height x fontsize).
    static int captionPointHeight (int boxHeight, double fontSize) noexcept;
};
