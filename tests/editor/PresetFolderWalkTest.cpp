/*
 * Checks PresetFolderWalk by building real preset trees in a temporary folder, walking them into a
 * juce::PopupMenu and comparing that menu rendered as indented text. One walk fills three things
 * together: the menu, the list of preset paths and the ticked flag. Each item ID is one more than
 * its path's index in that list. The last test calls the static arrowTarget directly on made-up
 * path lists, so it touches no files.
 */
#include "FileTestSupport.h"
#include "editor/PresetFolderWalk.h"

#include <gtest/gtest.h>

#include <unistd.h>

using TestSupport::TemporaryFolder;

namespace
{
    // The menu as text, one line per entry, sub-menus indented, "*" for a tick:
    // "Bass/" then "  B1 = 1".
    void describe (const juce::PopupMenu& menu, juce::StringArray& lines, const juce::String& indent = {})
    {
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();

            if (item.subMenu != nullptr)
            {
                lines.add (indent + item.text + "/");
                describe (*item.subMenu, lines, indent + "  ");
            }
            else
            {
                // The item ID is printed so tests can tie each entry to its slot in the walked
                // path list.
                lines.add (indent + item.text + " = " + juce::String (item.itemID) + (item.isTicked ? " *" : ""));
            }
        }
    }

    struct Walked
    {
        juce::StringArray menu;
        std::vector<juce::String> paths;
        bool ticked = false;
    };

    // Each call starts with an empty path list and an unset tick, so results from separate walks
    // never mix.
    Walked walk (const juce::File& folder, const juce::String& current = {})
    {
        Walked w;
        juce::PopupMenu menu;
        PresetFolderWalk (w.paths, w.ticked, current, ".kst").addFolder (menu, folder);
        describe (menu, w.menu);
        return w;
    }
}

TEST (PresetFolderWalk, SubFoldersFirstThenTheLevelsPresetsEachSortedIgnoringCase)
{
    TemporaryFolder temp;

    for (const auto* path : { "Bass/B2.kst", "Bass/B1.kst", "Lead/L1.kst", "Top.kst", "acid/a1.KST", "acid/.hidden.kst",
                              ".Hidden/h1.kst", "notes.txt", "Empty/readme.txt", "zed.kst" })
        temp.write (path, "x");

    // Only Lead/L1 matches the current path, so only its entry should carry the tick.
    const auto w = walk (temp.folder, temp.folder.getChildFile ("Lead/L1.kst").getFullPathName());

    // acid sorts before Bass because case is ignored. The dot-named folder and file are left out,
    // and so is notes.txt. a1.KST still counts despite its upper-case extension. Empty is listed
    // although it holds no preset, and entry text drops the extension.
    EXPECT_EQ (w.menu, juce::StringArray ({ "acid/", "  a1 = 1", "Bass/", "  B1 = 2", "  B2 = 3", "Empty/", "Lead/", "  L1 = 4 *",
                                            "Top = 5", "zed = 6" }));
    // IDs are index plus one: paths[1] is B1 with ID 2, and paths[4] is Top with ID 5.
    ASSERT_EQ (w.paths.size(), 6u);
    EXPECT_EQ (w.paths[1], temp.folder.getChildFile ("Bass/B1.kst").getFullPathName());
    EXPECT_EQ (w.paths[4], temp.folder.getChildFile ("Top.kst").getFullPathName());
    EXPECT_TRUE (w.ticked);

    // A missing folder gives nothing.
    EXPECT_TRUE (walk (temp.folder.getChildFile ("Gone")).menu.isEmpty());
}

TEST (PresetFolderWalk, OnlyTheFirstMatchIsTickedAndPathsCompareExactly)
{
    TemporaryFolder temp;
    temp.write ("Bass/B1.kst", "x");
    temp.write ("Top.kst", "x");

    const auto current = temp.folder.getChildFile ("Bass/B1.kst").getFullPathName();

    EXPECT_EQ (walk (temp.folder, current).menu, juce::StringArray ({ "Bass/", "  B1 = 1 *", "Top = 2" }));
    // The upper-cased path no longer matches, so nothing is ticked.
    EXPECT_EQ (walk (temp.folder, current.toUpperCase()).menu, juce::StringArray ({ "Bass/", "  B1 = 1", "Top = 2" }));

    // A tick already given stays the only one.
    std::vector<juce::String> paths;
    // Starting with the flag already set means no entry may be ticked.
    bool ticked = true;
    juce::PopupMenu menu;
    PresetFolderWalk (paths, ticked, current, ".kst").addFolder (menu, temp.folder);
    juce::StringArray lines;
    describe (menu, lines);
    EXPECT_EQ (lines, juce::StringArray ({ "Bass/", "  B1 = 1", "Top = 2" }));
}

TEST (PresetFolderWalk, ALinkBackUpTheTreeIsNotFollowedAndTheDepthIsBounded)
{
    TemporaryFolder temp;
    const auto presets = temp.folder.getChildFile ("Presets");
    temp.write ("Presets/Bass/B1.kst", "x");
    temp.write ("Presets/Lead/L1.kst", "x");

    // A cycle (Loop leads back to Presets) and a link elsewhere into the tree (Alias to Lead).
    ASSERT_EQ (::symlink (presets.getFullPathName().toRawUTF8(),
                          presets.getChildFile ("Bass/Loop").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink (presets.getChildFile ("Lead").getFullPathName().toRawUTF8(),
                          presets.getChildFile ("Alias").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink (presets.getChildFile ("Lead").getFullPathName().toRawUTF8(),
                          presets.getChildFile ("Lead/Again").getFullPathName().toRawUTF8()), 0);

    // Loop, which points back up to Presets, is not listed under Bass, and Again is not listed
    // under Lead. Alias points elsewhere, so it is followed, and its L1 gets its own ID ahead of
    // Lead's.
    EXPECT_EQ (walk (presets).menu, juce::StringArray ({ "Alias/", "  L1 = 1", "Bass/", "  B1 = 2", "Lead/", "  L1 = 3" }));

    // Folders down to maxDepth below the top are walked, deeper ones not.
    juce::String path;

    // Builds one chain d1/d2/… that reaches one level past maxDepth, with one preset in each
    // level.
    for (int depth = 1; depth <= PresetFolderWalk::maxDepth + 1; ++depth)
    {
        path += "d" + juce::String (depth) + "/";
        temp.write ("Deep/" + path + "p" + juce::String (depth) + ".kst", "x");
    }

    const auto deep = walk (temp.folder.getChildFile ("Deep"));
    // The preset in the last, too-deep level is dropped, leaving exactly maxDepth paths.
    ASSERT_EQ (deep.paths.size(), (size_t) PresetFolderWalk::maxDepth);
    // A level's sub-folders come before its presets, so the deepest preset reached is the first
    // one appended.
    EXPECT_TRUE (deep.paths.front().endsWith ("/p" + juce::String (PresetFolderWalk::maxDepth) + ".kst"));
}

TEST (PresetFolderWalk, ArrowTargets)
{
    const std::vector<juce::String> list { "/p/Bass/B1.kst", "/p/Bass/B2.kst", "/p/Lead/L1.kst" };

    struct Case
    {
        const char* name;
        std::vector<juce::String> paths;
        const char* current;
        const char* presetName;
        int previous, next;
    };

    // The expected values are 1-based item IDs, and 0 means there is nothing to step to. A found
    // current path wins over the name, as in the B2 case. A path that is absent, or nothing
    // matched at all, gives the last ID for previous and the first for next. Without a path, the
    // name is matched case-sensitively against file names stripped of their extension.
    const Case cases[] = {
        { "L1 current: next wraps to the first", list, "/p/Lead/L1.kst", "", 2, 1 },
        { "B1 current: previous wraps to the last", list, "/p/Bass/B1.kst", "", 3, 2 },
        { "B2 current", list, "/p/Bass/B2.kst", "L1", 1, 3 },
        { "a current preset outside the list", list, "/p/Top.kst", "", 3, 1 },
        { "no current path, a known name", list, "", "B2", 1, 3 },
        { "no current path, an unknown name", list, "", "Nowhere", 3, 1 },
        { "nothing current at all", list, "", "", 3, 1 },
        { "a name is compared with case", list, "", "b2", 3, 1 },
        { "an empty list with a current preset", {}, "/p/Top.kst", "", 0, 0 },
        { "an empty list and nothing current", {}, "", "", 0, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // false asks for the previous target and true for the next.
        EXPECT_EQ (PresetFolderWalk::arrowTarget (c.paths, false, c.current, c.presetName), c.previous);
        EXPECT_EQ (PresetFolderWalk::arrowTarget (c.paths, true, c.current, c.presetName), c.next);
    }
}
