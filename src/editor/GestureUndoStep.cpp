#include "editor/GestureUndoStep.h"

#include "x11/ZoPointer.h"

GestureUndoStep::GestureUndoStep (juce::Component& e, ZoUndoManager& u) : editor (e), undo (u)
{
    editor.addMouseListener (this, true);
}

GestureUndoStep::~GestureUndoStep()
{
    editor.removeMouseListener (this);
    end();
}

void GestureUndoStep::mouseDown (const juce::MouseEvent& e)
{
    // The press has been handled already: what it changed is in the step under way, which
    // now stays open until the gesture ends.
    if (! hold.has_value())
        hold.emplace (undo);

    pressed = e.eventComponent;
    seenUp = false;
    startTimer (checkIntervalMs);
}

void GestureUndoStep::mouseUp (const juce::MouseEvent&)
{
    // The pressed component has handled its release first: what it writes there (a flag's
    // last cell) belongs to the gesture.
    end();
}

void GestureUndoStep::checkRelease()
{
    if (! hold.has_value())
        return;

    if (pressed == nullptr || juce::Desktop::getInstance().getNumDraggingMouseSources() == 0)
    {
        end();
        return;
    }

    // A release in transit may still be in the queue at one check, not at two.
    const bool up = ! ZoPointer::anyButtonDown();

    if (up && seenUp)
        end();
    else
        seenUp = up;
}

void GestureUndoStep::end()
{
    stopTimer();
    pressed = nullptr;
    hold.reset();
}
