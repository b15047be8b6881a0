/*
 * Tests ZoStateXml: which documents isAcceptable takes, what parse reads from memory and from
 * files, and that the plug-in's own saved states are accepted. Each size limit (depth, element
 * count, attributes per element and in all, name length, total bytes) is tried exactly at the
 * limit and one past it. Document types, undeclared entities and processing instructions are also
 * tried. The helpers build texts whose counts are exact, so each case hits its limit to the unit.
 */
#include "plugin/PluginProcessor.h"
#include "plugin/ZoStateXml.h"

#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>

namespace
{
    // depth elements, each inside the one before. For example, nested (2) gives "<e><e></e></e>".
    std::string nested (int depth, const std::string& inner = {})
    {
        std::string open, close;

        for (int i = 0; i < depth; ++i)
        {
            open += "<e>";
            close += "</e>";
        }

        return open + inner + close;
    }

    // A single element with count attributes. For example, withAttributes (2) gives "<a k0=\"1\"
    // k1=\"1\"/>".
    std::string withAttributes (int count)
    {
        std::string text = "<a";

        for (int i = 0; i < count; ++i)
            text += " k" + std::to_string (i) + "=\"1\"";

        return text + "/>";
    }

    // A root plus count - 1 children, so count elements in all. For example, siblings (3) gives
    // "<r><s/><s/></r>".
    std::string siblings (int count)
    {
        std::string text = "<r>";

        for (int i = 1; i < count; ++i)
            text += "<s/>";

        return text + "</r>";
    }

    std::string name (int length) { return std::string ((size_t) length, 'n'); }

    // Passes the length explicitly, so the text's size and not a terminator decides what is
    // checked.
    bool accepted (const std::string& text) { return ZoStateXml::isAcceptable (text.data(), text.size()); }
}

TEST (StateXml, AcceptsWhatAStateCanHoldAndRefusesTheRest)
{
    using namespace ZoStateXml;

    struct Case { const char* what; std::string text; bool accepted; };

    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    // "<r a=\"" is 6 bytes and "\"/>" is 3, so maxTextBytes - 9 filler bytes bring the whole text
    // to exactly maxTextBytes. The assertion below checks this.
    const std::string padding = "<r a=\"" + std::string (maxTextBytes - 9, 'x') + "\"/>";
    std::string manyAttributes = "<r>";

    // Adds as many full elements of maxAttributesPerElement as fit in maxAttributes, for the
    // "attributes in all" cases.
    for (int i = 0; i < maxAttributes / maxAttributesPerElement; ++i)
        manyAttributes += withAttributes (maxAttributesPerElement);

    const Case cases[] = {
        { "declaration and nested elements", declaration + "<a x=\"1\"><b/><c>text</c></a>", true },
        { "another declared encoding is read as UTF-8", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>", true },
        { "comments and CDATA", "<a><!-- note --><![CDATA[<b>]]></a>", true },
        { "references to characters XML forbids, as JUCE writes them", "<a n=\"x&#1;y&#65534;\">&#2;</a>", true },
        { "processing instruction followed by text", "<a><?x?>E</a>", false },
        { "processing instruction before the root", "<?x?><a/>", false },
        { "document type", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", false },
        { "undeclared entity", "<a>&e;</a>", false },
        { "unclosed element", "<a><b></a>", false },
        { "unquoted attribute", "<a b=1/>", false },
        { "two roots", "<a/><b/>", false },
        { "empty", "", false },
        { "nested to the limit", nested (maxDepth), true },
        { "nested one deeper", nested (maxDepth + 1), false },
        { "elements to the limit", siblings (maxElements), true },
        { "one element more", siblings (maxElements + 1), false },
        { "attributes on one element to the limit", withAttributes (maxAttributesPerElement), true },
        { "one attribute more", withAttributes (maxAttributesPerElement + 1), false },
        { "attributes in all to the limit", manyAttributes + "</r>", true },
        { "one attribute more in all", manyAttributes + "<b z=\"1\"/></r>", false },
        { "element name at the limit", "<" + name (maxNameBytes) + "/>", true },
        { "element name too long", "<" + name (maxNameBytes + 1) + "/>", false },
        { "attribute name too long", "<a " + name (maxNameBytes + 1) + "=\"1\"/>", false },
        { "a number with a nine-digit exponent", "<a v=\"1e999999999\" w=\"-2.5E-000000000123456789\"/>", true },
        { "a number with a ten-digit exponent", "<a v=\" -1.5e+1234567890\"/>", false },
        { "text with a long exponent that does not read as a number", "<a v=\"Take e12345678901\"/>", true },
        { "text at the size limit", padding, true },
        { "text one byte over", padding + " ", false },
    };

    // If the padding were off, the last two cases would no longer test the limit.
    ASSERT_EQ (padding.size(), maxTextBytes);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (accepted (c.text), c.accepted);
    }
}

TEST (StateXml, ParseEndsAtTheFirstZeroByteAndReadsFiles)
{
    // The length of 14 keeps the zero byte and the bytes after it, which would not parse if they
    // were read.
    const std::string text ("<a x=\"1\"/>\0<<<", 14);
    const auto xml = ZoStateXml::parse (text.data(), text.size());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getIntAttribute ("x"), 1);

    // Bytes that are not valid UTF-8.
    EXPECT_EQ (ZoStateXml::parse ("\xff\xfe<a/>", 6), nullptr);    // not UTF-8

    const juce::TemporaryFile temporary (".kst");
    const auto file = temporary.getFile();

    ASSERT_TRUE (file.replaceWithText ("<a y=\"2\"/>", true, true));    // UTF-16 with a byte-order mark
    const auto fromFile = ZoStateXml::parse (file);
    ASSERT_NE (fromFile, nullptr);
    EXPECT_EQ (fromFile->getIntAttribute ("y"), 2);

    // A processing instruction followed by text is refused from a file as well as from memory.
    ASSERT_TRUE (file.replaceWithText ("<a><?x?>E</a>"));
    EXPECT_EQ (ZoStateXml::parse (file), nullptr);

    // The attribute value alone has maxTextBytes characters, so with its markup the file is over
    // the size limit.
    ASSERT_TRUE (file.replaceWithText ("<a b=\"" + juce::String::repeatedString ("x", (int) ZoStateXml::maxTextBytes) + "\"/>"));
    EXPECT_EQ (ZoStateXml::parse (file), nullptr);

    // Neither a missing file nor a directory yields an element.
    EXPECT_EQ (ZoStateXml::parse (file.getSiblingFile ("missing.kst")), nullptr);
    EXPECT_EQ (ZoStateXml::parse (file.getParentDirectory()), nullptr);

    // A named pipe would block the reader until something writes into it.
    const auto pipe = file.getSiblingFile ("pipe.kst");
    // mkfifo creates a named pipe readable and writable only by its owner. A return of 0 means it
    // was created.
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    // The test only gets here if parse returns without waiting for a writer.
    EXPECT_EQ (ZoStateXml::parse (pipe), nullptr);
    // The temporary file removes only itself, so the pipe next to it is deleted here.
    pipe.deleteFile();
}

TEST (StateXml, EveryStateThePlugInWritesIsAccepted)
{
    // Names with characters XML forbids are written as references that a strict reader
    // refuses; the plug-in must still read its own states back.
    PluginProcessor p;
    p.setPresetName (juce::String ("tab\there, bell\x07, ") + juce::String (juce::CharPointer_UTF8 ("\xc3\xa9t\xc3\xa9")));
    // Markup characters and character 1 in a name held inside the main tree's scale tree, not on
    // the root.
    p.mainTree.getChildWithName ("scaletree").setProperty ("sc_presetname", "<&>\"'\x01", nullptr);

    // The exact text the plug-in would save for a preset.
    const auto text = p.getXmlStateForSaveingPreset().toString();
    EXPECT_TRUE (ZoStateXml::isAcceptable (text.toRawUTF8(), text.getNumBytesAsUTF8()));
}
