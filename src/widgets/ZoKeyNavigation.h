#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// The keys in a box of controls that holds the keyboard while it is open (a call-out box, a
// popup box; see ZoKeyboardHolder), as in a menu:
//   Left, Up, Shift+Tab   the highlight goes to the control before, in reading order (top to
//   Right, Down, Tab      bottom, left to right), or after it, round at the ends as a menu
//   Return                presses the highlighted button; with none highlighted (nothing, or
//                         a number box) it closes the box
//   Escape                closes the box
// On a highlighted number box (a slider), Up and Down step its value instead, as in a spin box.
// The first arrow highlights the button that is on, if there is one, else the first control.
// Controls are the buttons and sliders inside the box that the user can see: visible, enabled,
// and with some of them on show inside the box once every parent has cut them to its bounds (a
// control of no size, or one placed outside its parent or the box, is not among them); keys
// never reach any other. The highlight shows as their hover (ZoKeyHighlight). Nothing is
// highlighted until an arrow is pressed, so the mouse sees the box as before.
//
// Attached to the box as a key listener, it sees the keys that reach the box. A highlight takes
// the keyboard focus from any control inside the box, so the keys that follow reach the box
// too. Message thread only.
class ZoKeyNavigation : public juce::KeyListener
{
public:
    ZoKeyNavigation (juce::Component& box, std::function<void()> close);
    ~ZoKeyNavigation() override;

    bool keyPressed (const juce::KeyPress&, juce::Component*) override;

    // The highlighted control, if any.
    juce::Component* highlighted() const;

    // Takes the highlight away (a box that is used again opens without one).
    void reset();

    // The controls in the order the arrows walk them.
    std::vector<juce::Component*> controls() const;

private:
    void move (int step);
    void highlight (juce::Component*);

    juce::Component& box;
    std::function<void()> close;
    juce::Component::SafePointer<juce::Component> current;

    JUCE_DECLARE_NON_COPYABLE (ZoKeyNavigation)
};
