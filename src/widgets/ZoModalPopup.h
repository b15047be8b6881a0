#pragma once

#include "widgets/ZoKeyNavigation.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A box shown over the editor, inside it, that closes as a menu does: on Escape, and on a press
// anywhere else (in the editor, in any other window of this process, or in a host's window).
//
// While it is open it holds the input (JUCE's modal state): a press elsewhere in the editor
// reaches no other component, so it only closes the box and is never also taken as an edit. The
// box goes once the press has ended, not during it, so that neither the release nor a drag of
// that press reaches the component under it either. A subclass may let some components have
// their presses as usual (canModalEventBeSentToComponent).
//
// Keys: while the box holds the input, every key that reaches the editor's window goes to the
// box, whichever component holds the keyboard focus. On the screen, the box holds the keyboard
// and the pointer (ZoKeyboardHolder): the keys that would go to the host come to the box, and a
// press in a host's window closes the box and reaches nothing; the host's window keeps the X
// focus throughout. The keys are a menu's (ZoKeyNavigation): the arrows move a highlight over
// the box's buttons, Return presses the highlighted one (with none, it closes the box), Escape
// closes the box. Other keys travel on up the parents.
class ZoModalPopup : public juce::Component,
                     private juce::Timer
{
public:
    ~ZoModalPopup() override;

    // Starts holding the input, once the box is a visible child of the editor; it holds the
    // keyboard too when the editor is on the screen. Nothing happens when it holds it already.
    void holdInput();

    // Stops holding it: the owner calls this as it takes the box away (so does every close).
    // Nothing happens when it does not hold it.
    void releaseInput();

    bool keyPressed (const juce::KeyPress&) override;
    void inputAttemptWhenModal() override;

    // How often a box that a press elsewhere closes looks whether the press has ended.
    static constexpr int releasePollMs = 10;

    ZoKeyNavigation keys { *this, [this] { dismiss(); } };

protected:
    ZoModalPopup();

    // Takes the box away, as its owner closes it (calling releaseInput); may delete the box.
    virtual void dismiss() = 0;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoModalPopup)
};
