/*
 * Tests the scale panel's user scale files on disk. It covers how the folder is read into the map
 * of names, scale sets and paths, and how Save and Save as write, confirm and name files. It also
 * covers how a rename moves a scale into its own sub-folder, and how the folder is chosen, opened,
 * recreated and shared between instances. ScaleRig supplies a temporary scale folder and holds the
 * pending file dialog until answer gives its result; it also records shown menus so that take and
 * choose can pick an entry. ScopedWriteFailure makes the folder refuse writes for its lifetime,
 * and each test or case builds a fresh rig so no files carry over.
 */
#include "ScalePanelRig.h"
#include "TestSupport.h"
#include "editor/ZoFolderOpener.h"
#include "panels/FactoryScales.h"
#include "panels/UserScaleFiles.h"

#include <functional>

#include <sys/stat.h>

using namespace ScalePanelTestSupport;
using TestSupport::ScopedWriteFailure;

namespace
{
    // The major scale as semitones above the root; its seven switches are the ones saved as on in
    // the exact file below.
    const std::vector<int> major { 0, 2, 4, 5, 7, 9, 11 };

    // D major (the switches of the major scale, root D) with Root Shift off.
    void setDMajor (ScaleRig& rig)
    {
        setSwitches (rig.scaleTree(), major);
        // Root combo id 3 is written to the file as root="2".
        rig.scale().rootCombo.setSelectedId (3, juce::dontSendNotification);
        rig.scale().rootShiftButton.setToggleState (false, juce::dontSendNotification);
    }

    juce::StringArray relativeFiles (const juce::File& folder)
    {
        juce::StringArray paths;

        // Lists files recursively without following symlinks. Folders holding no files never
        // appear, which the rename tests rely on.
        for (const auto& f : folder.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
            paths.add (f.getRelativePathFrom (folder));

        // sort(false) is case-sensitive, so "Other/..." sorts before "jazz/..." and expected lists
        // elsewhere are sorted the same way.
        paths.sort (false);
        return paths;
    }
}

TEST (ScaleFiles, TheMapListsTheFolderScalesInOrderAndDropsWhatItCannotRead)
{
    ScaleRig rig;
    auto& p = rig.scale();
    rig.writeScale ("b.virlakscl", { 0, 1 });
    rig.writeScale ("A.virlakscl", { 0, 2 });
    rig.writeScale ("Sub/z.virlakscl", { 0, 3 });
    // Files the map must skip are a text file with a valid element but another extension, a file
    // that does not parse, and the named pipe below. Empty.VIRLAKSCL is kept although its
    // extension is upper case.
    rig.scales.getChildFile ("notes.txt").replaceWithText ("<Preset/>");
    rig.scales.getChildFile ("Broken.virlakscl").replaceWithText ("not a scale");
    rig.scales.getChildFile ("Empty.VIRLAKSCL").replaceWithText ("<Preset/>");

    // A named pipe would hold the reader up for ever.
    ASSERT_EQ (::mkfifo (rig.scales.getChildFile ("Pipe.virlakscl").getFullPathName().toRawUTF8(), 0600), 0);

    p.updateUserScaleMap();

    EXPECT_EQ (p.userFolderPath, rig.scales.getFullPathName());
    // The three lists run parallel, index for index. The scale in the sub-folder comes first, and
    // the element with no switches reads as all twelve notes.
    EXPECT_EQ (p.userScaleNames, std::vector<juce::String> ({ "z", "A", "b", "Empty" }));
    EXPECT_EQ (p.userScales, std::vector<std::vector<int>> ({ { 0, 3 }, { 0, 2 }, { 0, 1 },
                                                              { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } }));
    ASSERT_EQ (p.userScaleFiles.size(), (size_t) 4);
    EXPECT_EQ (p.userScaleFiles[1], rig.scales.getChildFile ("A.virlakscl").getFullPathName());

    // Loading the empty element turns every switch on, and recognition says "Chromatic".
    p.loadScalePreset (3, true);
    p.scaleRecognition();
    EXPECT_EQ (p.presetButton.getButtonText(), "Chromatic");
}

TEST (ScaleFiles, SavingAsBrightWritesTheExactFileAndAddsItToTheMap)
{
    ScaleRig rig;
    auto& p = rig.scale();
    setDMajor (rig);
    p.updateUserScaleMap();

    p.menuHandler (ScaleType1Panel::saveId, p.menuButton, nullptr);     // no current file: save as
    ASSERT_TRUE (rig.pending.has_value());
    const auto& request = rig.pending->first;
    EXPECT_EQ (request.title, "save preset as...");
    EXPECT_EQ (request.startFolder, rig.scales);
    EXPECT_EQ (request.wildcard, "*.virlakscl");
    // Save mode with the overwrite warning on; the dialog starts in rig.scales and only the
    // extension filter narrows the list.
    EXPECT_EQ (request.flags, juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                  | juce::FileBrowserComponent::warnAboutOverwriting);

    // The typed name has no extension, so the panel appends it: Bright becomes Bright.virlakscl.
    rig.answer (rig.scales.getChildFile ("Bright"));

    const auto file = rig.scales.getChildFile ("Bright.virlakscl");
    // The exact bytes have CRLF line ends, then the name, root 2 and Root Shift 0. Seven switches
    // follow as on and five as off, matching D major's seven notes.
    EXPECT_EQ (file.loadFileAsString(),
               juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
               "\r\n"
               "<Preset sc_presetname=\"Bright\" root=\"2\" rootshift=\"0\" Z_e1=\"1\" Z_e2=\"1\"\r\n"
               "        Z_e3=\"1\" Z_e4=\"1\" Z_e5=\"1\" Z_e6=\"1\" Z_e7=\"1\" Z_f1=\"0\" Z_f2=\"0\"\r\n"
               "        Z_f3=\"0\" Z_f4=\"0\" Z_f5=\"0\"/>\r\n"));
    EXPECT_EQ (relativeFiles (rig.scales), juce::StringArray ({ "Bright.virlakscl" }));
    EXPECT_EQ (p.presetButton.getButtonText(), "Bright");
    EXPECT_EQ (p.currentScaleFile, file.getFullPathName());

    // The write starts the rescan timer at 100 ms instead of updating the map at once, so the map
    // stays empty until its callback runs.
    EXPECT_EQ (p.getTimerInterval (ScaleType1Panel::userRescanTimer), 100);
    EXPECT_TRUE (p.userScaleNames.empty());
    p.timerCallback (ScaleType1Panel::userRescanTimer);
    EXPECT_EQ (p.userScaleNames, std::vector<juce::String> ({ "Bright" }));
    EXPECT_EQ (p.userScales, std::vector<std::vector<int>> ({ major }));
}

TEST (ScaleFiles, TheSaveDialogNameGetsTheExtensionOnce)
{
    struct Case { const char* typed; const char* written; };   // "" : nothing written
    const Case cases[] = {
        { "Bright", "Bright.virlakscl" },
        { "Bright.txt", "Bright.txt.virlakscl" },
        { "Bright.VIRLAKSCL", "Bright.VIRLAKSCL" },
        { "a:b?", "ab.virlakscl" },
        { "Sub/Deep", "Sub/Deep.virlakscl" },          // a folder the dialog chose
        { ".hidden", "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        // Each case gets a fresh rig, with an empty Sub folder for the case that saves into it.
        ScaleRig rig;
        auto& p = rig.scale();
        rig.scales.getChildFile ("Sub").createDirectory();
        p.updateUserScaleMap();
        p.savePreset (ScaleType1Panel::saveAsId);
        rig.answer (rig.scales.getChildFile (c.typed));

        // An empty written path marks a refused save: no file appears, and the button keeps its
        // default text.
        if (*c.written == 0)
        {
            EXPECT_TRUE (relativeFiles (rig.scales).isEmpty());
            EXPECT_EQ (p.presetButton.getButtonText(), "Preset");
            continue;
        }

        EXPECT_EQ (relativeFiles (rig.scales), juce::StringArray (c.written));
        // The button shows the written file's name minus its last extension. Bright.txt.virlakscl
        // shows Bright.txt, and Sub/Deep.virlakscl shows Deep.
        EXPECT_EQ (p.presetButton.getButtonText(), juce::File (c.written).getFileNameWithoutExtension());
    }
}

TEST (ScaleFiles, SaveAsAsksBeforeReplacingAFileTheDialogDidNotCheck)
{
    ScaleRig rig;
    auto& p = rig.scale();
    // Bright.virlakscl already exists with other contents, compared before and after each step.
    const auto existing = rig.writeScale ("Bright.virlakscl", { 0, 6 });
    const auto before = existing.loadFileAsString();
    setDMajor (rig);
    p.updateUserScaleMap();

    // Typed without the extension, the dialog saw no file "Bright": the panel asks.
    p.savePreset (ScaleType1Panel::saveAsId);
    rig.answer (rig.scales.getChildFile ("Bright"));
    EXPECT_EQ (existing.loadFileAsString(), before);
    // Instead of writing, the panel shows a two-entry menu, which the rig has captured.
    auto question = rig.menus.take();
    const auto entries = entriesOf (question.menu);
    ASSERT_EQ (entries.size(), (size_t) 2);
    EXPECT_EQ (entries[0].text, "Overwrite");
    EXPECT_EQ (entries[1].text, "Save as new");

    // "Save as new" opens the dialog again and leaves the file alone.
    question.choose (ScaleType1Panel::saveAsId);
    EXPECT_TRUE (rig.dialogPending());
    EXPECT_EQ (existing.loadFileAsString(), before);

    // Dismissing the question writes nothing either; "Overwrite" replaces the file.
    rig.answer (rig.scales.getChildFile ("Bright"));
    // choose(0) stands for dismissing the question with no entry picked.
    rig.menus.take().choose (0);
    EXPECT_EQ (existing.loadFileAsString(), before);

    p.savePreset (ScaleType1Panel::saveAsId);
    rig.answer (rig.scales.getChildFile ("Bright"));
    // The saveId entry is Overwrite. Afterwards the file holds D major's set and no second file
    // appears.
    rig.menus.take().choose (ScaleType1Panel::saveId);
    EXPECT_NE (existing.loadFileAsString(), before);
    EXPECT_EQ (UserScaleFiles::readScaleSet (existing), major);
    EXPECT_EQ (relativeFiles (rig.scales), juce::StringArray ({ "Bright.virlakscl" }));
}

TEST (ScaleFiles, SaveScaleOverwritesTheLoadedUserScaleAfterAsking)
{
    ScaleRig rig;
    auto& p = rig.scale();
    const auto file = rig.writeScale ("Warm.virlakscl", { 0, 3, 7 });
    p.updateUserScaleMap();
    // userItemBase is the first user entry, here Warm, and loading it makes Warm the current file.
    p.presetsBrowserResult (ScaleType1Panel::userItemBase);
    ASSERT_EQ (p.currentScaleFile, file.getFullPathName());

    setSwitches (rig.scaleTree(), { 0, 4, 7 });
    // With a current user file, Save asks before overwriting instead of opening a dialog.
    p.menuHandler (ScaleType1Panel::saveId, p.menuButton, nullptr);
    auto question = rig.menus.take();
    // The question menu is at least 20 wide, has 30-high items, and is attached to the menu
    // button.
    EXPECT_EQ (question.options.getMinimumWidth(), 20);
    EXPECT_EQ (question.options.getStandardItemHeight(), 30);
    EXPECT_EQ (question.options.getTargetComponent(), &p.menuButton);

    question.choose (ScaleType1Panel::saveId);
    // The file is overwritten in place with the new switches, the name stays Warm, and no dialog
    // opens.
    EXPECT_EQ (UserScaleFiles::readScaleSet (file), std::vector<int> ({ 0, 4, 7 }));
    EXPECT_EQ (p.presetButton.getButtonText(), "Warm");
    EXPECT_FALSE (rig.dialogPending());

    // A factory scale has no file: "Save Scale" opens the dialog.
    p.presetsBrowserResult (ScaleType1Panel::factoryItemBase + 1);
    p.menuHandler (ScaleType1Panel::saveId, p.menuButton, nullptr);
    EXPECT_TRUE (rig.dialogPending());
    // No question menu is shown for a factory scale.
    EXPECT_TRUE (rig.menus.shown.empty());
}

TEST (ScaleFiles, AWriteThatFailsKeepsTheOldFileAndTheShownName)
{
    ScaleRig rig;
    auto& p = rig.scale();
    const auto file = rig.writeScale ("Warm.virlakscl", { 0, 3, 7 });
    const auto before = file.loadFileAsString();
    p.updateUserScaleMap();
    p.presetsBrowserResult (ScaleType1Panel::userItemBase);
    setSwitches (rig.scaleTree(), major);
    // The shown name is set by hand so the test can see whether a failed save changes it.
    p.presetButton.setButtonText ("Major");

    {
        // The folder refuses every write (as a read-only folder would, for anyone but root).
        ScopedWriteFailure failing;

        // Both saves run inside the failure scope, and the Save-as dialog is answered while writes
        // still fail.
        p.savePreset (ScaleType1Panel::saveId);                      // overwrite
        p.savePreset (ScaleType1Panel::saveAsId);                    // a new file
        rig.answer (rig.scales.getChildFile ("New"));
    }

    EXPECT_EQ (file.loadFileAsString(), before);
    EXPECT_EQ (relativeFiles (rig.scales), juce::StringArray ({ "Warm.virlakscl" }));
    EXPECT_EQ (p.presetButton.getButtonText(), "Major");
    EXPECT_EQ (p.currentScaleFile, file.getFullPathName());
    // The rescan timer starts only after a successful write, so it is not running here.
    EXPECT_FALSE (p.isTimerRunning (ScaleType1Panel::userRescanTimer));
}

TEST (ScaleFiles, RenameKeepsScalesInTheFolderAndLosesNothing)
{
    struct Case
    {
        const char* what;
        juce::String typed;
        // When true, the rename runs inside a ScopedWriteFailure.
        bool failWrites;
        std::vector<const char*> files;     // what the scale folder holds afterwards
        const char* shown;                  // the name button afterwards
    };

    // Only the first three cases rename. The others are refused or fail and leave Jazz where it
    // was.
    const Case cases[] = {
        { "into a new sub-folder", "Blues", false, { "Blues/Blues.virlakscl", "Other/Other.virlakscl" }, "Blues" },
        { "the same name", "Jazz", false, { "Jazz/Jazz.virlakscl", "Other/Other.virlakscl" }, "Jazz" },
        { "only the case differs", "jazz", false, { "Other/Other.virlakscl", "jazz/jazz.virlakscl" }, "jazz" },
        { "onto another scale", "Other", false, { "Jazz/Jazz.virlakscl", "Other/Other.virlakscl" }, "Jazz" },
        { "out of the folder", "../Evil", false, { "Jazz/Jazz.virlakscl", "Other/Other.virlakscl" }, "Jazz" },
        { "a separator", "a/b", false, { "Jazz/Jazz.virlakscl", "Other/Other.virlakscl" }, "Jazz" },
        { "a failed write", "Blues", true, { "Jazz/Jazz.virlakscl", "Other/Other.virlakscl" }, "Jazz" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ScaleRig rig;
        auto& p = rig.scale();
        // Each scale sits in a sub-folder named after it, the same layout a rename produces.
        const auto jazz = rig.writeScale ("Jazz/Jazz.virlakscl", { 0, 3, 10 });
        rig.writeScale ("Other/Other.virlakscl", { 0, 1 });
        p.updateUserScaleMap();
        p.presetsBrowserResult (ScaleType1Panel::userItemBase);    // Jazz
        p.scaleRecognition();
        ASSERT_EQ (p.presetButton.getButtonText(), "Jazz");

        // A scale that appears meanwhile: the map is read again after every rename, whatever
        // the rename did, refused and failed ones included.
        rig.writeScale ("Late/Late.virlakscl", { 0, 6 });

        {
            // An empty pointer means no failure scope. The scope ends with the block, before the
            // checks read the folder.
            std::unique_ptr<ScopedWriteFailure> failing;

            if (c.failWrites)
                failing = std::make_unique<ScopedWriteFailure>();

            // Index 0 is Jazz: the map was read before Late was written, so it holds only Jazz and
            // Other.
            p.renameChosen (0, c.typed);
        }

        // Late is expected in every case, and the list is sorted case-sensitively like
        // relativeFiles.
        juce::StringArray expected ("Late/Late.virlakscl");

        for (const auto* f : c.files)
            expected.add (f);

        expected.sort (false);
        EXPECT_EQ (relativeFiles (rig.scales), expected);
        EXPECT_TRUE (std::find (p.userScaleNames.begin(), p.userScaleNames.end(), "Late") != p.userScaleNames.end());
        EXPECT_EQ (p.presetButton.getButtonText(), c.shown);

        // The renamed file holds the scale and the new name after the switches.
        const auto written = rig.scales.getChildFile (juce::String (c.shown) + "/" + c.shown + ".virlakscl");
        EXPECT_EQ (UserScaleFiles::readScaleSet (written), std::vector<int> ({ 0, 3, 10 }));

        // The XML is checked only when the rename wrote the file: a new name, or Jazz renamed to
        // itself.
        if (juce::String (c.shown) != "Jazz" || c.typed == "Jazz")
        {
            const auto xml = juce::parseXML (written);
            ASSERT_NE (xml, nullptr);
            // The rename appends pname as the last attribute and sets sc_presetname to the same
            // name.
            EXPECT_EQ (xml->getAttributeName (xml->getNumAttributes() - 1), "pname");
            EXPECT_EQ (xml->getStringAttribute ("pname"), c.shown);
            EXPECT_EQ (xml->getStringAttribute ("sc_presetname"), c.shown);
        }
    }
}

TEST (ScaleFiles, TheRenameDialogRenamesTheShownUserScale)
{
    ScaleRig rig;
    auto& p = rig.scale();
    rig.writeScale ("Jazz/Jazz.virlakscl", { 0, 3, 10 });
    p.updateUserScaleMap();
    p.presetsBrowserResult (ScaleType1Panel::userItemBase);
    p.scaleRecognition();

    // Only a shown user scale can be renamed.
    p.presetButton.setButtonText ("Major");
    // With Major shown, the rename dialog does not open.
    p.renamePreset();
    EXPECT_EQ (p.renameWindow, nullptr);

    p.presetButton.setButtonText ("Jazz");
    p.menuHandler (ScaleType1Panel::renameId, p.menuButton, nullptr);
    ASSERT_NE (p.renameWindow, nullptr);
    EXPECT_EQ (p.renameWindow->getBounds().getWidth(), 292);
    EXPECT_EQ (p.renameWindow->getBounds().getHeight(), 136);
    // The window is 292 by 136 and placed 150 right of and 40 above the panel's screen position.
    EXPECT_EQ (p.renameWindow->getPosition(), p.getScreenPosition() + juce::Point<int> (150, -40));

    p.renameWindow->textEditor.setText ("Blues", false);
    // Result 1 confirms. The window is cleared asynchronously, so the message loop is pumped until
    // it is gone.
    p.renameWindow->exitModalState (1);
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return p.renameWindow == nullptr; }));
    EXPECT_EQ (relativeFiles (rig.scales), juce::StringArray ({ "Blues/Blues.virlakscl" }));
    // The old Jazz folder is left behind empty; relativeFiles lists only files, so it is absent
    // above.
    EXPECT_TRUE (rig.scales.getChildFile ("Jazz").isDirectory());
    EXPECT_EQ (p.userScaleNames, std::vector<juce::String> ({ "Blues" }));

    // Cancel renames nothing.
    p.renamePreset();
    ASSERT_NE (p.renameWindow, nullptr);
    p.renameWindow->textEditor.setText ("Other", false);
    // Result 0 is Cancel, so the typed name is dropped.
    p.renameWindow->exitModalState (0);
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return p.renameWindow == nullptr; }));
    EXPECT_EQ (relativeFiles (rig.scales), juce::StringArray ({ "Blues/Blues.virlakscl" }));

    // A dialog still open when the editor closes calls back into nothing.
    p.renamePreset();
    ASSERT_NE (p.renameWindow, nullptr);
    // The editor is destroyed with the window still open. The test passes if pumping the pending
    // one-shot callbacks afterwards completes.
    rig.editor.reset();
    TestSupport::pumpPastOneShots (50);
}

TEST (ScaleFiles, TheScaleFolderCanBeChosenAndOpened)
{
    ScaleRig rig;
    auto& p = rig.scale();
    // A folder beside the scale folder, inside the same temporary folder, reached below through
    // "../".
    const auto other = rig.temp.folder.getChildFile ("Other Scales");
    other.createDirectory();
    rig.writeScale ("../Other Scales/Far.virlakscl", { 0, 5 });

    std::vector<juce::File> opened;
    // The opener records each folder passed to it instead of opening it.
    ZoFolderOpener::ScopedOpener opener ([&] (const juce::File& f) { opened.push_back (f); });

    p.menuHandler (ScaleType1Panel::openFolderId, p.menuButton, nullptr);
    EXPECT_EQ (opened, std::vector<juce::File> ({ rig.scales }));

    p.updateUserScaleMap();
    p.menuHandler (ScaleType1Panel::setFolderId, p.menuButton, nullptr);
    ASSERT_TRUE (rig.pending.has_value());
    EXPECT_EQ (rig.pending->first.title, "Select Preset Folder");
    // The folder dialog starts in the parent of the current scale folder and accepts only
    // directories.
    EXPECT_EQ (rig.pending->first.startFolder, rig.temp.folder);
    EXPECT_EQ (rig.pending->first.flags, juce::FileBrowserComponent::canSelectDirectories);

    // A dismissed dialog, or a file, changes nothing.
    rig.answer ({});
    // A dismissed dialog and a chosen file both leave the processor's folder and the rescan timer
    // untouched.
    p.setScaleFolder();
    rig.answer (other.getChildFile ("Far.virlakscl"));
    EXPECT_EQ (rig.processor.getUserScaleFolder(), rig.scales);
    EXPECT_FALSE (p.isTimerRunning (ScaleType1Panel::userRescanTimer));

    p.setScaleFolder();
    rig.answer (other);
    // A chosen directory becomes the processor's folder, the panel's path and the saved setting
    // presetLocation_scale, and it starts the 100 ms rescan.
    EXPECT_EQ (rig.processor.getUserScaleFolder(), other);
    EXPECT_EQ (p.userFolderPath, other.getFullPathName());
    EXPECT_EQ (rig.processor.appProperties.getUserSettings()->getValue ("presetLocation_scale"), other.getFullPathName());
    EXPECT_EQ (p.getTimerInterval (ScaleType1Panel::userRescanTimer), 100);

    p.timerCallback (ScaleType1Panel::userRescanTimer);
    EXPECT_EQ (p.userScaleNames, std::vector<juce::String> ({ "Far" }));

    p.menuHandler (ScaleType1Panel::openFolderId, p.menuButton, nullptr);
    EXPECT_EQ (opened.back(), other);

    // A missing folder (a fresh install has none) is made again before it is opened or a
    // dialog starts in it, so that a scale saved there shows in the browser.
    other.deleteRecursively();
    opened.clear();
    p.menuHandler (ScaleType1Panel::openFolderId, p.menuButton, nullptr);
    // Opening recreates the deleted folder before passing it on.
    EXPECT_EQ (opened, std::vector<juce::File> ({ other }));

    other.deleteRecursively();
    p.menuHandler (ScaleType1Panel::saveAsId, p.menuButton, nullptr);
    ASSERT_TRUE (rig.dialogPending());
    // Save as also recreates the folder and starts its dialog there, and Fresh is written into it
    // with the extension added.
    EXPECT_EQ (rig.pending->first.startFolder, other);
    EXPECT_TRUE (other.isDirectory());
    rig.answer (other.getChildFile ("Fresh"));
    EXPECT_TRUE (other.getChildFile ("Fresh.virlakscl").existsAsFile());
}

// A user scale folder set in another instance is the one this panel's browser, steps, dialogs
// and "Open Scale Folder" use from then on: the map of the folder it read before is read again
// from the folder set now.
TEST (ScaleFiles, AScaleFolderSetInAnotherInstanceIsUsedAtOnce)
{
    // One opener records folders for every case; opened is cleared before each case.
    std::vector<juce::File> opened;
    ZoFolderOpener::ScopedOpener opener ([&] (const juce::File& f) { opened.push_back (f); });

    // Each case takes the rig, its panel and the Far file, and checks one use of the folder.
    struct Case { const char* name; std::function<void (ScaleRig&, ScaleType1Panel&, const juce::File& far)> use; };
    const Case cases[] = {
        { "the browser", [] (ScaleRig& rig, ScaleType1Panel& p, const juce::File&)
          {
              p.openPresetsBrowser();
              std::vector<juce::String> user;
              bool inUser = false;

              // Collects the entries after the User item. The item itself is skipped because
              // inUser is set only after the check.
              for (const auto& entry : entriesOf (rig.menus.take().menu))
              {
                  if (inUser)
                      user.push_back (entry.text);

                  inUser = inUser || entry.text == "User";
              }

              EXPECT_EQ (user, std::vector<juce::String> ({ "Far" }));
          } },
        { "the steps", [] (ScaleRig&, ScaleType1Panel& p, const juce::File& far)
          {
              // From the last factory scale, one step forward lands on the first user scale, which
              // must be Far.
              p.currentScaleIndex = FactoryScales::count - 1;
              p.stepScale (1);
              EXPECT_EQ (p.currentScaleFile, far.getFullPathName());
          } },
        { "Save Scale as...", [] (ScaleRig& rig, ScaleType1Panel& p, const juce::File& far)
          {
              p.openScaleMenu();
              rig.menus.take().choose (ScaleType1Panel::saveAsId);
              ASSERT_TRUE (rig.dialogPending());
              // Save as starts in the folder holding Far.
              EXPECT_EQ (rig.pending->first.startFolder, far.getParentDirectory());
          } },
        { "Set Scale Folder", [] (ScaleRig& rig, ScaleType1Panel& p, const juce::File& far)
          {
              p.openScaleMenu();
              rig.menus.take().choose (ScaleType1Panel::setFolderId);
              ASSERT_TRUE (rig.dialogPending());
              // Set Scale Folder starts one level up, in the parent of the folder, as in the
              // single-instance test.
              EXPECT_EQ (rig.pending->first.startFolder, far.getParentDirectory().getParentDirectory());
          } },
        { "Open Scale Folder", [&opened] (ScaleRig& rig, ScaleType1Panel& p, const juce::File& far)
          {
              p.openScaleMenu();
              rig.menus.take().choose (ScaleType1Panel::openFolderId);
              EXPECT_EQ (opened, std::vector<juce::File> ({ far.getParentDirectory() }));
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        opened.clear();
        ScaleRig rig;
        auto& p = rig.scale();
        rig.writeScale ("Near.virlakscl", { 0, 1 });
        // Far lies outside the scale folder, so the first map read holds only Near.
        const auto far = rig.writeScale ("../Elsewhere/Far Scales/Far.virlakscl", { 0, 5 });
        p.updateUserScaleMap();
        ASSERT_EQ (p.userScaleNames, std::vector<juce::String> ({ "Near" }));

        // A second processor sets the folder, and nothing is done to this rig's panel before the
        // case runs.
        PluginProcessor other;
        other.setUserScaleFolder (far.getParentDirectory());

        c.use (rig, p, far);
    }
}
