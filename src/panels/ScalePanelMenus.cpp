/*
 * Each menu is shown through showMenu with a callback that holds a SafePointer and hands the
 * chosen integer id to menuHandler or presetsBrowserResult, which turn it back into an action or a
 * scale index. The browser tells factory from user scales by id range alone. Stepping and the
 * browser call followUserScaleFolder first, so they read a user scale map that matches the
 * processor's current folder.
 */
#include "panels/ScalePanel.h"

#include "editor/PluginEditor.h"
#include "panels/FactoryScales.h"
#include "panels/UserScaleFiles.h"
#include "plugin/PluginProcessor.h"
#include "widgets/ZoPopupMenus.h"

// The scale editor's two menus (the scale menu behind the menu icon, the browser of factory and
// user scales behind the name button), the step through all scales, and "Initialize". Both
// menus are built afresh at each click and answer later, on the message thread.

namespace
{
    bool hasSize (const PluginEditor* editor)
    {
        // With no editor, or an editor not yet laid out, neither menu opens.
        return editor != nullptr && editor->getWidth() > 0 && editor->getHeight() > 0;
    }
}

juce::PopupMenu ScaleType1Panel::buildScaleMenu() const
{
    // Rename is enabled only when the name button shows a name held in the user scale map.
    const auto shownIsUserScale = lastUserIndexOf (presetButton.getButtonText()) >= 0;

    juce::PopupMenu menu;
    menu.addItem (saveId, "Save Scale");
    menu.addItem (saveAsId, "Save Scale as...");
    menu.addItem (renameId, "Rename", shownIsUserScale);
    // The tick mirrors the root shift button; choosing the item flips that button in menuHandler.
    menu.addItem (rootShiftId, "Root Shift", true, rootShiftButton.getToggleState());
    menu.addItem (initializeId, "Initialize");
    menu.addItem (openFolderId, "Open Scale Folder");
    menu.addItem (setFolderId, "Set Scale Folder");
    return menu;
}

juce::PopupMenu::Options ScaleType1Panel::scaleMenuOptions()
{
    return juce::PopupMenu::Options()
        .withMinimumWidth (180)
        .withStandardItemHeight (40)
        .withMaximumNumColumns (16)
        .withTargetComponent (&menuButton);
}

void ScaleType1Panel::openScaleMenu()
{
    if (hasSize (findEditor()))
    {
        showMenu (buildScaleMenu(), scaleMenuOptions(), [safe = juce::Component::SafePointer<ScaleType1Panel> (this)] (int result)
        {
            if (safe != nullptr)
                safe->menuHandler (result, safe->menuButton, nullptr);
        });

        // This runs as soon as showMenu returns, before any choice is made, because the menu
        // answers later.
        menuButton.setState (juce::Button::buttonNormal);
    }

    // The hover timer starts even when no menu was opened.
    startTimer (menuHoverTimer, 200);
}

void ScaleType1Panel::menuHandler (int result, juce::TextButton&, juce::Component*)
{
    // A dismissed menu (0) and any unknown id fall to the default case and do nothing.
    switch (result)
    {
        // This can still open the save dialog when the shown scale has no file in the map.
        case saveId:        saveScale(); break;
        case saveAsId:      savePreset (saveAsId); break;
        case openFolderId:  openScaleFolder(); break;
        case setFolderId:   setScaleFolder(); break;
        case initializeId:  initialize(); break;
        case renameId:      renamePreset(); break;

        // The binding writes "Z_e" through the undo manager.
        case rootShiftId:   rootShiftButton.setToggleState (! rootShiftButton.getToggleState(), juce::sendNotification); break;

        default: break;
    }
}

//==============================================================================
juce::PopupMenu ScaleType1Panel::buildPresetsBrowser() const
{
    const auto shown = presetButton.getButtonText();

    const auto& factoryNames = FactoryScales::names();
    juce::PopupMenu factory;

    // Factory scale i gets the id 2000 + i, so index 5 is 2005; the item whose name matches the
    // shown name is ticked.
    for (int i = 0; i < FactoryScales::count; ++i)
        factory.addItem (factoryItemBase + i, factoryNames[(size_t) i], true, factoryNames[(size_t) i] == shown);

    // The map as the last rebuild left it; no rescan here.
    juce::PopupMenu user;

    // While the folder path names no existing directory, the User sub-menu stays empty.
    if (UserScaleFiles::fileFromPath (userFolderPath).isDirectory())
        for (size_t i = 0; i < userScaleNames.size(); ++i)
            user.addItem (userItemBase + (int) i, userScaleNames[i], true, userScaleNames[i] == shown);

    // Both sub-menus are enabled even when empty (JUCE's addSubMenu greys an empty one).
    juce::PopupMenu menu;

    for (auto [name, subMenu] : { std::pair { "Factory", &factory }, std::pair { "User", &user } })
    {
        juce::PopupMenu::Item item (name);
        item.subMenu = std::make_unique<juce::PopupMenu> (std::move (*subMenu));
        item.isEnabled = true;
        menu.addItem (std::move (item));
    }

    return menu;
}

juce::PopupMenu::Options ScaleType1Panel::presetsBrowserOptions (juce::Point<int> mousePosition)
{
    return juce::PopupMenu::Options()
        .withMinimumWidth (120)
        .withStandardItemHeight (28)
        .withMaximumNumColumns (1)
        .withTargetComponent (&menuButton)
        .withTargetScreenArea ({ mousePosition.x, mousePosition.y, 0, 0 });
}

void ScaleType1Panel::openPresetsBrowser()
{
    auto* editor = findEditor();

    if (! hasSize (editor))
        return;

    // The press position is read before followUserScaleFolder, which may rescan the folder.
    const auto mouse = ZoPopupMenus::lastPressOnScreen();
    followUserScaleFolder();

    showMenu (buildPresetsBrowser(), presetsBrowserOptions (mouse), [safe = juce::Component::SafePointer<ScaleType1Panel> (this)] (int result)
    {
        if (safe != nullptr)
            safe->presetsBrowserResult (result);
    });
}

void ScaleType1Panel::presetsBrowserResult (int result)
{
    // The user range is tested first because its ids also lie above 2000. For example, 5003 loads
    // user scale 3, 2007 loads factory scale 7, and anything below 2000 loads nothing.
    if (result >= userItemBase)
        preLoadPreset (result - userItemBase, true);
    else if (result >= factoryItemBase)
        preLoadPreset (result - factoryItemBase, false);
}

//==============================================================================
void ScaleType1Panel::stepScale (int direction)
{
    followUserScaleFolder();
    const auto total = FactoryScales::count + (int) userScales.size();
    auto k = 0;

    if (currentScaleIndex != -1)
    {
        // C++ keeps the sign of a negative remainder, so -1 is mapped to the last index here. With
        // 36 factory and 2 user scales the total is 38: from 37, next gives 38 % 38 = 0; from 0,
        // previous gives -1, which becomes 37. While no scale has been loaded (-1), both
        // directions load factory scale 0.
        k = (currentScaleIndex + (direction == 0 ? -1 : 1)) % total;

        if (k < 0)
            k = total - 1;
    }

    // Indices from the factory count upward are user scales, matching the index + count that
    // loadScalePreset stores.
    if (k >= FactoryScales::count)
        preLoadPreset (k - FactoryScales::count, true);
    else
        preLoadPreset (k, false);
}

void ScaleType1Panel::initialize()
{
    for (const auto& id : switchIds)
        scaleTree.setProperty (id, 1, &undoManager);

    presetButton.setButtonText ("Preset");
    // The name goes both to the button and to "sc_presetname" in the scale tree.
    scaleTree.setProperty (presetNameId, presetButton.getButtonText(), &undoManager);

    // Both bindings write through the undo manager; the root box's change starts its refresh.
    rootCombo.setSelectedId (1, juce::sendNotification);
    rootShiftButton.setToggleState (true, juce::sendNotification);

    // The refresh comes well after the model's 30 ms table rebuild that the switch writes trigger.
    startTimer (rootRefreshTimer, 200);
}
