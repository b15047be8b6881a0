#include "panels/ScalePanel.h"

#include "editor/PluginEditor.h"
#include "editor/ZoFolderOpener.h"
#include "panels/UserScaleFiles.h"
#include "plugin/PluginProcessor.h"
#include "plugin/ZoFileChooser.h"
#include "widgets/ZoUserFiles.h"

// The scale editor's user scale files: the map of the scale folder's files, saving (a new file
// through the save dialog, or the current file after asking), renaming, and the scale folder.
// A file is written whole or not at all; the name button shows a written name only once the
// write has succeeded.

namespace
{
    // The rename dialog opens this far right of, and above, the panel's top-left corner.
    constexpr int renameOffsetX = 150;
    constexpr int renameOffsetY = -40;
    constexpr int renameWidth = 292;
    constexpr int renameHeight = 136;
}

void ScaleType1Panel::updateUserScaleMap()
{
    userScaleNames.clear();
    userScaleFiles.clear();
    userScales.clear();

    if (auto* editor = findEditor())
        userFolderPath = editor->pluginProcessor->getUserScaleFolder().getFullPathName();

    checkAndUpdateUserScaleMap (userFolderPath);

    // A file that cannot be read as a scale leaves the map; the others keep their places.
    std::vector<juce::String> names, files;

    for (size_t i = 0; i < userScaleFiles.size(); ++i)
    {
        if (auto set = UserScaleFiles::readScaleSet (juce::File (userScaleFiles[i])))
        {
            names.push_back (userScaleNames[i]);
            files.push_back (userScaleFiles[i]);
            userScales.push_back (std::move (*set));
        }
    }

    userScaleNames = std::move (names);
    userScaleFiles = std::move (files);
}

// Another instance may have set another user scale folder since the map was read. Before the
// map's first reading (the start-up refresh's) there is none to replace.
void ScaleType1Panel::followUserScaleFolder()
{
    const auto* editor = findEditor();

    if (editor != nullptr && userFolderPath.isNotEmpty()
        && editor->pluginProcessor->getUserScaleFolder().getFullPathName() != userFolderPath)
        updateUserScaleMap();
}

void ScaleType1Panel::checkAndUpdateUserScaleMap (juce::String folderPath)
{
    for (const auto& file : UserScaleFiles::findScaleFiles (UserScaleFiles::fileFromPath (folderPath)))
    {
        userScaleNames.push_back (file.getFileNameWithoutExtension());
        userScaleFiles.push_back (file.getFullPathName());
    }
}

std::unique_ptr<juce::XmlElement> ScaleType1Panel::getXmlStateForSaveingPreset (const juce::String& name)
{
    presetButton.setButtonText (name);
    return UserScaleFiles::makeScaleTree (name, rootCombo.getSelectedItemIndex(), rootShiftButton.getToggleState(),
                                          scaleTree).createXml();
}

// Writes the current scale into `file` under the file's name. On success the file becomes the
// current scale file and the map is rebuilt 100 ms later; on failure the name button shows
// its former name again and nothing else changes.
void ScaleType1Panel::writeScaleTo (const juce::File& file)
{
    const auto previousName = presetButton.getButtonText();
    const auto element = getXmlStateForSaveingPreset (file.getFileNameWithoutExtension());

    if (element == nullptr || ! ZoUserFiles::writeXml (*element, file))
    {
        presetButton.setButtonText (previousName);
        return;
    }

    currentScaleFile = file.getFullPathName();
    startTimer (userRescanTimer, rescanDelayMs);
}

//==============================================================================
void ScaleType1Panel::saveScale()
{
    followUserScaleFolder();

    if (std::find (userScaleFiles.begin(), userScaleFiles.end(), currentScaleFile) == userScaleFiles.end())
    {
        savePreset (saveAsId);
        return;
    }

    if (findEditor() != nullptr)
        openOverWritePresetWndw (menuButton);
}

juce::PopupMenu ScaleType1Panel::buildOverwriteMenu() const
{
    juce::PopupMenu menu;
    menu.addItem (saveId, "Overwrite");
    menu.addItem (saveAsId, "Save as new");
    return menu;
}

juce::PopupMenu::Options ScaleType1Panel::overwriteMenuOptions (juce::Component& anchor) const
{
    return juce::PopupMenu::Options()
        .withMinimumWidth (anchor.getWidth())
        .withStandardItemHeight ((int) ((double) anchor.getHeight() * 1.5))
        .withTargetComponent (&anchor);
}

void ScaleType1Panel::openOverWritePresetWndw (juce::Component& anchor)
{
    showMenu (buildOverwriteMenu(), overwriteMenuOptions (anchor),
              [safe = juce::Component::SafePointer<ScaleType1Panel> (this)] (int result)
              {
                  if (safe != nullptr && result >= saveId)
                      safe->savePreset (result);
              });
}

void ScaleType1Panel::savePreset (int mode)
{
    if (mode == saveId && currentScaleFile.isNotEmpty())
    {
        // The path of a file of the map; it is not "made legal", which would also change the
        // folders above it.
        const auto file = UserScaleFiles::fileFromPath (currentScaleFile);

        if (file != juce::File() && file.getParentDirectory().hasWriteAccess())
            writeScaleTo (file);

        return;
    }

    followUserScaleFolder();
    const auto folder = PluginSettingState::readyFolder (UserScaleFiles::fileFromPath (userFolderPath));

    if (folder == juce::File() || ! folder.exists())
        return;

    ZoFileChooser::Request request;
    request.title = "save preset as...";
    request.startFolder = folder;
    request.wildcard = "*" + scaleExtension;
    request.flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                  | juce::FileBrowserComponent::warnAboutOverwriting;

    ZoFileChooser::launch (fileChooser, request, [safe = juce::Component::SafePointer<ScaleType1Panel> (this)] (const juce::File& chosen)
    {
        if (safe != nullptr)
            safe->saveAsChosen (chosen);
    });
}

// The dialog checked the name the user typed; when the extension is added here, the file of the
// longer name may exist as well, and is replaced only when the user says so.
void ScaleType1Panel::saveAsChosen (const juce::File& chosen)
{
    if (chosen == juce::File())
        return;

    // Only the name is made legal: the folder is the one the dialog chose.
    if (! chosen.getParentDirectory().hasWriteAccess())
        return;

    const auto target = ZoUserFiles::withExtension (chosen, scaleExtension);

    if (target == juce::File())
        return;

    if (target != chosen && target.exists())
    {
        confirmReplacing (target);
        return;
    }

    writeScaleTo (target);
}

// "Overwrite" replaces the existing file, "Save as new" opens the save dialog again.
void ScaleType1Panel::confirmReplacing (const juce::File& target)
{
    showMenu (buildOverwriteMenu(), overwriteMenuOptions (menuButton),
              [safe = juce::Component::SafePointer<ScaleType1Panel> (this), target] (int result)
              {
                  if (safe == nullptr)
                      return;

                  if (result == saveId)
                      safe->writeScaleTo (target);
                  else if (result == saveAsId)
                      safe->savePreset (saveAsId);
              });
}

//==============================================================================
int ScaleType1Panel::lastUserIndexOf (const juce::String& name) const
{
    for (auto i = (int) userScaleNames.size(); --i >= 0;)
        if (userScaleNames[(size_t) i] == name)
            return i;

    return -1;
}

void ScaleType1Panel::renamePreset()
{
    followUserScaleFolder();
    const auto index = lastUserIndexOf (presetButton.getButtonText());

    if (index < 0 || ! juce::File (userScaleFiles[(size_t) index]).existsAsFile())
        return;

    renameWindow = std::make_unique<RenameWindow>();
    renameWindow->setColour (juce::AlertWindow::backgroundColourId, juce::Colour (0x00000000));
    renameWindow->setOpaque (false);

    const auto topLeft = getScreenPosition() + juce::Point<int> (renameOffsetX, renameOffsetY);
    renameWindow->setBounds (topLeft.x, topLeft.y, renameWidth, renameHeight);

    // JUCE also calls back, with 0, when the dialog has been deleted (with this panel, or
    // replaced by a newer one): only the result of the dialog still open counts.
    auto* window = renameWindow.get();
    window->enterModalState (true, juce::ModalCallbackFunction::create (
        [safe = juce::Component::SafePointer<ScaleType1Panel> (this), window, index] (int result)
        {
            if (safe == nullptr || safe->renameWindow.get() != window)
                return;

            const auto typed = window->textEditor.getText();
            window->setVisible (false);
            safe->renameWindow.reset();

            if (result == 1)
                safe->renameChosen (index, typed);
        }), false);
}

// The scale is written under the new name (with the scale the panel holds now); the old file
// goes only once that write has succeeded, and never when it is the file just written. A name
// that is refused, or that would replace another scale, writes nothing. Whatever happened, the
// map is read again from the folder, so it shows what is on disk.
void ScaleType1Panel::renameChosen (int index, const juce::String& typedName)
{
    renameUserScaleFile (index, typedName);
    updateUserScaleMap();
}

void ScaleType1Panel::renameUserScaleFile (int index, const juce::String& typedName)
{
    if (typedName.isEmpty() || index < 0 || (size_t) index >= userScaleFiles.size())
        return;

    const juce::File oldFile (userScaleFiles[(size_t) index]);

    if (! oldFile.existsAsFile())
        return;

    const auto plan = UserScaleFiles::planRename (UserScaleFiles::fileFromPath (userFolderPath), oldFile, typedName);

    if (! plan)
        return;

    const auto sameFile = ZoUserFiles::isSameFile (plan->target, oldFile);
    const auto previousName = presetButton.getButtonText();
    const auto element = getXmlStateForSaveingPreset (plan->name);
    element->setAttribute ("pname", plan->name);

    if (! ZoUserFiles::writeXml (*element, plan->target))
    {
        presetButton.setButtonText (previousName);
        return;
    }

    if (! sameFile)
        oldFile.deleteFile();

    currentScaleFile = plan->target.getFullPathName();
}

//==============================================================================
void ScaleType1Panel::setScaleFolder()
{
    followUserScaleFolder();

    ZoFileChooser::Request request;
    request.title = "Select Preset Folder";
    request.startFolder = PluginSettingState::readyFolder (UserScaleFiles::fileFromPath (userFolderPath)).getParentDirectory();
    request.flags = juce::FileBrowserComponent::canSelectDirectories;

    ZoFileChooser::launch (fileChooser, request, [safe = juce::Component::SafePointer<ScaleType1Panel> (this)] (const juce::File& chosen)
    {
        if (safe != nullptr)
            safe->scaleFolderChosen (chosen);
    });
}

void ScaleType1Panel::scaleFolderChosen (const juce::File& folder)
{
    if (folder == juce::File() || ! folder.isDirectory())
        return;

    userFolderPath = folder.getFullPathName();

    if (auto* editor = findEditor())
        editor->pluginProcessor->setUserScaleFolder (folder);

    startTimer (userRescanTimer, rescanDelayMs);
}

juce::File ScaleType1Panel::folderToOpen() const
{
    const auto* editor = findEditor();
    const auto path = editor != nullptr ? editor->pluginProcessor->getUserScaleFolder().getFullPathName() : userFolderPath;
    const auto folder = PluginSettingState::readyFolder (UserScaleFiles::fileFromPath (path));
    return folder.isDirectory() ? folder : juce::File();
}

void ScaleType1Panel::openScaleFolder()
{
    ZoFolderOpener::open (folderToOpen());
}
