#include "widgets/ZoModalPopup.h"

#include "x11/ZoKeyboardHolder.h"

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

    // The keyboard can only be held on the screen: in an editor that is not there (drawn into
    // images, or tested in-process) the box holds the input without it.
    enterModalState (false, nullptr, false);

    if (! isShowing())
        return;

    grabKeyboardFocus();

    ZoKeyboardHolder::Hold how;
    how.close = [safe = juce::Component::SafePointer<ZoModalPopup> (this)]
    {
        if (safe != nullptr)
            safe->dismiss();
    };

    ZoKeyboardHolder::hold (*this, std::move (how));
}

void ZoModalPopup::releaseInput()
{
    stopTimer();
    keys.reset();

    if (isCurrentlyModal (false))
        exitModalState (0);
}

bool ZoModalPopup::keyPressed (const juce::KeyPress& key)
{
    return keys.keyPressed (key, this);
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
