// Draws every style into PNG sheets, for a person to look at: the base style (popup menu
// items in each state, combo boxes resting, hovered and pressed, labels and text fitting, its
// other drawing, and every pre-rendered number label), every icon outline, and one sheet per
// family of widget styles with each class in each of its states (the Sheet*.cpp files).
//
// Usage: kestrune_style_sheet <output folder>

#include "StyleSheetSupport.h"
#include "style/ZoCLAF_Base.h"
#include "style/ZoNumberLabels.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
    // Every sheet is drawn in layout units and scaled by 2, so the 1140-unit width becomes a
    // 2280-pixel image.
    constexpr float sheetScale = 2.0f;
    constexpr int sheetWidth = 1140;

    const juce::Colour sheetBackground { 0xff1e1f22 };
    const juce::Colour captionInk { 0x99ffffff };
    const juce::Colour guideInk { 0x40ff8040 };
    const juce::Colour numberInk { 0xffe6e6e6 };

    // Gives the sheet the combo-box painting with the hover and press state chosen by hand,
    // since nothing here moves a real mouse.
    struct StyleProbe : ZoCLAF_Base
    {
        using ZoCLAF_Base::paintComboBox;
    };

    // A bubble with a fixed 100 by 40 content size and no content, which is all drawBubble needs
    // to paint the frame on its own.
    struct EmptyBubble : juce::BubbleComponent
    {
        void getContentSize (int& w, int& h) override { w = 100; h = 40; }
        void paintContent (juce::Graphics&, int, int) override {}
    };

    // Captions use the style's own text routine, 12 high in a 16-high band at the given width.
    void caption (juce::Graphics& g, const juce::String& text, float x, float y, float w = 260.0f)
    {
        ZoCLAF_Base::drawText3 (g, text, "Regular", { x, y, w, 16.0f }, 12.0f, captionInk,
                                juce::Justification::centredLeft);
    }

    void guide (juce::Graphics& g, juce::Rectangle<float> r)
    {
        g.setColour (guideInk);
        // Half a unit wide, which at the sheet's scale of 2 is one pixel.
        g.drawRect (r, 0.5f);
    }

    //==============================================================================
    float drawMenu (juce::Graphics& g, ZoCLAF_Base& style, float x, float y)
    {
        caption (g, "Popup menu items", x, y, 200.0f);
        y += 20.0f;

        struct Item
        {
            juce::String text;
            // Aggregate initialisation fills these in order: separator, active, highlighted,
            // ticked, subMenu, header, width. Each entry names only as many values as it needs to
            // change from the defaults.
            bool separator = false, active = true, highlighted = false, ticked = false, subMenu = false, header = false;
            int width = 200;
        };

        const Item items[] = {
            { "MODES", false, true, false, false, false, true },
            { "Section Header", false, true, false, false, false, true },
            { "Normal" },
            { "Highlighted", false, true, true },
            { "Ticked", false, true, false, true },
            { "Ticked, highlighted", false, true, true, true },
            { "Inactive", false, false },
            { "Inactive, highlighted", false, false, true },
            { "Inactive, ticked", false, false, false, true },
            { "Sub-menu", false, true, false, false, true },
            { "Inactive sub-menu", false, false, false, false, true },
            { "Ticked with sub-menu", false, true, true, true, true },
            { {}, true },
            { "A text far too long for the item, squeezed then shortened" },
            { "Narrow (32 wide)", false, true, true, true, true, false, 32 },
        };

        // The first pass measures every item, so that the background can be sized to the total
        // before any item is drawn over it.
        int total = 0;
        std::vector<int> heights;

        for (const auto& item : items)
        {
            int w = 0, h = 0;
            // The -1 leaves the standard item height to the style rather than fixing one here.
            style.getIdealPopupMenuItemSize (item.text, item.separator, -1, w, h);

            // The toolkit makes a section header 1.5 times as high as the item would be.
            if (item.header)
                h += h / 2;

            // Heights are kept per item so the second pass can place each one at the running y. A
            // header whose ideal height is 22 is stored as 33.
            heights.push_back (h);
            total += h;
        }

        // The panel is 200 wide, with 4 units of padding above and below the items (total + 8). x
        // and y are truncated to whole units.
        const juce::Rectangle<int> panel ((int) x, (int) y, 200, total + 8);
        {
            juce::Graphics::ScopedSaveState state (g);
            // The background routine paints from (0, 0), so the origin is moved to the panel's
            // corner inside a saved state that restores it afterwards.
            g.setOrigin (panel.getPosition());
            style.drawPopupMenuBackgroundWithOptions (g, panel.getWidth(), panel.getHeight(), juce::PopupMenu::Options());
        }

        // Items start 4 below the panel's top, inside the padding.
        auto itemY = panel.getY() + 4;

        for (size_t i = 0; i < std::size (items); ++i)
        {
            const auto& item = items[i];
            const juce::Rectangle<int> area (panel.getX(), itemY, item.width, heights[i]);

            if (item.header)
                style.drawPopupMenuSectionHeader (g, area, item.text);
            else
                style.drawPopupMenuItem (g, area, item.separator, item.active, item.highlighted, item.ticked,
                                         item.subMenu, item.text, "Ctrl+X", nullptr, nullptr);

            // Items narrower than the panel get a guide, so their clipping and shortening can be
            // judged against their real edge.
            if (item.width < 200)
                guide (g, area.toFloat());

            itemY += heights[i];
        }

        // renderSheet uses this bottom to start the number tables below whichever column ends
        // lower.
        return (float) panel.getBottom();
    }

    //==============================================================================
    float drawComboBoxes (juce::Graphics& g, ZoCLAF_Base& style, float x, float y)
    {
        caption (g, "Combo boxes: resting, hovered, pressed", x, y);
        y += 20.0f;

        // A real ComboBox gives the painting its text, bounds and child label. It is never put on
        // screen.
        juce::ComboBox box;
        box.setLookAndFeel (&style);
        box.addItemList ({ "Clock", "Gate", "Midi Trig" }, 1);
        box.setSelectedId (2, juce::dontSendNotification);
        box.setBounds (0, 0, 140, 24);
        box.setVisible (true);

        // The first child is taken as the box's text label. If it is not a Label, the hovered and
        // pressed boxes are drawn without text.
        auto* label = dynamic_cast<juce::Label*> (box.getChildComponent (0));

        for (int state = 0; state < 3; ++state)
        {
            juce::Graphics::ScopedSaveState saved (g);
            // The three states sit side by side, 160 apart: resting at x, hovered at x + 160,
            // pressed at x + 320.
            g.setOrigin ({ (int) x + state * 160, (int) y });

            if (state == 0)
            {
                // Resting: the box paints itself and its children through the style.
                box.paintEntireComponent (g, true);
                continue;
            }

            // The combo painting is called directly, its third argument true only for the pressed
            // box and its fourth true for both, since no mouse is over the box.
            StyleProbe::paintComboBox (g, box, state == 2, true);

            if (label != nullptr)
            {
                juce::Graphics::ScopedSaveState labelState (g);
                // The label is drawn on top at its own position inside the box.
                g.setOrigin (label->getPosition());
                style.drawLabel (g, *label);
            }
        }

        // Detached so the box no longer refers to the style once this function returns.
        box.setLookAndFeel (nullptr);
        // The box is 24 high, so the next block starts at its bottom.
        return y + 24.0f;
    }

    float drawLabels (juce::Graphics& g, ZoCLAF_Base& style, float x, float y)
    {
        caption (g, "Labels 20, 30 and 40 high (text band 12 high, always centred)", x, y, 460.0f);
        y += 20.0f;

        const struct { int height; juce::Justification justification; const char* text; } labels[] = {
            { 20, juce::Justification::centredLeft, "Label 20 high, set to left" },
            { 30, juce::Justification::topRight, "Label 30 high, set to top right" },
            { 40, juce::Justification::centred, "Label 40 high" },
        };

        for (const auto& entry : labels)
        {
            // A fresh label for each entry, sized but never shown. drawLabel is called on it
            // directly, with the origin moved to its area.
            juce::Label label ({}, entry.text);
            label.setLookAndFeel (&style);
            label.setJustificationType (entry.justification);
            label.setColour (juce::Label::textColourId, juce::Colours::white);
            label.setSize (220, entry.height);

            const juce::Rectangle<float> area (x, y, 220.0f, (float) entry.height);
            guide (g, area);
            {
                juce::Graphics::ScopedSaveState saved (g);
                g.setOrigin (area.getPosition().toInt());
                style.drawLabel (g, label);
            }

            label.setLookAndFeel (nullptr);
            // Each label is followed by a 6-unit gap, so labels 20, 30 and 40 high take 26, 36 and
            // 46 units.
            y += (float) entry.height + 6.0f;
        }

        caption (g, "Fitting one line: drawText3 (down to 0.9) and drawText (down to 0.6)", x, y, 460.0f);
        y += 20.0f;

        const juce::String sample ("Randomize Velocity");

        // The same text in narrower and narrower boxes shows where each routine starts squeezing
        // and then shortening. Each pair is 18 high, with the two routines 240 apart.
        for (const auto width : { 140.0f, 110.0f, 90.0f, 70.0f })
        {
            const juce::Rectangle<float> three (x, y, width, 18.0f);
            const juce::Rectangle<float> plain (x + 240.0f, y, width, 18.0f);
            guide (g, three);
            guide (g, plain);
            ZoCLAF_Base::drawText3 (g, sample, "Regular", three, 13.0f, juce::Colours::white, juce::Justification::centredLeft);
            ZoCLAF_Base::drawText (g, sample, "Regular", plain, 0.72f, juce::Colours::white, juce::Justification::centredLeft);
            y += 22.0f;
        }

        caption (g, "Typeface names (all set in the embedded font)", x, y, 460.0f);
        y += 20.0f;

        auto nameX = x;

        // Each name is passed as both the text and the typeface name, so each is set in the face
        // it names. The 60-wide boxes are spaced 66 apart.
        for (const auto* name : { "Thin", "Light", "Regular", "Medium", "SemiBold", "Bold", "Black", "Numb", "Arial" })
        {
            ZoCLAF_Base::drawText3 (g, name, name, { nameX, y, 60.0f, 18.0f }, 13.0f, juce::Colours::white,
                                    juce::Justification::centredLeft);
            nameX += 66.0f;
        }

        return y + 18.0f;
    }

    float drawOthers (juce::Graphics& g, ZoCLAF_Base& style, float x, float y)
    {
        caption (g, "Call-out box, bubble, lasso, text editor background", x, y, 400.0f);
        y += 20.0f;

        // Declared before the call-out box, so they are destroyed after it. They exist only so a
        // CallOutBox can be built, and the box is never shown.
        juce::Component parent, content;
        parent.setSize (400, 400);
        content.setSize (100, 50);
        juce::CallOutBox callOut (content, { 150, 150, 10, 10 }, &parent);
        // Resized to 120 by 70, the area the bubble path below is laid out in.
        callOut.setSize (120, 70);

        juce::Path outline;
        // The body is 108 by 48 at (4, 16) within the 120 by 70 area. The arrow tip at (56, 4)
        // lies above the body's top edge, on a 12-wide base.
        outline.addBubble ({ 4.0f, 16.0f, 108.0f, 48.0f }, { 0.0f, 0.0f, 120.0f, 70.0f }, { 56.0f, 4.0f },
                           style.getCallOutBoxCornerSize (callOut), 12.0f);
        juce::Image cache;
        {
            juce::Graphics::ScopedSaveState saved (g);
            g.setOrigin ({ (int) x, (int) y });
            style.drawCallOutBoxBackground (callOut, g, outline, cache);
        }

        EmptyBubble bubble;
        bubble.setLookAndFeel (&style);
        {
            juce::Graphics::ScopedSaveState saved (g);
            g.setOrigin ({ (int) x + 140, (int) y });
            // The tip at (50, 60) lies 20 below the bottom of the 100 by 40 body, centred under
            // it.
            style.drawBubble (g, bubble, { 50.0f, 60.0f }, { 0.0f, 0.0f, 100.0f, 40.0f });
        }
        bubble.setLookAndFeel (nullptr);

        juce::Component lasso;
        // drawLasso is handed this component, so it is given the size the lasso should show at.
        lasso.setSize (60, 40);
        {
            juce::Graphics::ScopedSaveState saved (g);
            g.setOrigin ({ (int) x + 260, (int) y });
            style.drawLasso (g, lasso);
        }

        juce::TextEditor editor;
        editor.setSize (140, 24);
        {
            juce::Graphics::ScopedSaveState saved (g);
            g.setOrigin ({ (int) x, (int) y + 80 });
            // The width and height are passed explicitly. The editor is sized to match, at (x, y +
            // 80).
            style.fillTextEditorBackground (g, 140, 24, editor);
        }

        // The text editor ends at y + 104, so y + 110 leaves 6 units below it.
        return y + 110.0f;
    }

    //==============================================================================
    float drawNumberTable (juce::Graphics& g, const juce::String& title, const juce::String* entries, int count,
                           int columns, float cellWidth, float cellHeight, float boxHeight, float x, float y)
    {
        caption (g, title, x, y, 700.0f);
        y += 20.0f;

        for (int i = 0; i < count; ++i)
        {
            // Entries fill rows left to right: entry i goes to column i % columns and row i /
            // columns. With 21 columns, entry 25 lands in row 1, column 4.
            const juce::Rectangle<float> cell (x + (float) (i % columns) * cellWidth,
                                               y + (float) (i / columns) * cellHeight, cellWidth, cellHeight);
            // Each box is centred in its cell, 6 narrower than the cell and boxHeight high, to
            // show how each label fits a box of that size.
            const auto box = cell.withSizeKeepingCentre (cellWidth - 6.0f, boxHeight);
            guide (g, box);
            ZoNumberLabels::draw (g, entries[i], box, numberInk);
        }

        // The height is rounded up to whole rows: 128 entries in 21 columns take 7 rows, six full
        // and one holding 2.
        return y + (float) ((count + columns - 1) / columns) * cellHeight;
    }

    juce::Image renderSheet (ZoCLAF_Base& style)
    {
        constexpr int maximumHeight = 1600;
        // Allocated at the maximum height (1600 units, 3200 pixels) and cleared, then cut down to
        // what was drawn.
        juce::Image image (juce::Image::ARGB, (int) (sheetWidth * sheetScale), (int) (maximumHeight * sheetScale), true);
        juce::Graphics g (image);
        g.fillAll (sheetBackground);
        // From here on every coordinate is in units, and each unit is 2 pixels.
        g.addTransform (juce::AffineTransform::scale (sheetScale));

        ZoCLAF_Base::drawText3 (g, "Kestrune base style", "Regular", { 20.0f, 8.0f, 400.0f, 24.0f }, 18.0f,
                                juce::Colours::white, juce::Justification::centredLeft);

        // The menu column at x 20 runs beside the combo-and-label column at 260 and the other
        // drawings at 760. The tables start 24 below the lower of the first two columns.
        const auto menuBottom = drawMenu (g, style, 20.0f, 40.0f);

        auto y = drawComboBoxes (g, style, 260.0f, 40.0f);
        y = drawLabels (g, style, 260.0f, y + 20.0f);
        drawOthers (g, style, 760.0f, 40.0f);

        y = juce::jmax (y, menuBottom) + 24.0f;
        // 21 columns of 52 units span 1092 units from x 20, ending at 1112, inside the 1140-unit
        // width. The clock table's 7 columns of 110 span 770.
        y = drawNumberTable (g, "swgTxts: -100 to +100 (boxes 13 high)", swgTxts.data(), (int) swgTxts.size(),
                             21, 52.0f, 22.0f, 13.0f, 20.0f, y) + 16.0f;
        y = drawNumberTable (g, "numbTxts: 0 to 127 (boxes 13 high)", numbTxts.data(), (int) numbTxts.size(),
                             21, 52.0f, 22.0f, 13.0f, 20.0f, y) + 16.0f;
        y = drawNumberTable (g, "clkTxts: the 14 clock divisions (boxes 29 high)", clkTxts.data(), (int) clkTxts.size(),
                             7, 110.0f, 40.0f, 29.0f, 20.0f, y);

        // The used height in pixels, with 20 units of margin below the last table and never more
        // than the image. For example, y = 1000 gives (1000 + 20) × 2 = 2040 pixels.
        const auto usedHeight = juce::jmin (image.getHeight(), (int) ((y + 20.0f) * sheetScale));
        return image.getClippedImage ({ image.getWidth(), usedHeight });
    }
}

// The caller passes the style, so the instance drawn is the one it has made the default
// look-and-feel.
juce::Image StyleSheet::renderBaseSheet (ZoCLAF_Base& style)
{
    return renderSheet (style);
}

namespace
{
    bool writePng (const juce::Image& image, const juce::File& file)
    {
        // FileOutputStream writes onto the end of an existing file, so the old file is deleted
        // first to replace it.
        file.deleteFile();
        juce::FileOutputStream stream (file);
        juce::PNGImageFormat png;

        if (stream.openedOk() && png.writeImageToStream (image, stream))
        {
            // Written files are reported on standard output and failures on standard error.
            std::cout << "wrote " << file.getFullPathName() << "\n";
            return true;
        }

        std::cerr << "cannot write " << file.getFullPathName() << "\n";
        return false;
    }
}

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: kestrune_style_sheet <output folder>\n";
        return 2;
    }

    // The GUI runtime must be up before fonts, images and components are used, and it outlives
    // every sheet drawn below.
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));

    // createDirectory also succeeds when the folder already exists. Only a folder that cannot be
    // made ends the program.
    if (! folder.createDirectory())
    {
        std::cerr << "cannot make " << folder.getFullPathName() << "\n";
        return 1;
    }

    bool ok = true;
    {
        juce::SharedResourcePointer<ZoCLAF_Base> style;
        // Made the default, so widgets built by the sheet functions without a look-and-feel of
        // their own are drawn in this style.
        juce::LookAndFeel::setDefaultLookAndFeel (&style.get());

        // Each entry pairs a file name with a function that returns its image. Only the base sheet
        // is handed the shared style.
        const std::pair<const char*, std::function<juce::Image()>> sheets[] = {
            { "style-base.png", [&style] { return StyleSheet::renderBaseSheet (style.get()); } },
            { "style-icons.png", StyleSheet::renderIconSheet },
            { "style-value-boxes.png", StyleSheet::renderValueBoxSheet },
            { "style-step-bars.png", StyleSheet::renderStepBarSheet },
            { "style-toggle-buttons.png", StyleSheet::renderToggleButtonSheet },
            { "style-text-or-icon-buttons.png", StyleSheet::renderTextOrIconButtonSheet },
            { "style-text-buttons.png", StyleSheet::renderTextButtonSheet },
            { "style-icon-buttons.png", StyleSheet::renderIconButtonSheet },
            { "style-pattern-buttons.png", StyleSheet::renderPatternButtonSheet },
            { "style-labels-and-menus.png", StyleSheet::renderLabelAndMenuSheet },
        };

        // Every sheet is attempted even after a failure, and ok records only whether all of them
        // were written.
        for (const auto& [name, render] : sheets)
            ok = writePng (render(), folder.getChildFile (name)) && ok;

        // The default is cleared before the shared style's pointer goes out of scope at the
        // closing brace.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    return ok ? 0 : 1;
}
