#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Keeps the keyboard focus on the component that a click has given it to, inside an editor
// that a host shows in a window of its own (on Linux the host's X window is our window's
// parent).
//
// There, a window manager answers every click with the focus for the host's frame, and only
// then lets the click through to our window: JUCE sees our window lose the focus, remembers
// the component focused until then, hands the focus to the clicked component (taking the X
// focus back to our window), and, as the X focus arrives, gives it back to the component it
// remembered. A text field that was clicked into so never holds the focus, and typed keys go
// to whatever held it before. JUCE restores only what its window remembers: after each click
// that moved the focus inside the editor, this makes the window remember the clicked
// component instead (by letting the window lose and regain its focus at once), so the focus
// stays where the click put it.
//
// Listens to the mouse in the editor and every component inside it (the dialogs that open
// within the editor among them); windows of their own, such as the rename dialog, get the
// focus straight from the window manager and need nothing. Message thread only.
class ZoEmbeddedFocus : private juce::MouseListener
{
public:
    explicit ZoEmbeddedFocus (juce::Component& editor);
    ~ZoEmbeddedFocus() override;

private:
    void mouseDown (const juce::MouseEvent&) override;

    juce::Component& editor;

    JUCE_DECLARE_NON_COPYABLE (ZoEmbeddedFocus)
};
