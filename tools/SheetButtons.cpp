// The sheets of the toggle and step buttons, the text-or-icon buttons and the text buttons.

#include "StyleSheetSupport.h"

#include "style/ZoCLAF_MidiKeyButton.h"
#include "style/ZoCLAF_TextButtons.h"
#include "style/ZoCLAF_TextOrIconButtons.h"
#include "style/ZoCLAF_ToggleButtons.h"

namespace StyleSheet
{
    namespace
    {
        // Keys into each button's getProperties() set. The captions below quote the same strings,
        // such as "isgate", "istext" and "bgc", and the anonymous namespace keeps these keys to
        // this file.
        const juce::Identifier fade ("fade"), isGate ("isgate"), bgc ("bgc"), isText ("istext"), svg ("svg");

        // Track A's step cells: the lane colour, dark numbers when on.
        void stepCellColours (juce::TextButton& b)
        {
            b.setColour (juce::TextButton::buttonColourId, juce::Colour (0xffddbefd));
            b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff27282c));
        }

        // Swaps the two colours of stepCellColours, giving a dark fill and lane-coloured on text.
        // The scale preset, preset and step lock rows all share it.
        void menuBarColours (juce::TextButton& b)
        {
            b.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff27282c));
            b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffddbefd));
        }

        // Takes the list by value, so the shared list from everyButtonState() stays whole.
        // Erase-remove drops each state whose enabled flag is false and keeps the rest in their
        // order; an empty list comes back empty.
        std::vector<ButtonState> withoutDisabled (std::vector<ButtonState> states)
        {
            states.erase (std::remove_if (states.begin(), states.end(), [] (const ButtonState& s) { return ! s.enabled; }),
                          states.end());
            return states;
        }
    }

    // Builds one image from labelled rows and returns what sheet.finish() makes of them. Each
    // buttonRow call takes a whole list of states for one button setup, while each sheet.row call
    // takes cells built one by one with buttonCell.
    juce::Image renderToggleButtonSheet()
    {
        // Each SharedResourcePointer shares one instance of its class with every other holder of
        // the same type. The instance is made on first use and deleted with the last holder, so
        // these locals keep the look-and-feels alive until the function returns.
        juce::SharedResourcePointer<ZoCLAF_StepGateButton2> stepCell;
        juce::SharedResourcePointer<ZoCLAF_MidiKeyButton> midiKey;
        juce::SharedResourcePointer<ZoCLAF_ScaleNoteButton> scaleNote;
        juce::SharedResourcePointer<ZoCLAF_ScalePresetButton> scalePreset;
        juce::SharedResourcePointer<ZoCLAF_GlobalSettingButton> globalSetting;
        juce::SharedResourcePointer<ZoCLAF_PowerButton> power;
        juce::SharedResourcePointer<ZoCLAF_StepGateButton> clockGate;

        Sheet sheet ("Toggle and step buttons", 1140);
        // Bound by const reference. Rows that leave out the disabled state pass a filtered copy
        // from withoutDisabled instead.
        const auto& states = everyButtonState();
        const juce::Point<int> cell (40, 40);

        // Sets the colours plus "isgate" 1 and a "bgc" string. The two gate rows share it, so the
        // only difference between them is the fade the second row adds.
        const auto gateCell = [] (juce::TextButton& b)
        {
            stepCellColours (b);
            setProperties (b, { { isGate, 1 }, { bgc, "ff27282c" } });
        };

        buttonRow (sheet, "ZoCLAF_StepGateButton2, gate cell \"7\" (fade 0; circle at alpha 0xa6)", *stepCell, cell, "7", states, gateCell);
        // Captures gateCell by copy and sets "fade" to 1.0 after it, so this row has every gate
        // property plus the fade.
        buttonRow (sheet, "ZoCLAF_StepGateButton2, gate cell \"7\" at fade 1", *stepCell, cell, "7", states, [gateCell] (juce::TextButton& b)
        {
            gateCell (b);
            b.getProperties().set (fade, 1.0);
        });

        // Eight toggled-on texts, each with both gate properties, are followed by one off cell
        // that has "isgate" but no "bgc", giving nine cells in the row.
        std::vector<Sheet::Cell> numbers;

        for (const auto* text : { "1", "2", "10", "11", "16", "17", "0", "x" })
            numbers.push_back (buttonCell (juce::String ("\"") + text + "\"", *stepCell, cell, text, { "on", true },
                                           { { isGate, 1 }, { bgc, "ff27282c" } }, stepCellColours));

        numbers.push_back (buttonCell ("no bgc", *stepCell, cell, "5", { "off" }, { { isGate, 1 } }, stepCellColours));
        sheet.row ("ZoCLAF_StepGateButton2 numbers (1 and 11 half a unit left), no \"bgc\"", cell, numbers, 64);

        // Sets the colours and "bgc" but never "isgate"; that missing key is what sets the hold
        // row apart from the gate rows above.
        buttonRow (sheet, "ZoCLAF_StepGateButton2, hold cell (\"isgate\" absent)", *stepCell, cell, "3", states, [] (juce::TextButton& b)
        {
            stepCellColours (b);
            b.getProperties().set (bgc, "ff27282c");
        });

        // Sets a dark fill, a separate on fill and white on text. dirColours and the pattern
        // sheet's slotColours use the same three values.
        const auto midiColours = [] (juce::TextButton& b)
        {
            b.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff27282c));
            b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff737fbc));
            b.setColour (juce::TextButton::textColourOnId, juce::Colours::white);
        };

        buttonRow (sheet, "ZoCLAF_MidiKeyButton (100 x 24)", *midiKey, { 100, 24 }, "C1 - C3", states, midiColours);
        // Both cells are on. One is only 20 wide at height 24, the other 100 wide but only 10
        // high, both inside a 100 x 24 row cell.
        sheet.row ("ZoCLAF_MidiKeyButton sizes: narrower than 24, 10 high (no keyboard)", { 100, 24 }, {
            buttonCell ("20 wide", *midiKey, { 20, 24 }, "C1", { "on", true }, {}, midiColours),
            buttonCell ("10 high", *midiKey, { 100, 10 }, "C1 - C3", { "on", true }, {}, midiColours),
        });

        // Sets "istext" to 1 on each state of this row. The next row has no setter at all and also
        // drops the disabled state.
        buttonRow (sheet, "ZoCLAF_ScaleNoteButton with \"istext\" 1 (disabled is not handled)", *scaleNote, { 30, 30 }, "C#",
                   states, [] (juce::TextButton& b) { b.getProperties().set (isText, 1); });
        buttonRow (sheet, "ZoCLAF_ScaleNoteButton without text", *scaleNote, { 30, 30 }, "C#", withoutDisabled (states));

        buttonRow (sheet, "ZoCLAF_ScalePresetButton (120 x 24; reacts to down only)", *scalePreset, { 120, 24 }, "Dorian",
                   withoutDisabled (states), menuBarColours);

        // Only the two fills are set, the off fill with alpha 0x80 and the on fill in the lane
        // colour. No text colour is given.
        buttonRow (sheet, "ZoCLAF_GlobalSettingButton (140 x 24; text \"ignored\"; chevron up when off, down when on)",
                   *globalSetting, { 140, 24 }, "ignored", withoutDisabled (states), [] (juce::TextButton& b)
        {
            b.setColour (juce::TextButton::buttonColourId, juce::Colour (0x80ffffff));
            b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffddbefd));
        });

        // No setter is passed, so this row sets no colours or properties on the power button.
        buttonRow (sheet, "ZoCLAF_PowerButton (30 x 30; text \"power\")", *power, { 30, 30 }, "power", states);
        // Both cells are toggled on. One adds "scale" 0.5 with the usual text, and the other
        // changes only the text to "on".
        sheet.row ("ZoCLAF_PowerButton: \"scale\" 0.5, any other text", { 30, 30 }, {
            buttonCell ("scale 0.5", *power, { 30, 30 }, "power", { "on", true }, { { "scale", 0.5 } }),
            buttonCell ("text \"on\"", *power, { 30, 30 }, "on", { "on", true }),
        }, 80);

        buttonRow (sheet, "ZoCLAF_StepGateButton (never installed; 60 x 40): Clock active when off, Gate when on",
                   *clockGate, { 60, 40 }, "", withoutDisabled (states));

        // The shared look-and-feel pointers above are released only after finish() has produced
        // the returned image.
        return sheet.finish();
    }

    //==============================================================================
    juce::Image renderTextOrIconButtonSheet()
    {
        juce::SharedResourcePointer<ZoCLAF_PresetButton> preset;
        juce::SharedResourcePointer<ZoCLAF_DirButton> dir;

        Sheet sheet ("Text-or-icon buttons", 1140);
        const auto& states = everyButtonState();

        // Text mode leaves "svg" unset, unlike the icon rows below, which set it to 1.
        buttonRow (sheet, "ZoCLAF_PresetButton in text mode (160 x 40)", *preset, { 160, 40 }, "Init Preset", states, menuBarColours);

        std::vector<Sheet::Cell> icons;

        // Nine texts, each drawn once in the resting state with "svg" 1, ending with "other".
        for (const auto* text : { "<", ">", "menu", "save", "heart", "undo", "redo", "lock", "other" })
            icons.push_back (buttonCell (text, *preset, { 40, 40 }, text, { "resting" }, { { svg, 1 } }, menuBarColours));

        sheet.row ("ZoCLAF_PresetButton icons (\"svg\" 1; 40 x 40)", { 40, 40 }, icons, 64);
        // Reuses menuBarColours and sets "svg" inside the setter, so "undo" appears in every state
        // instead of resting only.
        buttonRow (sheet, "ZoCLAF_PresetButton \"undo\" in each state (toggled: \"svgoncolor\" default 0xff616263)",
                   *preset, { 40, 40 }, "undo", states, [] (juce::TextButton& b)
        {
            menuBarColours (b);
            b.getProperties().set (svg, 1);
        });

        // Holds the same three colours as midiColours. The cells below that also set connected
        // edges capture it by copy.
        const auto dirColours = [] (juce::TextButton& b)
        {
            b.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff27282c));
            b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff737fbc));
            b.setColour (juce::TextButton::textColourOnId, juce::Colours::white);
        };

        buttonRow (sheet, "ZoCLAF_DirButton, text (100 x 28)", *dir, { 100, 28 }, "Chromatic", states, dirColours);

        std::vector<Sheet::Cell> dirIcons;

        for (const auto* text : { "<", ">", "?", "x", "?1", "?2", "><1", "><2", "slide", "key", "other" })
            dirIcons.push_back (buttonCell (text, *dir, { 40, 30 }, text, { "resting" }, { { svg, 1 } }, dirColours));

        sheet.row ("ZoCLAF_DirButton icons (\"svg\" 1; 40 x 30)", { 40, 30 }, dirIcons, 64);

        // Five cells. The first two add juce::Button connected-edge flags after the colours, and
        // the OR in the second joins both sides. The last three each set one property:
        // "cornerfactor", "fontsize" or "fontface".
        sheet.row ("ZoCLAF_DirButton: connected edges, corner factor, font size, font face", { 100, 28 }, {
            buttonCell ("joined right", *dir, { 100, 28 }, "Left", { "resting" }, {},
                        [dirColours] (juce::TextButton& b) { dirColours (b); b.setConnectedEdges (juce::Button::ConnectedOnRight); }),
            buttonCell ("joined both", *dir, { 100, 28 }, "Middle", { "resting" }, {},
                        [dirColours] (juce::TextButton& b) { dirColours (b); b.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight); }),
            buttonCell ("cornerfactor 8", *dir, { 100, 28 }, "Round", { "hovered", false, false, true, true }, { { "cornerfactor", 8.0 } }, dirColours),
            buttonCell ("fontsize 1.0", *dir, { 100, 28 }, "Big", { "resting" }, { { "fontsize", 1.0 } }, dirColours),
            buttonCell ("fontface Light", *dir, { 100, 28 }, "Light", { "resting" }, { { "fontface", "Light" } }, dirColours),
        }, 120);

        return sheet.finish();
    }

    //==============================================================================
    juce::Image renderTextButtonSheet()
    {
        // The OK and Cancel rows below share the one ZoCLAF_OkButton instance and differ only in
        // their text.
        juce::SharedResourcePointer<ZoCLAF_RndRstButton> rndRst;
        juce::SharedResourcePointer<ZoCLAF_RstLocksButton> rstLocks;
        juce::SharedResourcePointer<ZoCLAF_ClkGateButton> clkGate;
        juce::SharedResourcePointer<ZoCLAF_OkButton> ok;
        juce::SharedResourcePointer<ZoCLAF_StpLckButton> stepLock;
        juce::SharedResourcePointer<ZoCLAF_StpLockButton> lockToggle;

        Sheet sheet ("Text and toggle buttons", 1140);
        const auto& states = everyButtonState();

        // A dark off fill and the lane colour as on fill, the same pair that the icon sheet's
        // chooserColours sets.
        const auto laneMenu = [] (juce::TextButton& b)
        {
            b.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff27282c));
            b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffddbefd));
        };

        buttonRow (sheet, "ZoCLAF_RndRstButton (100 x 26)", *rndRst, { 100, 26 }, "Randomize", states, laneMenu);
        buttonRow (sheet, "ZoCLAF_RstLocksButton (160 x 26)", *rstLocks, { 160, 26 }, "Reset Locks", states, laneMenu);
        // Narrower buttons inside a row whose cell size stays 160 x 26. All are resting and carry
        // the same text, "Reset Locks".
        sheet.row ("ZoCLAF_RstLocksButton widths 100, 80 and 70", { 160, 26 }, {
            buttonCell ("100 wide", *rstLocks, { 100, 26 }, "Reset Locks", { "resting" }, {}, laneMenu),
            buttonCell ("80 wide", *rstLocks, { 80, 26 }, "Reset Locks", { "resting" }, {}, laneMenu),
            buttonCell ("70 wide", *rstLocks, { 70, 26 }, "Reset Locks", { "resting" }, {}, laneMenu),
        });
        // No colour setter is passed to this row or to the two OK rows.
        buttonRow (sheet, "ZoCLAF_ClkGateButton (80 x 24; disabled changes nothing)", *clkGate, { 80, 24 }, "Retrig", states);
        buttonRow (sheet, "ZoCLAF_OkButton \"OK\" (80 x 26; only pressing counts)", *ok, { 80, 26 }, "OK", states);
        buttonRow (sheet, "ZoCLAF_OkButton \"Cancel\" (set from the left)", *ok, { 80, 26 }, "Cancel", states);
        // The off fill 0x734e5257 carries alpha 0x73 in JUCE's ARGB order, and the on fill is the
        // lane colour.
        buttonRow (sheet, "ZoCLAF_StpLckButton (10 x 10 shown at 20 x 20)", *stepLock, { 20, 20 }, "", states, [] (juce::TextButton& b)
        {
            b.setColour (juce::TextButton::buttonColourId, juce::Colour (0x734e5257));
            b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffddbefd));
        });
        // The same ZoCLAF_StpLockButton instance draws this icon row and the caption row below.
        // The caption row sets no "svg" and is only 20 high.
        buttonRow (sheet, "ZoCLAF_StpLockButton, \"svg\" 1 (40 x 40)", *lockToggle, { 40, 40 }, "lock", states, [] (juce::TextButton& b)
        {
            menuBarColours (b);
            b.getProperties().set (svg, 1);
        });
        buttonRow (sheet, "ZoCLAF_StpLockButton, caption; 20 high (band clipped)", *lockToggle, { 120, 20 }, "Step Lock", states, menuBarColours);

        return sheet.finish();
    }
}
