#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The editor's own resize corner (the bottom-right 18 units of its window).
//
// A drag scales the content as it is shown, not the window: a host may keep its window larger
// than the content (Ardour never lets its window shrink below its first size, so a band stays
// below the content once a section closes), and the window's size would make the content jump
// at the first move. The content's shown size at the press, grown by the pointer's way, in
// the content's proportions (the larger of the two ways), is the new size: it follows the
// pointer from where it is.
class ZoResizeCorner : public juce::ResizableCornerComponent
{
public:
    struct Owner
    {
        std::function<juce::Rectangle<int>()> shownContent;   // the content's size on the screen
        std::function<void (int width)> dragged;              // the content's new width
        std::function<void()> ended;                          // the drag is over
    };

    ZoResizeCorner (juce::Component& editor, Owner owner);

    // The width the content takes for a drag of (dx, dy) from a shown size of `start`.
    static int widthFor (juce::Rectangle<int> start, int dx, int dy) noexcept;

    // Between the press on the corner and its release.
    bool isHeld() const noexcept { return held; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    Owner owner;
    juce::Rectangle<int> start;
    bool dragging = false;
    bool held = false;
    bool moved = false;   // the pointer has left the press's place during this drag
};
