#include "plugin/PluginSettingState.h"
#include "plugin/ZoFileChooser.h"

#include <cmath>
#include <mutex>

namespace
{
    const char* const presetFolderRelativePath = "Audio/Presets/Kestrune/Kestrune Presets";
    const char* const userScaleFolderRelativePath = "Audio/Presets/Kestrune/User Scale Folder";
    const char* const settingsFolderName = "Qelt";

    //==============================================================================
    // The one place that knows the platform's folders.
   #if JUCE_MAC
    // "/Library": shared by every user of the machine.
    juce::File dataRoot()
    {
        return juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory);
    }

    // The settings file lies in "Qelt" under the library sub-folder of the options.
    juce::String settingsFolder()
    {
        return settingsFolderName;
    }
   #else
    // An XDG base folder: the variable when it holds an absolute path, else the fallback
    // under the user's home folder. The common application data folder is not used here: it
    // is a system folder that users cannot write.
    juce::File xdgFolder (const char* variable, const char* fallbackInHome)
    {
        const auto value = juce::SystemStats::getEnvironmentVariable (variable, {});

        if (value.startsWithChar ('/'))
            return juce::File (value);

        return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (fallbackInHome);
    }

    juce::File dataRoot()
    {
        return xdgFolder ("XDG_DATA_HOME", ".local/share");
    }

    // The properties file resolves its folder name against the home folder (or "/var" for
    // the common file) and ignores the library sub-folder; an absolute folder name is taken
    // as it is, which puts the file into the user's configuration folder.
    juce::String settingsFolder()
    {
        return xdgFolder ("XDG_CONFIG_HOME", ".config").getChildFile (settingsFolderName).getFullPathName();
    }
   #endif

    //==============================================================================
    // Text from the settings file names an existing folder only when it is an absolute path:
    // a relative path would be resolved against whatever the host's working folder is.
    bool isExistingFolder (const juce::String& path)
    {
        return path.isNotEmpty() && juce::File::isAbsolutePath (path) && juce::File (path).isDirectory();
    }

    //==============================================================================
    // Stores in this process take turns here before they take the file lock: that lock is a
    // POSIX record lock, which belongs to the whole process, so two instances in one process
    // would both get it (and the first to let go would drop the other's).
    std::mutex& settingsFileTurn()
    {
        static std::mutex turn;
        return turn;
    }

    // The lock between processes: its file lies in a folder every user shares, so each user
    // has a lock of their own (one that another user made could not be opened).
    juce::String settingsFileLockName()
    {
        return juce::File::createLegalFileName ("Kestrune-settings-" + juce::SystemStats::getLogonName());
    }

    // A store holds the lock only to read and write one small file; one that cannot get it in
    // this time is dropped like a failed write.
    constexpr int settingsFileLockTimeoutMs = 3000;

    namespace Keys
    {
        const char* const presetLocation = "presetLocation";
        const char* const scaleLocation = "presetLocation_scale";
        const char* const windowWidth = "window_width";
        const char* const windowHeight = "window_height";
        const char* const scaleFactor = "window_scalefactor";
        const char* const resizeRightCorner = "resize_rightcorner";
        const char* const midiMapTp = "midimap_tp";
        const char* const midiMapPtrn = "midimap_ptrn";
    }
}

//==============================================================================
juce::File PluginSettingState::getDefaultPresetFolder()
{
    return dataRoot().getChildFile (presetFolderRelativePath);
}

juce::File PluginSettingState::getDefaultUserScaleFolder()
{
    return dataRoot().getChildFile (userScaleFolderRelativePath);
}

juce::File PluginSettingState::readyFolder (const juce::File& folder)
{
    if (folder != juce::File() && ! folder.exists())
        folder.createDirectory();

    return folder;
}

juce::PropertiesFile::Options PluginSettingState::getSettingsFileOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Kestrune";
    options.filenameSuffix = "ini";
    options.folderName = settingsFolder();
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    return options;
}

juce::File PluginSettingState::getSettingsFile()
{
    return getSettingsFileOptions().getDefaultFile();
}

float PluginSettingState::limitScaleFactor (double factor) noexcept
{
    if (std::isnan (factor))
        factor = 0.0;

    return (float) juce::jlimit (0.4, 8.0, factor);
}

//==============================================================================
PluginSettingState::PluginSettingState() = default;

// The folder dialog goes first (its completion is dropped); the settings file, destroyed
// last, has nothing left to write: every store writes at once or is dropped.
PluginSettingState::~PluginSettingState() = default;

juce::String PluginSettingState::getPresetFolderPath()
{
    if (auto* file = reloadedSettings())
        takePresetFolder (*file);

    return presetFolder;
}

void PluginSettingState::setPresetFolderPath (juce::String path)
{
    presetFolder = path;
    storePresetFolder();
}

juce::File PluginSettingState::getUserScaleFolder()
{
    if (auto* file = reloadedSettings())
        takeUserScaleFolder (*file);

    return userScaleFolder;
}

void PluginSettingState::setUserScaleFolder (const juce::File& folder)
{
    userScaleFolder = folder;
    storeUserScaleFolder();
}

void PluginSettingState::followStoredWindowSize()
{
    if (auto* file = reloadedSettings())
        takeWindowSize (*file);
}

void PluginSettingState::setCurPresetPath (juce::String path)
{
    curPresetPath = path;
}

void PluginSettingState::setPresetName (juce::String name)
{
    presetName = name;
}

juce::String PluginSettingState::getPresetName() const
{
    return presetName.toString();
}

//==============================================================================
void PluginSettingState::readSettingFile()
{
    appProperties.setStorageParameters (getSettingsFileOptions());
    settingsFileOpened = true;

    auto* file = appProperties.getUserSettings();

    if (file == nullptr)
        return;

    // The settings are the user's alone. The properties give a key the user's file lacks from
    // the common settings file, which here is the same file (its folder name is absolute) as
    // it was when opened: a key that has gone from the file since would come back stale.
    file->setFallbackPropertySet (nullptr);

    takePresetFolder (*file);
    takeUserScaleFolder (*file);
    takeWindowSize (*file);

    midiMapTp = file->getIntValue (Keys::midiMapTp, 12);
    midiMapPtrn = file->getIntValue (Keys::midiMapPtrn, 36);
    resizeRightCorner = file->getBoolValue (Keys::resizeRightCorner, true);

    // What the members hold now counts as stored, the defaults of keys the file lacks too: a
    // default is not written back unless this instance chooses it.
    remember (presetFolderText());
    remember (userScaleFolderText());
    remember (windowSizeText());
}

void PluginSettingState::remember (const KeyTexts& values)
{
    for (const auto& [key, text] : values)
        knownText[key] = text;
}

// The file's folder when it names an existing one now (a drive mounted since counts); else this
// instance's own: a choice whose store failed, or the folder it used before, which the editor
// makes again where it is needed (before the first read: the default). A folder taken from the
// file, or the default, counts as stored; an own folder kept is stored again by the next save.
void PluginSettingState::takePresetFolder (const juce::PropertiesFile& file)
{
    const auto stored = file.getValue (Keys::presetLocation);

    if (isExistingFolder (stored))
        presetFolder = stored;
    else if (presetFolder.isEmpty())
        presetFolder = getDefaultPresetFolder().getFullPathName();
    else
        return;

    remember (presetFolderText());
}

// As the preset folder; the user scale folder starts as the default.
void PluginSettingState::takeUserScaleFolder (const juce::PropertiesFile& file)
{
    const auto stored = file.getValue (Keys::scaleLocation);

    if (! isExistingFolder (stored))
        return;

    userScaleFolder = juce::File (stored);
    remember (userScaleFolderText());
}

// The scale factor the file holds, limited to 0.4..8 (a text that is no number reads as 0), and
// the width and height when it holds a width; a stored height is taken only together with a
// stored width other than the default. A key the file lacks leaves this instance's own value.
void PluginSettingState::takeWindowSize (const juce::PropertiesFile& file)
{
    const bool holdsScale = file.containsKey (Keys::scaleFactor);
    const bool holdsSize = file.containsKey (Keys::windowWidth);

    if (holdsScale)
        windowScaleFactor = limitScaleFactor (file.getDoubleValue (Keys::scaleFactor, 1.0));

    if (holdsSize)
    {
        const int width = file.getIntValue (Keys::windowWidth, defaultWindowWidth);
        const int height = file.getIntValue (Keys::windowHeight, defaultWindowHeight);
        const bool sized = width != defaultWindowWidth;

        windowWidth = sized ? width : defaultWindowWidth;
        windowHeight = sized ? height : defaultWindowHeight;
    }

    for (const auto& [key, text] : windowSizeText())
        if (juce::String (key) == Keys::scaleFactor ? holdsScale : holdsSize)
            knownText[key] = text;
}

// The settings as the file holds them now (nothing when it cannot be read), or null before the
// settings were read. The file is read whole each time: it is small, and read only when a
// folder is needed or an editor opens. A file being written is replaced in one step, so it is
// never read half done.
juce::PropertiesFile* PluginSettingState::reloadedSettings()
{
    if (! settingsFileOpened)
        return nullptr;

    auto* file = appProperties.getUserSettings();

    if (file != nullptr)
    {
        // An unreadable file leaves nothing.
        file->getAllProperties().clear();
        file->reload();
    }

    return file;
}

PluginSettingState::KeyTexts PluginSettingState::presetFolderText() const
{
    return { { Keys::presetLocation, presetFolder } };
}

PluginSettingState::KeyTexts PluginSettingState::userScaleFolderText() const
{
    return { { Keys::scaleLocation, userScaleFolder.getFullPathName() } };
}

// The texts are those a properties file makes of the numbers themselves.
PluginSettingState::KeyTexts PluginSettingState::windowSizeText() const
{
    const bool sized = windowWidth > 0;

    return { { Keys::windowWidth, juce::String (sized ? windowWidth : defaultWindowWidth) },
             { Keys::windowHeight, juce::String (sized ? windowHeight : defaultWindowHeight) },
             { Keys::scaleFactor, juce::var ((double) limitScaleFactor (windowScaleFactor)).toString() } };
}

void PluginSettingState::updateAndSaveSettingFile()
{
    KeyTexts changed;

    for (const auto& texts : { presetFolderText(), userScaleFolderText(), windowSizeText() })
        for (const auto& keyText : texts)
            if (const auto known = knownText.find (keyText.first); known == knownText.end() || known->second != keyText.second)
                changed.push_back (keyText);

    store (changed);
}

void PluginSettingState::storePresetFolder()
{
    store (presetFolderText());
}

void PluginSettingState::storeUserScaleFolder()
{
    store (userScaleFolderText());
}

void PluginSettingState::storeWindowSize()
{
    store (windowSizeText());
}

void PluginSettingState::store (const KeyTexts& values)
{
    if (! settingsFileOpened || values.empty())
        return;

    auto* file = appProperties.getUserSettings();

    if (file == nullptr)
        return;

    bool stored = false;

    {
        const std::lock_guard<std::mutex> turn (settingsFileTurn());
        juce::InterProcessLock fileLock (settingsFileLockName());

        if (! fileLock.enter (settingsFileLockTimeoutMs))
            return;

        // What the file holds now, which may be newer than what this instance read: only the
        // keys given here change. An unreadable file leaves nothing, and is replaced.
        reloadedSettings();

        bool changed = false;

        for (const auto& [key, text] : values)
        {
            if (! file->containsKey (key) || file->getValue (key) != text)
            {
                file->setValue (key, text);
                changed = true;
            }
        }

        stored = ! changed || file->save();

        // A failed write is dropped: left pending, the properties file would write its whole
        // copy later (on its timer or when destroyed), without the lock and maybe stale.
        file->setNeedsToBeSaved (false);
        fileLock.exit();
    }

    if (stored)
        remember (values);
}

//==============================================================================
void PluginSettingState::selectPresetFolderLocation()
{
    const auto current = getPresetFolderPath();
    const auto startFolder = juce::File::isAbsolutePath (current)
                                 ? juce::File (current).getParentDirectory()
                                 : getDefaultPresetFolder().getParentDirectory();

    // Replacing a chooser held before drops its pending completion.
    ZoFileChooser::Request request;
    request.title = "Select Preset Folder of Kestrune";
    request.startFolder = startFolder;
    request.flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories;

    ZoFileChooser::launch (folderChooser, request, [this] (const juce::File& folder)
    {
        presetFolderChosen (folder);
    });
}

void PluginSettingState::presetFolderChosen (const juce::File& folder)
{
    if (folder == juce::File() || ! folder.isDirectory())
        return;

    presetFolder = folder.getFullPathName();
    storePresetFolder();
}
