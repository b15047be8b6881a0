/*
 * Implements the combo-box and popup menu styles declared in the header. MenuBox hands painting to
 * the base style's paintComboBox and places its caption label clear of the chevron. SelMenu
 * replaces the popup background and blanks out the border, column separator, combo box and window
 * frame. Menu outlines the box, draws two triangles in the button area, and sizes a bold caption
 * from the "fontsize" property through captionPointHeight. Its positionComboBoxText also applies
 * that font and centres the caption.
 */
#include "style/ZoCLAF_Menus.h"

#include "style/ZoFont.h"
#include "style/ZoStyleRules.h"

#include <cmath>

namespace
{
    const juce::Identifier arrowFlagKey ("arrowflag");
    const juce::Identifier fontSizeKey ("fontsize");
    // The fill of SelMenu's popup background.
    const juce::Colour selMenuBackground { 0xff40434a };
}

//==============================================================================
ZoCLAF_MenuBox::ZoCLAF_MenuBox() = default;
ZoCLAF_MenuBox::~ZoCLAF_MenuBox() = default;

void ZoCLAF_MenuBox::drawComboBox (juce::Graphics& g, int, int, bool, int, int, int, int, juce::ComboBox& box)
{
    // Unlike the base style's boxes, the chevron shows whether or not the pointer is over it.
    paintComboBox (g, box, box.isMouseButtonDown(), true);
}

juce::Font ZoCLAF_MenuBox::getComboBoxFont (juce::ComboBox&)
{
    // A fixed 12-point caption, whatever the box height.
    return ZoFont::withPointHeight ("Regular", 12.0f);
}

juce::Rectangle<int> ZoCLAF_MenuBox::getCaptionBounds (int width, int height) noexcept
{
    // Keeps 8 units clear on the left and 20 on the right. Example: width 100 gives (8, 0, 72, H),
    // and a box under 28 wide gives width 0.
    return { 8, 0, juce::jmax (0, width - 28), height };
}

void ZoCLAF_MenuBox::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    label.setBounds (getCaptionBounds (box.getWidth(), box.getHeight()));
}

void ZoCLAF_MenuBox::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // Forwards to the base style unchanged.
    ZoCLAF_Base::drawLabel (g, label);
}

//==============================================================================
ZoCLAF_CcMenu::~ZoCLAF_CcMenu() = default;

//==============================================================================
ZoCLAF_SelMenu::~ZoCLAF_SelMenu() = default;

void ZoCLAF_SelMenu::drawPopupMenuBackgroundWithOptions (juce::Graphics& g, int width, int height,
                                                         const juce::PopupMenu::Options&)
{
    g.setColour (selMenuBackground);
    // The fill is inset by 2 units on every side, leaving a transparent margin around the rounded
    // shape.
    g.fillRoundedRectangle (ZoStyle::nonNegative ({ 2.0f, 2.0f, (float) width - 4.0f, (float) height - 4.0f }), 4.0f);
}

int ZoCLAF_SelMenu::getPopupMenuBorderSizeWithOptions (const juce::PopupMenu::Options&)
{
    // With a border and a column separator of 0, the popup adds no space around its items or
    // between its columns.
    return 0;
}

int ZoCLAF_SelMenu::getPopupMenuColumnSeparatorWidthWithOptions (const juce::PopupMenu::Options&)
{
    return 0;
}

// Paints nothing for the box itself.
void ZoCLAF_SelMenu::drawComboBox (juce::Graphics&, int, int, bool, int, int, int, int, juce::ComboBox&) {}

void ZoCLAF_SelMenu::drawResizableFrame (juce::Graphics& g, int w, int h, const juce::BorderSize<int>& border)
{
    // With no border there is no frame area, so nothing is drawn.
    if (border.isEmpty())
        return;

    // The frame is drawn in fully transparent black, so a resizable window shows none.
    const juce::Rectangle<int> full (0, 0, w, h);
    juce::Graphics::ScopedSaveState saved (g);
    // The clip is cut down to the border ring before the two outlines are drawn.
    g.excludeClipRegion (border.subtractedFrom (full));
    g.setColour (juce::Colours::transparentBlack);
    g.drawRect (full);
    g.drawRect (full.reduced (1));
}

//==============================================================================
ZoCLAF_Menu::~ZoCLAF_Menu() = default;

int ZoCLAF_Menu::captionPointHeight (int boxHeight, double fontSize) noexcept
{
    // Example: a 24-high box with the default 0.58 gives 13.92, which rounds to 14.
    return ZoStyle::truncToInt (std::round ((double) boxHeight * fontSize));
}

void ZoCLAF_Menu::drawComboBox (juce::Graphics& g, int width, int height, bool, int buttonX, int buttonY,
                                int buttonW, int buttonH, juce::ComboBox& box)
{
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height), 1.0f);

    // An arrowflag of 0 or below leaves only the outline.
    if (ZoStyle::readInt (box, arrowFlagKey, 1) < 1)
        return;

    const auto bx = (float) buttonX, by = (float) buttonY, bw = (float) buttonW, bh = (float) buttonH;
    juce::Path arrows;
    // The upper triangle points up, spanning 25 to 45 percent of the button height. The lower one
    // points down, spanning 75 to 55 percent, which leaves a gap between 45 and 55. Both span 33
    // to 67 percent of the width.
    arrows.addTriangle (bx + 0.5f * bw, by + 0.25f * bh, bx + 0.67f * bw, by + 0.45f * bh, bx + 0.33f * bw, by + 0.45f * bh);
    arrows.addTriangle (bx + 0.5f * bw, by + 0.75f * bh, bx + 0.67f * bw, by + 0.55f * bh, bx + 0.33f * bw, by + 0.55f * bh);

    // The arrow colour's alpha is scaled to 60 percent, or to 30 percent while the box is
    // disabled.
    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withMultipliedAlpha (box.isEnabled() ? 0.6f : 0.3f));
    g.fillPath (arrows);
}

juce::Font ZoCLAF_Menu::getComboBoxFont (juce::ComboBox& box)
{
    // The default of 0.58 applies when the box has no "fontsize" property.
    const auto points = captionPointHeight (box.getHeight(), ZoStyle::readNumber (box, fontSizeKey, 0.58));
    return ZoFont::withPointHeight ("SemiBold", (float) points).boldened();
}

void ZoCLAF_Menu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const auto w = box.getWidth();
    // The label starts at x 2 and takes about four fifths of the width. Example: width 100 gives
    // (2, 0, 80, H), leaving the right 18 units for the arrows.
    label.setBounds (2, 0, w - juce::roundToInt (0.2 * w), box.getHeight());
    label.setFont (getComboBoxFont (box));
    label.setJustificationType (juce::Justification::centred);
    // Lets the caption squeeze horizontally to a tenth of its natural width before it is
    // shortened, so long names still fit the narrow label.
    label.setMinimumHorizontalScale (0.1f);
}
