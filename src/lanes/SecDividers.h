#pragma once

#include "style/BrioSeq_ColorTheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The dark lines of a lane section: above each of its four rows (under the header, between the
// rows) and, in each row, between the step cells and at both ends of their run. They are the
// one-point gaps that the layout leaves between the pieces, in the window's background colour.
//
// The editor's whole content is drawn under one scale (its width over 1142), so at most scales
// these gaps fall between device pixels, and the pieces on both sides, which cover every pixel
// they touch, hide most of them: at about 1.1 only every few cells keep a line, and a lone
// line looks like a seam. So the section draws every gap once more, above its rows and below
// its frames, on whole device pixels: the ones nearest the gap, as many as the scale makes of a
// point (at least one), along the whole of the pieces beside it. At scale 1 that is the gap
// itself.
//
// It takes no mouse events. Message thread only.
class SecDividers : public juce::Component
{
public:
    SecDividers();

    // The rows' bands in the section (their x and width are not used; an empty one has no
    // lines) and how far, from x 0, the lines above the rows run.
    void setRows (const std::array<juce::Rectangle<int>, 4>& rowBands, int lengthAbove);

    void paint (juce::Graphics&) override;

    // The cells of every row: 57 points wide from x 96, 16 of them.
    static constexpr int firstCellX = 96;
    static constexpr int cellWidth = 57;
    static constexpr int numCells = 16;

    juce::SharedResourcePointer<BrioSeq_ColorTheme> palette;
    std::array<juce::Rectangle<int>, 4> rows;
    int lineLength = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SecDividers)
};
