#pragma once

#include "engine/GlobalData.h"
#include "lanes/SecDividers.h"
#include "lanes/SecHeadPanel.h"
#include "lanes/StepPanel.h"
#include "widgets/ZoStepEditing.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// The base of the five lane sections (GATE, PITCH, LENGTH, HOLD, VELOCITY): a header above the
// four lane rows of one lane type, tracks A to D, the lines between the rows and between their
// cells drawn over the rows (SecDividers), and above everything two white frames, one around a
// step column of all four rows and one around a single lane. The rows draw the frames
// (StepPanel::selColumn, selLane); the section offers the hooks through which a row and its
// step editor reach the whole section: the value read-outs of a column or a lane, the
// forwarding of a first mouse movement to all four step editors, and the reset of all four
// lanes' step locks (the command resetLocksCommand, posted by the section menu).
class SecBase : public juce::Component,
                public ZoLaneSectionHost
{
public:
    SecBase (const juce::String& name, int laneType, int rowPitch, bool collapsible, bool firstFlag,
             bool hasRandomRange, juce::AudioProcessorValueTreeState& parameters, juce::ValueTree tree,
             juce::UndoManager& undo, GlobalData& data);
    ~SecBase() override;

    // The value read-outs of step `step` in all four rows (a negative step: none), and of the
    // whole lane `lane` (held to 0..3). Only the value lanes have read-outs.
    virtual void forceStpDisp (int step, bool on);
    virtual void forceLaneDisp (int lane, bool on);

    // Hands a mouse event to the four rows' step editors, as it is: the first movement over
    // any of them reaches all four.
    void passMouseEvent (const juce::MouseEvent&) override;

    // Whether the step editor of lane `lane` (held to 0..3) has not had the mouse yet; false
    // for on/off lanes.
    virtual bool checkMouseFlg (int lane);

    void handleCommandMessage (int commandId) override;

    static constexpr int resetLocksCommand = 1000;

    static constexpr int headerHeight = 32;
    static constexpr int laneAreaWidth = StepPanel::numCells * StepPanel::cellWidth;   // 912

    // Where the column frame goes: y, width and height from the layout, x from the row.
    juce::Rectangle<int> columnRect;
    std::array<juce::Rectangle<int>, 4> laneRects;
    juce::DrawablePath columnOverlay;
    juce::DrawablePath laneOverlay;
    int selectedColumn = -1;

    const int laneType;
    const int rowPitch;
    SecHeadPanel header;
    std::array<StepPanel, 4> rows;

    // The lines above the rows and between their cells, drawn over the rows.
    SecDividers dividers;

protected:
    // Header on top (at most 32 high), then the four rows in slots of rowPitch, each row
    // starting one point below its slot and one point shorter. Closed, the header takes the
    // whole section and the rows keep their bounds.
    void layOut (bool open);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SecBase)
};
