#pragma once

#include "plugin/ZoXFocus.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Who gets the keys while the editor sits in a host's window (on Linux our X window is a child
// of the host's): the host, except while the user types into one of our text fields.
//
// The editor consumes no key itself, and JUCE's plug-in client passes on to the host no key
// that the editor leaves; so no click in the editor takes the X keyboard focus from the host's
// window (ZoXFocus::keepClicksFromTakingFocus on the editor's window, as soon as it has one),
// and the host's shortcuts keep working. A click into a text field in the editor (one that can
// be typed into, such as the name field of the save dialog, or the editor of a label that the
// click opened) moves the X focus to the editor's window and the keyboard focus to the field;
// as soon as neither the field nor anything inside it holds the keyboard focus any more (the
// user clicked elsewhere, the dialog closed, the field went), the X focus goes back to the
// window that had it before, normally the host's. A popup in the editor that handles keys
// (Escape to close it) can take them the same way while it is open: takeKeys().
//
// Dialogs that are windows of their own (the rename dialog) get the X focus from the window
// manager when clicked and give it back when they close (ZoXFocus::FocusReturn).
//
// A window manager answers a click with the focus for the host's frame and only then lets the
// click through: JUCE's window sees its focus come and go, and on the way it remembers the
// component that held the focus before and gives the focus back to that one. After every
// change this makes the window remember the component that is to have the focus instead.
//
// Listens to the mouse in the editor and everything inside it, and to every change of the
// keyboard focus. Message thread only.
class ZoEmbeddedFocus : private juce::MouseListener,
                        private juce::ComponentListener,
                        private juce::FocusChangeListener
{
public:
    explicit ZoEmbeddedFocus (juce::Component& editor);
    ~ZoEmbeddedFocus() override;

    // Gives `c`, a component that wants the keyboard focus inside an editor that has a
    // ZoEmbeddedFocus, the keyboard focus and with it the X focus, until neither c nor a
    // component inside it holds the keyboard focus. Outside such an editor it only asks JUCE
    // for the keyboard focus.
    static void takeKeys (juce::Component& c);

private:
    void componentParentHierarchyChanged (juce::Component&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void globalFocusChanged (juce::Component* focused) override;

    void keepClicksFromTakingFocus();
    void takeKeysFor (juce::Component& c);
    void giveKeysBack();

    // The text field that a click at `c` went into (c itself, or what holds it), if it can be
    // typed into; and the editor that a click on a label opened.
    static juce::TextEditor* editableFieldAt (juce::Component* c);
    static juce::TextEditor* openedLabelEditorAt (juce::Component* c);

    juce::Component& editor;
    juce::Component::SafePointer<juce::Component> taker;
    std::unique_ptr<ZoXFocus::FocusReturn> focusReturn;

    JUCE_DECLARE_NON_COPYABLE (ZoEmbeddedFocus)
};
