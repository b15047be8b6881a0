/*
 * Checks that ZoStateWriter::write produces exactly the text JUCE's XmlElement::toString gives for
 * the same root and ValueTree children, over hand-picked cases and 50 random documents. It also
 * checks that the writer returns false and leaves its output string untouched when a tree holds a
 * value it cannot write. Finally it checks that the processor's state chunk carries the same text
 * as its state element. The helper juceText builds the reference text, written runs the writer,
 * and stateRoot makes the root both sides share.
 */
#include "plugin/PluginProcessor.h"
#include "plugin/ZoStateWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
    using Children = std::vector<ZoStateWriter::Child>;

    // The text JUCE writes for the same document: the root's attributes, the trees made into
    // elements (renamed where asked) as its children, and the default format.
    std::string juceText (const juce::XmlElement& attributesOnly, const Children& children)
    {
        // Copies the caller's root with its attributes, so the children added below never reach
        // the element the writer is given.
        juce::XmlElement root (attributesOnly);

        // createXml yields null for an invalid ValueTree, so such a child is skipped here just as
        // the writer is expected to skip it.
        for (const auto& child : children)
            if (auto element = child.tree.createXml())
            {
                // An empty tag keeps the tree's own type as the element name.
                if (child.tag.isNotEmpty())
                    element->setTagName (child.tag);

                // release hands ownership of the child element to root.
                root.addChildElement (element.release());
            }

        // The default text format sets the declaration, indentation and attribute wrapping that
        // the writer has to match byte for byte.
        return root.toString().toStdString();
    }

    std::string written (const juce::XmlElement& root, const Children& children)
    {
        std::string text;
        // EXPECT rather than ASSERT, so the comparison still runs after a failed write. The text
        // then stays empty, and the mismatch shows JUCE's full text.
        EXPECT_TRUE (ZoStateWriter::write (text, root, children));
        return text;
    }

    juce::XmlElement stateRoot (const juce::String& name)
    {
        // A non-round double on the root exercises number formatting outside the children too.
        juce::XmlElement root ("KESTRUNE");
        root.setAttribute ("pluginVersion", 1.0001);
        // The name is written as an attribute, so cases pass names with characters that must be
        // escaped.
        root.setAttribute ("pname", name);
        return root;
    }

    // Values of every kind a tree can hold as text, with the characters that need escaping.
    juce::ValueTree mixedTree()
    {
        juce::ValueTree tree ("maintree");
        // Covers signed zero, fractions that never end, exponents on both sides of plain notation,
        // a subnormal value and infinity. Each is formatted as JUCE turns a double var into text.
        const double numbers[] = { 0.0, -0.0, 1.0, 0.1, 0.5, 1.0 / 3.0, -2.75, 1e-7, 1e-5, 123456.5,
                                   1e6, 1.5e21, -1e300, 3.0e-310, std::numeric_limits<double>::infinity() };
        int n = 0;

        for (auto number : numbers)
            tree.setProperty ("d" + juce::String (n++), number, nullptr);

        tree.setProperty ("i0", 0, nullptr);
        // INT_MIN written as -2147483647 - 1, because the literal 2147483648 does not fit an int.
        tree.setProperty ("i1", -2147483647 - 1, nullptr);
        // 2^53 + 1, which a double cannot hold, so it only matches if the writer keeps it as a
        // 64-bit integer.
        tree.setProperty ("i2", (juce::int64) -9007199254740993LL, nullptr);
        tree.setProperty ("b0", true, nullptr);
        tree.setProperty ("b1", false, nullptr);
        // A void var and an undefined var, which differ as vars but are both written as attribute
        // text.
        tree.setProperty ("v0", juce::var(), nullptr);
        tree.setProperty ("u0", juce::var::undefined(), nullptr);
        tree.setProperty ("s0", "", nullptr);
        // Every XML special character plus tab, newline and carriage return, which JUCE writes as
        // references inside attribute values.
        tree.setProperty ("s1", "a&b\"c<d>e'f g\th\ni\rj", nullptr);
        tree.setProperty ("s2", juce::String (juce::CharPointer_UTF8 ("caf\xc3\xa9 \xe2\x82\xac \xf0\x9d\x84\x9e")), nullptr);
        // Character 1 and character 0x7f, which do not print.
        tree.setProperty ("s3", juce::String::charToString (1) + "x" + juce::String::charToString (0x7f), nullptr);
        tree.setProperty ("s4", " .,;:-()_+=?!$#@[]/|*%~{}'\\", nullptr);
        // 40 repeats of a 5-character word give a 200-character value, longer than a wrapped line.
        tree.setProperty ("s5", juce::String::repeatedString ("long ", 40), nullptr);
        return tree;
    }
}

TEST (StateWriter, WritesTheBytesJuceWritesForTheSameElement)
{
    juce::ValueTree empty ("empty");

    juce::ValueTree nested ("outer");
    nested.setProperty ("a", 1, nullptr);
    juce::ValueTree middle ("middle");
    middle.appendChild (juce::ValueTree ("leaf"), nullptr);
    juce::ValueTree withText ("leaf2");
    withText.setProperty ("t", "x", nullptr);
    middle.appendChild (withText, nullptr);
    nested.appendChild (middle, nullptr);
    nested.appendChild (mixedTree(), nullptr);

    juce::ValueTree wide ("wide");

    // 700 attributes, far past one line, so the element's attribute list wraps. Every third is a
    // double, for example i = 3 gives 0.75, and the rest are ints.
    for (int i = 0; i < 700; ++i)
        wide.setProperty ("B_A_i" + juce::String (i), (i % 3 == 0) ? juce::var (i * 0.25) : juce::var (i), nullptr);

    // A tag with a non-ASCII character, to check that the wrap width is counted in characters and
    // not UTF-8 bytes.
    juce::ValueTree unicodeTag (juce::Identifier (juce::String (juce::CharPointer_UTF8 ("t\xc3\xa9g"))));

    for (int i = 0; i < 10; ++i)
        unicodeTag.setProperty ("attribute" + juce::String (i), "value", nullptr);

    struct Case
    {
        const char* what;
        juce::String name;
        Children children;
    };

    const std::vector<Case> cases {
        { "no children", "Preset", {} },
        { "an invalid tree is left out", "Preset", { { juce::ValueTree(), {} }, { empty, {} } } },
        { "an empty tree, renamed", "", { { empty, "mainparams" } } },
        { "values of every kind", "a&b\"<c>\n", { { mixedTree(), {} } } },
        { "nested trees", "n", { { nested, "renamed" }, { empty, {} } } },
        { "a wide element wraps its attributes", "w", { { wide, {} } } },
        { "wrapping counts characters of the tag", "u", { { unicodeTag, {} } } },
        { "a long name on the root", juce::String::repeatedString ("x", 200), { { empty, {} } } },
    };

    for (const auto& c : cases)
    {
        // Labels any failure inside this loop with the case's description.
        SCOPED_TRACE (c.what);
        const auto root = stateRoot (c.name);
        EXPECT_EQ (written (root, c.children), juceText (root, c.children));
    }
}

TEST (StateWriter, RandomTreesMatchJuce)
{
    // A fixed seed makes every run build the same 50 documents, so a failing round can be
    // reproduced.
    juce::Random random (20261213);
    const char* texts[] = { "0", "0.5", "x y", "&", "\xc3\xa9", "" };

    for (int round = 0; round < 50; ++round)
    {
        // Held in a std::function so the lambda can call itself for child trees.
        std::function<juce::ValueTree (int)> makeTree = [&] (int depth)
        {
            juce::ValueTree tree ("t" + juce::String (random.nextInt (5)));
            // Up to 79 properties. Keys come from only 200 names, so a repeated key overwrites an
            // earlier value instead of adding one.
            const int numProperties = random.nextInt (80);

            for (int i = 0; i < numProperties; ++i)
            {
                const juce::Identifier key ("k" + juce::String (random.nextInt (200)));

                switch (random.nextInt (4))
                {
                    case 0:  tree.setProperty (key, random.nextInt(), nullptr); break;
                    // nextDouble lies in [0, 1) and the power runs from 1e-15 to 1e14, which
                    // spreads magnitudes over about 30 decades.
                    case 1:  tree.setProperty (key, random.nextDouble() * std::pow (10.0, random.nextInt (30) - 15), nullptr); break;
                    // Multiples of 1/16 from 0 to 1, which doubles hold exactly.
                    case 2:  tree.setProperty (key, (double) random.nextInt (17) / 16.0, nullptr); break;
                    default: tree.setProperty (key, juce::String (juce::CharPointer_UTF8 (texts[random.nextInt (6)])), nullptr); break;
                }
            }

            // Children are added only below depth 3, so a tree is at most four levels deep.
            if (depth < 3)
                for (int i = random.nextInt (4); --i >= 0;)
                    tree.appendChild (makeTree (depth + 1), nullptr);

            return tree;
        };

        const Children children { { makeTree (0), "mainparams" }, { makeTree (0), {} } };
        const auto root = stateRoot ("r" + juce::String (round));
        // ASSERT stops at the first round that differs and reports its number.
        ASSERT_EQ (written (root, children), juceText (root, children)) << "round " << round;
    }
}

TEST (StateWriter, RefusesValuesItCannotWriteAndLeavesTheTextAlone)
{
    juce::ValueTree binary ("maintree");
    // A binary var directly on the child tree.
    binary.setProperty ("blob", juce::var (juce::MemoryBlock ("ab", 2)), nullptr);

    juce::ValueTree array ("maintree");
    juce::ValueTree child ("child");
    // An array var one level down, so a refusal must also come from a nested tree.
    child.setProperty ("list", juce::Array<juce::var> { 1, 2 }, nullptr);
    array.appendChild (child, nullptr);

    for (const auto& tree : { binary, array })
    {
        // The string already holds text, so the test can tell "left alone" apart from "cleared".
        std::string text = "kept";
        EXPECT_FALSE (ZoStateWriter::write (text, stateRoot ("x"), { { tree, {} } }));
        EXPECT_EQ (text, "kept");
    }
}

TEST (StateWriter, TheChunkHoldsJuceTextOfTheStateElement)
{
    PluginProcessor processor;
    processor.mainTree.setProperty ("B_A_i12", 1, nullptr);
    processor.mainTree.setProperty ("C_B_i20", 0.7, nullptr);
    // A preset name with an ampersand and quotes, which the chunk text must escape as JUCE does.
    processor.setPresetName ("Lead & \"Bass\"");

    auto textOfChunk = [&]
    {
        juce::MemoryBlock chunk;
        processor.getStateInformation (chunk);
        const auto* bytes = static_cast<const char*> (chunk.getData());
        // Skips the 8-byte header (tag and length) and the trailing zero byte. This assumes the
        // chunk is at least 9 bytes long.
        return std::string (bytes + 8, chunk.getSize() - 9);
    };

    auto textOfElement = [&]
    {
        return processor.getXmlStateForSaveingPreset().toString().toStdString();
    };

    EXPECT_EQ (textOfChunk(), textOfElement());

    // A value the writer does not produce sends the save through JUCE's element, with the
    // same result.
    processor.mainTree.setProperty ("blob", juce::var (juce::MemoryBlock ("ab", 2)), nullptr);
    EXPECT_EQ (textOfChunk(), textOfElement());
}
