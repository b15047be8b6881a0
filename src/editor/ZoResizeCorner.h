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
//
// A drag ends at its release, and also without one: JUCE keeps a drag going until it sees a
// release, which it never does when the button is let go while the editor's window is hidden
// (Ardour hides its window on close and shows the same editor again) or over a window that
// has taken the pointer. It then hands the corner the pointer's later moves, and a later click,
// as this drag's. So the drag also ends when the editor's window is found hidden (at a pointer
// event, or at a check while the corner is held), or when a check finds no button held after
// an earlier look (a pointer event's or a check's) found none, with no release between them (a
// release on its way comes first: see timerCallback). Such an end keeps the size the drag had
// reached; nothing the drag's events bring after it is taken. JUCE ends its own record of the
// drag at the next pointer event that shows no button held (cmake/JuceGuiBasicsPatch.cmake).
class ZoResizeCorner : public juce::ResizableCornerComponent,
                       private juce::Timer
{
public:
    struct Owner
    {
        std::function<juce::Rectangle<int>()> shownContent;   // the content's size on the screen
        std::function<void (int width)> dragged;              // the content's new width
        std::function<void()> ended;                          // the drag is over (it had moved)
        std::function<bool()> windowShown;                    // the editor's window is on the screen; none: always
    };

    ZoResizeCorner (juce::Component& editor, Owner owner);

    // The width the content takes for a drag of (dx, dy) from a shown size of `start`.
    static int widthFor (juce::Rectangle<int> start, int dx, int dy) noexcept;

    // Between the press on the corner and the drag's end.
    bool isHeld() const noexcept { return held; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    // The check that runs every checkIntervalMs while the corner is held. Whether a button is
    // held comes from ZoPointer.
    void timerCallback() override;
    static constexpr int checkIntervalMs = 50;

private:
    Owner owner;
    juce::Rectangle<int> start;
    bool dragging = false;
    bool held = false;
    bool moved = false;          // the pointer has left the press's place during this drag
    bool noButtonSeen = false;   // the last look found no button held, and no release has come since

    bool windowShown() const;
    bool stillPressed();
    void follow (const juce::MouseEvent&);
    void endDrag();
};
