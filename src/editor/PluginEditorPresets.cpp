// The editor's preset commands and preset browser, opened from the menu bar.

#include "editor/PluginEditor.h"
#include "editor/PresetFolderWalk.h"
#include "editor/ZoFolderOpener.h"
#include "plugin/PluginProcessor.h"
#include "plugin/ZoFileChooser.h"
#include "plugin/ZoStateXml.h"
#include "widgets/ZoUserFiles.h"

namespace
{
    // Paths come from the settings and from this editor; only an absolute one names a file
    // (a relative one would be resolved against the host's working folder).
    juce::File fileAt (const juce::String& path)
    {
        return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
    }

    juce::PopupMenu::Options menuOptions (juce::TextButton* anchor)
    {
        auto options = juce::PopupMenu::Options().withMinimumWidth (180).withStandardItemHeight (40).withMaximumNumColumns (8);

        if (anchor == nullptr)
            return options;

        return options.withTargetComponent (anchor).withTargetScreenArea (anchor->getScreenBounds().translated (0, -8));
    }

    const juce::String newPresetName { "Preset Sequence" };
    const juce::String templateName { "Default" };
    const juce::String templatePresetName { "New Preset" };

    constexpr int renameOffsetX = 550;
    constexpr int renameOffsetY = 60;
}

//==============================================================================
juce::File PluginEditor::presetFolderFile() const
{
    return PluginSettingState::readyFolder (fileAt (pluginProcessor->getPresetFolderPath()));
}

juce::File PluginEditor::currentPresetFile() const
{
    return fileAt (pluginProcessor->curPresetPath);
}

// The state as a preset file holds it, under the given name.
juce::XmlElement PluginEditor::presetElement (const juce::String& name)
{
    auto xml = pluginProcessor->getXmlStateForSaveingPreset();
    xml.setAttribute ("pname", name);
    return xml;
}

//==============================================================================
// The one list of presets: the browser shows it, its item ids are its numbers, and the arrows
// and loadMyPreset step through and load from the same list, so all three always agree on
// which presets there are and in which order.
juce::PopupMenu PluginEditor::listPresets (const juce::String& currentPath)
{
    presetPaths.clear();
    currentPresetTicked = false;

    juce::PopupMenu menu;
    PresetFolderWalk (presetPaths, currentPresetTicked, currentPath, pluginProcessor->presetExtension)
        .addFolder (menu, presetFolderFile());
    return menu;
}

juce::PopupMenu PluginEditor::buildPresetMenu()
{
    return listPresets (pluginProcessor->curPresetPath);
}

juce::PopupMenu PluginEditor::buildGlobalMenu() const
{
    juce::PopupMenu menu;
    menu.addItem (newPresetId, "New preset");
    menu.addItem (openPresetId, "Open preset");
    menu.addItem (savePresetId, "Save Preset");
    menu.addItem (savePresetAsId, "Save Preset as...");
    menu.addItem (saveAsDefaultId, "Save as Default");
    menu.addItem (renameId, "Rename", pluginProcessor->curPresetPath.isNotEmpty());
    menu.addItem (openPresetFolderId, "Open Preset Folder");
    menu.addItem (setPresetFolderId, "Set Preset Folder");
    return menu;
}

void PluginEditor::openPresetMenu (juce::TextButton* anchor)
{
    buildPresetMenu().showMenuAsync (menuOptions (anchor), [safe = juce::Component::SafePointer<PluginEditor> (this)] (int result)
    {
        if (safe != nullptr && result > 0)
            safe->menuHandler (result);
    });
}

void PluginEditor::openGlobalMenu (juce::TextButton* anchor)
{
    buildGlobalMenu().showMenuAsync (menuOptions (anchor), [safe = juce::Component::SafePointer<PluginEditor> (this)] (int result)
    {
        if (safe != nullptr && result > 0)
            safe->menuHandler (result);
    });
}

//==============================================================================
void PluginEditor::menuHandler (int id)
{
    switch (id)
    {
        case savePresetId:
        case savePresetAsId:      savePreset (id); break;
        case newPresetId:         newPreset(); break;
        case renameId:            renamePreset(); break;
        case setPresetFolderId:   pluginProcessor->selectPresetFolderLocation(); break;
        case openPresetFolderId:  openPresetFolder(); break;
        case openPresetId:        openPreset(); break;
        case saveAsDefaultId:     saveAsDefault(); break;
        default:                  loadMyPreset (id); break;
    }
}

void PluginEditor::newPreset()
{
    auto& p = *pluginProcessor;

    {
        const juce::ScopedLock lock (p.paramLock);

        for (int i = 0; i < p.profile.defaultValues.size(); ++i)
            p.setValueToValueTree (i, p.profile.defaultValues[i]);
    }

    for (int pattern = 0; pattern < 12; ++pattern)
        p.clearPtrn (pattern);

    p.setPresetName (newPresetName);
    p.startTimer (PluginProcessor::scaleTreeTimer, 100);

    if (mainPanel != nullptr)
        mainPanel->bottomPanel.scalePanel.type1Panel.initialize();

    p.setCurPresetPath ({});
    p.loadTemplate (PluginProcessor::StateLoad::choice);
}

// The default template, which a new instance and "New preset" load: the state under the name
// "New Preset". The current preset stays as it is.
void PluginEditor::saveAsDefault()
{
    const auto folder = presetFolderFile();

    if (folder == juce::File())
        return;

    const auto file = folder.getChildFile (templateName).withFileExtension (pluginProcessor->templateExtension);

    if (file.getParentDirectory().hasWriteAccess())
        ZoUserFiles::writeXml (presetElement (templatePresetName), file);
}

void PluginEditor::openPresetFolder()
{
    auto folder = presetFolderFile();

    if (const auto current = currentPresetFile(); current.existsAsFile())
        folder = current.getParentDirectory();

    ZoFolderOpener::open (folder);
}

void PluginEditor::openPreset()
{
    const auto current = currentPresetFile();

    ZoFileChooser::Request request;
    request.startFolder = current != juce::File() ? current.getParentDirectory() : presetFolderFile();
    request.wildcard = pluginProcessor->presetWildcard;
    request.flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;

    ZoFileChooser::launch (fileChooser, request, [safe = juce::Component::SafePointer<PluginEditor> (this)] (const juce::File& file)
    {
        if (safe != nullptr && file != juce::File())
            safe->loadPresetWithFile (file);
    });
}

//==============================================================================
void PluginEditor::savePreset (int id)
{
    auto& p = *pluginProcessor;

    // "Save Preset" writes over the current preset file itself, whatever the case of its
    // extension; a current file that is not a preset file is saved through the dialog, so that
    // no other file is written over unasked.
    if (id == savePresetId && p.curPresetPath.isNotEmpty() && currentPresetFile().hasFileExtension (p.presetExtension))
    {
        // A current preset file that has gone is not written again.
        const auto file = currentPresetFile();

        if (file.existsAsFile() && file.getParentDirectory().hasWriteAccess())
            savePresetTo (file);

        return;
    }

    ZoFileChooser::Request request;
    request.title = "Save preset as...";
    request.startFolder = fileAt (p.curPresetFolder) != juce::File() ? fileAt (p.curPresetFolder) : presetFolderFile();
    request.flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                    | juce::FileBrowserComponent::warnAboutOverwriting;
    request.parent = this;

    // The dialog offers the name the header shows ("Preset Sequence" while the state has none,
    // as in a new instance), made a plain file name in that folder (a name loaded from a state
    // may hold anything, separators among them).
    auto shown = pluginProcessor->getPresetName();

    if (shown.isEmpty())
        shown = newPresetName;

    const auto name = juce::File::createLegalFileName (shown).trim();

    if (name.isNotEmpty() && ! name.startsWithChar ('.'))
        request.proposedName = name + pluginProcessor->presetExtension;

    ZoFileChooser::launch (fileChooser, request, [safe = juce::Component::SafePointer<PluginEditor> (this)] (const juce::File& chosen)
    {
        if (safe != nullptr)
            safe->savePresetAs (chosen);
    });
}

// The dialog asked before replacing the file it was given; when the preset extension had to
// be added, the file of that name is another one, and it is asked about here.
void PluginEditor::savePresetAs (const juce::File& chosen)
{
    if (chosen == juce::File())
        return;

    const auto file = ZoUserFiles::withExtension (chosen, pluginProcessor->presetExtension);

    if (file == juce::File() || file.isDirectory() || ! file.getParentDirectory().hasWriteAccess())
        return;

    if (file != chosen && file.exists())
    {
        askBeforeReplacing (file, [file] (PluginEditor& editor) { editor.savePresetTo (file); });
        return;
    }

    savePresetTo (file);
}

// Writes the state under the file's name; only a complete write makes the file the current
// preset.
bool PluginEditor::savePresetTo (const juce::File& file)
{
    const auto name = file.getFileNameWithoutExtension();

    if (! ZoUserFiles::writeXml (presetElement (name), file))
        return false;

    auto& p = *pluginProcessor;
    p.curPresetFolder = file.getParentDirectory().getFullPathName();
    p.setCurPresetPath (file.getFullPathName());
    p.setPresetName (name);
    return true;
}

//==============================================================================
void PluginEditor::loadMyPreset (int number)
{
    if (presetPaths.empty())
        listPresets ({});

    if (number < 1 || number > (int) presetPaths.size())
        return;

    if (const auto file = fileAt (presetPaths[(size_t) number - 1]); file.existsAsFile())
        loadPresetWithFile (file);
}

void PluginEditor::loadPresetWithFile (juce::File file)
{
    auto& p = *pluginProcessor;
    const auto xml = ZoStateXml::parse (file);

    if (xml == nullptr || ! p.isStateElement (*xml))
        return;

    p.loadStateFromXML (xml.get(), PluginProcessor::StateLoad::choice);

    // The name shown is the file's, whatever name the file holds.
    p.setCurPresetPath (file.getFullPathName());
    p.curPresetFolder = file.getParentDirectory().getFullPathName();
    p.setPresetName (file.getFileNameWithoutExtension());
}

// The arrows step through the browser's list as it is now, wrapping at both ends.
void PluginEditor::presetArrow (int direction)
{
    const auto& p = *pluginProcessor;
    listPresets (p.curPresetPath);

    if (const auto n = PresetFolderWalk::arrowTarget (presetPaths, direction != 0, p.curPresetPath, p.getPresetName()); n > 0)
        loadMyPreset (n);
}

//==============================================================================
void PluginEditor::renamePreset()
{
    if (! currentPresetFile().existsAsFile())
        return;

    renameWindow = std::make_unique<RenameWindow>();
    renameWindow->setColour (juce::AlertWindow::backgroundColourId, juce::Colour (0x00000000));
    renameWindow->setOpaque (false);

    const auto topLeft = getScreenPosition() + juce::Point<int> (renameOffsetX, renameOffsetY);
    renameWindow->setBounds (topLeft.x, topLeft.y, 292, 136);

    // JUCE also calls back, with 0, when the dialog has been deleted (with this editor, or
    // replaced by a newer one): only the result of the dialog still open counts.
    auto* window = renameWindow.get();
    window->enterModalState (true, juce::ModalCallbackFunction::create ([safe = juce::Component::SafePointer<PluginEditor> (this), window] (int result)
    {
        if (safe != nullptr && safe->renameWindow.get() == window)
            safe->renameResult (result);
    }), false);
}

// The new name must give a file beside the current one; the same name changes nothing, and
// another preset of that name is replaced only when the user agrees.
void PluginEditor::renameResult (int result)
{
    juce::String newName;

    if (renameWindow != nullptr)
    {
        newName = renameWindow->textEditor.getText();
        renameWindow->setVisible (false);
        renameWindow.reset();
    }

    const auto current = currentPresetFile();

    if (result != 1 || newName.isEmpty() || ! current.existsAsFile())
        return;

    const auto renamed = ZoUserFiles::siblingNamed (current, newName);

    if (renamed == juce::File() || renamed == current || renamed.isDirectory())
        return;

    // Another spelling of the same file (on a file system that ignores case) or a link to it is
    // not another preset: nothing to ask.
    if (renamed.exists() && ! ZoUserFiles::isSameFile (renamed, current))
    {
        askBeforeReplacing (renamed, [current, renamed] (PluginEditor& editor) { editor.renamePresetTo (current, renamed); });
        return;
    }

    renamePresetTo (current, renamed);
}

// The old file goes only once the new one is written, and never when the new name is the
// same file on disk.
void PluginEditor::renamePresetTo (const juce::File& from, const juce::File& to)
{
    if (! from.existsAsFile() || from == to)
        return;

    if (savePresetTo (to) && to.existsAsFile() && ! ZoUserFiles::isSameFile (from, to))
        from.deleteFile();
}

void PluginEditor::askBeforeReplacing (const juce::File& existing, std::function<void (PluginEditor&)> replace)
{
    replaceQuestion = std::make_unique<ZoReplaceQuestion> (existing);
    replaceQuestion->setCentrePosition (getScreenBounds().getCentre());

    auto* question = replaceQuestion.get();
    auto answered = [safe = juce::Component::SafePointer<PluginEditor> (this), question, replace = std::move (replace)] (int result)
    {
        if (safe == nullptr || safe->replaceQuestion.get() != question)
            return;

        question->setVisible (false);
        safe->replaceQuestion.reset();

        if (result == ZoReplaceQuestion::replaceResult)
            replace (*safe);
    };

    question->enterModalState (true, juce::ModalCallbackFunction::create (std::move (answered)), false);
}
