// The sheets of the value boxes, the clock and swing box, and the step bars.

#include "StyleSheetSupport.h"

#include "style/ZoCLAF_CtrlBox.h"
#include "style/ZoCLAF_StepBars.h"
#include "style/ZoCLAF_ValueBoxes.h"

namespace StyleSheet
{
    namespace
    {
        // Property keys shared by the rows of renderValueBoxSheet; fade is also set on every
        // CtrlBox cell.
        const juce::Identifier fade ("fade");
        const juce::Identifier prmid ("prmid");

        // Caption of the form "v " followed by the value, with the optional suffix appended; by
        // default nothing follows the number.
        juce::String valueCaption (double v, const char* more = "")
        {
            return "v " + juce::String (v) + more;
        }
    }

    // Every cell here passes false as the fourth argument of sliderCell, whereas every cell in
    // renderStepBarSheet passes true. The styles come from SharedResourcePointer and stay alive
    // until finish() has drawn the cells.
    juce::Image renderValueBoxSheet()
    {
        juce::SharedResourcePointer<ZoCLAF_Numbox2> numbox;
        juce::SharedResourcePointer<ZoCLAF_Dirbox> dirbox;
        juce::SharedResourcePointer<ZoCLAF_Barbox> barbox;
        juce::SharedResourcePointer<ZoCLAF_StepSizebox> stepSize;
        juce::SharedResourcePointer<ZoCLAF_CtrlBoxCc> ctrlBoxCc;
        juce::SharedResourcePointer<ZoCLAF_CtrlBox> ctrlBox;

        Sheet sheet ("Value boxes and the clock and swing box", 1140);
        // Range shared by the Numbox2 and CtrlBoxCc rows.
        const juce::Range<double> percent (0.0, 100.0);

        // All five cells show 42 within 0..100. The disabled cell keeps fade 1, so it differs from
        // the third cell only in being disabled, and the last cell differs only in width.
        sheet.row ("ZoCLAF_Numbox2 (64 x 34): fade 0, 0.5 and 1 (arrows stay at 0.3), disabled (nothing)", { 64, 34 }, {
            sliderCell ("fade 0", *numbox, { 64, 34 }, false, percent, 42.0, true),
            sliderCell ("fade 0.5", *numbox, { 64, 34 }, false, percent, 42.0, true, { { fade, 0.5 } }),
            sliderCell ("fade 1", *numbox, { 64, 34 }, false, percent, 42.0, true, { { fade, 1.0 } }),
            sliderCell ("disabled", *numbox, { 64, 34 }, false, percent, 42.0, false, { { fade, 1.0 } }),
            sliderCell ("narrow (16 wide)", *numbox, { 16, 34 }, false, percent, 42.0, true, { { fade, 1.0 } }),
        });

        std::vector<Sheet::Cell> directions;

        // The loop covers both ends of the -1..6 range and the non-integer 2.9. The caption comes
        // from valueCaption, so it matches the value shown.
        for (const auto v : { 0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, -1.0, 2.9 })
            directions.push_back (sliderCell (valueCaption (v), *dirbox, { 40, 24 }, false, { -1.0, 6.0 }, v, true));

        // These two cells use the range 0..5 instead of the loop's -1..6.
        directions.push_back (sliderCell ("v 0, fade 1", *dirbox, { 40, 24 }, false, { 0.0, 5.0 }, 0.0, true, { { fade, 1.0 } }));
        directions.push_back (sliderCell ("v 4, disabled", *dirbox, { 40, 24 }, false, { 0.0, 5.0 }, 4.0, false, { { fade, 1.0 } }));
        sheet.row ("ZoCLAF_Dirbox (40 x 24): directions 0 to 5, out of range, 2.9 cut to 2, hovered, disabled", { 40, 24 }, directions, 80);

        sheet.row ("ZoCLAF_Barbox (100 x 24): fade 0 (no arrows), fade 1, disabled (background only)", { 100, 24 }, {
            sliderCell ("fade 0", *barbox, { 100, 24 }, false, { 1.0, 16.0 }, 4.0, true),
            sliderCell ("fade 1", *barbox, { 100, 24 }, false, { 1.0, 16.0 }, 4.0, true, { { fade, 1.0 } }),
            sliderCell ("disabled", *barbox, { 100, 24 }, false, { 1.0, 16.0 }, 4.0, false, { { fade, 1.0 } }),
        });

        std::vector<Sheet::Cell> counts;

        // The values include both ends of the 0..17 range as well as the values on either side of
        // 10 and 16.
        for (const auto v : { 0.0, 1.0, 2.0, 8.0, 10.0, 11.0, 16.0, 17.0 })
            counts.push_back (sliderCell (valueCaption (v), *stepSize, { 40, 44 }, false, { 0.0, 17.0 }, v, true));

        // Fade and disabled variants at the middle value 8, in the same 0..17 range.
        counts.push_back (sliderCell ("v 8, fade 1", *stepSize, { 40, 44 }, false, { 0.0, 17.0 }, 8.0, true, { { fade, 1.0 } }));
        counts.push_back (sliderCell ("v 8, disabled", *stepSize, { 40, 44 }, false, { 0.0, 17.0 }, 8.0, false, { { fade, 1.0 } }));
        sheet.row ("ZoCLAF_StepSizebox (40 x 44): counts (0 shows 1, 17 shows 16), hovered, disabled (arrows stay)", { 40, 44 }, counts, 80);

        sheet.row ("ZoCLAF_CtrlBoxCc (never installed; 70 x 30): fade 0, fade 1, disabled", { 70, 30 }, {
            sliderCell ("fade 0", *ctrlBoxCc, { 70, 30 }, false, percent, 64.0, true),
            sliderCell ("fade 1", *ctrlBoxCc, { 70, 30 }, false, percent, 64.0, true, { { fade, 1.0 } }),
            sliderCell ("disabled", *ctrlBoxCc, { 70, 30 }, false, percent, 64.0, false, { { fade, 1.0 } }),
        });

        // One CtrlBox cell. A negative prmid means that no prmid property is set at all.
        struct Ctrl { const char* caption; int prmid; double value; bool enabled; double fade; };
        const Ctrl ctrls[] = {
            { "clock 0 (1/1)", 0, 0.0, true, 0.0 },
            { "clock 7 (1/16)", 0, 7.0, true, 0.0 },
            { "clock 13.7 (1/128)", 0, 13.7, true, 1.0 },
            { "swing -1 (-100)", 1, -1.0, true, 0.0 },
            { "swing 0.999 (+99)", 1, 0.999, true, 0.0 },
            { "swing -0.005 (0)", 1, -0.005, true, 0.0 },
            { "prmid 2, 0.5 (50)", 2, 0.5, true, 0.0 },
            { "prmid 3, 1 (127)", 3, 1.0, true, 0.0 },
            { "octave 0 (-2)", 4, 0.0, true, 0.0 },
            { "octave 4 (+2)", 4, 4.0, true, 1.0 },
            { "transpose 24 (+12)", 5, 24.0, true, 0.0 },
            { "no prmid: text", -1, 3.0, true, 1.0 },
            { "clock 7, disabled", 0, 7.0, false, 1.0 },
        };

        std::vector<Sheet::Cell> ctrlCells;

        for (const auto& c : ctrls)
        {
            // fade is always set, even when it is 0.0. Other rows leave fade out for their zero
            // case.
            Properties properties { { fade, c.fade } };

            // Only non-negative IDs are added. The entry with -1 therefore gets fade alone, which
            // is the case its caption calls the text fallback.
            if (c.prmid >= 0)
                properties.push_back ({ prmid, c.prmid });

            // Every entry shares the 96 x 40 size and the range -100..100; only the caption,
            // value, enabled flag and properties vary.
            ctrlCells.push_back (sliderCell (c.caption, *ctrlBox, { 96, 40 }, false, { -100.0, 100.0 }, c.value, c.enabled, properties));
        }

        sheet.row ("ZoCLAF_CtrlBox (96 x 40): labels by prmid and value, arrows at fade 1, the text fallback, disabled",
                   { 96, 40 }, ctrlCells, 120);

        return sheet.finish();
    }

    //==============================================================================
    juce::Image renderStepBarSheet()
    {
        // Step-bar styles, shared through SharedResourcePointer so that they outlive finish().
        juce::SharedResourcePointer<ZoCLAF_MSlider> bar;
        juce::SharedResourcePointer<ZoCLAF_MSliderTp> twoSided;
        juce::SharedResourcePointer<ZoCLAF_MSliderOct> octave;
        juce::SharedResourcePointer<ZoCLAF_MSliderPrb> probability;
        juce::SharedResourcePointer<ZoCLAF_MSliderRcht> ratchet;

        // Property keys for the step bars. step is a string var used as the bgc value by most
        // cells, while a few cells pass other colour strings directly.
        const juce::Identifier over ("mouseover"), down ("mousedown"), play ("isplay"), bgc ("bgc");
        const juce::var step ("ff27282c");

        Sheet sheet ("Step bars", 1140);
        // Size shared by the MSlider and MSliderTp rows; the later rows give their own sizes.
        const juce::Point<int> size (56, 110);

        // Values shown as whole percentages, as a lane's velocity would be.
        const SliderSetup percent = [] (juce::Slider& s)
        {
            // Rounds value x 100 to an integer, so 0.35 shows "35" and 0.05 shows "5".
            s.textFromValueFunction = [] (double v) { return juce::String (juce::roundToInt (v * 100.0)); };
        };
        const juce::Range<double> unit (0.0, 1.0);

        // The first cell has no bgc property at all. "pressed only" sets mousedown without
        // mouseover. The last cell puts the value at the top of a narrower 0..0.5 range.
        sheet.row ("ZoCLAF_MSlider (56 x 110): values, highlighted, pressed (two-colour value text), playing, disabled, range 0 to 0.5",
                   size, {
            sliderCell ("0, no bgc", *bar, size, true, unit, 0.0, true, {}, percent),
            sliderCell ("0", *bar, size, true, unit, 0.0, true, { { bgc, step } }, percent),
            sliderCell ("0.35", *bar, size, true, unit, 0.35, true, { { bgc, step } }, percent),
            sliderCell ("1", *bar, size, true, unit, 1.0, true, { { bgc, step } }, percent),
            sliderCell ("hovered", *bar, size, true, unit, 0.35, true, { { bgc, "ff2c2e33" }, { over, 1 } }, percent),
            sliderCell ("pressed", *bar, size, true, unit, 0.9, true, { { bgc, "ff2c2e33" }, { over, 1 }, { down, 1 } }, percent),
            sliderCell ("pressed, low", *bar, size, true, unit, 0.05, true, { { bgc, "ff2c2e33" }, { over, 1 }, { down, 1 } }, percent),
            sliderCell ("pressed only", *bar, size, true, unit, 0.5, true, { { bgc, step }, { down, 1 } }, percent),
            sliderCell ("playing", *bar, size, true, unit, 0.5, true, { { bgc, "ff3b3f45" }, { over, 1 }, { down, 1 }, { play, 1 } }, percent),
            sliderCell ("disabled", *bar, size, true, unit, 0.5, false, { { bgc, step }, { over, 1 }, { down, 1 } }, percent),
            sliderCell ("0.5 of 0..0.5", *bar, size, true, { 0.0, 0.5 }, 0.5, true, { { bgc, step } }, percent),
        }, 64);

        // The 0.8 and 0.2 values fall on either side of the 0.5 midpoint of the unit range.
        sheet.row ("ZoCLAF_MSliderTp (never installed): half, above, below, pressed, disabled", size, {
            sliderCell ("0.5", *twoSided, size, true, unit, 0.5, true, { { bgc, step } }, percent),
            sliderCell ("0.8", *twoSided, size, true, unit, 0.8, true, { { bgc, step } }, percent),
            sliderCell ("0.2", *twoSided, size, true, unit, 0.2, true, { { bgc, step } }, percent),
            sliderCell ("0.8 pressed", *twoSided, size, true, unit, 0.8, true, { { bgc, step }, { over, 1 }, { down, 1 } }, percent),
            sliderCell ("disabled", *twoSided, size, true, unit, 0.2, false, { { bgc, step } }, percent),
        }, 64);

        std::vector<Sheet::Cell> octaves;

        // The integer loop value is passed as the slider value, giving each whole step across
        // 0..4. No text setup is passed in this row.
        for (int v = 0; v <= 4; ++v)
            octaves.push_back (sliderCell (juce::String (v), *octave, { 56, 70 }, true, { 0.0, 4.0 }, v, true, { { bgc, step } }));

        // This setup overrides the slider's thumb colour; it is the only cell on the sheet that
        // changes a colour this way.
        octaves.push_back (sliderCell ("alpha b2", *octave, { 56, 70 }, true, { 0.0, 4.0 }, 2.0, true, { { bgc, step } },
                                       [] (juce::Slider& s) { s.setColour (juce::Slider::thumbColourId, juce::Colour (0xb2ddbefd)); }));
        octaves.push_back (sliderCell ("playing", *octave, { 56, 70 }, true, { 0.0, 4.0 }, 2.0, true, { { bgc, step }, { play, 1 } }));
        octaves.push_back (sliderCell ("disabled", *octave, { 56, 70 }, true, { 0.0, 4.0 }, 2.0, false, { { bgc, step } }));
        sheet.row ("ZoCLAF_MSliderOct (never installed; 56 x 70)", { 56, 70 }, octaves, 70);

        std::vector<Sheet::Cell> triangles;

        // The values include both ends of the unit range and its midpoint.
        for (const auto v : { 0.0, 0.3, 0.5, 1.0 })
            triangles.push_back (sliderCell (juce::String (v), *probability, { 40, 60 }, true, unit, v, true, { { bgc, step } }));

        triangles.push_back (sliderCell ("0.3 playing", *probability, { 40, 60 }, true, unit, 0.3, true, { { bgc, step }, { play, 1 } }));
        triangles.push_back (sliderCell ("disabled", *probability, { 40, 60 }, true, unit, 0.3, false, { { bgc, step } }));
        sheet.row ("ZoCLAF_MSliderPrb (never installed; 40 x 60)", { 40, 60 }, triangles, 64);

        std::vector<Sheet::Cell> cells;

        // The range -1..1000 admits the negative value and the very large 500.
        for (const auto v : { -1.0, 0.0, 1.0, 3.0, 7.0, 500.0 })
            cells.push_back (sliderCell (juce::String (v), *ratchet, { 100, 20 }, true, { -1.0, 1000.0 }, v, true, { { bgc, step } }));

        // Unlike the cells above, the disabled cell uses the range 0..8.
        cells.push_back (sliderCell ("3, disabled", *ratchet, { 100, 20 }, true, { 0.0, 8.0 }, 3.0, false, { { bgc, step } }));
        sheet.row ("ZoCLAF_MSliderRcht (never installed; 100 x 20): cells = value + 1; none below 0 or beyond the width", { 100, 20 }, cells);

        return sheet.finish();
    }
}
