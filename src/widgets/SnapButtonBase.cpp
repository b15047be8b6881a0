/*
 * Sends a menu press on a slot button to the slot menu and every other press to AniButton's normal
 * handling, then carries out the chosen item on the processor, which it reaches through the parent
 * PluginEditor. The result comes back asynchronously through a SafePointer, so a slot destroyed
 * while its menu is open ignores the choice.
 */
#include "widgets/SnapButtonBase.h"

#include "editor/PluginEditor.h"
#include "plugin/PluginProcessor.h"
#include "widgets/ZoModifiers.h"
#include "widgets/ZoPopupMenus.h"

SnapButtonBase::SnapButtonBase (int slotNumber) : slot (slotNumber) {}

SnapButtonBase::~SnapButtonBase() = default;

void SnapButtonBase::mouseDown (const juce::MouseEvent& e)
{
    if (! ZoModifiers::of (e).menu)
    {
        AniButton::mouseDown (e);
        return;
    }

    showSlotMenu();
    // The press never reaches AniButton, so the button is set back to normal and the menu press
    // leaves no pressed look and no click.
    setState (juce::Button::buttonNormal);
}

void SnapButtonBase::mouseUp (const juce::MouseEvent& e)
{
    // The release of a menu press: the event's own buttons still hold the released one.
    if (ZoModifiers::of (e).menu)
    {
        // Keeping this release from AniButton stops it from being taken as the end of a click.
        setState (juce::Button::buttonNormal);
        return;
    }

    AniButton::mouseUp (e);
}

void SnapButtonBase::showSlotMenu()
{
    auto* editor = findParentComponentOfClass<PluginEditor>();

    if (editor == nullptr)
        return;

    juce::PopupMenu menu;
    menu.addItem (copyItem, "Copy");
    menu.addItem (pasteItem, "Paste");
    menu.addItem (clearItem, "Clear");

    const auto options = ZoPopupMenus::editorSizedOptions (menu, editor->getWidth(), *this,
                                                           ZoPopupMenus::lastPressOnScreen());

    const juce::Component::SafePointer<SnapButtonBase> safe (this);

    ZoPopupMenus::show (menu, options, [safe] (int result)
    {
        if (safe != nullptr)
            safe->menuChosen (result);
    });
}

void SnapButtonBase::menuChosen (int result)
{
    // The editor is looked up again rather than kept from showSlotMenu, because the button may
    // have lost its editor while the menu was open.
    auto* editor = findParentComponentOfClass<PluginEditor>();

    if (editor == nullptr || editor->pluginProcessor == nullptr)
        return;

    auto& processor = *editor->pluginProcessor;

    switch (result)
    {
        case copyItem:
            processor.snapCopySource = slot;
            break;

        case pasteItem:
            // A negative source means nothing has been copied; pasting a slot onto itself is
            // skipped, so with a source of 3 on slot 3 nothing happens.
            if (processor.snapCopySource >= 0 && processor.snapCopySource != slot)
                processor.copyPasteSnapshot (processor.snapCopySource, slot);
            break;

        case clearItem:
            processor.clearPtrn (slot);
            break;

        default:
            break;
    }
}
