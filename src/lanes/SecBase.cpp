/*
 * Builds a lane section from a header and four StepPanel rows, one per track 0 to 3, plus
 * SecDividers over the rows and two white overlay frames above everything. layOut places the
 * header and rows and records columnRect and laneRects, which the rows later read to draw the
 * frames. The other methods pass a request on to all four rows, or to the row picked by a lane
 * index, and touch only the step editor that row has.
 */
#include "lanes/SecBase.h"

SecBase::SecBase (const juce::String& name, int type, int pitch, bool collapsible, bool firstFlag,
                  bool hasRandomRange, juce::AudioProcessorValueTreeState& parameters, juce::ValueTree tree,
                  juce::UndoManager& undo, GlobalData& data)
    : laneType (type),
      rowPitch (pitch),
      header (name, tree, undo, data, *this, type, firstFlag, collapsible),
      rows { { StepPanel (type, 0, parameters, tree, undo, data, hasRandomRange),
               StepPanel (type, 1, parameters, tree, undo, data, hasRandomRange),
               StepPanel (type, 2, parameters, tree, undo, data, hasRandomRange),
               StepPanel (type, 3, parameters, tree, undo, data, hasRandomRange) } }
{
    // Both frames are marked always on top, so they stay above the rows and the dividers added
    // after them.
    for (auto* overlay : { &columnOverlay, &laneOverlay })
    {
        addAndMakeVisible (overlay);
        overlay->setAlwaysOnTop (true);
        overlay->setFill (juce::Colours::white);
    }

    columnOverlay.setVisible (false);

    addAndMakeVisible (header);

    for (auto& row : rows)
        addAndMakeVisible (row);

    // Above the rows; the frames stay on top of everything.
    addAndMakeVisible (dividers);
}

SecBase::~SecBase() = default;

void SecBase::layOut (bool open)
{
    if (! open)
    {
        header.setBounds (getLocalBounds());
        return;
    }

    // columnRect runs from the header's bottom to the section's bottom; StepPanel::selColumn sets
    // its x for each step.
    const auto h = juce::jmin (headerHeight, getHeight());
    columnRect = { 0, h, StepPanel::cellWidth, getHeight() - h };
    header.setBounds (0, 0, getWidth(), h);

    auto y = h;
    auto remaining = getHeight() - h;

    for (size_t k = 0; k < rows.size(); ++k)
    {
        // With rowPitch 69 and 276 points below a 32-point header, rows land at y 33, 102, 171 and
        // 240, each 68 high; with less room the later slots shrink to what remains, down to zero.
        const auto slot = juce::jmin (rowPitch, remaining);
        const auto rowHeight = juce::jmax (slot - 1, 0);
        rows[k].setBounds (0, y + 1, getWidth(), rowHeight);
        laneRects[k] = { 0, y + 1, laneAreaWidth, rowHeight };
        y += slot;
        remaining -= slot;
    }

    dividers.setBounds (getLocalBounds());
    dividers.setRows (laneRects, getWidth());
}

void SecBase::handleCommandMessage (int commandId)
{
    if (commandId != resetLocksCommand)
        return;

    for (auto& row : rows)
        row.ctrlPanel2.resetLocks();
}

void SecBase::forceStpDisp (int step, bool on)
{
    if (step < 0)
        return;

    for (auto& row : rows)
        if (row.mslider != nullptr)
            row.mslider->forceValDisp (step, on);
}

void SecBase::forceLaneDisp (int lane, bool on)
{
    // An out-of-range lane is clamped, so lane 7 reaches row 3.
    auto& row = rows[(size_t) juce::jlimit (0, 3, lane)];

    if (row.mslider != nullptr)
        row.mslider->forceLaneDisp (on);
}

void SecBase::passMouseEvent (const juce::MouseEvent& e)
{
    for (auto& row : rows)
    {
        if (row.mbutton != nullptr)
            row.mbutton->mouseMove (e);

        if (row.mslider != nullptr)
            row.mslider->mouseMove (e);
    }
}

bool SecBase::checkMouseFlg (int lane)
{
    const auto& row = rows[(size_t) juce::jlimit (0, 3, lane)];
    return row.mbutton == nullptr && row.mslider != nullptr && row.mslider->firstMove;
}
