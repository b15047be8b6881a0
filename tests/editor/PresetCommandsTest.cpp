/*
 * Tests the editor's preset commands against real files in a temporary preset folder. A rig builds
 * an editor over that folder and catches every file dialog: it keeps the request and its
 * completion, so a test can check the request and then answer it with a file or with an empty
 * File. Commands run through menuHandler ids, presetArrow, renamePreset and loadPresetWithFile.
 * Tests then check the processor's current path, name and folder, the files on disk and the undo
 * history. Questions and the rename window close asynchronously, so helpers pump messages until
 * the editor's pointer to them is null.
 */
#include "FileTestSupport.h"
#include "TestSupport.h"
#include "editor/EditorRig.h"
#include "editor/ZoFolderOpener.h"
#include "plugin/StateChunk.h"
#include "plugin/ZoFileChooser.h"

#include <functional>
#include <optional>

using EditorTestSupport::EditorRig;
using TestSupport::TemporaryFolder;

namespace
{
    // An editor over a preset folder "Presets" (Bass {B1, B2}, Lead {L1}, Top) inside a
    // temporary folder, with the file dialogs answered by the test.
    struct PresetRig : EditorRig
    {
        // Writes the four presets before handing the folder to the processor, so the folder is
        // complete when the processor is given it.
        PresetRig()
        {
            // writePreset and preset() build paths from this member, so it must be set before the
            // first write below.
            presets = temp.folder.getChildFile ("Presets");

            // The part after the last slash becomes the stored name: "Bass/B1" gives "B1", and
            // "Top", which has no slash, stays "Top".
            for (const auto* name : { "Bass/B1", "Bass/B2", "Lead/L1", "Top" })
                writePreset (name, juce::String (name).fromLastOccurrenceOf ("/", false, false));

            processor.setPresetFolderPath (presets.getFullPathName());
        }

        // A preset file of the current state, under the given "pname"; its "A_b" tells it apart.
        juce::File writePreset (const juce::String& relative, const juce::String& pname, int marker = -1)
        {
            // Every preset starts from the processor's current state, so the rig's files differ
            // only in "pname" and, when asked, the marker.
            auto xml = processor.getXmlStateForSaveingPreset();
            xml.setAttribute ("pname", pname);

            // The default of -1 leaves "A_b" as the state has it; a state without a "maintree"
            // child gets no marker at all.
            if (marker >= 0)
                if (auto* tree = xml.getChildByName ("maintree"))
                    tree->setAttribute ("A_b", marker);

            // Adds ".kst" and makes missing parents such as "Bass/Deeper". EXPECT rather than
            // ASSERT, because gtest's ASSERT cannot be used in a function that returns a value.
            const auto file = presets.getChildFile (relative + ".kst");
            file.getParentDirectory().createDirectory();
            EXPECT_TRUE (xml.writeTo (file));
            return file;
        }

        // Only names the file; it is not created and may not exist.
        juce::File preset (const juce::String& relative) const { return presets.getChildFile (relative + ".kst"); }

        void makeCurrent (const juce::String& relative)
        {
            // The ASSERT returns only from this helper, but the failure is recorded, so a test
            // that goes on will still fail.
            editor->loadPresetWithFile (preset (relative));
            ASSERT_EQ (processor.curPresetPath, preset (relative).getFullPathName());
        }

        juce::String current() const { return processor.curPresetPath; }
        juce::String name() const { return processor.getPresetName(); }

        // The last dialog asked for; its answer is given with answer().
        void answer (const juce::File& file)
        {
            // The completion is moved out and `pending` cleared before it runs. A completion that
            // asks for another dialog then leaves its new request in place instead of having it
            // wiped.
            ASSERT_TRUE (pending.has_value()) << "no dialog was opened";
            auto completion = std::move (pending->second);
            pending.reset();
            completion (file);
        }

        // Tests pass 0 to keep the existing file and 1 to replace it. Returns false when no
        // question is open or the editor never clears its pointer.
        bool answerQuestion (int result)
        {
            if (editor->replaceQuestion == nullptr)
                return false;

            editor->replaceQuestion->exitModalState (result);
            return TestSupport::pumpUntil ([this] { return editor->replaceQuestion == nullptr; });
        }

        bool rename (const juce::String& newName, int result = 1)
        {
            // Opens no window when there is no current preset file, which the caller sees as a
            // false result.
            editor->renamePreset();

            if (editor->renameWindow == nullptr)
                return false;

            // The text is set without a change message and the window is closed with `result`: 1
            // confirms, 0 cancels.
            editor->renameWindow->textEditor.setText (newName, false);
            editor->renameWindow->exitModalState (result);
            return TestSupport::pumpUntil ([this] { return editor->renameWindow == nullptr; });
        }

        // Members are built after the EditorRig base, so the constructor can use its processor and
        // editor. The answerer comes last, after the `pending` its lambda writes to, and is
        // destroyed before it.
        TemporaryFolder temp;
        juce::File presets;
        // Holds at most one request. emplace destroys an earlier unanswered one, so only the last
        // dialog asked for can be answered.
        std::optional<std::pair<ZoFileChooser::Request, ZoFileChooser::Completion>> pending;
        ZoFileChooser::ScopedAnswerer answerer { [this] (const ZoFileChooser::Request& r, ZoFileChooser::Completion c)
                                                 { pending.emplace (r, std::move (c)); } };
    };

    // A flat copy of one menu item, so that tests can compare menus field by field.
    struct MenuEntry
    {
        int id;
        juce::String text;
        bool ticked, enabled, hasSubMenu;
    };

    std::vector<MenuEntry> entriesOf (const juce::PopupMenu& menu)
    {
        std::vector<MenuEntry> entries;

        // The true flag makes the iterator descend into sub-menus. A folder's entry is followed at
        // once by its own items, which gives the depth-first order the tests expect.
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        {
            const auto& item = it.getItem();
            entries.push_back ({ item.itemID, item.text, item.isTicked, item.isEnabled, item.subMenu != nullptr });
        }

        return entries;
    }
}

TEST (PresetCommands, TheBrowserNumbersPresetsDepthFirstAndTicksTheCurrentOne)
{
    PresetRig rig;
    rig.makeCurrent ("Lead/L1");

    // Folder entries carry id 0 and presets are numbered from 1 in list order. Lead/L1 is the
    // tick, because it was made current.
    const auto entries = entriesOf (rig.editor->buildPresetMenu());

    struct Expected { int id; const char* text; bool ticked, hasSubMenu; };
    const Expected expected[] = {
        { 0, "Bass", false, true }, { 1, "B1", false, false }, { 2, "B2", false, false },
        { 0, "Lead", false, true }, { 3, "L1", true, false },
        { 4, "Top", false, false },
    };

    // Six entries: two folder headers, three presets inside them, and Top from the folder itself.
    ASSERT_EQ (entries.size(), std::size (expected));

    for (size_t i = 0; i < entries.size(); ++i)
    {
        SCOPED_TRACE (expected[i].text);
        EXPECT_EQ (entries[i].id, expected[i].id);
        EXPECT_EQ (entries[i].text, expected[i].text);
        EXPECT_EQ (entries[i].ticked, expected[i].ticked);
        EXPECT_EQ (entries[i].hasSubMenu, expected[i].hasSubMenu);
        EXPECT_TRUE (entries[i].enabled);
    }

    // The editor also records that the current preset was found and ticked in the menu.
    EXPECT_TRUE (rig.editor->currentPresetTicked);

    // Choosing Top loads entry 3 of the list.
    rig.editor->menuHandler (4);
    // Ids are the list index plus one: id 4 is index 3 of the four presets, which is Top.
    EXPECT_EQ (rig.current(), rig.preset ("Top").getFullPathName());
    EXPECT_EQ (rig.name(), "Top");

    // Numbers outside the list load nothing.
    for (int id : { 0, 5, -1, 100000008 })
    {
        // 0 is the folder headers' id, 5 is one past the last preset, and the others are far
        // outside the range; each one must leave Top current.
        rig.editor->menuHandler (id);
        EXPECT_EQ (rig.current(), rig.preset ("Top").getFullPathName()) << id;
    }
}

TEST (PresetCommands, TheGlobalMenuOffersRenameOnlyWithACurrentPreset)
{
    PresetRig rig;

    struct Expected { int id; const char* text; };
    const Expected expected[] = {
        { PluginEditor::newPresetId, "New preset" },        { PluginEditor::openPresetId, "Open preset" },
        { PluginEditor::savePresetId, "Save Preset" },      { PluginEditor::savePresetAsId, "Save Preset as..." },
        { PluginEditor::saveAsDefaultId, "Save as Default" }, { PluginEditor::renameId, "Rename" },
        { PluginEditor::openPresetFolderId, "Open Preset Folder" }, { PluginEditor::setPresetFolderId, "Set Preset Folder" },
    };

    for (const bool withCurrent : { false, true })
    {
        SCOPED_TRACE (withCurrent ? "with a current preset" : "without");

        // The first pass runs on a fresh rig with no current path; only the second pass makes Top
        // current.
        if (withCurrent)
            rig.makeCurrent ("Top");

        const auto entries = entriesOf (rig.editor->buildGlobalMenu());
        ASSERT_EQ (entries.size(), std::size (expected));

        for (size_t i = 0; i < entries.size(); ++i)
        {
            EXPECT_EQ (entries[i].id, expected[i].id);
            EXPECT_EQ (entries[i].text, expected[i].text);
            // Every item is expected enabled except Rename, which follows whether a preset is
            // current.
            EXPECT_EQ (entries[i].enabled, expected[i].id != PluginEditor::renameId || withCurrent);
            EXPECT_FALSE (entries[i].ticked);
        }
    }
}

// The arrows step through the list the browser shows, the preset folder's own presets
// included, in the browser's order: pressed all the way round, ">" meets the browser's entries
// in order and "<" in reverse, each wrapping at its end.
TEST (PresetCommands, TheArrowsWalkTheBrowsersListRoundInBothDirections)
{
    PresetRig rig;
    // A deeper sub-folder and a root preset whose name sorts first. Per the count below,
    // sub-folders come first and depth first, so D1 precedes B1, and "A First" still follows
    // Lead/L1.
    rig.writePreset ("Bass/Deeper/D1", "D1");
    rig.writePreset ("A First", "A First");
    auto& bar = rig.panel().menuPanel;

    // Building the menu fills presetPaths; a copy is taken before the arrows load anything.
    rig.editor->buildPresetMenu();
    const auto browser = rig.editor->presetPaths;
    ASSERT_EQ (browser.size(), 6u);    // Bass {Deeper {D1}, B1, B2}, Lead {L1}, A First, Top

    // Nothing current: ">" starts at the first entry.
    std::vector<juce::String> forward, backward;
    ASSERT_TRUE (rig.current().isEmpty());
    // A name that matches no entry, so the first ">" cannot pick up a place from the name.
    rig.processor.setPresetName ("Nowhere");

    // One more press than there are entries: the seventh ">" on six entries wraps back to the
    // first.
    for (size_t i = 0; i <= browser.size(); ++i)
    {
        bar.nextButton.onClick();
        forward.push_back (rig.current());
    }

    // Starts from the first entry where the forward walk ended, so the first "<" wraps to the
    // last. Seven presses give indices 5 down to 0 and then 5 again.
    for (size_t i = 0; i <= browser.size(); ++i)
    {
        bar.prevButton.onClick();
        backward.push_back (rig.current());
    }

    auto expectedForward = browser;
    expectedForward.push_back (browser.front());
    EXPECT_EQ (forward, expectedForward);

    std::vector<juce::String> expectedBackward (browser.rbegin(), browser.rend());
    expectedBackward.push_back (browser.back());
    EXPECT_EQ (backward, expectedBackward);
}

TEST (PresetCommands, ArrowsFromEachKindOfCurrentPreset)
{
    struct Case
    {
        const char* name;
        // Cases with "" clear the path and use presetName; otherwise presetName is unused.
        const char* current;     // "" : no current path; "/" : a file outside the preset folder
        const char* presetName;
        const char* previous;
        const char* next;
    };

    // The browser's list: Bass/B1, Bass/B2, Lead/L1, Top.
    const Case cases[] = {
        { "B1 current: previous wraps to the folder's own last preset", "Bass/B1", "", "Top", "Bass/B2" },
        { "L1 current: next steps from a sub-folder to the folder's own preset", "Lead/L1", "", "Bass/B2", "Top" },
        { "Top current: next wraps to the first", "Top", "", "Lead/L1", "Bass/B1" },
        { "a current preset outside the preset folder", "/", "", "Top", "Bass/B1" },
        { "no path, the name of the folder's own preset", "", "Top", "Lead/L1", "Bass/B1" },
        { "no path, the name B2", "", "B2", "Bass/B1", "Lead/L1" },
        { "no path, an unknown name", "", "Nowhere", "Top", "Bass/B1" },
    };

    for (const auto& c : cases)
    {
        PresetRig rig;
        // A copy of Top outside the preset folder. Its content matches Top, yet the expected
        // neighbours are the ones for a preset not in the list.
        const auto outside = rig.temp.folder.getChildFile ("Elsewhere/X.kst");
        ASSERT_TRUE (outside.getParentDirectory().createDirectory());
        ASSERT_TRUE (rig.preset ("Top").copyFileTo (outside));

        // 0 is previous and 1 is next. The current preset is set again before each direction, so
        // both start from the same place.
        for (const int direction : { 0, 1 })
        {
            SCOPED_TRACE (juce::String (c.name) + (direction == 0 ? ", previous" : ", next"));

            // A leading '/' selects the outside copy, any other text a preset of the rig, and an
            // empty string no path with only a name.
            if (c.current[0] == '/')
                rig.editor->loadPresetWithFile (outside);
            else if (c.current[0] != 0)
                rig.makeCurrent (c.current);
            else
            {
                rig.processor.setCurPresetPath ({});
                rig.processor.setPresetName (c.presetName);
            }

            rig.editor->presetArrow (direction);
            EXPECT_EQ (rig.current(), rig.preset (direction == 0 ? c.previous : c.next).getFullPathName());
        }
    }
}

// A fresh install: "Save Preset as..." puts presets into the preset folder itself, with no
// sub-folder at all. With nothing to step to, the arrows load nothing and change nothing.
TEST (PresetCommands, ArrowsStepThroughAFolderWithoutSubFoldersAndLoadNothingFromAnEmptyOne)
{
    PresetRig rig;
    // Only the root preset Top is left, the set-up of a fresh install.
    rig.presets.getChildFile ("Bass").deleteRecursively();
    rig.presets.getChildFile ("Lead").deleteRecursively();
    rig.editor->menuHandler (PluginEditor::savePresetAsId);
    // Saving "Second" adds Second.kst beside Top and makes it current.
    rig.answer (rig.presets.getChildFile ("Second"));
    ASSERT_EQ (rig.current(), rig.preset ("Second").getFullPathName());

    // With two entries, either arrow moves to the other one, so next, next and previous alternate
    // between the two files.
    rig.editor->presetArrow (1);
    EXPECT_EQ (rig.current(), rig.preset ("Top").getFullPathName());
    rig.editor->presetArrow (1);
    EXPECT_EQ (rig.current(), rig.preset ("Second").getFullPathName());
    rig.editor->presetArrow (0);
    EXPECT_EQ (rig.current(), rig.preset ("Top").getFullPathName());

    // Only empty sub-folders left, and the current preset gone with the rest.
    rig.preset ("Top").deleteFile();
    rig.preset ("Second").deleteFile();
    rig.presets.getChildFile ("Empty").createDirectory();

    for (const int direction : { 0, 1 })
    {
        // Path and name stay on the deleted Top, and the rebuilt list is empty.
        rig.editor->presetArrow (direction);
        EXPECT_EQ (rig.current(), rig.preset ("Top").getFullPathName()) << direction;
        EXPECT_EQ (rig.name(), "Top") << direction;
        EXPECT_TRUE (rig.editor->presetPaths.empty());
    }
}

TEST (PresetCommands, LoadingShowsTheFileNameAndARefusedFileChangesNothing)
{
    PresetRig rig;
    // The stored name "Something Else" differs from the file name, and marker 7 tells this state
    // apart from the others.
    const auto fancy = rig.writePreset ("Bass/Fancy", "Something Else", 7);

    rig.editor->loadPresetWithFile (fancy);
    EXPECT_EQ (rig.current(), fancy.getFullPathName());
    // The header shows the file name without extension, not the "pname" stored inside.
    EXPECT_EQ (rig.name(), "Fancy");
    EXPECT_EQ (rig.processor.curPresetFolder, rig.presets.getChildFile ("Bass").getFullPathName());
    EXPECT_EQ ((int) rig.processor.mainTree["A_b"], 7);

    // One file outside the preset folder, rewritten with each bad content below.
    const auto elsewhere = rig.temp.write ("Other/Bad.kst", {});
    juce::String deep;

    // Opens 100 nested elements after the root and never closes them.
    for (int i = 0; i < 100; ++i)
        deep << "<a>";

    struct Case { const char* name; juce::String text; };
    const Case cases[] = {
        { "not XML", "just text" },
        { "another root", "<?xml version=\"1.0\"?><SOMETHING pname=\"x\"><maintree A_b=\"9\"/></SOMETHING>" },
        { "nested far too deep", "<KESTRUNE>" + deep },
        { "empty", "" },
    };

    // One undoable edit before the bad loads. The history is still there afterwards only if no
    // refused load cleared it.
    rig.processor.undoManager.beginNewTransaction();
    rig.processor.mainTree.setProperty ("A_c", 1, &rig.processor.undoManager);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        elsewhere.replaceWithText (c.text);
        rig.editor->loadPresetWithFile (elsewhere);

        EXPECT_EQ (rig.current(), fancy.getFullPathName());
        EXPECT_EQ (rig.name(), "Fancy");
        EXPECT_EQ (rig.processor.curPresetFolder, rig.presets.getChildFile ("Bass").getFullPathName());
        EXPECT_EQ ((int) rig.processor.mainTree["A_b"], 7);
        EXPECT_TRUE (rig.processor.undoManager.canUndo()) << "the history was cleared";
    }

    // A missing file and a default File are refused in the same way.
    rig.editor->loadPresetWithFile (rig.temp.folder.getChildFile ("Missing.kst"));
    rig.editor->loadPresetWithFile (juce::File());
    EXPECT_EQ (rig.current(), fancy.getFullPathName());
}

TEST (PresetCommands, SaveAsAddsTheExtensionAndAsksBeforeReplacingAnotherFile)
{
    PresetRig rig;
    rig.editor->menuHandler (PluginEditor::savePresetAsId);

    ASSERT_TRUE (rig.pending.has_value());
    const auto& request = rig.pending->first;
    // Save-as asks for files with no wildcard, warns about overwriting, and is parented to the
    // editor.
    EXPECT_EQ (request.title, "Save preset as...");
    EXPECT_EQ (request.startFolder, rig.presets);
    EXPECT_TRUE (request.wildcard.isEmpty());
    EXPECT_EQ (request.flags, juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                  | juce::FileBrowserComponent::warnAboutOverwriting);
    EXPECT_EQ (request.parent, rig.editor.get());

    // The extension is added unless the name already ends in ".kst" in any case. "x.txt" becomes
    // "x.txt.kst", named "x.txt" after its last extension is dropped. A missing sub-folder is
    // created.
    struct Case { const char* chosen; const char* written; const char* name; };
    const Case cases[] = {
        { "Pad", "Pad.kst", "Pad" },
        { "x.KST", "x.KST", "x" },
        { "x.txt", "x.txt.kst", "x.txt" },
        { "New Folder/Deep", "New Folder/Deep.kst", "Deep" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.chosen);
        // Each case opens a new dialog; emplace drops the unanswered request left from the checks
        // above.
        rig.editor->menuHandler (PluginEditor::savePresetAsId);
        rig.answer (rig.presets.getChildFile (c.chosen));

        const auto written = rig.presets.getChildFile (c.written);
        ASSERT_TRUE (written.existsAsFile());
        EXPECT_EQ (rig.current(), written.getFullPathName());
        EXPECT_EQ (rig.name(), c.name);
        EXPECT_EQ (rig.processor.curPresetFolder, written.getParentDirectory().getFullPathName());
        // The stored "pname" matches the name the header shows.
        EXPECT_EQ (juce::parseXML (written)->getStringAttribute ("pname"), c.name);
    }

    // The next dialog starts in the folder saved into last, offering the current name; a
    // dismissed one does nothing.
    rig.editor->menuHandler (PluginEditor::savePresetAsId);
    EXPECT_EQ (rig.pending->first.startFolder, rig.presets.getChildFile ("New Folder"));
    // Offers the current name with its extension, in the folder of the last save.
    EXPECT_EQ (rig.pending->first.proposedName, "Deep.kst");
    // An empty File dismisses the dialog, and the name stays Deep.
    rig.answer (juce::File());
    EXPECT_EQ (rig.name(), "Deep");

    // "Top" would be written over "Top.kst", which the dialog did not see: asked first.
    const auto top = rig.preset ("Top");
    const auto topBefore = top.loadFileAsString();
    const auto currentBefore = rig.current();

    // 0 keeps the existing Top.kst and 1 replaces it.
    for (const int answer : { 0, 1 })
    {
        SCOPED_TRACE (answer == 0 ? "kept" : "replaced");
        // Set without undo, so a replaced file visibly holds 11.
        rig.processor.mainTree.setProperty ("A_b", 11, nullptr);
        rig.editor->menuHandler (PluginEditor::savePresetAsId);
        rig.answer (rig.presets.getChildFile ("Top"));

        // While the question is open, both the file and the current path still hold their old
        // values.
        EXPECT_EQ (top.loadFileAsString(), topBefore) << "written before the answer";
        EXPECT_EQ (rig.current(), currentBefore);
        ASSERT_TRUE (rig.answerQuestion (answer));

        if (answer == 0)
        {
            EXPECT_EQ (top.loadFileAsString(), topBefore);
            EXPECT_EQ (rig.current(), currentBefore);
        }
        else
        {
            EXPECT_EQ (juce::parseXML (top)->getChildByName ("maintree")->getIntAttribute ("A_b"), 11);
            EXPECT_EQ (rig.current(), top.getFullPathName());
            EXPECT_EQ (rig.name(), "Top");
        }
    }
}

TEST (PresetCommands, SavePresetWritesOverTheCurrentFileOrAsksForOne)
{
    PresetRig rig;

    // Without a current preset it asks for a file.
    rig.editor->menuHandler (PluginEditor::savePresetId);
    ASSERT_TRUE (rig.pending.has_value());
    EXPECT_EQ (rig.pending->first.title, "Save preset as...");
    rig.answer ({});

    rig.makeCurrent ("Bass/B1");
    // The typed name does not survive saving: the file's own name, B1, is written and shown.
    rig.processor.setPresetName ("Typed");
    rig.processor.mainTree.setProperty ("A_b", 5, nullptr);
    rig.editor->menuHandler (PluginEditor::savePresetId);

    // With a current file, Save writes it directly and asks nothing.
    EXPECT_FALSE (rig.pending.has_value());
    const auto saved = juce::parseXML (rig.preset ("Bass/B1"));
    EXPECT_EQ (saved->getStringAttribute ("pname"), "B1");
    EXPECT_EQ (saved->getChildByName ("maintree")->getIntAttribute ("A_b"), 5);
    EXPECT_EQ (rig.name(), "B1");

    // A current file that has gone is not written again.
    rig.preset ("Bass/B1").deleteFile();
    // The current file no longer exists, so Save neither recreates it nor opens a dialog.
    rig.editor->menuHandler (PluginEditor::savePresetId);
    EXPECT_FALSE (rig.preset ("Bass/B1").exists());
    EXPECT_FALSE (rig.pending.has_value());
}

TEST (PresetCommands, SavePresetKeepsTheCurrentFileWhateverTheCaseOfItsExtension)
{
    PresetRig rig;

    // A preset saved as "B3.KST": Save writes that file, and no "B3.kst" beside it.
    const auto upper = rig.presets.getChildFile ("Bass/B3.KST");
    ASSERT_TRUE (rig.preset ("Bass/B1").copyFileTo (upper));
    // Made current under its upper-case extension, so Save must write to this exact path.
    rig.editor->loadPresetWithFile (upper);
    ASSERT_EQ (rig.current(), upper.getFullPathName());
    rig.processor.mainTree.setProperty ("A_b", 7, nullptr);
    rig.editor->menuHandler (PluginEditor::savePresetId);

    EXPECT_FALSE (rig.pending.has_value());
    EXPECT_EQ (juce::parseXML (upper)->getChildByName ("maintree")->getIntAttribute ("A_b"), 7);
    // Exactly one "B3.*" in Bass, so Save added no lower-case twin.
    EXPECT_EQ (rig.presets.getChildFile ("Bass").findChildFiles (juce::File::findFiles, false, "B3.*").size(), 1);

    // A current file that is not a preset file is saved through the dialog: the preset file of
    // the same name beside it is not written over unasked.
    const auto other = rig.presets.getChildFile ("Bass/B2.xml");
    ASSERT_TRUE (rig.preset ("Bass/B2").copyFileTo (other));
    // A current file without the preset extension: Save goes through the dialog instead of
    // writing.
    rig.editor->loadPresetWithFile (other);
    ASSERT_EQ (rig.current(), other.getFullPathName());
    const auto b2 = rig.preset ("Bass/B2").loadFileAsString();
    rig.editor->menuHandler (PluginEditor::savePresetId);

    ASSERT_TRUE (rig.pending.has_value());
    EXPECT_EQ (rig.pending->first.title, "Save preset as...");
    rig.answer ({});
    EXPECT_EQ (rig.preset ("Bass/B2").loadFileAsString(), b2);
}

TEST (PresetCommands, AFailedWriteKeepsTheFileThePathAndTheName)
{
    PresetRig rig;
    rig.makeCurrent ("Bass/B1");
    // A snapshot of every file under the temporary folder, compared after each failing command.
    const auto before = rig.temp.listing();
    const auto b1 = rig.preset ("Bass/B1").loadFileAsString();
    // A changed state, so any write that did go through would show.
    rig.processor.mainTree.setProperty ("A_b", 9, nullptr);

    struct Case { const char* name; std::function<void()> act; };
    const Case cases[] = {
        { "Save Preset", [&] { rig.editor->menuHandler (PluginEditor::savePresetId); } },
        { "Save Preset as...", [&] { rig.editor->menuHandler (PluginEditor::savePresetAsId);
                                     // Would create Pad.kst if the write succeeded.
                                     rig.answer (rig.presets.getChildFile ("Pad")); } },
        { "Rename", [&] { EXPECT_TRUE (rig.rename ("B9")); } },
        { "Save as Default", [&] { rig.editor->menuHandler (PluginEditor::saveAsDefaultId); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        {
            // Writes fail only inside this block; the checks after it run with writing working
            // again.
            TestSupport::ScopedWriteFailure failing;
            c.act();
        }

        EXPECT_EQ (rig.temp.listing(), before);
        EXPECT_EQ (rig.preset ("Bass/B1").loadFileAsString(), b1);
        EXPECT_EQ (rig.current(), rig.preset ("Bass/B1").getFullPathName());
        EXPECT_EQ (rig.name(), "B1");
    }
}

TEST (PresetCommands, SaveAsDefaultWritesTheTemplateAndNewPresetLoadsIt)
{
    PresetRig rig;
    rig.makeCurrent ("Lead/L1");

    // "New preset" without a template: defaults, cleared patterns, the new name, no path.
    rig.processor.setValueToValueTree (0, 3.0f);
    rig.processor.snapshotOf (5).setProperty ("B_A_i10", 1.0, nullptr);
    rig.editor->menuHandler (PluginEditor::newPresetId);

    float clock = -1.0f;
    rig.processor.getValueFromValueTree (clock, 0);
    // Without a template, New preset returns parameter 0 to the profile's default, empties
    // snapshot 5 and clears undo, and the scale timer is running.
    EXPECT_EQ (clock, rig.processor.profile.defaultValues[0]);
    EXPECT_EQ (rig.processor.snapshotOf (5).getNumProperties(), 0);
    EXPECT_EQ (rig.name(), "Preset Sequence");
    EXPECT_TRUE (rig.current().isEmpty());
    EXPECT_FALSE (rig.processor.undoManager.canUndo());
    EXPECT_TRUE (rig.processor.isTimerRunning (PluginProcessor::scaleTreeTimer));

    // "Save as Default" writes the template and leaves the current preset alone.
    rig.makeCurrent ("Lead/L1");
    rig.processor.setValueToValueTree (0, 4.0f);
    rig.editor->menuHandler (PluginEditor::saveAsDefaultId);

    // The template sits in the preset folder itself under its own extension.
    const auto templateFile = rig.presets.getChildFile ("Default.ksttemp");
    ASSERT_TRUE (templateFile.existsAsFile());
    const auto written = juce::parseXML (templateFile);
    EXPECT_EQ (written->getTagName(), "KESTRUNE");
    // Its stored name is "New Preset", whatever the current preset was called.
    EXPECT_EQ (written->getStringAttribute ("pname"), "New Preset");
    EXPECT_EQ (rig.current(), rig.preset ("Lead/L1").getFullPathName());
    EXPECT_EQ (rig.name(), "L1");

    // With the template, "New preset" ends in its state.
    rig.processor.setValueToValueTree (0, 1.0f);
    rig.editor->menuHandler (PluginEditor::newPresetId);
    rig.processor.getValueFromValueTree (clock, 0);
    EXPECT_EQ (clock, 4.0f);
    EXPECT_TRUE (rig.current().isEmpty());
    EXPECT_EQ (rig.name(), "New Preset");

    // "Save Preset" right after "New preset" asks for a file.
    rig.editor->menuHandler (PluginEditor::savePresetId);
    EXPECT_TRUE (rig.pending.has_value());
}

TEST (PresetCommands, RenameKeepsTheFileBesideTheOldOne)
{
    struct Case
    {
        const char* name;
        const char* typed;
        int result;
        const char* renamed;      // "" : nothing changes
    };

    const Case cases[] = {
        { "a new name", "B9", 1, "Bass/B9" },
        { "trimmed", "  B7 ", 1, "Bass/B7" },
        { "illegal characters dropped", "B:8?", 1, "Bass/B8" },
        { "cancelled", "B9", 0, "" },
        { "the same name", "B1", 1, "" },
        { "spaces only", "   ", 1, "" },
        { "up and out", "../Evil", 1, "" },
        { "into another folder", "Lead/B9", 1, "" },
        { "an absolute path", "/tmp/B9", 1, "" },
        { "hidden", ".B9", 1, "" },
        { "a control character", "B\x01" "9", 1, "" },
        { "the home folder", "~B9", 1, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PresetRig rig;
        rig.makeCurrent ("Bass/B1");
        const auto before = rig.temp.listing();
        const auto b1 = rig.preset ("Bass/B1").loadFileAsString();
        // Counts entries at the filesystem root, so names such as "/tmp/B9" or "../Evil" are shown
        // to create nothing outside the rig.
        const auto rootBefore = juce::File ("/").findChildFiles (juce::File::findFilesAndDirectories, false).size();

        ASSERT_TRUE (rig.rename (c.typed, c.result));

        // An empty expectation means rename left the files, path, name and root listing exactly as
        // before.
        if (*c.renamed == 0)
        {
            EXPECT_EQ (rig.temp.listing(), before);
            EXPECT_EQ (rig.preset ("Bass/B1").loadFileAsString(), b1);
            EXPECT_EQ (rig.current(), rig.preset ("Bass/B1").getFullPathName());
            EXPECT_EQ (rig.name(), "B1");
            EXPECT_EQ (juce::File ("/").findChildFiles (juce::File::findFilesAndDirectories, false).size(), rootBefore);
            continue;
        }

        // E.g. "  B7 " is trimmed to Bass/B7 and "B:8?" loses ':' and '?' to become Bass/B8;
        // either way the file stays in Bass.
        const auto renamed = rig.preset (c.renamed);
        const auto newName = renamed.getFileNameWithoutExtension();
        EXPECT_FALSE (rig.preset ("Bass/B1").exists());
        ASSERT_TRUE (renamed.existsAsFile());
        // The renamed file also stores its new name.
        EXPECT_EQ (juce::parseXML (renamed)->getStringAttribute ("pname"), newName);
        EXPECT_EQ (rig.current(), renamed.getFullPathName());
        EXPECT_EQ (rig.name(), newName);
        EXPECT_EQ (rig.processor.curPresetFolder, rig.presets.getChildFile ("Bass").getFullPathName());
    }
}

TEST (PresetCommands, RenamingOntoAnotherPresetAsksFirst)
{
    for (const int answer : { 0, 1 })
    {
        SCOPED_TRACE (answer == 0 ? "kept" : "replaced");
        PresetRig rig;
        rig.makeCurrent ("Bass/B1");
        const auto b2 = rig.preset ("Bass/B2").loadFileAsString();
        // Without undo, so the file written by a replace holds 13.
        rig.processor.mainTree.setProperty ("A_b", 13, nullptr);

        // The rename window closes and the replace question opens; B2 is still unchanged at that
        // point.
        ASSERT_TRUE (rig.rename ("B2"));
        ASSERT_NE (rig.editor->replaceQuestion, nullptr);
        EXPECT_EQ (rig.preset ("Bass/B2").loadFileAsString(), b2);
        ASSERT_TRUE (rig.answerQuestion (answer));

        // Kept: B1 stays and B2 keeps the rig's state, whose A_b reads 0. Replaced: B1 is gone and
        // B2 holds the current state.
        EXPECT_EQ (rig.preset ("Bass/B1").exists(), answer == 0);
        EXPECT_EQ (juce::parseXML (rig.preset ("Bass/B2"))->getChildByName ("maintree")->getIntAttribute ("A_b"),
                   answer == 0 ? 0 : 13);
        EXPECT_EQ (rig.name(), answer == 0 ? "B1" : "B2");
    }
}

TEST (PresetCommands, RenamingOntoALinkToTheSameFileAsksNothingAndLosesNothing)
{
    PresetRig rig;
    rig.makeCurrent ("Bass/B1");
    const auto link = rig.preset ("Bass/Pad");
    // Pad is a symbolic link to the current file, so it points at the same content.
    ASSERT_TRUE (rig.preset ("Bass/B1").createSymbolicLink (link, false));
    rig.processor.mainTree.setProperty ("A_b", 9, nullptr);

    ASSERT_TRUE (rig.rename ("Pad"));
    EXPECT_EQ (rig.editor->replaceQuestion, nullptr);

    ASSERT_TRUE (link.existsAsFile());
    // After the rename, Pad is a regular file holding the new state, no longer a link.
    EXPECT_FALSE (link.isSymbolicLink());
    EXPECT_EQ (juce::parseXML (link)->getStringAttribute ("pname"), "Pad");
    EXPECT_EQ (juce::parseXML (link)->getChildByName ("maintree")->getIntAttribute ("A_b"), 9);
    EXPECT_EQ (rig.current(), link.getFullPathName());
}

TEST (PresetCommands, RenameNeedsACurrentFileAndItsCallbackOutlivesNothing)
{
    PresetRig rig;

    // No current preset, or one that has gone: no dialog.
    rig.editor->renamePreset();
    EXPECT_EQ (rig.editor->renameWindow, nullptr);
    rig.makeCurrent ("Top");
    // A current path whose file is gone opens no window either.
    rig.preset ("Top").deleteFile();
    rig.editor->renamePreset();
    EXPECT_EQ (rig.editor->renameWindow, nullptr);

    // The dialog opens 550, 60 from the editor's corner on the screen.
    rig.makeCurrent ("Bass/B1");
    rig.editor->menuHandler (PluginEditor::renameId);
    ASSERT_NE (rig.editor->renameWindow, nullptr);
    auto& window = *rig.editor->renameWindow;
    // 550 and 60 from the editor's top left on screen, at a fixed 292 by 136.
    EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (rig.editor->getScreenX() + 550, rig.editor->getScreenY() + 60, 292, 136));
    EXPECT_FALSE (window.isOpaque());
    EXPECT_TRUE (window.isCurrentlyModal());

    // A file vanishing while the dialog is open: the dialog closes without changes.
    window.textEditor.setText ("B9", false);
    // Deleted while the window is open; confirming must then write nothing, B9 included.
    rig.preset ("Bass/B1").deleteFile();
    window.exitModalState (1);
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return rig.editor->renameWindow == nullptr; }));
    EXPECT_FALSE (rig.preset ("Bass/B9").exists());

    // The host closes the editor while the dialog is open: JUCE still calls back (with 0),
    // and nothing happens.
    rig.writePreset ("Bass/B1", "B1");
    rig.editor->renamePreset();
    ASSERT_NE (rig.editor->renameWindow, nullptr);
    rig.editor->renameWindow->textEditor.setText ("B9", false);
    const auto before = rig.temp.listing();
    // The editor is destroyed while the window is open; the pumping lets the late callback run.
    rig.editor.reset();
    TestSupport::pumpPastOneShots (100);
    EXPECT_EQ (rig.temp.listing(), before);
    EXPECT_EQ (rig.current(), rig.preset ("Bass/B1").getFullPathName());
}

TEST (PresetCommands, OpenPresetAndTheFolderCommands)
{
    PresetRig rig;
    juce::Array<juce::File> opened;
    // Records each folder the command would open instead of opening it.
    ZoFolderOpener::ScopedOpener opener ([&opened] (const juce::File& f) { opened.add (f); });

    // "Open preset" starts in the preset folder, or in the current preset's folder.
    rig.editor->menuHandler (PluginEditor::openPresetId);
    ASSERT_TRUE (rig.pending.has_value());
    EXPECT_EQ (rig.pending->first.startFolder, rig.presets);
    EXPECT_EQ (rig.pending->first.wildcard, "*.kst");
    EXPECT_EQ (rig.pending->first.flags, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles);
    rig.answer (rig.preset ("Lead/L1"));
    EXPECT_EQ (rig.current(), rig.preset ("Lead/L1").getFullPathName());

    // With L1 current, the next dialog starts in Lead; dismissing it keeps L1.
    rig.editor->menuHandler (PluginEditor::openPresetId);
    EXPECT_EQ (rig.pending->first.startFolder, rig.presets.getChildFile ("Lead"));
    rig.answer ({});
    EXPECT_EQ (rig.current(), rig.preset ("Lead/L1").getFullPathName());

    // "Open Preset Folder": the current preset's folder, else the preset folder, made again
    // when it has gone.
    rig.editor->menuHandler (PluginEditor::openPresetFolderId);
    rig.preset ("Lead/L1").deleteFile();
    rig.editor->menuHandler (PluginEditor::openPresetFolderId);
    rig.presets.deleteRecursively();
    rig.editor->menuHandler (PluginEditor::openPresetFolderId);
    EXPECT_EQ (opened, juce::Array<juce::File> ({ rig.presets.getChildFile ("Lead"), rig.presets, rig.presets }));
    EXPECT_TRUE (rig.presets.isDirectory());

    // "Set Preset Folder" asks for a folder, starting at the preset folder's parent.
    const auto chosen = rig.temp.folder.getChildFile ("Chosen");
    chosen.createDirectory();
    rig.editor->menuHandler (PluginEditor::setPresetFolderId);
    ASSERT_TRUE (rig.pending.has_value());
    EXPECT_EQ (rig.pending->first.title, "Select Preset Folder of Kestrune");
    EXPECT_EQ (rig.pending->first.startFolder, rig.temp.folder);
    // A directory chooser: directories may be selected, files may not.
    EXPECT_NE (rig.pending->first.flags & juce::FileBrowserComponent::canSelectDirectories, 0);
    EXPECT_EQ (rig.pending->first.flags & juce::FileBrowserComponent::canSelectFiles, 0);
    rig.answer (chosen);
    EXPECT_EQ (rig.processor.getPresetFolderPath(), chosen.getFullPathName());
}

TEST (PresetCommands, TheFolderOpenerOpensOnlyExistingFolders)
{
    TemporaryFolder temp;
    juce::Array<juce::File> opened;
    ZoFolderOpener::ScopedOpener opener ([&opened] (const juce::File& f) { opened.add (f); });

    // Only an existing directory is handed to the opener; a missing path, a file and an empty File
    // give false and are never recorded.
    EXPECT_TRUE (ZoFolderOpener::open (temp.folder));
    EXPECT_FALSE (ZoFolderOpener::open (temp.folder.getChildFile ("missing")));
    EXPECT_FALSE (ZoFolderOpener::open (temp.write ("file.kst", "x")));
    EXPECT_FALSE (ZoFolderOpener::open (juce::File()));
    EXPECT_EQ (opened, juce::Array<juce::File> ({ temp.folder }));
}

// A fresh install has no preset folder yet: it is made before a dialog starts in it or the
// browser reads it, so that "Save Preset as..." lands in it and the preset shows in the browser
// (a dialog asked to start in a missing folder starts in its parent).
TEST (PresetCommands, AFreshInstallGetsItsPresetFolderBeforeTheFirstDialog)
{
    PresetRig rig;
    // A nested path that does not exist yet.
    const auto fresh = rig.temp.folder.getChildFile ("Audio/Presets/Kestrune/Kestrune Presets");
    rig.processor.setPresetFolderPath (fresh.getFullPathName());

    // Building the browser creates the folder.
    rig.editor->buildPresetMenu();
    EXPECT_TRUE (fresh.isDirectory());

    // Removed again with its parent, so that save-as has to recreate it before opening the dialog.
    fresh.getParentDirectory().deleteRecursively();
    rig.editor->menuHandler (PluginEditor::savePresetAsId);
    ASSERT_TRUE (rig.pending.has_value());
    EXPECT_EQ (rig.pending->first.startFolder, fresh);
    EXPECT_TRUE (fresh.isDirectory());

    rig.answer (fresh.getChildFile ("First"));
    EXPECT_TRUE (fresh.getChildFile ("First.kst").existsAsFile());
    // The new preset is the only entry listed.
    EXPECT_EQ (entriesOf (rig.editor->buildPresetMenu()).size(), 1u);
}

// The save dialog offers the name the header shows as a plain file name in its folder ("Preset
// Sequence" while the state has none): a name that came with a state, whatever it holds, never
// points the dialog anywhere else.
TEST (PresetCommands, SaveAsOffersTheCurrentNameAsAFileOfItsFolder)
{
    struct Case { const char* name; const char* proposed; };
    // Slashes are dropped, giving "/etc/passwd" → "etcpasswd.kst". Names that are blank or made of
    // dot segments propose nothing.
    const Case cases[] = {
        { "Bass Line", "Bass Line.kst" },
        { "", "Preset Sequence.kst" },
        { "   ", "" },
        { "../../up", "" },
        { "/etc/passwd", "etcpasswd.kst" },
        { "..", "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PresetRig rig;
        rig.processor.setPresetName (c.name);
        rig.editor->menuHandler (PluginEditor::savePresetAsId);
        ASSERT_TRUE (rig.pending.has_value());
        EXPECT_EQ (rig.pending->first.proposedName, c.proposed);

        // With an empty proposal the offered file is the folder itself; otherwise it must be a
        // direct child of it.
        const auto offered = rig.pending->first.startFolder.getChildFile (rig.pending->first.proposedName);
        EXPECT_TRUE (offered == rig.presets || offered.getParentDirectory() == rig.presets);
    }
}

// Each kind of load empties the history at the load itself: an edit made right after it, before
// any timer has run, is an undo step that stays.
TEST (PresetCommands, AnEditRightAfterEachLoadCanBeUndone)
{
    struct Case
    {
        const char* name;
        std::function<void (PresetRig&)> load;
    };

    const Case cases[] = {
        { "a preset chosen", [] (PresetRig& rig)
          {
              const auto xml = juce::parseXML (rig.preset ("Bass/B1"));
              rig.processor.loadStateFromXML (xml.get(), PluginProcessor::StateLoad::choice);
          } },
        { "the host's project", [] (PresetRig& rig)
          {
              // One that differs from the state that plays: that very state, handed back,
              // loads nothing.
              juce::MemoryBlock chunk;
              // Round-trips the plugin's own state chunk with only "pname" changed, so the state
              // differs from the one playing.
              rig.processor.getStateInformation (chunk);
              auto state = juce::parseXML (StateChunk::ownText (chunk));
              ASSERT_NE (state, nullptr);
              state->setAttribute ("pname", "Project");
              const auto project = StateChunk::make (state->toString());
              rig.processor.setStateInformation (project.getData(), (int) project.getSize());
          } },
        { "New preset without a template", [] (PresetRig& rig) { rig.editor->menuHandler (PluginEditor::newPresetId); } },
        { "New preset with the template", [] (PresetRig& rig)
          {
              // Writes the template first, so New preset loads it.
              rig.editor->menuHandler (PluginEditor::saveAsDefaultId);
              rig.editor->menuHandler (PluginEditor::newPresetId);
          } },
        { "the template", [] (PresetRig& rig)
          {
              rig.editor->menuHandler (PluginEditor::saveAsDefaultId);
              rig.processor.loadTemplate (PluginProcessor::StateLoad::restore);
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PresetRig rig;
        auto& p = rig.processor;

        // An undoable edit made before the load, which the load must clear.
        p.mainTree.setProperty ("A_i", 5, &p.undoManager);   // an edit from before the load
        c.load (rig);
        EXPECT_FALSE (p.undoManager.canUndo());

        const auto before = p.mainTree.getProperty ("B_A_i12");
        // The edit right after the load must stay undoable.
        ZoUndoManager::setProperty (p.mainTree, "B_A_i12", 1.0, &p.undoManager);

        // Lets timers run for 400 ms; the edit must still be undoable afterwards.
        TestSupport::pumpPastOneShots (400);
        ASSERT_TRUE (p.undoManager.canUndo());
        // false undoes; the property returns to its value from before the edit, and nothing is
        // left to undo.
        p.undoOrRedo (false);
        EXPECT_EQ (p.mainTree.getProperty ("B_A_i12"), before);
        EXPECT_FALSE (p.undoManager.canUndo());
    }
}

// Instances in one host, or in hosts that run each plug-in in a process of its own, share the
// settings: a preset folder set in one is the one every other open instance's browser, arrows
// and dialogs use from then on, without a restart.
TEST (PresetCommands, APresetFolderSetInAnotherInstanceIsUsedAtOnce)
{
    struct Case { const char* name; std::function<void (PluginProcessor& other, const juce::File& folder)> setFolder; };
    const Case cases[] = {
        { "an instance in this process", [] (PluginProcessor& other, const juce::File& folder)
          {
              other.presetFolderChosen (folder);
          } },
        { "an instance in another process", [] (PluginProcessor&, const juce::File& folder)
          {
              // Writes the shared settings file directly, as another process would.
              juce::PropertiesFile file (PluginSettingState::getSettingsFile(), PluginSettingState::getSettingsFileOptions());
              file.setValue ("presetLocation", folder.getFullPathName());
              ASSERT_TRUE (file.save());
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PresetRig rig;
        PluginProcessor other;

        const auto chosen = rig.temp.folder.getChildFile ("Elsewhere/Chosen");
        auto xml = rig.processor.getXmlStateForSaveingPreset();

        // Two presets in one sub-folder of the chosen folder.
        for (const auto* name : { "Pad/P1", "Pad/P2" })
        {
            const auto file = chosen.getChildFile (juce::String (name) + ".kst");
            ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
            ASSERT_TRUE (xml.writeTo (file));
        }

        rig.editor->buildPresetMenu();
        // Before the change the browser lists the rig's four presets.
        ASSERT_EQ (rig.editor->presetPaths.size(), 4u) << "the rig's own presets";

        c.setFolder (other, chosen);

        // The browser lists the chosen folder.
        std::vector<juce::String> listed;

        for (const auto& entry : entriesOf (rig.editor->buildPresetMenu()))
            listed.push_back (entry.text);

        // The folder header followed by its two presets.
        EXPECT_EQ (listed, std::vector<juce::String> ({ "Pad", "P1", "P2" }));

        // "Save Preset as..." starts there, and "Set Preset Folder" at its parent.
        rig.editor->menuHandler (PluginEditor::savePresetAsId);
        ASSERT_TRUE (rig.pending.has_value());
        EXPECT_EQ (rig.pending->first.startFolder, chosen);
        rig.answer ({});

        rig.editor->menuHandler (PluginEditor::setPresetFolderId);
        ASSERT_TRUE (rig.pending.has_value());
        // Set Preset Folder starts at the parent of the chosen folder.
        EXPECT_EQ (rig.pending->first.startFolder, chosen.getParentDirectory());
        rig.answer ({});

        // The arrows step through it.
        rig.editor->presetArrow (1);
        EXPECT_EQ (rig.current(), chosen.getChildFile ("Pad/P1.kst").getFullPathName());
    }
}
