/*
 * Gives the two step editors their shared helpers: finding the row, section and window above a
 * component, making step keys, reading reset values and the lock switch, styling lock buttons and
 * opening the cell menu. Each host is the first matching ancestor, and a helper does nothing when
 * none is found. The cell menu answers later, and its callback acts only while the step editor and
 * window still exist.
 */
#include "widgets/ZoStepEditing.h"

#include "editor/PluginEditor.h"
#include "engine/ZoStateKeys.h"
#include "plugin/PluginProcessor.h"
#include "style/ZoStyleRules.h"
#include "widgets/ZoModifiers.h"
#include "widgets/ZoParamAttacher2.h"
#include "widgets/ZoPopupMenus.h"

namespace ZoStepEditing
{
namespace
{
    const juce::Identifier stepLocksKey { "A_x" };
}

//==============================================================================
juce::Identifier stepKeyUnder (const juce::String& prefix, int step)
{
    // Only a five-character prefix of lane letter, '_', track letter, '_', 'i' or 'j' can use the
    // prebuilt key, and only with lane, track and step in range; anything else builds the text.
    if (prefix.length() == 5 && prefix[1] == '_' && prefix[3] == '_' && (prefix[4] == 'i' || prefix[4] == 'j'))
    {
        const auto laneType = ZoStateKeys::laneTypeFromChar (prefix[0]);
        // Track letters count from 'A': "B_C_i" names track 2; a letter before 'A' gives a
        // negative track, which the range check refuses.
        const auto track = (int) (prefix[2] - 'A');

        if (laneType >= 0 && juce::isPositiveAndBelow (track, ZoStateKeys::numTracks)
            && juce::isPositiveAndBelow (step, numSteps))
            return ZoStateKeys::stepKey (laneType, track, (char) prefix[4], step);
    }

    // Prefix "X" with step 5 gives the key "X15".
    return prefix + juce::String (step + 10);
}

//==============================================================================
ZoLaneRowHost* findRow (juce::Component& c)
{
    return c.findParentComponentOfClass<ZoLaneRowHost>();
}

ZoLaneSectionHost* findSection (juce::Component& c)
{
    return c.findParentComponentOfClass<ZoLaneSectionHost>();
}

void postFlagCommand (juce::Component& editor, int lastStep)
{
    // Cross-casts the row interface to a component, since only a component can receive a command
    // message; a row that is not one gets nothing.
    if (auto* row = dynamic_cast<juce::Component*> (findRow (editor)))
        row->postCommandMessage (stepFlagCommandBase + lastStep);
}

void passFirstMovement (juce::Component& editor, bool& firstMove, const juce::MouseEvent& e)
{
    if (! firstMove)
        return;

    // Cleared before the section lookup, so the movement is spent even when no section is found.
    firstMove = false;

    if (auto* section = findSection (editor))
        section->passMouseEvent (e);
}

bool cameToAnother (const juce::Component& editor, const juce::MouseEvent& e)
{
    // The editor the pointer came to gets false; its neighbours, sharing the forwarded event, get
    // true.
    return e.eventComponent != &editor;
}

void followKeys (juce::Component& editor, int track, int hoveredStep, bool clearLaneWithoutShift)
{
    auto* row = findRow (editor);

    if (row == nullptr)
        return;

    const auto held = ZoModifiers::now();

    if (! held.shift)
    {
        row->selColumn (-1);

        if (clearLaneWithoutShift)
            row->selLane (-1);
    }
    else if (held.leftButton && hoveredStep >= 0)
    {
        // Reached only with Shift, the left button and a hovered step: Cmd highlights the lane of
        // `track`, otherwise the step's column. Shift without the button or a step leaves both
        // highlights as they were.
        if (held.cmd)
            row->selLane (track);
        else
            row->selColumn (hoveredStep);
    }

    row->selectColumnFlags (held.shift);
}

PluginEditor* findEditor (juce::Component& c)
{
    return c.findParentComponentOfClass<PluginEditor>();
}

int stepFromText (const juce::String& text)
{
    // The text counts from 1: "4" gives step 3, and "0" or below gives 0.
    return juce::jmax (ZoStateKeys::leadingInt (text) - 1, 0);
}

//==============================================================================
int resetParameterIndex (int laneType, int track) noexcept
{
    static constexpr int offsets[] { 7, 9, 13, 19, 21 };

    if (laneType < 0 || laneType > 4)
        return -1;

    // Lane type 2 on track 1 gives 20 x 1 + 13 = 33.
    return 20 * track + offsets[laneType];
}

float readResetValue (PluginEditor& window, int laneType, int track)
{
    auto value = 0.0f;
    const auto index = resetParameterIndex (laneType, track);

    // Left at 0 when the lane type is refused or the window has no processor.
    if (index >= 0 && window.pluginProcessor != nullptr)
        window.pluginProcessor->getValueFromValueTree (value, index);

    return value;
}

bool locksOn (const juce::ValueTree& tree)
{
    return ZoStateKeys::leadingInt (tree.getProperty (stepLocksKey).toString()) > 0;
}

//==============================================================================
void initLockButton (AniButton& lock, juce::LookAndFeel& style)
{
    lock.setButtonText ({});
    lock.setLookAndFeel (&style);
    // Each click flips the state that attachLockButton later binds to the step's lock key.
    lock.setClickingTogglesState (true);
    ZoStyle::setColour (lock, juce::TextButton::buttonColourId, juce::Colour (0xff37393c));
    ZoStyle::setColour (lock, juce::TextButton::textColourOffId, juce::Colour (0xff909090));
    ZoStyle::setColour (lock, juce::TextButton::textColourOnId, juce::Colour (0xff1a1c1f));
    lock.setTooltip ("Step Lock");
}

void attachLockButton (AniButton& lock, juce::Colour laneColour, juce::Colour offColour, juce::ValueTree& tree,
                       juce::UndoManager& undo, const juce::Identifier& key)
{
    ZoStyle::setColour (lock, juce::TextButton::buttonOnColourId, laneColour);
    ZoStyle::setColour (lock, juce::TextButton::buttonColourId, offColour);
    lock.baseOnColour = laneColour;
    lock.baseColour = offColour;
    lock.fadeOnGain = 0.2f;
    lock.fadeGain = 0.07f;
    lock.setVisible (false);
    ZoParamAttacher2::attachToButton (tree, undo, key, false, lock);
}

juce::Rectangle<int> lockBounds (juce::Rectangle<int> cell)
{
    // A 57 x 20 cell at (0, 0) gives a box at (47, 10), 8 x 8; a cell under 10 points shrinks it,
    // and one of 2 points or less gives it no size.
    const auto sw = juce::jmin (cell.getWidth(), 10);
    const auto sh = juce::jmin (cell.getHeight(), 10);
    return { cell.getRight() - sw, cell.getBottom() - sh, juce::jmax (sw - 2, 0), juce::jmax (sh - 2, 0) };
}

void reseed (juce::Random& random, std::optional<juce::int64> fixedSeed)
{
    if (fixedSeed.has_value())
        random.setSeed (*fixedSeed);
    else
        random.setSeedRandomly();
}

//==============================================================================
juce::PopupMenu cellMenu()
{
    juce::PopupMenu menu;
    menu.addItem (resetCellItem, "Reset Cell");
    menu.addItem (copyCellItem, "Copy Cell");
    menu.addItem (pasteCellItem, "Paste Cell");
    menu.addSeparator();
    menu.addItem (copyColumnItem, "Copy Column");
    menu.addItem (pasteColumnItem, "Paste Column");
    menu.addSeparator();
    menu.addItem (copyLaneItem, "Copy Lane");
    menu.addItem (pasteLaneItem, "Paste Lane");
    return menu;
}

void performCopyPaste (int item, PluginProcessor& processor, int laneType, int track, int step)
{
    // Item 1, 0 for a dismissed menu and any unknown id reach the default and do nothing.
    switch (item)
    {
        case copyCellItem:    processor.copyCell (laneType, track, step); break;
        case pasteCellItem:   processor.pasteCell (laneType, track, step); break;
        case copyColumnItem:  processor.copyColumn (laneType, step); break;
        case pasteColumnItem: processor.pasteColumn (laneType, step); break;
        case copyLaneItem:    processor.copyLane (laneType, track); break;
        case pasteLaneItem:   processor.pasteLane (laneType, track); break;
        default: break;
    }
}

void openCellMenu (juce::Component& stepEditor, int laneType, int track, int step,
                   std::function<void (PluginEditor&)> resetCell)
{
    // Without a window above there is no width to size the menu by, so nothing opens.
    auto* editor = findEditor (stepEditor);

    if (editor == nullptr)
        return;

    const auto menu = cellMenu();
    // The position is the last handled press, fixed now, so the menu opens where the user pressed
    // even if the pointer has moved on.
    const auto options = ZoPopupMenus::editorSizedOptions (menu, editor->getWidth(), stepEditor,
                                                           ZoPopupMenus::lastPressOnScreen());

    // The host may close the window while the menu is open: the answer then does nothing.
    ZoPopupMenus::show (menu, options,
                   [safeEditor = juce::Component::SafePointer<juce::Component> (&stepEditor),
                    safeWindow = juce::Component::SafePointer<PluginEditor> (editor),
                    laneType, track, step, resetCell = std::move (resetCell)] (int item)
                   {
                       // Checked when the answer arrives, since either component may be deleted
                       // while the menu is open; a negative step also drops the answer.
                       if (safeEditor == nullptr || safeWindow == nullptr || step < 0)
                           return;

                       // A dismissal (0) goes on to performCopyPaste and stops at its default,
                       // changing nothing.
                       if (item == resetCellItem)
                           resetCell (*safeWindow);
                       else if (safeWindow->pluginProcessor != nullptr)
                           performCopyPaste (item, *safeWindow->pluginProcessor, laneType, track, step);
                   });
}
}
