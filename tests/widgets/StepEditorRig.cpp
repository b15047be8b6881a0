/*
 * Implements the step editor test helpers: a row double that logs its highlight calls as text and
 * keeps the command ids posted to it, a rig that nests that row in a section inside the
 * processor's editor, and a pointer that turns gestures into mouse events. Each pointer call goes
 * through send, which holds the keys of its flags through the modifier seam only while that one
 * handler runs. The events carry the same flags as JUCE modifiers, plus the press position and
 * time while a button is down. A recorder logs property writes, and the free functions place cells
 * and turn heights into values.
 */
#include "widgets/StepEditorRig.h"

namespace StepEditorTestSupport
{
void RowDouble::selColumn (int step)
{
    column = step;
    // The three setters share one log, so a test can check their order as well as their arguments,
    // for example "column 3 lane -1".
    calls.add ("column " + juce::String (step));
}

void RowDouble::selLane (int track)
{
    lane = track;
    calls.add ("lane " + juce::String (track));
}

void RowDouble::selectColumnFlags (bool show)
{
    flags = show;
    calls.add ("flags " + juce::String (show ? 1 : 0));
}

void RowDouble::handleCommandMessage (int commandId)
{
    commands.push_back (commandId);
}

//==============================================================================
LaneRig::LaneRig()
{
    // The editor's start-up one-shot (300 ms) binds the menu bar's step-lock toggle, which
    // creates "A_x" when it is missing: present from the start, that write never lands among
    // the writes a test records, however slowly the editor was built.
    tree().setProperty ("A_x", 0, nullptr);
    editorRig.settle();
    editorRig.editor->addAndMakeVisible (section);
    section.setBounds (0, 0, 1142, 300);
    section.addAndMakeVisible (row);
    row.setBounds (0, 32, 1142, 70);
}

// A menu a test left open would otherwise outlive the row and editor it was opened over.
LaneRig::~LaneRig()
{
    juce::PopupMenu::dismissAllActiveMenus();
}

void LaneRig::mount (juce::Component& stepEditor, int height)
{
    row.addAndMakeVisible (stepEditor);
    // At x 96 and 912 points wide, the editor ends at x 1008, inside the row's width of 1142.
    stepEditor.setBounds (96, 0, 912, height);
}

//==============================================================================
ZoModifiers::Keys keysOf (int keyFlags, bool leftButton)
{
    ZoModifiers::Keys k;
    k.shift = (keyFlags & shift) != 0;
    k.alt = (keyFlags & alt) != 0;
    k.ctrl = (keyFlags & ctrl) != 0;
    k.cmd = (keyFlags & cmd) != 0;
    k.rightButton = (keyFlags & right) != 0;
    // A right press never also counts as a left one: flags holding right with leftButton true give
    // rightButton alone.
    k.leftButton = leftButton && ! k.rightButton;
    return k;
}

juce::ModifierKeys modsOf (int keyFlags, bool buttonDown)
{
    int m = 0;

    if ((keyFlags & shift) != 0) m |= juce::ModifierKeys::shiftModifier;
    if ((keyFlags & alt) != 0)   m |= juce::ModifierKeys::altModifier;
    if ((keyFlags & ctrl) != 0)  m |= juce::ModifierKeys::ctrlModifier;
    if ((keyFlags & cmd) != 0)   m |= juce::ModifierKeys::commandModifier;

    // A hover event carries no button bit; a pressed one carries exactly one, right when its flags
    // hold right, else left.
    if (buttonDown)
        m |= (keyFlags & right) != 0 ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier;

    return juce::ModifierKeys (m);
}

//==============================================================================
Pointer::Pointer (juce::Component& c, int keyFlags, ZoModifiers::Meaning m)
    : target (c), flags (keyFlags), meaning (m)
{
}

void Pointer::hold (int keyFlags)
{
    flags = keyFlags;
    // While a press is in progress the held keys include the left button, so the component sees
    // the same buttons as the press's own events.
    send (buttonDown, [&] { target.modifierKeysChanged (modsOf (flags, buttonDown)); });
}

juce::MouseEvent Pointer::event (juce::Point<int> p, bool down, bool dragged)
{
    // Every event a moment later than the last: JUCE ignores a wheel event with the time of
    // the one before.
    static juce::int64 clock = juce::Time::currentTimeMillis();
    // The clock is shared by every Pointer and moves one millisecond per event, starting from the
    // wall clock when the first event is built.
    const juce::Time now (++clock);
    const auto position = p.toFloat();

    // While down, the event reports the press point and press time as its mouse-down data, so a
    // drag's distance is measured from the press. Otherwise they are the event's own position and
    // time.
    return { juce::Desktop::getInstance().getMainMouseSource(), position, modsOf (flags, down),
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &target, &target, now,
             down ? pressedAt.toFloat() : position, down ? pressTime : now, 1, dragged };
}

void Pointer::enter (juce::Point<int> p) { send (false, [&] { target.mouseEnter (event (p, false, false)); }); }
void Pointer::move (juce::Point<int> p)  { send (false, [&] { target.mouseMove (event (p, false, false)); }); }
void Pointer::exit (juce::Point<int> p)  { send (false, [&] { target.mouseExit (event (p, false, false)); }); }

void Pointer::press (juce::Point<int> p)
{
    pressedAt = p;
    pressTime = juce::Time (juce::Time::currentTimeMillis());
    buttonDown = true;
    send (true, [&] { target.mouseDown (event (p, true, false)); });
}

void Pointer::drag (juce::Point<int> p)
{
    send (true, [&] { target.mouseDrag (event (p, true, true)); });
}

void Pointer::release (juce::Point<int> p)
{
    // The event is built before buttonDown clears, so mouseUp still carries the button bit, as
    // JUCE's does. It counts as dragged only when released away from the press point: press and
    // release at (10, 5) is not a drag.
    const auto e = event (p, true, p != pressedAt);
    buttonDown = false;
    // The keys are held without the left button, since it is up by the time the release is
    // handled.
    send (false, [&] { target.mouseUp (e); });
}

void Pointer::wheel (juce::Point<int> p, float deltaY)
{
    juce::MouseWheelDetails details;
    details.deltaX = 0.0f;
    details.deltaY = deltaY;
    details.isReversed = false;
    details.isSmooth = false;
    details.isInertial = false;
    send (false, [&] { target.mouseWheelMove (event (p, false, false), details); });
}

//==============================================================================
WriteRecorder::WriteRecorder (juce::ValueTree t)
    : tree (t)
{
    tree.addListener (this);
}

WriteRecorder::~WriteRecorder()
{
    tree.removeListener (this);
}

void WriteRecorder::valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& key)
{
    // JUCE's setProperty calls back only when a value changes, so rewriting the same value records
    // nothing; the value read here is the new one.
    writes.add (key.toString() + "=" + changed[key].toString());
}

//==============================================================================
std::string joined (const juce::StringArray& items)
{
    // An empty list gives "", which tests compare against to assert that nothing happened.
    return items.joinIntoString (" ").toStdString();
}

juce::Point<int> cellCentre (int step, int height)
{
    // Step 0's centre is at x 29; with height 52 the centre's y is 26.
    return { ZoStepEditing::cellWidth * step + 29, height / 2 };
}

double valueAtY (int y, int height)
{
    // y 1 gives 1.0 and y height-1 gives 0.0. For height 69, y 34 gives 1 - 33/67, about 0.507,
    // and y 0 clamps to 1.0.
    return juce::jlimit (0.0, 1.0, 1.0 - (y - 1) / (double) (height - 2));
}
}
