#include "editor/ZoEmbeddedFocus.h"

ZoEmbeddedFocus::ZoEmbeddedFocus (juce::Component& e) : editor (e)
{
    editor.addMouseListener (this, true);
}

ZoEmbeddedFocus::~ZoEmbeddedFocus()
{
    editor.removeMouseListener (this);
}

// Runs after the clicked component has handled the press, so the focus is where the click put
// it; the X focus event that follows has not been handled yet.
void ZoEmbeddedFocus::mouseDown (const juce::MouseEvent&)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    auto* peer = editor.getPeer();

    if (focused == nullptr || peer == nullptr || focused->getPeer() != peer)
        return;

    if (peer->getLastFocusedSubcomponent() == focused)
        return;

    peer->handleFocusLoss();
    peer->handleFocusGain();
}
