/*
 * Checks the scale-file helpers against real files in a temporary folder. The scan should find
 * files whose extension matches in any case, skip hidden entries, list subfolders before a
 * folder's own files, and enter a linked loop only once. A file's twelve switch attributes should
 * read as a set of scale steps, and a scale tree should be written with fixed property order and
 * defaults. A rename plan should stay inside the scale folder, and same-file checks should follow
 * links. Two small helpers turn results into plain values that compare directly with the
 * expectations.
 */
#include "FileTestSupport.h"
#include "panels/UserScaleFiles.h"
#include "widgets/ZoUserFiles.h"

#include <gtest/gtest.h>

using TestSupport::TemporaryFolder;

namespace
{
    // Keeps the scan's own order, so the expectations check the order as well as the members,
    // independent of where the temporary folder lives.
    juce::StringArray relativePaths (const juce::Array<juce::File>& files, const juce::File& folder)
    {
        juce::StringArray paths;

        for (const auto& f : files)
            paths.add (f.getRelativePathFrom (folder));

        return paths;
    }

    // Builds the steps 0 to 11 in ascending order, minus those listed. For example, allBut ({ 1 })
    // gives 0, 2, 3, … 11, which is eleven steps.
    std::vector<int> allBut (std::initializer_list<int> off)
    {
        std::vector<int> set;

        for (int s = 0; s < 12; ++s)
            if (std::find (off.begin(), off.end(), s) == off.end())
                set.push_back (s);

        return set;
    }
}

TEST (UserScaleFiles, TheScanListsSubFoldersFirstThenTheFolderOwnFilesIgnoringCase)
{
    TemporaryFolder temp;

    // Only five of these names should be found: a hidden file, anything in a hidden folder, a text
    // file and a name whose last extension is ".txt" are all left out.
    for (const auto* name : { "b.virlakscl", "A.virlakscl", "notes.txt", "Sub/z.virlakscl", "Jazz.VIRLAKSCL",
                              ".hidden.virlakscl", ".Hidden/h.virlakscl", "Sub/Deeper/y.virlakscl", "x.virlakscl.txt" })
        temp.write (name, "<Preset/>");

    const auto found = UserScaleFiles::findScaleFiles (temp.folder);
    // Sub's deeper folder comes before Sub's own file, and the top folder's files come last,
    // sorted ignoring case: "A" before "b" before "Jazz".
    EXPECT_EQ (relativePaths (found, temp.folder),
               juce::StringArray ({ "Sub/Deeper/y.virlakscl", "Sub/z.virlakscl", "A.virlakscl", "b.virlakscl",
                                    "Jazz.VIRLAKSCL" }));

    // A missing or default folder yields an empty list, and a path that is empty or relative
    // yields a default File.
    EXPECT_TRUE (UserScaleFiles::findScaleFiles (temp.folder.getChildFile ("missing")).isEmpty());
    EXPECT_TRUE (UserScaleFiles::findScaleFiles (juce::File()).isEmpty());
    EXPECT_EQ (UserScaleFiles::fileFromPath (""), juce::File());
    EXPECT_EQ (UserScaleFiles::fileFromPath ("relative/path"), juce::File());
}

TEST (UserScaleFiles, ALinkBackUpTheTreeIsNotFollowedAgain)
{
    TemporaryFolder temp;
    temp.write ("top.virlakscl", "<Preset/>");
    temp.write ("Sub/inner.virlakscl", "<Preset/>");
    // Makes Sub/loop a link to the top folder, so entering it would reach Sub again.
    ASSERT_TRUE (temp.folder.createSymbolicLink (temp.folder.getChildFile ("Sub/loop"), false));

    // Without the guard the scan would go round Sub/loop/Sub/loop/... until paths got too long.
    const auto found = UserScaleFiles::findScaleFiles (temp.folder);
    // Each file appears once, so the link back to the top folder was not entered a second time.
    EXPECT_EQ (relativePaths (found, temp.folder), juce::StringArray ({ "Sub/inner.virlakscl", "top.virlakscl" }));
}

TEST (UserScaleFiles, SwitchesReadAsOnOnlyWhenTheirLeadingNumberIsOne)
{
    TemporaryFolder temp;
    // A file holding this padding is longer than maxFileBytes, so its case expects no set.
    const juce::String padding (juce::String::repeatedString ("x", (int) UserScaleFiles::maxFileBytes));

    // An empty `set` means the file is rejected as a whole, not read as an empty scale.
    struct Case { const char* what; juce::String text; std::optional<std::vector<int>> set; };
    // Switch values are read by their leading number: "1.0", " +1" and "01" are on, while "2",
    // "on" and "0x1" are off. A missing switch counts as on, and the tag name is not checked. The
    // major case shows Z_e1 to Z_e7 holding steps 0, 2, 4, 5, 7, 9 and 11.
    const Case cases[] = {
        { "no switch: all on", "<Preset/>", allBut ({}) },
        { "any tag", "<Other Z_f1=\"0\"/>", allBut ({ 1 }) },
        { "\"2\" is off", "<Preset Z_e2=\"2\"/>", allBut ({ 2 }) },
        { "\"1.0\" is on", "<Preset Z_e2=\"1.0\"/>", allBut ({}) },
        { "leading blank and sign", "<Preset Z_e2=\" +1\" Z_e3=\"01\"/>", allBut ({}) },
        { "no leading digits", "<Preset Z_e2=\"on\" Z_f5=\"0x1\"/>", allBut ({ 2, 10 }) },
        { "major",
          "<Preset Z_e1=\"1\" Z_e2=\"1\" Z_e3=\"1\" Z_e4=\"1\" Z_e5=\"1\" Z_e6=\"1\" Z_e7=\"1\" "
          "Z_f1=\"0\" Z_f2=\"0\" Z_f3=\"0\" Z_f4=\"0\" Z_f5=\"0\"/>", std::vector<int> { 0, 2, 4, 5, 7, 9, 11 } },
        { "not XML", "scale: major", std::nullopt },
        { "a document type", "<!DOCTYPE Preset [<!ENTITY a \"b\">]><Preset/>", std::nullopt },
        { "too large for a scale file", "<Preset pad=\"" + padding + "\"/>", std::nullopt },
        { "empty", "", std::nullopt },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The same file name is rewritten for each case, so each read sees only that case's text.
        const auto file = temp.write ("s.virlakscl", c.text);
        EXPECT_EQ (UserScaleFiles::readScaleSet (file), c.set);
    }

    // A folder and a missing file both give no set, not all twelve steps.
    EXPECT_EQ (UserScaleFiles::readScaleSet (temp.folder), std::nullopt);
    EXPECT_EQ (UserScaleFiles::readScaleSet (temp.folder.getChildFile ("missing.virlakscl")), std::nullopt);
}

TEST (UserScaleFiles, AScaleTreeHoldsNameRootShiftAndTheSwitchesInOrder)
{
    // The source tree has switches stored as text, as a double and with trailing letters, plus an
    // old name that must be replaced.
    juce::ValueTree scale ("scaletree");
    scale.setProperty ("Z_e2", "0", nullptr);
    scale.setProperty ("Z_f1", 1.0, nullptr);
    scale.setProperty ("Z_f2", "7x", nullptr);
    scale.setProperty ("sc_presetname", "Old", nullptr);

    // The expectations show the given name replacing the old one, the double 1.0 written as "1",
    // "7x" cut to its leading "7", and fifteen properties in a fixed order.
    const auto tree = UserScaleFiles::makeScaleTree ("Bright", 2, true, scale);
    EXPECT_EQ (tree.getType().toString(), "Preset");

    // A missing "e" switch is written on, a missing "f" switch off.
    const char* const expected[][2] = {
        { "sc_presetname", "Bright" }, { "root", "2" }, { "rootshift", "1" },
        { "Z_e1", "1" }, { "Z_e2", "0" }, { "Z_e3", "1" }, { "Z_e4", "1" }, { "Z_e5", "1" }, { "Z_e6", "1" }, { "Z_e7", "1" },
        { "Z_f1", "1" }, { "Z_f2", "7" }, { "Z_f3", "0" }, { "Z_f4", "0" }, { "Z_f5", "0" },
    };

    // Asserted rather than expected, so the loop below never indexes past the table.
    ASSERT_EQ (tree.getNumProperties(), (int) std::size (expected));

    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (tree.getPropertyName (i).toString(), expected[i][0]);
        EXPECT_EQ (tree[tree.getPropertyName (i)].toString(), expected[i][1]);
    }
}

TEST (UserScaleFiles, ARenameStaysInsideTheScaleFolderAndReplacesNoOtherScale)
{
    // The scale folder's own path holds the old name too ("Jazz/Scales"): it must stay.
    TemporaryFolder temp;
    // The scale folder's own path contains "Jazz", the same name the file is about to lose.
    const auto folder = temp.folder.getChildFile ("Jazz/Scales");
    const auto jazz = temp.write ("Jazz/Scales/Jazz/Jazz.virlakscl", "<Preset/>");
    temp.write ("Jazz/Scales/Other/Other.virlakscl", "<Preset/>");
    // Makes a folder whose name ends in the scale extension, so typing "Dir" would hit a folder
    // rather than a file.
    folder.getChildFile ("Dir/Dir.virlakscl").createDirectory();

    struct Case { juce::String typed; const char* target; };   // "" : refused
    // The typed name is trimmed and stripped of characters not allowed in file names, so "a:b?"
    // becomes "ab". Because the old file sits in a folder of its own name, the target renames
    // both: <name>/<name>.virlakscl. Blank names, dot names, path separators, absolute paths, a
    // line break, or nothing left after stripping are all refused.
    const Case cases[] = {
        { "Blues", "Blues/Blues.virlakscl" },
        { "  Blues\t", "Blues/Blues.virlakscl" },
        { "Jazz", "Jazz/Jazz.virlakscl" },              // the old file itself: allowed
        { "jazz", "jazz/jazz.virlakscl" },              // another file where case counts
        { "a:b?", "ab/ab.virlakscl" },
        { "Other", "" },                                // another scale's file
        { "Dir", "" },                                  // a folder
        { "", "" }, { "   ", "" }, { ".", "" }, { "..", "" }, { ".hidden", "" },
        { "../Evil", "" }, { "a/b", "" }, { "a\\b", "" }, { "/tmp/abs", "" }, { "x\ny", "" }, { "???", "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        const auto plan = UserScaleFiles::planRename (folder, jazz, c.typed);

        // Tests for an empty C string, which marks a case as refused.
        if (*c.target == 0)
        {
            EXPECT_FALSE (plan.has_value());
            continue;
        }

        ASSERT_TRUE (plan.has_value());
        EXPECT_EQ (plan->target, folder.getChildFile (c.target));
        // The plan's name is the cleaned name, so it always matches the target's stem.
        EXPECT_EQ (plan->name, plan->target.getFileNameWithoutExtension());
    }

    // A short old name is replaced neither in the folder's path nor in the extension.
    const auto a = temp.write ("Jazz/Scales/a.VIRLAKSCL", "<Preset/>");
    // The file sits directly in the scale folder, so only its name changes, and the extension
    // keeps its upper case.
    const auto plan = UserScaleFiles::planRename (folder, a, "B");
    ASSERT_TRUE (plan.has_value());
    EXPECT_EQ (plan->target, folder.getChildFile ("B.VIRLAKSCL"));

    // Nor in a folder whose name only contains it: "a" in "Jazz" stays in "Jazz".
    const auto inJazz = temp.write ("Jazz/Scales/Jazz/a.virlakscl", "<Preset/>");
    // The folder "Jazz" differs from the old name "a", so only the file name changes.
    const auto inJazzPlan = UserScaleFiles::planRename (folder, inJazz, "b");
    ASSERT_TRUE (inJazzPlan.has_value());
    EXPECT_EQ (inJazzPlan->target, folder.getChildFile ("Jazz/b.virlakscl"));

    // A file that is not inside the scale folder is not renamed at all.
    EXPECT_FALSE (UserScaleFiles::planRename (folder.getChildFile ("Jazz"), a, "B").has_value());
    // A default File as the scale folder contains nothing, so no plan is made.
    EXPECT_FALSE (UserScaleFiles::planRename (juce::File(), a, "B").has_value());
}

TEST (UserScaleFiles, SameFileMeansTheSameFileOnDisk)
{
    TemporaryFolder temp;
    const auto file = temp.write ("a.virlakscl", "<Preset/>");
    const auto other = temp.write ("b.virlakscl", "<Preset/>");
    const auto link = temp.folder.getChildFile ("link.virlakscl");
    // link.virlakscl points at a.virlakscl, so the two names reach the same data.
    ASSERT_TRUE (file.createSymbolicLink (link, false));

    EXPECT_TRUE (ZoUserFiles::isSameFile (file, file));
    EXPECT_TRUE (ZoUserFiles::isSameFile (file, link));
    EXPECT_FALSE (ZoUserFiles::isSameFile (file, other));
    // Files that do not exist are compared by path, and case counts there: "x" and "X" differ.
    EXPECT_TRUE (ZoUserFiles::isSameFile (temp.folder.getChildFile ("x"), temp.folder.getChildFile ("x")));
    EXPECT_FALSE (ZoUserFiles::isSameFile (temp.folder.getChildFile ("x"), temp.folder.getChildFile ("X")));
}
