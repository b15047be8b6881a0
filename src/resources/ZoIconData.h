#pragma once

#include <cstddef>

// Every icon outline of the styles, in the binary form that juce::Path::loadPathFromData reads
// (non-zero winding). The outlines are authored in tools/StyleIcons.cpp, and ZoIconData.cpp is
// generated from them by tools/GenerateStyleData.cpp. Coordinates are the icons' own units,
// y downwards; every style fits an icon into its box, so only shape and proportion matter.
// Icons are drawn filled unless noted as stroked.
namespace ZoIconData
{
    //==============================================================================
    // The base style's icons

    // A tick mark: the filled outline of a stroke about 1 unit wide with rounded ends, a short
    // arm down from about (3.5, 9) to the bottom point (8, 14) and a long arm up to about
    // (16.5, 5).
    extern const unsigned char svgTick[];
    extern const std::size_t svgTickSize;

    // A right-pointing chevron, one open stroke from (1, 15) through (7, 8) to (1, 1).
    extern const unsigned char svgRight[];
    extern const std::size_t svgRightSize;

    // A down-pointing chevron, one open stroke from (15, 1) through (8, 7) to (1, 1), 14 by 6.
    extern const unsigned char svgMenuArrow[];
    extern const std::size_t svgMenuArrowSize;

    //==============================================================================
    // Value boxes: open strokes, drawn stroked

    // An upward chevron above a downward one, in the box 5 to 15 by 3 to 17.
    extern const unsigned char svgUpDown[];
    extern const std::size_t svgUpDownSize;

    // An upward chevron from (10.5, 5) over (5.5, 0) to (0.5, 5).
    extern const unsigned char svgArwUp[];
    extern const std::size_t svgArwUpSize;

    // A downward chevron from (10.5, 1) over (5.5, 6) to (0.5, 1).
    extern const unsigned char svgArwDwn[];
    extern const std::size_t svgArwDwnSize;

    // An open arrow pointing left, 20 by 16 (play direction reverse).
    extern const unsigned char svgDir1[];
    extern const std::size_t svgDir1Size;

    // An open arrow pointing right, 20 by 16 (play direction forward).
    extern const unsigned char svgDir2[];
    extern const std::size_t svgDir2Size;

    // A right-pointing arrow above a left-pointing one, 17 by 18 (pendulum).
    extern const unsigned char svgDir3[];
    extern const std::size_t svgDir3Size;

    // As svgDir3 with a second head beyond each tip, 22.5 by 18 (pendulum with repeats).
    extern const unsigned char svgDir4[];
    extern const std::size_t svgDir4Size;

    //==============================================================================
    // Filled

    // A question mark with a small numeral 1 at its lower right, 11.6 by 15 (random).
    extern const unsigned char svgDir5[];
    extern const std::size_t svgDir5Size;

    // A question mark with a small numeral 2 at its lower right, 13.3 by 15 (shuffle).
    extern const unsigned char svgDir6[];
    extern const std::size_t svgDir6Size;

    // The numerals 1 to 16, set in the embedded font: 13 units tall on the baseline y = 16.2,
    // starting at x = 4.
    extern const unsigned char svgNum1[];
    extern const std::size_t svgNum1Size;
    extern const unsigned char svgNum2[];
    extern const std::size_t svgNum2Size;
    extern const unsigned char svgNum3[];
    extern const std::size_t svgNum3Size;
    extern const unsigned char svgNum4[];
    extern const std::size_t svgNum4Size;
    extern const unsigned char svgNum5[];
    extern const std::size_t svgNum5Size;
    extern const unsigned char svgNum6[];
    extern const std::size_t svgNum6Size;
    extern const unsigned char svgNum7[];
    extern const std::size_t svgNum7Size;
    extern const unsigned char svgNum8[];
    extern const std::size_t svgNum8Size;
    extern const unsigned char svgNum9[];
    extern const std::size_t svgNum9Size;
    extern const unsigned char svgNum10[];
    extern const std::size_t svgNum10Size;
    extern const unsigned char svgNum11[];
    extern const std::size_t svgNum11Size;
    extern const unsigned char svgNum12[];
    extern const std::size_t svgNum12Size;
    extern const unsigned char svgNum13[];
    extern const std::size_t svgNum13Size;
    extern const unsigned char svgNum14[];
    extern const std::size_t svgNum14Size;
    extern const unsigned char svgNum15[];
    extern const std::size_t svgNum15Size;
    extern const unsigned char svgNum16[];
    extern const std::size_t svgNum16Size;

    //==============================================================================
    // Buttons and labels

    // The power symbol: a ring open at the top and a bar through the gap.
    extern const unsigned char svgPower[];
    extern const std::size_t svgPowerSize;

    // An open left chevron, 6 by 14 (stroked).
    extern const unsigned char arrowLeftSvgData[];
    extern const std::size_t arrowLeftSvgDataSize;

    // An open right chevron, 6 by 14 (stroked).
    extern const unsigned char arrowRightSvgData[];
    extern const std::size_t arrowRightSvgDataSize;

    // Three dots in a column, 2 by 12.
    extern const unsigned char svgMenu[];
    extern const std::size_t svgMenuSize;

    // A disk symbol.
    extern const unsigned char saveSvgData[];
    extern const std::size_t saveSvgDataSize;

    // A heart.
    extern const unsigned char heartSvgData[];
    extern const std::size_t heartSvgDataSize;

    // An arrow leaving to the left and curving back round below.
    extern const unsigned char svgUndo[];
    extern const std::size_t svgUndoSize;

    // svgUndo mirrored: an arrow leaving to the right.
    extern const unsigned char svgRedo[];
    extern const std::size_t svgRedoSize;

    // A padlock, 14 by 16.
    extern const unsigned char svgStpLck[];
    extern const std::size_t svgStpLckSize;

    // A padlock with a keyhole, 14 by 16.
    extern const unsigned char svgLock[];
    extern const std::size_t svgLockSize;

    // A solid left chevron.
    extern const unsigned char svgLeft[];
    extern const std::size_t svgLeftSize;

    // A die face showing five pips, 14 by 14.
    extern const unsigned char svgDice[];
    extern const std::size_t svgDiceSize;

    // A diagonal cross, 10 by 10.
    extern const unsigned char svgCross[];
    extern const std::size_t svgCrossSize;

    // A diagonal cross, 10.2 by 10.2.
    extern const unsigned char svgClose[];
    extern const std::size_t svgCloseSize;

    // A question mark.
    extern const unsigned char svgQuestion[];
    extern const std::size_t svgQuestionSize;

    // Two opposed arrows, the upper pointing right, the lower left.
    extern const unsigned char svgForeBackArrow[];
    extern const std::size_t svgForeBackArrowSize;

    // As svgForeBackArrow with dotted shafts.
    extern const unsigned char svgForeBackArrow2[];
    extern const std::size_t svgForeBackArrow2Size;

    // An arrow going down, then right.
    extern const unsigned char svgSlide[];
    extern const std::size_t svgSlideSize;

    // Three white and two black piano keys in a square frame.
    extern const unsigned char svgKey[];
    extern const std::size_t svgKeySize;

    // An information symbol: a disc with the letter i cut out.
    extern const unsigned char infoSvgData[];
    extern const std::size_t infoSvgDataSize;

    // A pen, 16.6 by 15.5.
    extern const unsigned char svgPen[];
    extern const std::size_t svgPenSize;

    // The Generate icon: two sweeping strokes with two small sparkles, 16 by 17.
    extern const unsigned char svgGen[];
    extern const std::size_t svgGenSize;

    // The drag tile's four-way move arrow: a horizontal and a vertical bar crossing in the
    // middle, each arm ending in an open arrowhead, in the box (2, 3) to (18, 19).
    extern const unsigned char svgDd[];
    extern const std::size_t svgDdSize;
}
