#pragma once

#include "widgets/ZoModifiers.h"

#include <juce_gui_basics/juce_gui_basics.h>

class StepPanel;

// The bounds rule of a dragged lane-length flag: the flag snaps to the top-right corner of the
// step cell whose inner span (5 points in from each edge) its left edge lies in, and records
// that cell. Near a cell boundary, or outside the cells, it stays where it was and records -1,
// so a drag there never changes the lane's end. The flag's size never changes.
class MyConstrainer2 : public juce::ComponentBoundsConstrainer
{
public:
    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                      const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                      bool isStretchingBottom, bool isStretchingRight) override;

    // The row's 16 step cells (row coordinates), the allowed x of the flag and its one y; the
    // row sets them whenever its layout gives it 16 cells.
    juce::Array<juce::Rectangle<int>> cells;
    juce::Range<int> xRange;
    int flagY = 0;

    // The cell the last check snapped to, or -1.
    int snappedStep = -1;

    StepPanel* owner = nullptr;

    // The margin at each side of a cell in which the flag does not snap.
    static constexpr int snapMargin = 5;
    static constexpr int flagSize = 12;
};

// The lane-length flag of a lane row: a 12 x 12 triangle in the track colour in the top-right
// corner of the lane's last active cell. The row shows it while the mouse works on the lane.
// Dragging it sideways moves the lane's end (the row commits the cell it snapped to); holding
// Shift over it shows the flags of the section's other three lanes, since a length change made
// with Shift goes to all four lanes of the lane type.
class StepSizeFlag : public juce::Component,
                     public juce::SettableTooltipClient
{
public:
    StepSizeFlag();

    void mouseMove (const juce::MouseEvent&) override {}
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    // Keys pass on.
    bool keyPressed (const juce::KeyPress&) override { return false; }

    // Shift (without Alt or Cmd) over the flag shows the other rows' flags; releasing it, or
    // adding Cmd, hides them: the keys held now, or, as the pointer comes onto the flag, those
    // its event carries.
    void modifierKeysChanged (const juce::ModifierKeys&) override;

    void resized() override;

    // Fills the triangle in `colour` (full opacity) and the edge in the dark edge colour.
    void setFlagColour (juce::Colour colour);

    int flagStep = 0;
    bool isDragging = false;
    juce::Colour flagColour;
    juce::DrawablePath fillPath;
    juce::DrawablePath edgePath;
    MyConstrainer2 constrainer;

    static constexpr juce::uint32 restingFill = 0xffdddddd;
    static constexpr juce::uint32 edgeColour = 0xff0d0d0d;

private:
    StepPanel* row() const;
    void followKeys (const ZoModifiers::Held& keys);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepSizeFlag)
};
