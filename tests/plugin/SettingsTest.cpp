/*
 * Checks PluginSettingState against its settings file: where the file and default folders lie
 * under the home folder or the XDG base folders, which defaults and limits apply when the file is
 * missing, unreadable or out of range, which keys a save writes and when it writes nothing, and
 * how several instances that share one file see each other's stores. The Settings fixture wipes
 * the settings and default folders around every test, and it refuses to run unless home is a
 * temporary folder. Its helpers write and read the file directly through juce::PropertiesFile with
 * the class's own options, so a test can act as another instance or process. Each test builds
 * instances, usually calls readSettingFile first, then compares the getters and the file on disk.
 */
#include "plugin/PluginSettingState.h"
#include "FileTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>

namespace
{
    // Every expected path below is built from the home folder that juce reports, so the SetUp
    // check and all the comparisons follow whatever home the run sets.
    juce::File home()
    {
        return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    }

    // Every test starts without a settings file and without the default folders. The run's
    // home folder is a fresh temporary one; refuse to delete anything anywhere else.
    class Settings : public ::testing::Test
    {
    protected:
        // The prefix check runs before clean(), so a run with a real home folder stops at the
        // assertion instead of deleting real settings; a fatal failure in SetUp makes gtest skip
        // the test body.
        void SetUp() override
        {
            ASSERT_TRUE (home().getFullPathName().startsWith ("/tmp/kestrune-test-home-"))
                << "tests must run with a temporary home folder";
            clean();
        }

        // The XDG variables are unset because one test sets them, and a leftover value would move
        // the settings file for every later test.
        void TearDown() override
        {
            ::unsetenv ("XDG_CONFIG_HOME");
            ::unsetenv ("XDG_DATA_HOME");
            // clean() also removes the xdg folder, which holds anything written while the XDG
            // variables pointed into it.
            clean();
        }

        // Deletes the four trees the tests write into: the settings folder, the default data
        // folder, the xdg folder used for XDG overrides, and the folders tree that makeFolder
        // fills.
        static void clean()
        {
            home().getChildFile (".config/Qelt").deleteRecursively();
            home().getChildFile (".local/share/Audio").deleteRecursively();
            home().getChildFile ("xdg").deleteRecursively();
            home().getChildFile ("folders").deleteRecursively();
        }

        // Writes a settings file holding exactly these keys, as text.
        static void writeSettings (const std::map<juce::String, juce::String>& values)
        {
            // Deleting first matters because a juce::PropertiesFile built from options loads
            // whatever file already exists, and the old keys would then be saved again.
            auto file = PluginSettingState::getSettingsFile();
            file.deleteFile();
            // Built from the options alone, so the file it saves is the one the options name; the
            // first test checks that this is the same as getSettingsFile().
            juce::PropertiesFile props (PluginSettingState::getSettingsFileOptions());

            for (const auto& [key, value] : values)
                props.setValue (key, value);

            ASSERT_TRUE (props.save());
        }

        // What the file on disk holds now.
        static std::unique_ptr<juce::PropertiesFile> readBack()
        {
            // A fresh PropertiesFile on each call loads the file as it is on disk at that moment,
            // which is why tests call readBack() again after every store.
            return std::make_unique<juce::PropertiesFile> (PluginSettingState::getSettingsFile(),
                                                           PluginSettingState::getSettingsFileOptions());
        }

        // One key written into the file as an instance in another process writes it: over
        // whatever the file holds.
        static void storeElsewhere (const juce::String& key, const juce::String& text)
        {
            // Unlike writeSettings, this loads the existing file first, so every other key stays
            // and only this one changes.
            juce::PropertiesFile props (PluginSettingState::getSettingsFile(), PluginSettingState::getSettingsFileOptions());
            props.setValue (key, text);
            ASSERT_TRUE (props.save());
        }

        // Folders go under home/folders so that clean() removes them; EXPECT rather than ASSERT
        // still returns the path if creation fails.
        static juce::File makeFolder (const juce::String& name)
        {
            auto dir = home().getChildFile ("folders").getChildFile (name);
            EXPECT_TRUE (dir.createDirectory().wasOk());
            return dir;
        }
    };
}

// Covers the home-based locations, the XDG overrides, the fallback for unusable XDG values, and
// that a save lands where the file is looked for.
TEST_F (Settings, FoldersLieUnderTheUsersOwnFolders)
{
    EXPECT_EQ (PluginSettingState::getSettingsFile(), home().getChildFile (".config/Qelt/Kestrune.ini"));
    EXPECT_EQ (PluginSettingState::getDefaultPresetFolder(),
               home().getChildFile (".local/share/Audio/Presets/Kestrune/Kestrune Presets"));
    EXPECT_EQ (PluginSettingState::getDefaultUserScaleFolder(),
               home().getChildFile (".local/share/Audio/Presets/Kestrune/User Scale Folder"));

    // The XDG folders sit inside home, so clean() removes anything written there.
    const auto xdg = home().getChildFile ("xdg");
    ::setenv ("XDG_CONFIG_HOME", xdg.getChildFile ("config").getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_DATA_HOME", xdg.getChildFile ("data").getFullPathName().toRawUTF8(), 1);
    EXPECT_EQ (PluginSettingState::getSettingsFile(), xdg.getChildFile ("config/Qelt/Kestrune.ini"));
    EXPECT_EQ (PluginSettingState::getDefaultPresetFolder(),
               xdg.getChildFile ("data/Audio/Presets/Kestrune/Kestrune Presets"));

    // A relative value is not a valid base folder and is ignored.
    ::setenv ("XDG_CONFIG_HOME", "relative/config", 1);
    ::setenv ("XDG_DATA_HOME", "", 1);
    // An empty XDG_DATA_HOME also falls back to the home-based data folder; the user scale folder
    // shows it.
    EXPECT_EQ (PluginSettingState::getSettingsFile(), home().getChildFile (".config/Qelt/Kestrune.ini"));
    EXPECT_EQ (PluginSettingState::getDefaultUserScaleFolder(),
               home().getChildFile (".local/share/Audio/Presets/Kestrune/User Scale Folder"));

    // The settings file is written where it is looked for.
    ::unsetenv ("XDG_CONFIG_HOME");
    ::unsetenv ("XDG_DATA_HOME");
    // The read followed by a change makes the save write; an unchanged save writes nothing, so
    // without the change no file would appear.
    PluginSettingState s;
    s.readSettingFile();
    s.windowScaleFactor = 2.0f;
    s.updateAndSaveSettingFile();
    EXPECT_TRUE (home().getChildFile (".config/Qelt/Kestrune.ini").existsAsFile());
}

// Before any read, the preset path is empty and interlockGuard reads true; reading with no file
// present fills every field with the defaults below and creates no file.
TEST_F (Settings, NoSettingsFileGivesTheDefaultsAndWritesNothing)
{
    PluginSettingState s;
    // An empty path before reading is what a later save must not write over a stored folder;
    // SavingBeforeReadingLeavesTheStoredFolderAlone relies on it.
    EXPECT_EQ (s.getPresetFolderPath(), "");
    EXPECT_TRUE (s.interlockGuard.load());

    s.readSettingFile();

    EXPECT_EQ (s.getPresetFolderPath(), PluginSettingState::getDefaultPresetFolder().getFullPathName());
    EXPECT_EQ (s.getUserScaleFolder(), PluginSettingState::getDefaultUserScaleFolder());
    EXPECT_EQ (s.windowWidth, 1142);
    EXPECT_EQ (s.windowHeight, 921);
    EXPECT_EQ (s.windowScaleFactor, 1.0f);
    EXPECT_TRUE (s.resizeRightCorner);
    EXPECT_EQ (s.midiMapTp, 12);
    EXPECT_EQ (s.midiMapPtrn, 36);
    EXPECT_EQ (s.getPresetName(), "");
    // Reading alone must not create the settings file.
    EXPECT_FALSE (PluginSettingState::getSettingsFile().exists());
}

TEST_F (Settings, UnreadableSettingsFileGivesTheDefaults)
{
    auto file = PluginSettingState::getSettingsFile();
    ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
    // The text is cut off inside a tag, so it does not parse as XML, and the 3 in it must not be
    // taken as the scale factor.
    ASSERT_TRUE (file.replaceWithText ("<PROPERTIES><VALUE name=\"window_scalefactor\" val=\"3\"")); // cut short

    PluginSettingState s;
    s.readSettingFile();
    EXPECT_EQ (s.windowScaleFactor, 1.0f);
    EXPECT_EQ (s.getPresetFolderPath(), PluginSettingState::getDefaultPresetFolder().getFullPathName());

    // The next save replaces it with a readable file.
    s.windowScaleFactor = 1.5f;
    // Because the scale factor changed, this save writes a complete file that parses again.
    s.updateAndSaveSettingFile();
    EXPECT_EQ (readBack()->getDoubleValue ("window_scalefactor"), 1.5);
}

TEST_F (Settings, ScaleFactorIsLimitedWhenRead)
{
    struct Case { const char* text; float expected; };
    const Case cases[] = {
        { "20", 8.0f }, { "0.1", 0.4f }, { "abc", 0.4f }, { "2.5", 2.5f },
        { "nan", 0.4f }, { "-3", 0.4f }, { "inf", 8.0f }, { nullptr, 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text != nullptr ? c.text : "(missing)");

        // The missing case still writes another key, so it tests an absent key in a readable file,
        // not an absent file.
        if (c.text != nullptr)
            writeSettings ({ { "window_scalefactor", c.text } });
        else
            writeSettings ({ { "window_width", "1142" } });

        PluginSettingState s;
        s.readSettingFile();
        EXPECT_EQ (s.windowScaleFactor, c.expected);
    }
}

// With width 1142, the default width, the stored height 500 is dropped and the default 921 is
// read; with 1300, both stored values are kept. storeWindowSize then writes back the values as
// read, so the first case replaces the 500 with 921.
TEST_F (Settings, StoredHeightCountsOnlyWithAWidthOtherThanTheDefault)
{
    struct Case { const char* width; const char* height; int readWidth, readHeight; };
    const Case cases[] = {
        { "1142", "500", 1142, 921 },
        { "1300", "500", 1300, 500 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        writeSettings ({ { "window_width", c.width }, { "window_height", c.height } });

        PluginSettingState s;
        s.readSettingFile();
        EXPECT_EQ (s.windowWidth, c.readWidth);
        EXPECT_EQ (s.windowHeight, c.readHeight);

        s.storeWindowSize();
        EXPECT_EQ (readBack()->getIntValue ("window_width"), c.readWidth);
        EXPECT_EQ (readBack()->getIntValue ("window_height"), c.readHeight);
    }
}

// A stored folder counts only when it is an absolute path to an existing directory; a missing
// folder, a relative path, an empty value or a plain file each give the default folder.
TEST_F (Settings, FoldersThatAreNotThereFallBackToTheDefaults)
{
    const auto presets = makeFolder ("My Presets");
    const auto scales = makeFolder ("My Scales");
    const auto deleted = home().getChildFile ("folders/Deleted");

    struct Case { juce::String preset, scale; juce::File expectedPreset, expectedScale; };
    const Case cases[] = {
        { presets.getFullPathName(), scales.getFullPathName(), presets, scales },
        { deleted.getFullPathName(), deleted.getFullPathName(),
          PluginSettingState::getDefaultPresetFolder(), PluginSettingState::getDefaultUserScaleFolder() },
        // A relative path would depend on the host's working folder.
        { "folders/My Presets", "folders/My Scales",
          PluginSettingState::getDefaultPresetFolder(), PluginSettingState::getDefaultUserScaleFolder() },
        { "", "", PluginSettingState::getDefaultPresetFolder(), PluginSettingState::getDefaultUserScaleFolder() },
        // A file is not a folder.
        { PluginSettingState::getSettingsFile().getFullPathName(), PluginSettingState::getSettingsFile().getFullPathName(),
          PluginSettingState::getDefaultPresetFolder(), PluginSettingState::getDefaultUserScaleFolder() },
    };

    // Relative paths name existing folders from the home folder; they are still refused.
    const auto previousWorkingFolder = juce::File::getCurrentWorkingDirectory();
    // With home as the working folder, "folders/My Presets" names a folder that exists, so the
    // case shows that a relative path is refused for being relative, not for being missing.
    home().setAsCurrentWorkingDirectory();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.preset);
        // writeSettings replaces the whole file on each pass, so no case sees the keys of the one
        // before.
        writeSettings ({ { "presetLocation", c.preset }, { "presetLocation_scale", c.scale } });

        PluginSettingState s;
        s.readSettingFile();
        EXPECT_EQ (s.getPresetFolderPath(), c.expectedPreset.getFullPathName());
        EXPECT_EQ (s.getUserScaleFolder(), c.expectedScale);
    }

    // EXPECT failures do not leave the test early, so the working folder is restored even when a
    // case fails.
    previousWorkingFolder.setAsCurrentWorkingDirectory();
}

TEST_F (Settings, OtherKeysAreReadAndKept)
{
    // These keys are not among the ones that updateAndSaveSettingFile writes, yet they must be
    // read and must survive a save.
    writeSettings ({ { "resize_rightcorner", "0" }, { "midimap_tp", "5" }, { "midimap_ptrn", "40" } });

    PluginSettingState s;
    s.readSettingFile();
    EXPECT_FALSE (s.resizeRightCorner);
    EXPECT_EQ (s.midiMapTp, 5);
    EXPECT_EQ (s.midiMapPtrn, 40);

    s.windowScaleFactor = 2.0f;
    s.updateAndSaveSettingFile();
    // ASSERT confirms that the save happened before the checks that the other keys are still
    // there.
    ASSERT_EQ (readBack()->getDoubleValue ("window_scalefactor"), 2.0);
    EXPECT_EQ (readBack()->getValue ("midimap_tp"), "5");
    EXPECT_EQ (readBack()->getValue ("resize_rightcorner"), "0");
}

// Saving writes the preset folder without checking that it exists, unlike reading, but it bounds
// the size and scale factor.
TEST_F (Settings, SaveWritesTheFiveKeys)
{
    const auto scales = makeFolder ("Scales");

    PluginSettingState s;
    s.readSettingFile();
    // "/nowhere/presets" does not exist and is still written as given.
    s.setPresetFolderPath ("/nowhere/presets");
    s.setUserScaleFolder (scales);
    s.windowWidth = 1500;
    s.windowHeight = 1200;
    s.windowScaleFactor = 0.1f;
    s.updateAndSaveSettingFile();

    auto props = readBack();
    EXPECT_EQ (props->getValue ("presetLocation"), "/nowhere/presets");
    EXPECT_EQ (props->getValue ("presetLocation_scale"), scales.getFullPathName());
    EXPECT_EQ (props->getIntValue ("window_width"), 1500);
    EXPECT_EQ (props->getIntValue ("window_height"), 1200);
    // 0.1 is saved as the lower bound 0.4f; the expected value widens 0.4f to double because 0.4f
    // is not exactly 0.4.
    EXPECT_EQ (props->getDoubleValue ("window_scalefactor"), (double) 0.4f);

    // A width of 0 or less writes the default size.
    s.windowWidth = 0;
    s.windowHeight = 77;
    s.windowScaleFactor = 100.0f;
    s.updateAndSaveSettingFile();
    props = readBack();
    EXPECT_EQ (props->getIntValue ("window_width"), 1142);
    EXPECT_EQ (props->getIntValue ("window_height"), 921);
    EXPECT_EQ (props->getDoubleValue ("window_scalefactor"), 8.0);
}

// A save writes only when a value differs from what this instance last read or stored. Once the
// file is deleted, an unchanged save does not recreate it, so the comparison is with the
// instance's own record, not with the file.
TEST_F (Settings, SavingAgainWithoutAChangeWritesNothing)
{
    PluginSettingState s;
    s.readSettingFile();
    s.updateAndSaveSettingFile();

    const auto file = PluginSettingState::getSettingsFile();
    EXPECT_FALSE (file.exists()) << "the defaults as read were written";

    s.windowScaleFactor = 2.0f;
    s.updateAndSaveSettingFile();
    ASSERT_TRUE (file.existsAsFile());
    ASSERT_TRUE (file.deleteFile());

    s.updateAndSaveSettingFile();
    EXPECT_FALSE (file.exists()) << "an unchanged save wrote the file";

    s.windowScaleFactor = 3.0f;
    s.updateAndSaveSettingFile();
    EXPECT_TRUE (file.existsAsFile());
}

TEST_F (Settings, SavingBeforeReadingLeavesTheStoredFolderAlone)
{
    const auto presets = makeFolder ("Kept");
    writeSettings ({ { "presetLocation", presets.getFullPathName() } });

    PluginSettingState s;
    // With an empty preset path, the save must not write an empty value over the folder already
    // stored.
    s.updateAndSaveSettingFile();   // presetFolder is still empty here

    EXPECT_EQ (readBack()->getValue ("presetLocation"), presets.getFullPathName());
}

// The test treats an absent window_width as proof that no save happened, since writeSettings wrote
// only presetLocation; a chosen folder and setPresetFolderPath each store at once.
TEST_F (Settings, PresetFolderChoiceIsSavedAndADismissedDialogChangesNothing)
{
    const auto first = makeFolder ("First");
    const auto chosen = makeFolder ("Chosen");
    writeSettings ({ { "presetLocation", first.getFullPathName() } });

    PluginSettingState s;
    s.readSettingFile();

    // An empty File stands for a dismissed dialog: the folder stays and nothing is saved.
    s.presetFolderChosen (juce::File());   // dismissed
    EXPECT_EQ (s.getPresetFolderPath(), first.getFullPathName());
    EXPECT_EQ (readBack()->getValue ("presetLocation"), first.getFullPathName());
    EXPECT_FALSE (readBack()->containsKey ("window_width")) << "a dismissed dialog saved the file";

    s.presetFolderChosen (chosen);
    EXPECT_EQ (s.getPresetFolderPath(), chosen.getFullPathName());
    EXPECT_EQ (readBack()->getValue ("presetLocation"), chosen.getFullPathName());

    s.setPresetFolderPath (first.getFullPathName());
    EXPECT_EQ (readBack()->getValue ("presetLocation"), first.getFullPathName());
}

// Every instance shares the one file: a store writes only what this instance changed, over
// what the file holds at that moment, so another instance's choice made meanwhile stays.
TEST_F (Settings, InstancesKeepEachOthersChoices)
{
    const auto oldPresets = makeFolder ("Old Presets");
    const auto newPresets = makeFolder ("New Presets");
    const auto newScales = makeFolder ("New Scales");
    writeSettings ({ { "presetLocation", oldPresets.getFullPathName() }, { "window_scalefactor", "1" } });

    PluginSettingState first, second;
    first.readSettingFile();
    second.readSettingFile();

    // setPresetFolderPath stores at once, so the file holds the new folder before the second
    // instance saves.
    first.setPresetFolderPath (newPresets.getFullPathName());
    second.windowScaleFactor = 2.0f;
    // The second instance changed only the scale factor, so its save keeps the folder that the
    // first one stored meanwhile.
    second.updateAndSaveSettingFile();
    EXPECT_EQ (readBack()->getValue ("presetLocation"), newPresets.getFullPathName());

    // The first writes again, its scale factor still the 1 it read.
    first.setUserScaleFolder (newScales);
    // The first instance's scale factor still equals the 1 it read, so this save leaves the second
    // instance's 2 in the file and adds only the scale folder.
    first.updateAndSaveSettingFile();

    auto props = readBack();
    EXPECT_EQ (props->getValue ("presetLocation"), newPresets.getFullPathName());
    EXPECT_EQ (props->getDoubleValue ("window_scalefactor"), 2.0);
    EXPECT_EQ (props->getValue ("presetLocation_scale"), newScales.getFullPathName());

    // A fresh reader sees the merged file: one folder from each store and the other instance's
    // scale factor.
    PluginSettingState third;
    third.readSettingFile();
    EXPECT_EQ (third.getPresetFolderPath(), newPresets.getFullPathName());
    EXPECT_EQ (third.windowScaleFactor, 2.0f);
    EXPECT_EQ (third.getUserScaleFolder(), newScales);

    // A named store writes its own keys even when they hold what this instance read: the
    // first's window goes back to the scale factor 1.
    first.storeWindowSize();
    // storeWindowSize wrote its scale factor 1 but left both folder keys as they were.
    props = readBack();
    EXPECT_EQ (props->getDoubleValue ("window_scalefactor"), 1.0);
    EXPECT_EQ (props->getValue ("presetLocation"), newPresets.getFullPathName());
    EXPECT_EQ (props->getValue ("presetLocation_scale"), newScales.getFullPathName());
}

// A store whose every value is already the text in the file leaves the file untouched, even
// when this instance's copy of the file is older than the file.
TEST_F (Settings, StoringWhatTheFileHoldsLeavesItUntouched)
{
    const auto presets = makeFolder ("Presets");
    const auto scales = makeFolder ("Scales");

    struct Case { const char* name; std::function<void (PluginSettingState&)> store; };
    const Case cases[] = {
        { "nothing changed", [] (PluginSettingState& s) { s.updateAndSaveSettingFile(); } },
        { "same preset folder chosen", [&] (PluginSettingState& s) { s.presetFolderChosen (presets); } },
        { "same preset folder set", [&] (PluginSettingState& s) { s.setPresetFolderPath (presets.getFullPathName()); } },
        { "same user scale folder", [] (PluginSettingState& s) { s.storeUserScaleFolder(); } },
        { "scale another instance stored", [] (PluginSettingState& s)
          {
              s.windowScaleFactor = 2.0f;
              s.updateAndSaveSettingFile();
          } },
        { "window size another instance stored", [] (PluginSettingState& s)
          {
              s.windowScaleFactor = 2.0f;
              s.storeWindowSize();
          } },
    };

    const auto file = PluginSettingState::getSettingsFile();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        writeSettings ({ { "presetLocation", presets.getFullPathName() },
                         { "presetLocation_scale", scales.getFullPathName() },
                         { "window_width", "1142" }, { "window_height", "921" }, { "window_scalefactor", "1" } });

        // The other instance saves scale 2 first, so s's copy of the file is older than the file
        // itself.
        PluginSettingState s, other;
        s.readSettingFile();
        other.readSettingFile();
        other.windowScaleFactor = 2.0f;
        other.updateAndSaveSettingFile();

        // Setting the modification time to a fixed old value means any write changes it, even one
        // inside the same clock tick as the earlier save.
        ASSERT_TRUE (file.setLastModificationTime (juce::Time (2001, 0, 1, 0, 0)));
        const auto before = file.getLastModificationTime();

        // Each case stores only values equal to the file's text. For example, s sets 2.0 while the
        // file already holds 2, so nothing is written.
        c.store (s);

        EXPECT_EQ (file.getLastModificationTime(), before) << "the file was written";
        // The other instance's scale factor must still be in the file after s's store.
        EXPECT_EQ (readBack()->getDoubleValue ("window_scalefactor"), 2.0);
    }
}

// Instances meet in the settings file: what another instance stored there since, in this
// process or in another one, is what a reader takes; a folder that is not there, or a scale
// factor out of range, is taken as when the file is first read.
TEST_F (Settings, ReadersTakeWhatAnotherInstanceStoredSince)
{
    const auto presets = makeFolder ("Presets").getFullPathName();
    const auto scales = makeFolder ("Scales").getFullPathName();
    const auto gone = home().getChildFile ("folders/Gone").getFullPathName();
    const auto defaultPresets = PluginSettingState::getDefaultPresetFolder().getFullPathName();
    const auto defaultScales = PluginSettingState::getDefaultUserScaleFolder().getFullPathName();

    // The folder getters need no extra call to see the file, but windowScaleFactor is a plain
    // field that changes only through followStoredWindowSize.
    const auto presetFolder = [] (PluginSettingState& s) { return s.getPresetFolderPath(); };
    const auto scaleFolder = [] (PluginSettingState& s) { return s.getUserScaleFolder().getFullPathName(); };
    const auto scaleFactor = [] (PluginSettingState& s)
    {
        s.followStoredWindowSize();
        // One decimal place makes a bounded 8 read as "8.0", matching the expected text.
        return juce::String (s.windowScaleFactor, 1);
    };

    struct Case { const char* key; juce::String text; std::function<juce::String (PluginSettingState&)> read; juce::String expected; };
    const Case cases[] = {
        { "presetLocation", presets, presetFolder, presets },
        { "presetLocation", gone, presetFolder, defaultPresets },
        { "presetLocation", "folders/Presets", presetFolder, defaultPresets },
        { "presetLocation_scale", scales, scaleFolder, scales },
        { "presetLocation_scale", gone, scaleFolder, defaultScales },
        { "window_scalefactor", "1.5", scaleFactor, "1.5" },
        { "window_scalefactor", "20", scaleFactor, "8.0" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.key) + " " + c.text);
        // Each case starts with no file, so s reads defaults; storeElsewhere then creates a file
        // holding only the one key.
        PluginSettingState::getSettingsFile().deleteFile();

        PluginSettingState s;
        s.readSettingFile();
        storeElsewhere (c.key, c.text);
        EXPECT_EQ (c.read (s), c.expected);
    }
}

// What this instance holds stays while the file holds nothing usable for that key: a scale
// factor its editor set but has not stored yet, a folder whose store failed (which no other
// instance has seen). Another instance's store of one key replaces only that one.
TEST_F (Settings, AnInstancesOwnValuesStayUntilAnotherStoresThem)
{
    const auto mine = makeFolder ("Mine").getFullPathName();
    const auto theirs = makeFolder ("Theirs").getFullPathName();
    const auto defaultPresets = PluginSettingState::getDefaultPresetFolder().getFullPathName();

    PluginSettingState s, other;
    s.readSettingFile();
    other.readSettingFile();

    s.windowScaleFactor = 2.0f;

    {
        // While the failure guard is in scope, the store of "mine" fails, so the folder lives only
        // in s and the file is never created.
        const TestSupport::ScopedWriteFailure failing;
        s.setPresetFolderPath (mine);
    }

    ASSERT_FALSE (PluginSettingState::getSettingsFile().exists());
    // With no file, following the stored window size keeps s's unstored 2.0, and s keeps its own
    // folder, while the other instance still sees the default.
    s.followStoredWindowSize();
    EXPECT_EQ (s.windowScaleFactor, 2.0f);
    EXPECT_EQ (s.getPresetFolderPath(), mine);
    EXPECT_EQ (other.getPresetFolderPath(), defaultPresets);

    other.windowScaleFactor = 1.5f;
    // The other instance's window store writes no preset folder, so s keeps its own, but s takes
    // the 1.5 once it follows.
    other.storeWindowSize();
    EXPECT_EQ (s.getPresetFolderPath(), mine);
    s.followStoredWindowSize();
    EXPECT_EQ (s.windowScaleFactor, 1.5f);

    other.setPresetFolderPath (theirs);
    // s's getter picks up the other instance's folder store without any follow call.
    EXPECT_EQ (s.getPresetFolderPath(), theirs);
}

// Every reader uses what the settings file holds now, when that is usable, whoever stored it and
// whatever this instance stored or read before; its own value only while the file holds nothing
// usable for the key (no file, no key, an unreadable file, a folder that is not there). Only the
// first read falls back to the default.
TEST_F (Settings, ReadersUseWhatTheFileHoldsNowAndTheirOwnOnlyWhileItHoldsNothingUsable)
{
    const auto settingsFile = PluginSettingState::getSettingsFile();
    const auto laterFolder = home().getChildFile ("folders/Mounted Later");

    enum class Reader { presetFolder, scaleFolder, scaleFactor };

    // theirs: what the file holds as this instance reads it; mine: this instance's own choice,
    // stored while every write fails; later: a folder that is not there yet as this instance
    // reads the file.
    enum class Value { none, theirs, mine, later };

    // Maps each reader to the file key it depends on.
    const auto key = [] (Reader r)
    {
        return r == Reader::presetFolder ? "presetLocation" : r == Reader::scaleFolder ? "presetLocation_scale" : "window_scalefactor";
    };

    // For the scale factor, "theirs" is 1.5, "mine" is 2.0, and anything else is the default 1.0,
    // written the way read() formats it. For the folders, "theirs" and "mine" are created folders,
    // and "later" is a path that does not exist until a case creates it.
    const auto text = [&] (Value v, Reader r) -> juce::String
    {
        if (r == Reader::scaleFactor)
            return v == Value::theirs ? "1.5" : v == Value::mine ? "2.0" : "1.0";

        switch (v)
        {
            case Value::theirs: return makeFolder ("Theirs").getFullPathName();
            case Value::mine:   return makeFolder ("Mine").getFullPathName();
            case Value::later:  return laterFolder.getFullPathName();
            case Value::none:   break;
        }

        return {};
    };

    // Stores this instance's own value while every write fails, so the file never holds it; for
    // the scale factor, it sets the field and stores the window size.
    const auto chooseMine = [&] (PluginSettingState& s, Reader r)
    {
        const auto choice = text (Value::mine, r);
        const TestSupport::ScopedWriteFailure failing;

        if (r == Reader::presetFolder)
            s.setPresetFolderPath (choice);
        else if (r == Reader::scaleFolder)
            s.setUserScaleFolder (juce::File (choice));
        else
        {
            s.windowScaleFactor = (float) choice.getDoubleValue();
            s.storeWindowSize();
        }
    };

    // Gives each reader's current value as text in the same form that text() produces, so a case
    // compares strings only.
    const auto read = [] (PluginSettingState& s, Reader r)
    {
        if (r == Reader::presetFolder)
            return s.getPresetFolderPath();

        if (r == Reader::scaleFolder)
            return s.getUserScaleFolder().getFullPathName();

        s.followStoredWindowSize();
        return juce::String (s.windowScaleFactor, 1);
    };

    struct Case
    {
        const char* name;
        bool foldersOnly;
        Value stored;                                   // the key in the file as this instance reads it
        bool choosesMine;                               // this instance then stores its own, and fails
        std::function<void (PluginSettingState&, Reader)> meanwhile;
        Value expected;
    };

    const auto nothing = [] (PluginSettingState&, Reader) {};
    // Each lambda captures v by value because the factory's parameter ends when the factory
    // returns, while the lambda runs later.
    const auto anotherStores = [&] (Value v) { return [&, v] (PluginSettingState&, Reader r) { storeElsewhere (key (r), text (v, r)); }; };

    // For example, in "no file, after this one's store failed", nothing is written, s reads
    // defaults, then fails to store "mine"; with no usable value in the file, s keeps "mine".
    const Case cases[] = {
        { "another instance stores the very text this one read, after this one's store failed",
          false, Value::theirs, true, anotherStores (Value::theirs), Value::theirs },
        { "the file still holds what this one read, after this one's store failed",
          false, Value::theirs, true, nothing, Value::theirs },
        { "the folder the file names was not there as this one read it, and is now",
          true, Value::later, false, [&] (PluginSettingState&, Reader) { laterFolder.createDirectory(); }, Value::later },
        { "another instance stores a folder that is not there yet, which then appears",
          true, Value::theirs, false,
          [&] (PluginSettingState& s, Reader r)
          {
              // A stored folder that does not exist yet does not replace the one this instance
              // holds; once the folder appears, the reader takes it.
              storeElsewhere (key (r), text (Value::later, r));
              EXPECT_EQ (read (s, r), text (Value::theirs, r));
              laterFolder.createDirectory();
          }, Value::later },
        { "no file, after this one's store failed", false, Value::none, true, nothing, Value::mine },
        { "the folder the file names is not there, after this one's store failed",
          true, Value::later, true, nothing, Value::mine },
        { "the file is unreadable, after this one's store failed",
          false, Value::theirs, true, [&] (PluginSettingState&, Reader) { settingsFile.replaceWithText ("<PROPERTIES><VALUE"); }, Value::mine },
        { "the file was deleted after this one read it", false, Value::theirs, false,
          [&] (PluginSettingState&, Reader) { settingsFile.deleteFile(); }, Value::theirs },
        { "the folder this one took from the file has gone: it is still this one's", true, Value::later, false,
          [&] (PluginSettingState& s, Reader r)
          {
              // Once the reader has taken the folder from the file, it keeps that folder after the
              // folder is deleted, because the file still names it.
              laterFolder.createDirectory();
              EXPECT_EQ (read (s, r), text (Value::later, r));
              laterFolder.deleteRecursively();
          }, Value::later },
    };

    // Every case runs once per reader; cases that depend on a folder existing are skipped for the
    // scale factor.
    for (const auto reader : { Reader::presetFolder, Reader::scaleFolder, Reader::scaleFactor })
    {
        for (const auto& c : cases)
        {
            if (c.foldersOnly && reader == Reader::scaleFactor)
                continue;

            SCOPED_TRACE (juce::String (key (reader)) + ": " + c.name);
            // Both resets give each case the same start: no "later" folder and, unless the case
            // stores a value, no file.
            laterFolder.deleteRecursively();
            settingsFile.deleteFile();

            if (c.stored != Value::none)
                writeSettings ({ { key (reader), text (c.stored, reader) } });

            PluginSettingState s;
            // This first read is the only one that falls back to the defaults; the comparison
            // below shows what the reader takes afterwards.
            s.readSettingFile();

            if (c.choosesMine)
                chooseMine (s, reader);

            c.meanwhile (s, reader);
            EXPECT_EQ (read (s, reader), text (c.expected, reader));
        }
    }
}
