#include "plugin/PluginSettingState.h"
#include "plugin/ZoFileChooser.h"

#include <cmath>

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
// last, writes any change not yet saved.
PluginSettingState::~PluginSettingState() = default;

void PluginSettingState::setPresetFolderPath (juce::String path)
{
    presetFolder = path;
    updateAndSaveSettingFile();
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

    const auto defaultPresetPath = getDefaultPresetFolder().getFullPathName();

    presetFolder = file->getValue (Keys::presetLocation, defaultPresetPath);

    midiMapTp = file->getIntValue (Keys::midiMapTp, 12);
    midiMapPtrn = file->getIntValue (Keys::midiMapPtrn, 36);

    const int width = file->getIntValue (Keys::windowWidth, defaultWindowWidth);
    const int height = file->getIntValue (Keys::windowHeight, defaultWindowHeight);

    windowScaleFactor = limitScaleFactor (file->getDoubleValue (Keys::scaleFactor, 1.0));
    resizeRightCorner = file->getBoolValue (Keys::resizeRightCorner, true);

    // A stored height is taken only together with a stored width other than the default.
    if (width != defaultWindowWidth)
    {
        windowWidth = width;
        windowHeight = height;
    }

    const auto initialScaleFolder = userScaleFolder;
    const auto scalePath = file->getValue (Keys::scaleLocation, initialScaleFolder.getFullPathName());
    userScaleFolder = isExistingFolder (scalePath) ? juce::File (scalePath) : initialScaleFolder;

    if (! isExistingFolder (presetFolder.toString()))
        presetFolder = defaultPresetPath;
}

void PluginSettingState::updateAndSaveSettingFile()
{
    if (! settingsFileOpened)
        return;

    auto* file = appProperties.getUserSettings();

    if (file == nullptr)
        return;

    file->setValue (Keys::presetLocation, presetFolder.toString());
    file->setValue (Keys::scaleLocation, userScaleFolder.getFullPathName());

    if (windowWidth > 0)
    {
        file->setValue (Keys::windowWidth, windowWidth);
        file->setValue (Keys::windowHeight, windowHeight);
    }
    else
    {
        file->setValue (Keys::windowWidth, defaultWindowWidth);
        file->setValue (Keys::windowHeight, defaultWindowHeight);
    }

    file->setValue (Keys::scaleFactor, (double) limitScaleFactor (windowScaleFactor));

    // Writes only when a value's text differs from what was stored; takes the file's lock.
    file->saveIfNeeded();
}

//==============================================================================
void PluginSettingState::selectPresetFolderLocation()
{
    const auto current = presetFolder.toString();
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
    updateAndSaveSettingFile();
}
