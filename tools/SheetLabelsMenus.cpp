// The sheet of the label, combo-box and menu styles.

#include "StyleSheetSupport.h"

#include "style/ZoCLAF_Labels.h"
#include "style/ZoCLAF_Menus.h"

namespace StyleSheet
{
    namespace
    {
        // Lets the sheet draw a combo box as pressed, since nothing here holds a mouse button.
        struct PressedComboPainter : ZoCLAF_Base
        {
            using ZoCLAF_Base::paintComboBox;
        };

        // The painter captures the size, text, properties and justification by value, but captures
        // the style by reference. The style must therefore stay alive until the sheet has drawn
        // the cell, which holds here because every caller finishes its sheet before its styles go
        // out of scope.
        Sheet::Cell labelCell (const juce::String& caption, juce::LookAndFeel& style, juce::Point<int> size,
                               const juce::String& text, const Properties& properties,
                               juce::Justification justification = juce::Justification::centred)
        {
            return { caption, [&style, size, text, properties, justification] (juce::Graphics& g)
            {
                // A fresh Label is built on every paint call, so no state is carried from one cell
                // or one repaint to the next.
                juce::Label label ({}, text);
                label.setSize (size.x, size.y);
                label.setJustificationType (justification);
                label.setColour (juce::Label::textColourId, juce::Colours::white);
                setProperties (label, properties);
                // The style is attached only around the draw call and detached again before the
                // label is destroyed at the end of the lambda, so the label keeps no link to a
                // shared style instance.
                label.setLookAndFeel (&style);
                style.drawLabel (g, label);
                label.setLookAndFeel (nullptr);
            } };
        }

        // Builds a combo-box cell in the same way as labelCell, capturing the style by reference.
        // When pressed is false the whole box is painted; when it is true the background and
        // caption are drawn separately.
        Sheet::Cell comboCell (const juce::String& caption, juce::LookAndFeel& style, juce::Point<int> size,
                               bool enabled, bool pressed, const Properties& properties = {})
        {
            return { caption, [&style, size, enabled, pressed, properties] (juce::Graphics& g)
            {
                juce::ComboBox box;
                box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff3b3f45));
                box.setColour (juce::ComboBox::arrowColourId, juce::Colours::white);
                box.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff8d9199));
                box.setColour (juce::ComboBox::textColourId, juce::Colours::white);
                setProperties (box, properties);
                // The style is attached before setBounds, so the resize that follows lets this
                // style place the box's caption label.
                box.setLookAndFeel (&style);
                // Three items get the IDs 1, 2 and 3, so selecting ID 3 shows the last and longest
                // caption without sending a change notification.
                box.addItemList ({ "Clock", "Gate", "Midi Trig" }, 1);
                box.setSelectedId (3, juce::dontSendNotification);
                box.setBounds (0, 0, size.x, size.y);
                box.setEnabled (enabled);
                box.setVisible (true);

                if (! pressed)
                {
                    // The box paints itself and its child caption label, ignoring the component's
                    // alpha level.
                    box.paintEntireComponent (g, true);
                }
                else if (auto* label = dynamic_cast<juce::Label*> (box.getChildComponent (0)))
                {
                    // In the pressed case the background is painted through the using-declaration
                    // of PressedComboPainter, with no object needed. The caption then has to be
                    // drawn by hand. If the first child is not a Label, neither the background nor
                    // the caption is drawn.
                    PressedComboPainter::paintComboBox (g, box, true, true);
                    // drawLabel paints at the label's local coordinates, so the origin moves to
                    // where the label sits inside the box. The saved state restores the origin
                    // when this scope ends.
                    juce::Graphics::ScopedSaveState saved (g);
                    g.setOrigin (label->getPosition());
                    style.drawLabel (g, *label);
                }

                box.setLookAndFeel (nullptr);
            } };
        }
    }

    // Five styles are shared through SharedResourcePointer and three are plain locals. All of them
    // outlive sheet.finish(), which draws cells that hold references to them.
    juce::Image renderLabelAndMenuSheet()
    {
        juce::SharedResourcePointer<ZoCLAF_Label2> label2;
        juce::SharedResourcePointer<ZoCLAF_InfoSvgLabel> info;
        juce::SharedResourcePointer<ZoCLAF_TooltipLabel> tooltip;
        juce::SharedResourcePointer<ZoCLAF_NameLabel> nameLabel;
        juce::SharedResourcePointer<ZoCLAF_CcMenu> ccMenu;
        ZoCLAF_MenuBox menuBox;
        ZoCLAF_SelMenu selMenu;
        ZoCLAF_Menu menu;

        // Property keys used by the Label2 row; they are passed to labelCell inside Properties.
        const juce::Identifier size ("size"), font ("font");
        Sheet sheet ("Labels and menus", 1140);

        sheet.row ("ZoCLAF_Label2 (140 x 30): band 12 (default), 13, 30; \"font\" Light; left and right justified", { 140, 30 }, {
            labelCell ("no size", *label2, { 140, 30 }, "PATTERN", {}),
            labelCell ("size 13", *label2, { 140, 30 }, "PATTERN", { { size, 13 } }),
            labelCell ("size 30", *label2, { 140, 30 }, "PATTERN", { { size, 30 } }),
            labelCell ("size -4 (none)", *label2, { 140, 30 }, "PATTERN", { { size, -4 } }),
            labelCell ("font Light", *label2, { 140, 30 }, "PATTERN", { { font, "Light" } }),
            labelCell ("left", *label2, { 140, 30 }, "Root", {}, juce::Justification::centredLeft),
            labelCell ("right", *label2, { 140, 30 }, "Root", {}, juce::Justification::centredRight),
        }, 150);

        // The first cell is 20 x 20 although the row is declared with a 40 x 24 size.
        sheet.row ("ZoCLAF_InfoSvgLabel (never laid out): 20 x 20 with text (not drawn), 40 x 24", { 40, 24 }, {
            labelCell ("20 x 20", *info, { 20, 20 }, "text", {}),
            labelCell ("40 x 24", *info, { 40, 24 }, "text", {}),
        }, 90);

        std::vector<Sheet::Cell> tips;

        // Each tooltip text also serves as its own caption. The texts differ only in where their
        // underscores fall and how many there are.
        for (const auto* text : { "Step Size_Sets how many steps the lane plays", "No underscore uses the whole strip",
                                  "Two_under_scores", "Ends in its only underscore_", "\"Quoted_underscore\"_is kept" })
            tips.push_back (labelCell (text, *tooltip, { 520, 20 }, text, {}, juce::Justification::centredLeft));

        // Same text as the first tooltip cut short, drawn in 100 units instead of 520.
        tips.push_back (labelCell ("100 wide", *tooltip, { 100, 20 }, "Step Size_Sets how many", {}, juce::Justification::centredLeft));
        sheet.row ("ZoCLAF_TooltipLabel (520 x 20): title in 138 units, description from 154", { 520, 20 }, tips, 540);

        sheet.row ("ZoCLAF_NameLabel and ZoCLAF_CcMenu (never installed) draw as the base style", { 120, 24 }, {
            labelCell ("ZoCLAF_NameLabel", *nameLabel, { 120, 24 }, "Gate A", {}),
            comboCell ("ZoCLAF_CcMenu", *ccMenu, { 120, 24 }, true, false),
        }, 150);

        // Only the second cell passes pressed = true, so it alone takes the hand-drawn path in
        // comboCell.
        sheet.row ("ZoCLAF_MenuBox (100 x 24): chevron always shown; pressed; disabled; 28 wide (no caption); 15 wide", { 100, 24 }, {
            comboCell ("resting", menuBox, { 100, 24 }, true, false),
            comboCell ("pressed", menuBox, { 100, 24 }, true, true),
            comboCell ("disabled", menuBox, { 100, 24 }, false, false),
            comboCell ("28 wide", menuBox, { 28, 24 }, true, false),
            comboCell ("15 wide", menuBox, { 15, 24 }, true, false),
        }, 130);

        // The first and third cells are built directly from a caption and a lambda rather than
        // through labelCell or comboCell.
        sheet.row ("ZoCLAF_SelMenu (never installed): popup background; combo box and frame draw nothing", { 120, 80 }, {
            { "popup 120 x 80", [&selMenu] (juce::Graphics& g)
              {
                  selMenu.drawPopupMenuBackgroundWithOptions (g, 120, 80, juce::PopupMenu::Options());
                  // Following juce's drawPopupMenuItem argument order, the flags ask for an item
                  // that is not a separator and is active, highlighted and ticked, with no
                  // sub-menu. The item rectangle is inset 2 units on each side of the 120-wide
                  // popup.
                  selMenu.drawPopupMenuItem (g, { 2, 10, 116, 30 }, false, true, true, true, false, "Highlighted", {}, nullptr, nullptr);
              } },
            comboCell ("combo box", selMenu, { 120, 24 }, true, false),
            { "resizable frame", [&selMenu] (juce::Graphics& g) { selMenu.drawResizableFrame (g, 120, 80, juce::BorderSize<int> (4)); } },
        }, 150);

        // Property keys for the Menu row, declared here since only that row uses them.
        const juce::Identifier arrowFlag ("arrowflag"), fontSize ("fontsize");
        sheet.row ("ZoCLAF_Menu (never installed; 120 x 24): outline, arrows, bold caption sized by \"fontsize\"", { 120, 24 }, {
            comboCell ("resting", menu, { 120, 24 }, true, false),
            comboCell ("disabled (arrows fainter)", menu, { 120, 24 }, false, false),
            comboCell ("arrowflag 0", menu, { 120, 24 }, true, false, { { arrowFlag, 0 } }),
            comboCell ("fontsize 0.4", menu, { 120, 24 }, true, false, { { fontSize, 0.4 } }),
        }, 150);

        // finish() runs while every style above is still alive, which the reference captures in
        // the cells depend on.
        return sheet.finish();
    }
}
