#include "x11/ZoKeyboardHolder.h"

#include "x11/ZoPointer.h"
#include "x11/ZoXGrab.h"

#include <algorithm>

// Covers a component while a menu or call-out box is open: a press on it is blocked by the
// box's modal state, which closes the box, and then reaches the shield instead of what lies
// under it. It takes no keyboard focus and draws nothing. JUCE may still be delivering that
// press to it when the box has closed: it goes at a later tick of the holder's poll.
class ZoKeyboardHolder::Shield : public juce::Component
{
public:
    Shield (juce::Component& area, juce::Component* box)
    {
        setOpaque (false);
        setWantsKeyboardFocus (false);
        setMouseClickGrabsKeyboardFocus (false);
        area.addAndMakeVisible (this);
        setBounds (area.getLocalBounds());

        if (box != nullptr && box->getParentComponent() == &area)
            toBehind (box);
    }

    ~Shield() override
    {
        if (auto* parent = getParentComponent())
            parent->removeChildComponent (this);
    }
};

ZoKeyboardHolder* ZoKeyboardHolder::instance = nullptr;

ZoKeyboardHolder::ZoKeyboardHolder()
{
    instance = this;
    juce::Desktop::getInstance().addGlobalMouseListener (this);
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

ZoKeyboardHolder::~ZoKeyboardHolder()
{
    stopTimer();
    giveKeysBack (false);
    drop ([] (const Held&) { return true; });
    shield.reset();
    retiredShields.clear();
    retiredKeys.clear();
    ZoXGrab::releaseKeyboard();
    ZoXGrab::releasePointer();

    juce::Desktop::getInstance().removeFocusChangeListener (this);
    juce::Desktop::getInstance().removeGlobalMouseListener (this);
    instance = nullptr;
}

//==============================================================================
ZoKeyboardHolder::Editor::Editor (juce::Component& e) : editor (e)
{
    holder->editors.push_back (&editor);
    editor.addComponentListener (this);
    componentParentHierarchyChanged (editor);
}

// Before JUCE destroys the editor's window, which would leave the X focus to its parent.
ZoKeyboardHolder::Editor::~Editor()
{
    holder->editorGoing (editor);
    editor.removeComponentListener (this);
    auto& all = holder->editors;
    all.erase (std::remove (all.begin(), all.end(), &editor), all.end());
}

// The editor gets a window of its own, or a new one, when it (or what holds it) goes on the
// desktop.
void ZoKeyboardHolder::Editor::componentParentHierarchyChanged (juce::Component&)
{
    if (auto* peer = editor.getPeer())
        ZoXFocus::keepClicksFromTakingFocus (*peer);
}

// Everything of ours in the editor's window goes with it: in a host that window is the plug-in
// client's own component around the editor, which the client deletes right after the editor.
// The boxes of another editor stay as they are, and so do the grabs they hold.
void ZoKeyboardHolder::editorGoing (juce::Component& editor)
{
    auto* window = editor.getTopLevelComponent();
    auto inside = [window] (juce::Component* c) { return c != nullptr && (c == window || window->isParentOf (c)); };

    if (inside (taker.getComponent()))
        giveKeysBack (false);

    drop ([&inside] (const Held& h) { return inside (h.box.getComponent()) || inside (h.owner.getComponent()); });

    if (shield != nullptr && inside (shield->getParentComponent()))
    {
        // It goes with its parent; it is deleted at the next tick, or with the holder.
        shield->getParentComponent()->removeChildComponent (shield.get());
        retireShield();
    }

    // A grab belongs to a window: it ends with the editor's, or has ended with a window gone
    // before (the server's record of it went with the window; ours goes now).
    if (inside (grabOwner.getComponent()) || grabOwner == nullptr)
    {
        ZoXGrab::releaseKeyboard();
        ZoXGrab::releasePointer();
        grabOwner = nullptr;
    }
}

//==============================================================================
void ZoKeyboardHolder::hold (juce::Component& box, Hold how)
{
    if (instance == nullptr)
        return;

    auto h = std::make_unique<Held>();
    h->close = std::move (how.close);
    h->keys = std::move (how.keys);
    instance->add (box, std::move (h), how.shield);
}

void ZoKeyboardHolder::menuWindowMade (juce::Component& window)
{
    if (window.isOnDesktop())
        if (auto* peer = window.getPeer())
            ZoXFocus::keepClicksFromTakingFocus (*peer);

    if (instance == nullptr)
        return;

    // JUCE makes a submenu while the menu it belongs to is the modal one.
    const auto* opener = instance->find (juce::Component::getCurrentlyModalComponent());

    auto h = std::make_unique<Held>();
    h->isMenu = true;
    h->isSubmenu = opener != nullptr && opener->isMenu;
    h->close = [] { juce::PopupMenu::dismissAllActiveMenus(); };
    instance->add (window, std::move (h), true);
}

bool ZoKeyboardHolder::isHolding()
{
    return instance != nullptr && ! instance->held.empty();
}

bool ZoKeyboardHolder::menusAreAnotherEditors (const juce::Component& editor)
{
    if (instance == nullptr)
        return false;

    auto* window = editor.getTopLevelComponent();
    auto anyMenu = false;

    for (auto& h : instance->held)
    {
        if (! h->isMenu)
            continue;

        auto* owner = h->owner.getComponent();

        if (owner == nullptr || owner == window || window->isParentOf (owner))
            return false;

        anyMenu = true;
    }

    return anyMenu;
}

void ZoKeyboardHolder::add (juce::Component& box, std::unique_ptr<Held> h, bool wantsShield)
{
    // A box that opens again (a popup box is kept and shown again) before the holder let go of
    // it is held once, as it is now.
    drop ([&box] (const Held& other) { return other.box.getComponent() == &box; });

    const auto first = held.empty();
    h->box = &box;
    h->owner = first ? nullptr : held.front()->owner;
    box.addComponentListener (this);
    box.addKeyListener (keyListenerOf (*h));
    held.push_back (std::move (h));

    if (first)
        startHolding (*held.back(), wantsShield);

    keepPolling();
}

void ZoKeyboardHolder::startHolding (Held& h, bool wantsShield)
{
    auto& box = *h.box.getComponent();
    auto* owner = h.isMenu ? menuAnchor() : box.getTopLevelComponent();
    h.owner = owner;
    grabOwner = owner;

    if (owner == nullptr || ! owner->isShowing())
        return;

    // A shield left from a box that has just closed, while its press may still be delivered
    // to it, steps aside for this one.
    retireShield();

    if (auto* area = h.isMenu ? owner : box.getParentComponent(); wantsShield && area != nullptr)
        shield = std::make_unique<Shield> (*area, h.isMenu ? nullptr : &box);

    takeGrabs();
}

// The keyboard at once; the pointer once the press that opened the box has ended: until then
// the server sends its moves and release to the window it began in, as JUCE expects.
void ZoKeyboardHolder::takeGrabs()
{
    auto* owner = grabOwner.getComponent();
    auto* peer = owner != nullptr && owner->isShowing() ? owner->getPeer() : nullptr;

    if (peer == nullptr)
        return;

    if (! ZoXGrab::holdsKeyboard())
        ZoXGrab::grabKeyboard (*peer);

    // Taken while no press is under way: every press that JUCE has counted by then has also
    // reached our listener, if it reached a component of ours.
    if (! ZoXGrab::holdsPointer() && ! buttonDown() && ZoXGrab::grabPointer (*peer))
        unseenWhenGrabbed = unseenPresses();
}

// Out of the way at once; deleted at the next tick.
void ZoKeyboardHolder::retireShield()
{
    if (shield == nullptr)
        return;

    shield->setVisible (false);
    retiredShields.push_back (std::move (shield));
    keepPolling();
}

// The window of the editor that holds the component the pointer is on (a menu opens from a
// press or a click there), else the one that holds the component last pressed, else the first
// editor on the screen. Never a window of another kind (a tooltip's, a menu's): such a window
// can go while the menu is open, and a grab goes with the window it was taken for.
juce::Component* ZoKeyboardHolder::menuAnchor() const
{
    for (auto* c : { juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse(), lastPressed.getComponent() })
        for (auto* editor : editors)
            if (c != nullptr && editor->isShowing() && (c == editor || editor->isParentOf (c)))
                return editor->getTopLevelComponent();

    for (auto* editor : editors)
        if (editor->isShowing())
            return editor->getTopLevelComponent();

    return nullptr;
}

ZoKeyboardHolder::Held* ZoKeyboardHolder::find (const juce::Component* box) const
{
    for (auto& h : held)
        if (box != nullptr && h->box.getComponent() == box)
            return h.get();

    return nullptr;
}

bool ZoKeyboardHolder::isInsideHeld (juce::Component* c) const
{
    for (auto& h : held)
        if (auto* box = h->box.getComponent())
            if (c == box || box->isParentOf (c))
                return true;

    return false;
}

// A box is open while it exists, is visible and is in the modal state it entered (a menu that
// has answered stays visible until JUCE deletes it). While JUCE is still opening it (a menu
// window is made before it is shown and made modal), only its deletion closes it.
bool ZoKeyboardHolder::isOpen (const Held& h)
{
    auto* box = h.box.getComponent();

    if (box == nullptr)
        return false;

    return ! h.settled || (box->isVisible() && box->isCurrentlyModal (false));
}

// May run inside an event that JUCE is delivering to the box, to the shield or to a component
// under them: it lets go of what has closed and deletes nothing that JUCE may be using.
void ZoKeyboardHolder::review()
{
    drop ([] (const Held& h) { return ! isOpen (h); });

    // The keys go back at once; the pointer and the shield at a tick once the press that closed
    // the box has ended, so that neither its release nor a drag reaches anything.
    if (held.empty())
        ZoXGrab::releaseKeyboard();
}

// The key listener a box gets while it is held: its own, else the holder (Escape in a submenu).
juce::KeyListener* ZoKeyboardHolder::keyListenerOf (const Held& h)
{
    return h.keys != nullptr ? h.keys.get() : this;
}

// Lets go of every box that `goes` picks: stops listening to it and forgets it; its key handler
// goes at the next tick. May run inside an event, as review does.
void ZoKeyboardHolder::drop (const std::function<bool (const Held&)>& goes)
{
    for (auto h = held.begin(); h != held.end();)
    {
        if (! goes (**h))
        {
            ++h;
            continue;
        }

        if (auto* box = (*h)->box.getComponent())
        {
            box->removeComponentListener (this);
            box->removeKeyListener (keyListenerOf (**h));
        }

        if ((*h)->keys != nullptr)
        {
            retiredKeys.push_back (std::move ((*h)->keys));
            keepPolling();
        }

        h = held.erase (h);
    }
}

// A button held down, as JUCE has seen it (a press it has handled and whose release it has not
// yet) or as the server has it now (a press JUCE has not handled yet).
bool ZoKeyboardHolder::buttonDown()
{
    return juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown() || ZoPointer::anyButtonDown();
}

void ZoKeyboardHolder::closeEverything()
{
    std::vector<std::function<void()>> closes;

    for (auto& h : held)
        if (h->close != nullptr && ! h->isSubmenu)
            closes.push_back (h->close);

    for (auto& close : closes)
        close();

    review();
}

//==============================================================================
void ZoKeyboardHolder::takeKeys (juce::Component& field)
{
    if (instance != nullptr)
        instance->takeKeysFor (field);
    else
        field.grabKeyboardFocus();
}

void ZoKeyboardHolder::takeKeysFor (juce::Component& c)
{
    auto* peer = c.getPeer();
    auto* host = peer != nullptr ? ZoXFocus::hostTopLevel (*peer) : nullptr;

    // A window of its own gets the X focus from the window manager.
    if (host == nullptr)
    {
        c.grabKeyboardFocus();
        return;
    }

    if (focusReturn == nullptr && ! ZoXFocus::hasFocus (*peer))
        focusReturn = std::make_unique<ZoXFocus::FocusReturn> (host);

    ZoXFocus::focus (*peer);
    taker = &c;
    c.grabKeyboardFocus();
    keepPolling();

    // A window manager answers a click with the focus for the host's frame and only then lets
    // the click through: JUCE's window sees its focus come and go, and when the X focus comes
    // back it gives the keyboard focus to the component it remembers. It is to remember the
    // component focused now.
    auto* focused = juce::Component::getCurrentlyFocusedComponent();

    if (focused != nullptr && focused->getPeer() == peer && peer->getLastFocusedSubcomponent() != focused)
    {
        peer->handleFocusLoss();
        peer->handleFocusGain();
    }
}

void ZoKeyboardHolder::giveKeysBack (bool unfocusField)
{
    auto* field = taker.getComponent();
    taker = nullptr;

    if (auto returning = std::move (focusReturn))
        returning->giveBack();

    if (unfocusField && field != nullptr && field->hasKeyboardFocus (true))
        field->giveAwayKeyboardFocus();
}

// Runs a little after each change of the keyboard focus, for the state after the last one.
void ZoKeyboardHolder::globalFocusChanged (juce::Component* focused)
{
    if (focusReturn == nullptr)
        return;

    if (auto* t = taker.getComponent())
        if (focused != nullptr && (focused == t || t->isParentOf (focused)))
            return;

    giveKeysBack (false);
}

//==============================================================================
// Every press in our windows, after the component pressed has handled it.
void ZoKeyboardHolder::mouseDown (const juce::MouseEvent& e)
{
    auto* pressed = e.eventComponent;

    // JUCE gives a press to the component it last saw under the pointer. A press that the
    // pointer grab brought from another program's window, before JUCE has seen the pointer
    // move there, goes to that component although it lies elsewhere: it stays unseen here, a
    // press outside.
    if (! pressed->getScreenBounds().contains (e.getScreenPosition().roundToInt()))
        return;

    ++pressesSeen;
    lastPressed = pressed;

    if (isInsideHeld (pressed))
        return;

    if (auto* t = taker.getComponent(); t != nullptr && pressed != t && ! t->isParentOf (pressed))
        giveKeysBack (true);

    if (held.empty())
        if (auto* field = editableFieldAt (pressed))
            takeKeysFor (*field);
}

// A label opens its editor as the button comes up (or on a double click).
void ZoKeyboardHolder::mouseUp (const juce::MouseEvent& e)
{
    if (held.empty())
        if (auto* field = openedLabelEditorAt (e.eventComponent))
            takeKeysFor (*field);
}

void ZoKeyboardHolder::mouseDoubleClick (const juce::MouseEvent& e)
{
    mouseUp (e);
}

// Escape in a submenu closes that submenu only, as Left does; in the first menu, JUCE's own
// Escape closes it.
bool ZoKeyboardHolder::keyPressed (const juce::KeyPress& key, juce::Component* origin)
{
    const auto* h = find (origin);

    if (h == nullptr || ! h->isSubmenu || ! key.isKeyCode (juce::KeyPress::escapeKey))
        return false;

    return origin->keyPressed (juce::KeyPress (juce::KeyPress::leftKey));
}

// A box that JUCE hides has been shown before: it is past its opening.
void ZoKeyboardHolder::componentVisibilityChanged (juce::Component& c)
{
    if (auto* h = find (&c); h != nullptr && ! c.isVisible())
        h->settled = true;

    review();
}

void ZoKeyboardHolder::componentBeingDeleted (juce::Component& c)
{
    drop ([&c] (const Held& h) { return h.box.getComponent() == &c; });
    review();
}

//==============================================================================
void ZoKeyboardHolder::keepPolling()
{
    if (! isTimerRunning())
        startTimer (pollMs);
}

// Runs between events, never inside one: what has gone out of use is deleted here.
void ZoKeyboardHolder::timerCallback()
{
    for (auto& h : held)
        h->settled = true;

    // A press that JUCE counted and that reached none of our components was in another
    // program's window, which the pointer grab sent to us.
    if (! held.empty() && ZoXGrab::holdsPointer() && unseenPresses() != unseenWhenGrabbed)
    {
        unseenWhenGrabbed = unseenPresses();
        closeEverything();
    }

    review();

    if (! held.empty())
    {
        takeGrabs();
    }
    else if (! buttonDown())
    {
        ZoXGrab::releasePointer();
        retireShield();
        grabOwner = nullptr;
    }

    retiredShields.clear();
    retiredKeys.clear();

    if (taker != nullptr && held.empty() && ZoPointer::buttonHeldOutsideOurWindows())
        giveKeysBack (true);

    if (held.empty() && taker == nullptr && shield == nullptr && ! ZoXGrab::holdsPointer())
        stopTimer();
}

int ZoKeyboardHolder::unseenPresses() const
{
    return juce::Desktop::getInstance().getMouseButtonClickCounter() - pressesSeen;
}

//==============================================================================
juce::TextEditor* ZoKeyboardHolder::editableFieldAt (juce::Component* c)
{
    for (; c != nullptr; c = c->getParentComponent())
        if (auto* field = dynamic_cast<juce::TextEditor*> (c))
            return field->isReadOnly() || ! field->isEnabled() ? nullptr : field;

    return nullptr;
}

juce::TextEditor* ZoKeyboardHolder::openedLabelEditorAt (juce::Component* c)
{
    for (; c != nullptr; c = c->getParentComponent())
        if (auto* label = dynamic_cast<juce::Label*> (c))
            return label->getCurrentTextEditor();

    return nullptr;
}
