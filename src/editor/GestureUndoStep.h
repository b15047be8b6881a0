#pragma once

#include "plugin/ZoUndoManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// Makes each gesture of the user in the editor one undo step: a press anywhere in the editor
// (a step painted, a bar or a value box dragged, a lane-length flag moved, a box of a call-out
// menu, which opens inside the editor) holds the processor's undo step open until the
// release, however long the hand pauses on the way, and the release closes it. A click is a
// gesture too, and so stays one step.
//
// A gesture also ends when the release cannot come to us: when the pressed component goes
// (a menu closed under the hand), when JUCE has seen the buttons come up without telling the
// pressed component (it went while JUCE delivered the release), when the window server has
// reported no button held at two checks in a row (the release went to another window: the
// host hid or closed ours under the drag), and when the editor goes. The checks run on a
// timer of their own, only while a gesture is held.
//
// Message thread only.
class GestureUndoStep : private juce::MouseListener,
                        private juce::Timer
{
public:
    // Watches the presses on `editor` and everything inside it.
    GestureUndoStep (juce::Component& editor, ZoUndoManager& undo);
    ~GestureUndoStep() override;

    bool isHeld() const noexcept { return hold.has_value(); }

    // One check of a gesture held (the timer's work; tests call it).
    void checkRelease();

    static constexpr int checkIntervalMs = 100;

private:
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void timerCallback() override { checkRelease(); }
    void end();

    juce::Component& editor;
    ZoUndoManager& undo;
    std::optional<ZoUndoManager::GestureHold> hold;
    juce::Component::SafePointer<juce::Component> pressed;
    bool seenUp = false;   // the window server reported no button held at the last check

    JUCE_DECLARE_NON_COPYABLE (GestureUndoStep)
};
