#include "widgets/ZoModalPopup.h"

#include "editor/ZoEmbeddedFocus.h"

ZoModalPopup::ZoModalPopup()
{
    setWantsKeyboardFocus (true);
}

// A box deleted while it holds the input leaves JUCE's modal state by itself (JUCE watches for
// the deletion); nothing else here runs later.
ZoModalPopup::~ZoModalPopup()
{
    stopTimer();
}

void ZoModalPopup::holdInput()
{
    if (isCurrentlyModal (false))
        return;

    // The focus can only be taken on the screen: in an editor that is not there (drawn into
    // images, or tested in-process) the box holds the input without it. In a host's window the
    // X focus comes to the editor's window with it, and goes back once the box has gone.
    enterModalState (false, nullptr, false);

    if (isShowing())
        ZoEmbeddedFocus::takeKeys (*this);
}

void ZoModalPopup::releaseInput()
{
    stopTimer();

    if (isCurrentlyModal (false))
        exitModalState (0);
}

bool ZoModalPopup::keyPressed (const juce::KeyPress& key)
{
    if (! key.isKeyCode (juce::KeyPress::escapeKey))
        return false;

    dismiss();
    return true;
}

// A press on a component that the box keeps from its input (JUCE has already withheld it).
// Closing now would end the modal state inside the press, and JUCE would then hand the press on
// to that component after all: the box waits until no mouse button is down any more.
void ZoModalPopup::inputAttemptWhenModal()
{
    if (isCurrentlyModal (false) && ! isTimerRunning())
        startTimer (releasePollMs);
}

// JUCE's own record of the buttons, kept from the events it has handled (not a query of the
// pointer): the release of the press ends up there before the next tick after it.
void ZoModalPopup::timerCallback()
{
    if (juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        return;

    stopTimer();
    dismiss();
}
