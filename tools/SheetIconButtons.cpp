// The sheets of every icon outline, the icon buttons and the pattern slots.

#include "StyleSheetSupport.h"

#include "resources/ZoIconData.h"
#include "style/ZoCLAF_IconButtons.h"
#include "style/ZoCLAF_PatternButtons.h"
#include "style/ZoStyleRules.h"

namespace StyleSheet
{
    juce::Image renderIconSheet()
    {
        // Describes one icon: its name for the caption, the bytes and byte count handed to
        // ZoStyle::loadIcon, and whether the outline is stroked or filled.
        struct Entry { const char* name; const unsigned char* data; std::size_t size; bool stroked; };

// #name turns the argument into the caption text, and name##Size pastes on "Size", so each icon
// needs both ZoIconData::x and ZoIconData::xSize. The #undef keeps the macro local to this list.
#define KESTRUNE_ICON(name, stroked) Entry { #name, ZoIconData::name, ZoIconData::name##Size, stroked }
        const Entry entries[] = {
            KESTRUNE_ICON (svgTick, false), KESTRUNE_ICON (svgRight, true), KESTRUNE_ICON (svgMenuArrow, true),
            KESTRUNE_ICON (svgUpDown, true), KESTRUNE_ICON (svgArwUp, true), KESTRUNE_ICON (svgArwDwn, true),
            KESTRUNE_ICON (svgDir1, true), KESTRUNE_ICON (svgDir2, true), KESTRUNE_ICON (svgDir3, true),
            KESTRUNE_ICON (svgDir4, true), KESTRUNE_ICON (svgDir5, false), KESTRUNE_ICON (svgDir6, false),
            KESTRUNE_ICON (svgNum1, false), KESTRUNE_ICON (svgNum2, false), KESTRUNE_ICON (svgNum3, false),
            KESTRUNE_ICON (svgNum4, false), KESTRUNE_ICON (svgNum5, false), KESTRUNE_ICON (svgNum6, false),
            KESTRUNE_ICON (svgNum7, false), KESTRUNE_ICON (svgNum8, false), KESTRUNE_ICON (svgNum9, false),
            KESTRUNE_ICON (svgNum10, false), KESTRUNE_ICON (svgNum11, false), KESTRUNE_ICON (svgNum12, false),
            KESTRUNE_ICON (svgNum13, false), KESTRUNE_ICON (svgNum14, false), KESTRUNE_ICON (svgNum15, false),
            KESTRUNE_ICON (svgNum16, false), KESTRUNE_ICON (svgPower, false), KESTRUNE_ICON (arrowLeftSvgData, true),
            KESTRUNE_ICON (arrowRightSvgData, true), KESTRUNE_ICON (svgMenu, false), KESTRUNE_ICON (saveSvgData, false),
            KESTRUNE_ICON (heartSvgData, false), KESTRUNE_ICON (svgUndo, false), KESTRUNE_ICON (svgRedo, false),
            KESTRUNE_ICON (svgStpLck, false), KESTRUNE_ICON (svgLock, false), KESTRUNE_ICON (svgLeft, false),
            KESTRUNE_ICON (svgDice, false), KESTRUNE_ICON (svgCross, false), KESTRUNE_ICON (svgClose, false),
            KESTRUNE_ICON (svgQuestion, false), KESTRUNE_ICON (svgForeBackArrow, false), KESTRUNE_ICON (svgForeBackArrow2, false),
            KESTRUNE_ICON (svgSlide, false), KESTRUNE_ICON (svgKey, false), KESTRUNE_ICON (infoSvgData, false),
            KESTRUNE_ICON (svgPen, false), KESTRUNE_ICON (svgGen, false),
        };
#undef KESTRUNE_ICON

        Sheet sheet ("Icon outlines (fitted into 64 x 64; strokes 1 unit at native size; native bounds below each)", 1140);
        std::vector<Sheet::Cell> cells;

        for (const auto& entry : entries)
        {
            // The path is loaded here only for its native bounds, which appear with two decimals
            // as "name w x h" under the cell.
            const auto native = ZoStyle::loadIcon (entry.data, entry.size).getBounds();
            const auto caption = juce::String (entry.name) + " " + juce::String (native.getWidth(), 2) + " x "
                               + juce::String (native.getHeight(), 2);

            // The painter captures the entry by value, so it stays valid after the loop ends. It
            // reloads the path itself instead of sharing the one loaded above.
            cells.push_back ({ caption, [entry] (juce::Graphics& g)
            {
                auto icon = ZoStyle::loadIcon (entry.data, entry.size);
                const auto bounds = icon.getBounds();
                // A 4-unit inset on each side leaves a 56 x 56 box inside the 64 x 64 cell.
                ZoStyle::fitIntoBox (icon, { 4.0f, 4.0f, 56.0f, 56.0f });
                g.setColour (juce::Colours::white);

                // The stroke width is 56 over the larger native side, for example 4 for a 14 x 10
                // outline. That matches one native unit when the larger side is scaled up to fill
                // the 56 box.
                if (entry.stroked)
                    g.strokePath (icon, juce::PathStrokeType (56.0f / juce::jmax (bounds.getWidth(), bounds.getHeight())));
                else
                    g.fillPath (icon);
            } });
        }

        // All icon cells go into a single row with no caption.
        sheet.row ("", { 64, 64 }, cells, 150);
        return sheet.finish();
    }

    //==============================================================================
    juce::Image renderIconButtonSheet()
    {
        juce::SharedResourcePointer<ZoCLAF_IconButton> iconButton;
        juce::SharedResourcePointer<ZoCLAF_IconMenuButton> iconMenu;
        juce::SharedResourcePointer<ZoCLAF_DirSvgButton> dirSvg;
        juce::SharedResourcePointer<ZoCLAF_NudgeButton> nudge;
        juce::SharedResourcePointer<ZoCLAF_GenButton> generate;

        // These keys are local because the "fade" key of the other sheet file sits in an anonymous
        // namespace and is not visible here. "index" feeds the chooser segments below.
        const juce::Identifier fade ("fade"), index ("index");
        Sheet sheet ("Icon buttons", 1140);
        const auto& states = everyButtonState();

        // Only the off and on fills are set; no text colours.
        const auto headerColours = [] (juce::TextButton& b)
        {
            b.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff8d9199));
            b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffddbefd));
        };

        // Each of the five texts gets a full row of every state with the same colours.
        for (const auto* text : { "dice", "menu", "pen", "close", "lock" })
            buttonRow (sheet, juce::String ("ZoCLAF_IconButton \"") + text + "\" (24 x 24)", *iconButton, { 24, 24 }, text, states, headerColours);

        // Fade 1.0 is set on every cell here. The last two change the button size to 20 x 40 and
        // 24 x 20, inside a 24 x 40 row cell.
        sheet.row ("ZoCLAF_IconButton: hover fade 1 on \"dice\" and \"close\", tall button (square clipped)", { 24, 40 }, {
            buttonCell ("dice fade 1", *iconButton, { 24, 24 }, "dice", { "resting" }, { { fade, 1.0 } }, headerColours),
            buttonCell ("close fade 1", *iconButton, { 24, 24 }, "close", { "resting" }, { { fade, 1.0 } }, headerColours),
            buttonCell ("20 x 40", *iconButton, { 20, 40 }, "menu", { "resting" }, { { fade, 1.0 } }, headerColours),
            buttonCell ("24 x 20", *iconButton, { 24, 20 }, "menu", { "resting" }, { { fade, 1.0 } }, headerColours),
        }, 90);

        // Sets an on-text colour rather than an on fill, unlike chooserColours below.
        const auto menuColours = [] (juce::TextButton& b)
        {
            b.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff27282c));
            b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffddbefd));
        };

        for (const auto* text : { "menu", "pen", "dice" })
            buttonRow (sheet, juce::String ("ZoCLAF_IconMenuButton \"") + text + "\" (28 x 28; \"dice\" draws no icon)",
                       *iconMenu, { 28, 28 }, text, states, menuColours);

        // Fade 1.0 is set on one resting cell and on one cell that is toggled on.
        sheet.row ("ZoCLAF_IconMenuButton with hover fade 1", { 28, 28 }, {
            buttonCell ("menu", *iconMenu, { 28, 28 }, "menu", { "resting" }, { { fade, 1.0 } }, menuColours),
            buttonCell ("pen, on", *iconMenu, { 28, 28 }, "pen", { "on", true }, { { fade, 1.0 } }, menuColours),
        }, 90);

        const auto chooserColours = [] (juce::TextButton& b)
        {
            b.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff27282c));
            b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffddbefd));
        };

        std::vector<Sheet::Cell> chooser;

        // Index i runs from 0 to 5 and is also the text, and only i == 2 is toggled on. For
        // example, i = 2 gives the caption "index 2, on", a toggled state and "index" 2.
        for (int i = 0; i < 6; ++i)
            chooser.push_back (buttonCell ("index " + juce::String (i) + (i == 2 ? ", on" : ""), *dirSvg, { 40, 26 },
                                           juce::String (i), { "", i == 2 }, { { index, i } }, chooserColours));

        // Text "7" with index 3 ends the row, after the six segments.
        chooser.push_back (buttonCell ("text 7", *dirSvg, { 40, 26 }, "7", { "" }, { { index, 3 } }, chooserColours));
        sheet.row ("ZoCLAF_DirSvgButton: the six segments of a chooser (40 x 26), one on; an unknown direction", { 40, 26 }, chooser, 70);
        // This setter sets only colours, never an "index" property.
        buttonRow (sheet, "ZoCLAF_DirSvgButton \"4\", index 0, in each state", *dirSvg, { 40, 26 }, "4", states, chooserColours);

        // The only setter in this file that sets all four colours: off fill, on fill, off text and
        // on text.
        const auto nudgeColours = [] (juce::TextButton& b)
        {
            b.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff27282c));
            b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff3b3f45));
            b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff8d9199));
            b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffddbefd));
        };

        buttonRow (sheet, "ZoCLAF_NudgeButton \"0\" (30 x 24)", *nudge, { 30, 24 }, "0", states, nudgeColours);
        // Three resting cells and one on cell. On text "1", fade goes from unset to 0.5 to 1.0,
        // and text "2" follows without fade.
        sheet.row ("ZoCLAF_NudgeButton: \"1\", fade 0.5, fade 1, text 2 (no arrow)", { 30, 24 }, {
            buttonCell ("\"1\"", *nudge, { 30, 24 }, "1", { "resting" }, {}, nudgeColours),
            buttonCell ("fade 0.5", *nudge, { 30, 24 }, "1", { "resting" }, { { fade, 0.5 } }, nudgeColours),
            buttonCell ("fade 1, on", *nudge, { 30, 24 }, "1", { "on", true }, { { fade, 1.0 } }, nudgeColours),
            buttonCell ("\"2\"", *nudge, { 30, 24 }, "2", { "resting" }, {}, nudgeColours),
        }, 90);

        // Only the off fill is set.
        buttonRow (sheet, "ZoCLAF_GenButton (24 x 24)", *generate, { 24, 24 }, "", states, [] (juce::TextButton& b)
        {
            b.setColour (juce::TextButton::buttonColourId, juce::Colour (0xffddbefd));
        });

        return sheet.finish();
    }

    //==============================================================================
    juce::Image renderPatternButtonSheet()
    {
        juce::SharedResourcePointer<ZoCLAF_PatternButton> grid;
        juce::SharedResourcePointer<ZoCLAF_PatternButton2> keys;

        // There is no states local here; the two state rows below call everyButtonState()
        // directly.
        Sheet sheet ("Pattern slots", 1140);

        // Holds the same three colours as midiColours and dirColours in the button sheets.
        const auto slotColours = [] (juce::TextButton& b)
        {
            b.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff27282c));
            b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff737fbc));
            b.setColour (juce::TextButton::textColourOnId, juce::Colours::white);
        };

        // The grid: two rows of six joined cells, slot 3 on and slot 9 hovered.
        const int flags[] = { 10, 3, 3, 3, 3, 9, 6, 3, 3, 3, 3, 5 };
        // The row holds a single cell of 6 * 36 by 2 * 30, that is 216 x 60, whose painter draws
        // all twelve slots. It captures flags by copy but grid by reference, so it needs this
        // function's grid to still be alive when it paints.
        sheet.row ("ZoCLAF_PatternButton: the grid of 12 (36 x 30 cells joined by their edge flags), slot 3 on, slot 9 hovered",
                   { 6 * 36, 2 * 30 }, { { "", [&grid, slotColours, flags] (juce::Graphics& g)
        {
            for (int slot = 1; slot <= 12; ++slot)
            {
                // Restores the origin and clip after each slot, so the offsets below never add up
                // across iterations.
                juce::Graphics::ScopedSaveState saved (g);
                // Slots run left to right in rows of six. Slot 9 gives ((9 - 1) % 6) * 36 = 72 and
                // ((9 - 1) / 6) * 30 = 30, the third column of the second row.
                g.setOrigin ({ ((slot - 1) % 6) * 36, ((slot - 1) / 6) * 30 });
                // Clips to one 36 x 30 cell, so each button paints only inside its own cell.
                g.reduceClipRegion (0, 0, 36, 30);
                // The second state field, the toggle, is set for slot 3 only. The fifth is set for
                // slot 9 only, matching the caption's on and hovered slots.
                paintButton (g, *grid, { 36, 30 }, juce::String (slot), { "", slot == 3, false, true, slot == 9 },
                             [slotColours, flags, slot] (juce::TextButton& b)
                             {
                                 slotColours (b);
                                 // Slots count from 1 but the flags array counts from 0, hence
                                 // slot - 1.
                                 b.setConnectedEdges (flags[slot - 1]);
                             });
            }
        } } });

        // The setter here gives only colours and no edge flags, unlike the joined grid above.
        buttonRow (sheet, "ZoCLAF_PatternButton \"1\" alone (no edge flags) in each state", *grid, { 36, 30 }, "1",
                   everyButtonState(), slotColours);

        std::vector<Sheet::Cell> texts;

        // Nine texts, all resting and off, including values past 12, a negative number and a
        // non-number.
        for (const auto* text : { "1", "2", "10", "11", "12", "13", "99", "-3", "x" })
            texts.push_back (buttonCell (juce::String ("\"") + text + "\"", *grid, { 36, 30 }, text, { "" }, {}, slotColours));

        sheet.row ("ZoCLAF_PatternButton texts: 13 and 99 show 12, -3 and x show 0", { 36, 30 }, texts, 64);

        std::vector<Sheet::Cell> keyCells;

        // Five texts drawn with the second look-and-feel, each at 40 x 40 and resting.
        for (const auto* text : { "1", "7", "10", "11", "12" })
            keyCells.push_back (buttonCell (juce::String ("\"") + text + "\"", *keys, { 40, 40 }, text, { "" }, {}, slotColours));

        sheet.row ("ZoCLAF_PatternButton2 (keyboard view, 40 x 40): numbers inset by 12 (11 for 10 and 12)", { 40, 40 }, keyCells, 64);
        buttonRow (sheet, "ZoCLAF_PatternButton2 \"7\" in each state", *keys, { 40, 40 }, "7", everyButtonState(), slotColours);

        return sheet.finish();
    }
}
