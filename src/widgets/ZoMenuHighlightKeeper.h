#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Keeps the item that a menu opened with lit (its first item that can be picked) lit until the
// pointer reaches another item or a key is pressed, so that Return picks it however the hand
// drifts meanwhile.
//
// JUCE's menu lights the item the pointer is over as it moves, and takes the highlight away
// where the pointer is over no item: on the menu's border, or outside the menu once it has been
// over it. The menu looks at the pointer at each mouse event that reaches it and, 20 times a
// second, where the mouse was last seen (leaving the menu for the editor below it, which the
// menu holds blocked, brings no event to the menu).
//
// The keeper looks at every mouse event after the menu has (it listens from before the menu is
// made, and JUCE tells the listeners of the whole desktop of an event in the reverse order of
// their adding), and on a timer of its own at each new place the mouse is seen. Whenever the
// pointer is over no item, it first lets the menu look at the place now (as JUCE's desktop tells
// of a move that reached no component), then lights the item as the keys do (Up, then Down:
// from that item or from none lit, Down ends on the first item that can be picked); the menu
// then leaves its highlight alone until the pointer moves over the menu again. While a button
// is held the highlight is the menu's own: a release on the border picks nothing, as before.
//
// One for each menu so opened (ZoPopupMenus::show); it goes when the menu answers. Message
// thread only.
class ZoMenuHighlightKeeper : private juce::MouseListener,
                              private juce::KeyListener,
                              private juce::Timer
{
public:
    ZoMenuHighlightKeeper();
    ~ZoMenuHighlightKeeper() override;

    // Starts keeping the lit item of `menuWindow`, the window JUCE has just opened: its child
    // `itemIndex` (JUCE makes one child for each item, in the menu's order).
    void keep (juce::Component& menuWindow, int itemIndex);

    // How often it looks where the mouse was last seen: more often than the menu does.
    static constexpr int pollMs = 20;

private:
    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&, juce::Component*) override;
    void timerCallback() override;

    void pointerAt (juce::Point<int> onScreen);
    void stop();

    juce::Component::SafePointer<juce::Component> window;
    int item = -1;
    bool keeping = false;
    juce::Point<int> lastLooked;

    JUCE_DECLARE_NON_COPYABLE (ZoMenuHighlightKeeper)
};
