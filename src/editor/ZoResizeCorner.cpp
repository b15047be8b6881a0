#include "editor/ZoResizeCorner.h"

#include "x11/ZoPointer.h"

#include <cmath>
#include <utility>

ZoResizeCorner::ZoResizeCorner (juce::Component& editor, Owner o)
    : juce::ResizableCornerComponent (&editor, nullptr), owner (std::move (o))
{
}

int ZoResizeCorner::widthFor (juce::Rectangle<int> from, int dx, int dy) noexcept
{
    if (from.getWidth() <= 0 || from.getHeight() <= 0)
        return from.getWidth();

    const auto byWidth = (double) dx / (double) from.getWidth();
    const auto byHeight = (double) dy / (double) from.getHeight();
    const auto grown = std::abs (byWidth) >= std::abs (byHeight) ? byWidth : byHeight;
    return (int) std::lround ((double) from.getWidth() * (1.0 + grown));
}

void ZoResizeCorner::mouseDown (const juce::MouseEvent&)
{
    start = owner.shownContent != nullptr ? owner.shownContent() : juce::Rectangle<int>();
    dragging = ! start.isEmpty();
    held = true;
    moved = false;
    noButtonSeen = false;
    startTimer (checkIntervalMs);
}

void ZoResizeCorner::mouseDrag (const juce::MouseEvent& e)
{
    if (held && stillPressed())
        follow (e);
}

void ZoResizeCorner::mouseUp (const juce::MouseEvent& e)
{
    // A release after the drag ended is the one JUCE missed, heard of late: it belongs to
    // nothing. One that reaches a hidden editor was made over another window of ours.
    if (! held)
        return;

    // The release is where the pointer ended: a last move may have come with it alone.
    if (windowShown())
        follow (e);

    noButtonSeen = false;
    endDrag();
}

// A hidden window ends the drag at once. No button held may be a release still on its way to
// JUCE: the look at the server's buttons reads every event sent before its answer into JUCE's
// queue, and JUCE handles those before the next check. So only a second look without a button,
// with no release between the two, ends the drag.
void ZoResizeCorner::timerCallback()
{
    if (! held)
        return;

    if (! windowShown())
    {
        endDrag();
        return;
    }

    if (ZoPointer::anyButtonDown())
        noButtonSeen = false;
    else if (std::exchange (noButtonSeen, true))
        endDrag();
}

bool ZoResizeCorner::windowShown() const
{
    return owner.windowShown == nullptr || owner.windowShown();
}

// Whether a drag event of JUCE's is still this drag's: one that comes while the editor's window
// is hidden ends the drag; one that comes with no button held is the pointer's after a release
// (it is not followed, and the next check ends the drag unless the release comes first).
bool ZoResizeCorner::stillPressed()
{
    if (! windowShown())
    {
        endDrag();
        return false;
    }

    noButtonSeen = ! ZoPointer::anyButtonDown();
    return ! noButtonSeen;
}

void ZoResizeCorner::follow (const juce::MouseEvent& e)
{
    if (! dragging || owner.dragged == nullptr)
        return;

    // In screen pixels: the content's shown size is too, whatever the editor's scale.
    // A press that has not moved changes nothing: the content shown may be a fit to the
    // monitor, which is never the user's size.
    const auto way = e.getScreenPosition() - e.getMouseDownScreenPosition();
    moved = moved || way != juce::Point<int>();

    if (moved)
        owner.dragged (widthFor (start, way.x, way.y));
}

// The size the drag reached is the user's; the owner writes it.
void ZoResizeCorner::endDrag()
{
    held = false;
    stopTimer();

    if (std::exchange (dragging, false) && moved && owner.ended != nullptr)
        owner.ended();
}
