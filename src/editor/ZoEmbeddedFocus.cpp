#include "editor/ZoEmbeddedFocus.h"

namespace
{
    juce::Array<ZoEmbeddedFocus*>& instances()
    {
        static juce::Array<ZoEmbeddedFocus*> all;
        return all;
    }
}

ZoEmbeddedFocus::ZoEmbeddedFocus (juce::Component& e) : editor (e)
{
    instances().add (this);
    editor.addMouseListener (this, true);
    editor.addComponentListener (this);
    juce::Desktop::getInstance().addFocusChangeListener (this);
    keepClicksFromTakingFocus();
}

ZoEmbeddedFocus::~ZoEmbeddedFocus()
{
    // Before JUCE destroys the editor's window, which would leave the focus to its parent.
    giveKeysBack();

    juce::Desktop::getInstance().removeFocusChangeListener (this);
    editor.removeComponentListener (this);
    editor.removeMouseListener (this);
    instances().removeFirstMatchingValue (this);
}

void ZoEmbeddedFocus::takeKeys (juce::Component& c)
{
    for (auto* instance : instances())
    {
        if (&instance->editor == &c || instance->editor.isParentOf (&c))
        {
            instance->takeKeysFor (c);
            return;
        }
    }

    c.grabKeyboardFocus();
}

// The editor gets a window of its own, or a new one, when it (or what holds it) goes on the
// desktop.
void ZoEmbeddedFocus::componentParentHierarchyChanged (juce::Component&)
{
    keepClicksFromTakingFocus();
}

void ZoEmbeddedFocus::keepClicksFromTakingFocus()
{
    if (auto* peer = editor.getPeer())
        ZoXFocus::keepClicksFromTakingFocus (*peer);
}

// Runs after the clicked component has handled the press.
void ZoEmbeddedFocus::mouseDown (const juce::MouseEvent& e)
{
    if (auto* field = editableFieldAt (e.eventComponent))
        takeKeysFor (*field);
}

// A label opens its editor as the button comes up (or on a double click).
void ZoEmbeddedFocus::mouseUp (const juce::MouseEvent& e)
{
    if (auto* field = openedLabelEditorAt (e.eventComponent))
        takeKeysFor (*field);
}

void ZoEmbeddedFocus::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (auto* field = openedLabelEditorAt (e.eventComponent))
        takeKeysFor (*field);
}

void ZoEmbeddedFocus::takeKeysFor (juce::Component& c)
{
    auto* peer = editor.getPeer();

    if (peer == nullptr || c.getPeer() != peer)
    {
        c.grabKeyboardFocus();
        return;
    }

    if (focusReturn == nullptr && ! ZoXFocus::hasFocus (*peer))
        focusReturn = std::make_unique<ZoXFocus::FocusReturn> (ZoXFocus::foreignParent (*peer));

    ZoXFocus::focus (*peer);
    taker = &c;
    c.grabKeyboardFocus();

    // JUCE gives the focus to what its window remembers when the X focus arrives there (it
    // arrives as an event, later): the window is to remember the component focused now.
    auto* focused = juce::Component::getCurrentlyFocusedComponent();

    if (focused != nullptr && focused->getPeer() == peer && peer->getLastFocusedSubcomponent() != focused)
    {
        peer->handleFocusLoss();
        peer->handleFocusGain();
    }
}

// Runs a little after each change of the keyboard focus, for the state after the last one.
void ZoEmbeddedFocus::globalFocusChanged (juce::Component* focused)
{
    if (focusReturn == nullptr)
        return;

    if (auto* t = taker.getComponent())
        if (focused != nullptr && (focused == t || t->isParentOf (focused)))
            return;

    giveKeysBack();
}

void ZoEmbeddedFocus::giveKeysBack()
{
    taker = nullptr;

    if (auto held = std::move (focusReturn))
        held->giveBack();
}

juce::TextEditor* ZoEmbeddedFocus::editableFieldAt (juce::Component* c)
{
    for (; c != nullptr; c = c->getParentComponent())
        if (auto* field = dynamic_cast<juce::TextEditor*> (c))
            return field->isReadOnly() || ! field->isEnabled() ? nullptr : field;

    return nullptr;
}

juce::TextEditor* ZoEmbeddedFocus::openedLabelEditorAt (juce::Component* c)
{
    for (; c != nullptr; c = c->getParentComponent())
        if (auto* label = dynamic_cast<juce::Label*> (c))
            return label->getCurrentTextEditor();

    return nullptr;
}
