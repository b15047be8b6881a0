#include "widgets/ZoMenuHighlightKeeper.h"

ZoMenuHighlightKeeper::ZoMenuHighlightKeeper()
{
    juce::Desktop::getInstance().addGlobalMouseListener (this);
}

ZoMenuHighlightKeeper::~ZoMenuHighlightKeeper()
{
    stop();
    juce::Desktop::getInstance().removeGlobalMouseListener (this);
}

void ZoMenuHighlightKeeper::keep (juce::Component& menuWindow, int itemIndex)
{
    stop();

    if (itemIndex < 0 || itemIndex >= menuWindow.getNumChildComponents())
        return;

    window = &menuWindow;
    item = itemIndex;
    keeping = true;

    // Called before the menu's own key handling (key listeners hear of a key before the
    // component does, the last added first).
    menuWindow.addKeyListener (this);

    lastLooked = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt();
    startTimer (pollMs);
}

void ZoMenuHighlightKeeper::stop()
{
    keeping = false;
    stopTimer();

    if (auto* w = window.getComponent())
        w->removeKeyListener (this);

    window = nullptr;
}

void ZoMenuHighlightKeeper::mouseMove (const juce::MouseEvent& e)  { pointerAt (e.getScreenPosition()); }
void ZoMenuHighlightKeeper::mouseEnter (const juce::MouseEvent& e) { pointerAt (e.getScreenPosition()); }
void ZoMenuHighlightKeeper::mouseExit (const juce::MouseEvent& e)  { pointerAt (e.getScreenPosition()); }
void ZoMenuHighlightKeeper::mouseDrag (const juce::MouseEvent& e)  { pointerAt (e.getScreenPosition()); }
void ZoMenuHighlightKeeper::mouseUp (const juce::MouseEvent& e)    { pointerAt (e.getScreenPosition()); }

// Where the mouse was last seen, as the menu's own timer looks at it.
void ZoMenuHighlightKeeper::timerCallback()
{
    const auto seen = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt();

    if (seen != lastLooked)
        pointerAt (seen);
}

// A key moves the highlight, or closes the menu: either way the highlight is the keys' now.
bool ZoMenuHighlightKeeper::keyPressed (const juce::KeyPress&, juce::Component*)
{
    keeping = false;
    stopTimer();
    return false;
}

void ZoMenuHighlightKeeper::pointerAt (juce::Point<int> onScreen)
{
    auto* w = window.getComponent();

    if (! keeping || w == nullptr || ! w->isShowing())
        return;

    lastLooked = onScreen;

    // The item under the pointer: the window's child that holds the component there (an item
    // may have children of its own); none on the border and outside the window.
    auto* under = w->getComponentAt (w->getLocalPoint (nullptr, onScreen));

    while (under != nullptr && under->getParentComponent() != w)
        under = under->getParentComponent();

    if (under == w->getChildComponent (item))
        return;

    if (under != nullptr)
    {
        stop();   // another item reached: the highlight follows the pointer from now on
        return;
    }

    if (juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        return;

    // The menu looks at the place now, rather than at its next tick after the item was lit
    // again (a place it has looked at already changes nothing).
    const auto now = juce::Time::getCurrentTime();
    const auto local = w->getLocalPoint (nullptr, onScreen.toFloat());
    w->mouseMove (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), local,
                                    juce::ModifierKeys::currentModifiers, juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                                    juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY,
                                    w, w, now, local, now, 0, false));

    if (window == nullptr || ! w->isCurrentlyModal (false))
        return;

    w->keyPressed (juce::KeyPress (juce::KeyPress::upKey));
    w->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
}
