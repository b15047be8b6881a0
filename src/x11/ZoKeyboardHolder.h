#pragma once

#include "x11/ZoXFocus.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

// Who has the keyboard while an editor sits in a host's window (on Linux our X window is a
// child of the host's), and what a press outside the thing that has it does. One per program,
// shared by the open editors; text fields, menus, call-out boxes and popup boxes all take the
// keyboard here and nowhere else.
//
//   while ...                           the keys go to ...                a press outside it ...
//   nothing of ours is open             the host (it keeps the X focus)   (is the host's)
//   a text field is typed into          the field: the X focus is on      gives the X focus back
//                                       our window                        (and goes on as usual)
//   a menu or submenu is open           the innermost menu                closes every menu
//   a call-out box is open              the box (ZoKeyNavigation)         closes it
//   a popup box of ours is open         the box (ZoModalPopup)            closes it
//   a dialog in a window of its own     the dialog: the window manager    (is the dialog's)
//                                       gives it the X focus
//
// The editor consumes no key itself, and JUCE's plug-in client passes on to the host no key
// that the editor leaves, so clicks in the editor leave the host's window the X focus
// (ZoXFocus::keepClicksFromTakingFocus on every window of ours in a host's window and every
// menu window). A click into a text field in a host's window (one that can be typed into, or
// the editor that a click on a label opened) moves the X focus to our window and the keyboard
// focus to the field; as soon as neither the field nor anything inside it has the keyboard
// focus any more, or a press lands outside it (elsewhere in our windows, or in another
// program's window, which a poll of the pointer sees), the X focus goes back to the window that
// had it before (ZoXFocus::FocusReturn: never a window of ours; the host's top-level window
// when that one has gone).
//
// A menu, call-out box or popup box grabs the keyboard and the pointer instead, as the menus of
// desktop programs do (ZoXGrab): the X focus never moves, so the host's window has the keys
// again, unchanged, as soon as the box closes. Keys meant for the host come to our window and
// from there to the modal box; a press in another program's window comes to our window too, is
// taken as a press outside, and never reaches the host. Escape closes one level of a submenu at
// a time (JUCE's own Escape closes the whole menu). A press elsewhere in our windows closes a
// menu or call-out box without reaching what lies under it: a transparent shield covers the
// editor (or the window the menu came from) below the box, takes the press, and goes once the
// press has ended. A popup box sees to its own presses in the editor (ZoModalPopup).
//
// Input can come at any pace: a press and its release together (the press is then handled when
// the button already reads as up), several queued presses handled in one go. So:
// - whether a box is open is read from the box as it is now (alive, visible, and in the modal
//   state it entered), at each close that JUCE reports and at each tick of the poll; only while
//   JUCE is still opening a box (a menu window is made, shown and made modal in one go) does it
//   count as open until the next tick;
// - nothing is deleted from inside an event: a shield, and the key handler of a box that has
//   closed, go at a tick of the poll, which JUCE runs between events, never during one; the
//   shield stays until JUCE has seen the press that closed the box end;
// - whenever no box is open the keyboard grab goes at once, the pointer grab at the first tick
//   after the press has ended; while a box is open, a grab the server refused (another program
//   held one) or ended (the window it was taken on went) is asked for again at each tick;
// - each box belongs to the editor whose window holds its grabs; an editor that goes takes its
//   own boxes' holds, shield and grabs with it, and leaves another editor's alone.
//
// Everything does nothing more than JUCE would without a display, without a host's window, or
// while no editor is open. Message thread only.
//
// Every X11 call of the program lives in src/x11, beside this file.
class ZoKeyboardHolder : private juce::MouseListener,
                         private juce::FocusChangeListener,
                         private juce::KeyListener,
                         private juce::ComponentListener,
                         private juce::Timer
{
public:
    ZoKeyboardHolder();
    ~ZoKeyboardHolder() override;

    // Each editor holds one while it lives: clicks on its window leave the X focus where it
    // is, and the holder lives as long as any editor does.
    class Editor : private juce::ComponentListener
    {
    public:
        explicit Editor (juce::Component& editor);
        ~Editor() override;

    private:
        void componentParentHierarchyChanged (juce::Component&) override;

        juce::Component& editor;
        juce::SharedResourcePointer<ZoKeyboardHolder> holder;

        JUCE_DECLARE_NON_COPYABLE (Editor)
    };

    // Gives `field`, a component that wants the keyboard focus, the keyboard focus and, inside
    // a host's window, the X focus, as a click into it does. Without an open editor it only
    // asks JUCE for the keyboard focus.
    static void takeKeys (juce::Component& field);

    // A call-out box or a popup box that has just opened and entered JUCE's modal state holds
    // the keyboard and the pointer until it is hidden, deleted or no longer modal.
    struct Hold
    {
        std::function<void()> close;             // run on a press outside our windows
        std::unique_ptr<juce::KeyListener> keys; // attached to the box while it holds (may be null)
        bool shield = false;                     // a press elsewhere in the editor is to reach nothing
    };

    static void hold (juce::Component& box, Hold how);

    // Every menu window as JUCE makes it (the base style's preparePopupMenuWindow), a submenu's
    // too: menus hold the keyboard and the pointer while any of them is open.
    static void menuWindowMade (juce::Component& window);

    // Whether a menu, call-out box or popup box holds the keyboard now.
    static bool isHolding();

    // Whether the menus open now came from another editor than `editor` (they hold the grabs of
    // another editor's window): an editor that goes leaves those open. False when no menu is open,
    // or when it is not known where the open one came from.
    static bool menusAreAnotherEditors (const juce::Component& editor);

    // How often the holder looks at what it holds and at the pointer while it has anything.
    static constexpr int pollMs = 10;

private:
    struct Held
    {
        juce::Component::SafePointer<juce::Component> box;
        std::function<void()> close;
        std::unique_ptr<juce::KeyListener> keys;
        juce::Component::SafePointer<juce::Component> owner; // the window whose grabs it holds
        bool isMenu = false, isSubmenu = false;
        bool settled = false;                                 // JUCE has finished opening it
    };

    class Shield;

    static ZoKeyboardHolder* instance;

    void add (juce::Component& box, std::unique_ptr<Held> held, bool shield);
    static bool isOpen (const Held&);
    Held* find (const juce::Component*) const;
    bool isInsideHeld (juce::Component*) const;
    void review();
    void drop (const std::function<bool (const Held&)>& goes);
    juce::KeyListener* keyListenerOf (const Held&);
    void startHolding (Held&, bool shield);
    void takeGrabs();
    void retireShield();
    void closeEverything();
    void editorGoing (juce::Component& editor);
    static bool buttonDown();

    void takeKeysFor (juce::Component& field);
    void giveKeysBack (bool unfocusField);

    // The component whose window a menu's grabs and shield belong to.
    juce::Component* menuAnchor() const;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void globalFocusChanged (juce::Component* focused) override;
    bool keyPressed (const juce::KeyPress&, juce::Component* origin) override;
    void componentVisibilityChanged (juce::Component&) override;
    void componentBeingDeleted (juce::Component&) override;
    void timerCallback() override;
    void keepPolling();

    static juce::TextEditor* editableFieldAt (juce::Component*);
    static juce::TextEditor* openedLabelEditorAt (juce::Component*);

    std::vector<juce::Component*> editors;
    std::vector<std::unique_ptr<Held>> held;
    juce::Component::SafePointer<juce::Component> lastPressed;

    // While something is held: the component whose window has the grabs, and the presses seen
    // in our windows against JUCE's count of all presses (the rest were in other programs').
    juce::Component::SafePointer<juce::Component> grabOwner;
    int pressesSeen = 0;
    int unseenWhenGrabbed = 0;
    int unseenPresses() const;
    std::unique_ptr<Shield> shield;

    // What has gone out of use, kept until the next tick: it may be the very thing that JUCE is
    // delivering an event to, or calling, when it goes out of use.
    std::vector<std::unique_ptr<Shield>> retiredShields;
    std::vector<std::unique_ptr<juce::KeyListener>> retiredKeys;

    // While a text field has the keys.
    juce::Component::SafePointer<juce::Component> taker;
    std::unique_ptr<ZoXFocus::FocusReturn> focusReturn;

    JUCE_DECLARE_NON_COPYABLE (ZoKeyboardHolder)
};
