/*
 * Tests the file-name and writing helpers of ZoUserFiles. withExtension gives a chosen save file
 * the ".kst" extension exactly once inside its own folder. siblingNamed turns a typed name into a
 * file beside the current one. writeXml replaces a file with an XML document or leaves it
 * untouched. A refused name comes back as a default juce::File, which the case tables mark with an
 * empty expected string.
 */
#include "FileTestSupport.h"
#include "widgets/ZoUserFiles.h"

#include <gtest/gtest.h>

using TestSupport::TemporaryFolder;

TEST (ZoUserFiles, ASaveChoiceKeepsItsFolderAndGetsTheExtensionOnce)
{
    const juce::File folder ("/presets/Bass");

    struct Case { const char* chosen; const char* expected; };   // "" : refused
    // "x.KST" is kept as it is, so the existing extension is matched without regard to case, while
    // "x.txt" gets ".kst" added after its own extension.
    const Case cases[] = {
        { "Pad", "Pad.kst" },
        { "x.KST", "x.KST" },
        { "x.kst", "x.kst" },
        { "x.txt", "x.txt.kst" },
        { "a:b?", "ab.kst" },          // made a legal name
        { ".kst", "" },                // hidden: no list would show it
        { ".hidden", "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.chosen);
        const auto file = ZoUserFiles::withExtension (folder.getChildFile (c.chosen), ".kst");

        // An empty expected string means the helper must refuse the name.
        if (*c.expected == 0)
            EXPECT_EQ (file, juce::File());
        else
            EXPECT_EQ (file, folder.getChildFile (c.expected));
    }

    // Characters that are illegal in a name are not taken out of the folder's path.
    const juce::File odd ("/presets/My #1, best");
    // Only the chosen name is made legal; the folder path with '#' and ',' comes through
    // unchanged.
    EXPECT_EQ (ZoUserFiles::withExtension (odd.getChildFile ("Pad"), ".kst"), odd.getChildFile ("Pad.kst"));
}

TEST (ZoUserFiles, ARenamedFileStaysBesideTheOldOneOrIsRefused)
{
    const juce::File current ("/presets/Bass/B1.kst");

    struct Case { juce::String typed; const char* expected; };    // "" : refused
    // Surrounding whitespace is trimmed and illegal characters are dropped, but any separator, dot
    // name, tilde, control character or empty result is refused, so the file cannot leave the
    // current folder.
    const Case cases[] = {
        { "B9", "B9.kst" },
        { "  B7\t", "B7.kst" },
        { "B1", "B1.kst" },                  // the same file: the caller sees that
        { "Pad?", "Pad.kst" },
        { "a:b", "ab.kst" },
        { "x.txt", "x.txt.kst" },
        { "", "" },
        { "   ", "" },
        { ".hidden", "" },
        { ".", "" },
        { "..", "" },
        { "../Evil", "" },
        { "Lead/L9", "" },
        { "a\\b", "" },
        { "/tmp/abs", "" },
        { "~", "" },                          // would be the home folder
        { "~user", "" },
        { juce::String ("bad") + juce::String::charToString (1) + "name", "" },
        { juce::String ("line") + "\n" + "break", "" },
        { juce::String ("del") + juce::String::charToString (0x7f), "" },
        { juce::String ("c1") + juce::String::charToString (0x85), "" },
        { "?", "" },                          // nothing legal left
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed.quoted());
        const auto file = ZoUserFiles::siblingNamed (current, c.typed);

        if (*c.expected == 0)
            EXPECT_EQ (file, juce::File());
        else
            EXPECT_EQ (file, current.getSiblingFile (c.expected));
    }
}

TEST (ZoUserFiles, AWriteReplacesTheFileWholeOrLeavesItAsItWas)
{
    TemporaryFolder temp;
    // Creates Bass/B1.kst containing "old", the file the writes below must replace.
    const auto target = temp.write ("Bass/B1.kst", "old");

    juce::XmlElement xml ("KESTRUNE");
    xml.setAttribute ("pname", "B1");

    ASSERT_TRUE (ZoUserFiles::writeXml (xml, target));
    const auto written = target.loadFileAsString();
    // The output starts with an XML declaration for UTF-8 followed by CRLF.
    EXPECT_TRUE (written.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << written;
    EXPECT_TRUE (written.contains ("pname=\"B1\""));

    // A missing folder is made.
    EXPECT_TRUE (ZoUserFiles::writeXml (xml, temp.folder.getChildFile ("New/Deeper/P.kst")));
    EXPECT_TRUE (temp.folder.getChildFile ("New/Deeper/P.kst").existsAsFile());

    xml.setAttribute ("pname", "changed");
    {
        // Inside this scope both the replacement and the new file must report failure.
        TestSupport::ScopedWriteFailure failing;
        EXPECT_FALSE (ZoUserFiles::writeXml (xml, target));
        EXPECT_FALSE (ZoUserFiles::writeXml (xml, temp.folder.getChildFile ("Bass/B2.kst")));
    }

    // The failed write left the earlier contents in place.
    EXPECT_EQ (target.loadFileAsString(), written);
    // No B2.kst and no temporary file remain after the failures.
    EXPECT_EQ (temp.listing(), juce::StringArray ({ "Bass", "Bass/B1.kst", "New", "New/Deeper", "New/Deeper/P.kst" }))
        << "a temporary file or an empty file was left";

    // A folder is never written over.
    EXPECT_FALSE (ZoUserFiles::writeXml (xml, temp.folder.getChildFile ("Bass")));
    // A default File is refused like a folder.
    EXPECT_FALSE (ZoUserFiles::writeXml (xml, juce::File()));
}
