#include "editor/ZoResizeCorner.h"

#include <cmath>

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
}

void ZoResizeCorner::mouseDrag (const juce::MouseEvent& e)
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

void ZoResizeCorner::mouseUp (const juce::MouseEvent& e)
{
    // The release is where the pointer ended: a last move may have come with it alone.
    mouseDrag (e);
    held = false;

    if (! std::exchange (dragging, false) || ! moved)
        return;

    if (owner.ended != nullptr)
        owner.ended();
}
