#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// What belongs to the user rather than to a project: the preset folder, the user scale
// folder and the editor's window size and scale factor, kept in one settings file that every
// instance of the plug-in shares; plus the current preset's path, folder and name, which live
// in memory only. A base of the processor, so every member is reachable through it.
//
// The settings file is the one place where instances meet, those of one host and those that
// hosts run in processes of their own alike: whoever reads a folder reads the file again and
// uses what it holds now, when that is usable (a folder that exists, a key that is there), and
// its own value only while the file holds nothing usable for it. An editor takes the stored
// window size as it opens (followStoredWindowSize); an editor that is open keeps its own.
//
// Settings file: "Kestrune.ini" (XML properties, every value stored as text) in the folder
// "Qelt": under "~/Library/Application Support" on macOS, under the user's configuration
// folder ($XDG_CONFIG_HOME or ~/.config) elsewhere.
//
// Calls other than construction and destruction belong on the message thread, except
// interlockGuard, which the processor's threads share.
class PluginSettingState
{
public:
    PluginSettingState();
    virtual ~PluginSettingState();

    // The preset folder: the one the settings file names now, when that folder exists (by
    // whichever instance stored it, and whenever the folder appeared); else this instance's own
    // (a choice whose store failed, or the folder it used before, even one that has gone since).
    // Empty before the settings were read.
    juce::String getPresetFolderPath();

    // The preset folder := path, then storePresetFolder().
    virtual void setPresetFolderPath (juce::String path);

    // The user scale folder, as the preset folder.
    juce::File getUserScaleFolder();

    // The user scale folder := folder, then storeUserScaleFolder().
    void setUserScaleFolder (const juce::File& folder);

    // Takes the window size and scale factor that the settings file holds now; a key it lacks
    // (or a file that is missing or unreadable) leaves this instance's own value.
    void followStoredWindowSize();

    // curPresetPath := path.
    virtual void setCurPresetPath (juce::String path);

    // presetName := name; the Value's listeners hear of a change asynchronously.
    virtual void setPresetName (juce::String name);

    // presetName as text, empty while it holds nothing.
    virtual juce::String getPresetName() const;

    // Opens the settings file and reads it into the members (the processor does this once
    // while it is constructed). Missing keys take their defaults, a scale factor is limited to
    // 0.4..8, and a preset or user scale folder that is not an existing folder falls back to
    // its default; the values taken from the file later are limited alike. Writes nothing.
    void readSettingFile();

    // Stores those of the preset folder, the user scale folder, the window size and the scale
    // factor whose values this instance changed since it read or last stored them; the others
    // may be stale here, as another instance may have stored its own choice since.
    void updateAndSaveSettingFile();

    // Store their own keys whatever this instance read or stored before: the preset folder;
    // the user scale folder; the scale factor, width and height (a width of 0 or less stores
    // the default size).
    //
    // Every store holds the settings file's lock (for this process and every other one),
    // reads the file again, sets only its keys, and writes the file only when one of their
    // texts differs from what the file holds, so nothing stored by another instance is undone
    // and an unchanged value never touches the file. Does nothing before the settings were
    // read, so a stored preset folder is never overwritten with an empty one. A failed write
    // is ignored: this instance keeps its value while the file holds nothing usable for it,
    // the others keep theirs.
    void storePresetFolder();
    void storeUserScaleFolder();
    void storeWindowSize();

    // Opens the asynchronous "Select Preset Folder of Kestrune" dialog and returns at once;
    // the choice arrives later on the message thread through presetFolderChosen.
    void selectPresetFolderLocation();

    // The folder dialog's completion: an existing folder becomes the preset folder and is
    // saved; anything else (an empty file for a dismissed dialog) changes nothing.
    void presetFolderChosen (const juce::File& folder);

    // The platform's folders. The default preset folder is
    // <data>/"Audio/Presets/Kestrune/Kestrune Presets" and the default user scale folder
    // <data>/"Audio/Presets/Kestrune/User Scale Folder", where <data> is "/Library" on macOS
    // and the user's data folder ($XDG_DATA_HOME or ~/.local/share) elsewhere.
    static juce::File getDefaultPresetFolder();
    static juce::File getDefaultUserScaleFolder();

    // The folder, made first (with the folders above it) when it does not exist yet: a fresh
    // install has neither the preset folder nor the user scale folder, and a dialog asked to
    // open in a missing folder opens in its parent, where a file saved would never show in the
    // browser. A folder that cannot be made, or the empty file, is returned as it is.
    static juce::File readyFolder (const juce::File& folder);
    static juce::PropertiesFile::Options getSettingsFileOptions();
    static juce::File getSettingsFile();

    // A scale factor limited to 0.4..8; a value that is not a number counts as 0.
    static float limitScaleFactor (double factor) noexcept;

    static constexpr int baseWindowWidth = 1142;
    static constexpr int baseWindowHeight = 921;

    //==============================================================================
    juce::ApplicationProperties appProperties;
    juce::String curPresetPath;                 // full path of the current preset file
    juce::String curPresetFolder;               // its folder
    juce::Value presetName;                     // name of the current preset
    int windowWidth = baseWindowWidth;          // read and written back; nothing else uses it
    int windowHeight = baseWindowHeight;
    int defaultWindowWidth = baseWindowWidth;
    int defaultWindowHeight = baseWindowHeight;
    float windowScaleFactor = 1.0f;             // the scale factor of this instance's editor
    bool resizeRightCorner = true;              // read from the file, unused
    std::atomic<bool> interlockGuard { true };  // mute and solo interlock's outside guard: while
                                                // up (the 3 s start-up), changes start no
                                                // interlock; timer 5 and a state load lower it
    std::unique_ptr<juce::FileChooser> folderChooser;
    int midiMapTp = 12;                         // read from the file, unused
    int midiMapPtrn = 36;                       // read from the file, unused

private:
    using KeyTexts = std::vector<std::pair<const char*, juce::String>>;

    KeyTexts presetFolderText() const;
    KeyTexts userScaleFolderText() const;
    KeyTexts windowSizeText() const;
    void store (const KeyTexts&);

    // These texts count as stored: a save leaves them out until the values change.
    void remember (const KeyTexts&);

    // The file's usable values, as readSettingFile and the readers take them.
    void takePresetFolder (const juce::PropertiesFile&);
    void takeUserScaleFolder (const juce::PropertiesFile&);
    void takeWindowSize (const juce::PropertiesFile&);

    // The settings as the file holds them now (nothing when it cannot be read), or null.
    juce::PropertiesFile* reloadedSettings();

    bool settingsFileOpened = false;
    juce::String presetFolder;                                 // path of the preset folder
    juce::File userScaleFolder { getDefaultUserScaleFolder() };
    std::map<juce::String, juce::String> knownText;            // key -> text this instance last read or stored

    JUCE_DECLARE_NON_COPYABLE (PluginSettingState)
};
