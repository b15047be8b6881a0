/*
 * Holds the snapping rule of a dragged lane-length flag and the flag widget itself. The bounds
 * check runs on each drag step and leaves the snapped cell in snappedStep, -1 when nothing
 * snapped. The flag passes its mouse down to the constrainer's owner and its drag and release to
 * its parent, each in the parent's coordinates, so the row does the moving. It tracks whether a
 * press is under way, and it uses the keys held over it to show or hide the section's other flags
 * through the row.
 */
#include "lanes/StepSizeFlag.h"

#include "editor/PluginEditor.h"
#include "lanes/StepPanel.h"
#include "widgets/ZoModifiers.h"

void MyConstrainer2::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                                  const juce::Rectangle<int>&, bool, bool, bool, bool)
{
    // A zero or negative size is left as it is, and snappedStep keeps whatever the previous check
    // stored.
    if (bounds.getWidth() <= 0 || bounds.getHeight() <= 0)
        return;

    int snapX = 0;
    int matched = -1;

    for (int k = 0; k < cells.size(); ++k)
    {
        const auto& cell = cells.getReference (k);
        const auto innerStart = cell.getX() + snapMargin;
        // For a cell at x 96 that is 57 wide, the span runs from 101 up to but not including 148.
        // The jmax makes the span empty for a cell narrower than 10.
        const auto innerEnd = innerStart + juce::jmax (cell.getWidth() - 2 * snapMargin, 0);

        // A cell with no height is skipped, and the first matching cell wins.
        if (cell.getHeight() >= 1 && bounds.getX() >= innerStart && bounds.getX() < innerEnd)
        {
            // This puts the flag's right edge on the cell's right edge: 96 + 57 - 12 gives x 141.
            snapX = cell.getRight() - flagSize;
            matched = k;
            break;
        }
    }

    if (matched >= 0)
    {
        // The y is always flagY, so any vertical drag is dropped.
        bounds.setPosition (xRange.clipValue (snapX), flagY);
        snappedStep = matched;
        return;
    }

    // Without a match the flag keeps its previous x, so it does not move while its edge is in a
    // margin or outside the cells.
    bounds.setPosition (xRange.clipValue (previousBounds.getX()), flagY);
    snappedStep = -1;
}

//==============================================================================
StepSizeFlag::StepSizeFlag()
{
    // The fill is added first so that the edge, added after it, paints on top.
    addAndMakeVisible (fillPath);
    fillPath.setFill (juce::Colour (restingFill));
    addAndMakeVisible (edgePath);
    edgePath.setFill (juce::Colour (edgeColour));

    setTooltip ("Adjust the amount of steps in the corresponding lane to create polyrhythms and non-linearities.");
}

void StepSizeFlag::setFlagColour (juce::Colour colour)
{
    flagColour = colour;
    // The fill is forced opaque here, while mouseEnter fills with flagColour at its own alpha.
    fillPath.setFill (colour.withAlpha (1.0f));
    edgePath.setFill (juce::Colour (edgeColour));
}

StepPanel* StepSizeFlag::row() const
{
    // This is looked up on every call and is null while the flag sits outside a StepPanel.
    return findParentComponentOfClass<StepPanel>();
}

void StepSizeFlag::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    juce::Path triangle;
    // The right angle sits at the top-right, which matches where the flag is placed on the cell.
    triangle.addTriangle (0.0f, 0.0f, w, 0.0f, w, h);
    fillPath.setPath (triangle);

    juce::Path edge;
    // The diagonal drawn here is the hypotenuse, 0.5 points thick.
    edge.addLineSegment ({ 0.0f, 0.0f, w, h }, 0.5f);
    edgePath.setPath (edge);
}

void StepSizeFlag::mouseEnter (const juce::MouseEvent& e)
{
    fillPath.setFill (flagColour);
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
    // The keys come from the event because modifierKeysChanged fires only when they change.
    followKeys (ZoModifiers::of (e));
}

void StepSizeFlag::mouseExit (const juce::MouseEvent&)
{
    // Leaving the flag hides the other flags whatever keys are held.
    giveAwayKeyboardFocus();

    if (auto* r = row())
        r->selectColumnFlags (false);

    setMouseCursor (juce::MouseCursor::NormalCursor);
}

void StepSizeFlag::modifierKeysChanged (const juce::ModifierKeys&)
{
    followKeys (ZoModifiers::now());
}

void StepSizeFlag::followKeys (const ZoModifiers::Held& keys)
{
    auto* r = row();

    if (! keys.shift)
    {
        if (r != nullptr)
            r->selectColumnFlags (false);

        return;
    }

    // Without an editor ancestor, with Alt held, or without a row, the other flags stay as they
    // are.
    if (findParentComponentOfClass<PluginEditor>() == nullptr || keys.alt || r == nullptr)
        return;

    // Shift alone shows them; Shift together with Cmd hides them.
    r->selectColumnFlags (! keys.cmd);
}

void StepSizeFlag::mouseDown (const juce::MouseEvent& e)
{
    if (auto* parent = getParentComponent(); parent != nullptr && constrainer.owner != nullptr)
        constrainer.owner->mouseDown (e.getEventRelativeTo (parent));

    isDragging = true;
}

void StepSizeFlag::mouseDrag (const juce::MouseEvent& e)
{
    if (auto* parent = getParentComponent())
        parent->mouseDrag (e.getEventRelativeTo (parent));
}

void StepSizeFlag::mouseUp (const juce::MouseEvent& e)
{
    if (auto* parent = getParentComponent())
        parent->mouseUp (e.getEventRelativeTo (parent));

    // This is cleared only after the parent's mouseUp has run, so that handler still sees
    // isDragging true.
    isDragging = false;
}
