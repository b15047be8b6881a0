#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>
#include <string>
#include <vector>

// Writes the state document as text without building it as a juce::XmlElement first.
// The bytes are exactly those of XmlElement::toString() with its default format (the XML
// declaration, CRLF line ends, two-space indentation, attributes wrapped once a line passes 60
// characters), applied to an element with the root's attributes and, as its children, the
// given trees made into elements by ValueTree::createXml.
//
// Building that element searches an element's attribute list once per attribute added, and
// the state's elements hold about 700 each. A ValueTree offers its property values only by
// name (another search per property), so the trees are read through their binary form
// (ValueTree::writeToStream), which lists each element's properties in order with their
// values. Each distinct number is formatted once.
class ZoStateWriter
{
public:
    struct Child
    {
        juce::ValueTree tree;
        juce::String tag; // empty: the tree's own type
    };

    // Appends the document to `out`. Returns false, leaving `out` as it was, when a tree holds
    // a value that the state never stores and whose text this writer does not produce (binary
    // data, arrays); the caller then writes through JUCE's own element.
    static bool write (std::string& out, const juce::XmlElement& root, const std::vector<Child>& children);

private:
    explicit ZoStateWriter (std::string& destination) : out (destination) {}

    // A cursor over a tree's binary form.
    struct Reader
    {
        const std::uint8_t* data;
        const std::uint8_t* end;
        bool failed = false;

        int readCompressedInt();
        std::string_view readString();
        const std::uint8_t* take (std::size_t numBytes);
    };

    bool writeTree (Reader& in, const std::string_view* tagOverride, int indent);
    bool writeValue (Reader& in);
    void beginElement (std::string_view tag, int indent);
    void beginAttribute (std::string_view name);
    void endAttribute();
    void writeEscaped (juce::CharPointer_UTF8 text) { appendEscaped (out, text); }
    static void appendEscaped (std::string& target, juce::CharPointer_UTF8 text);
    void writeDouble (double number);

    std::string& out;

    // The open start tag: where its continuation lines are indented to, how long its current
    // line of attributes has grown, and where the attribute being written began.
    std::size_t attributeIndent = 0;
    int lineLength = 0;
    std::size_t attributeStart = 0;

    // Double values seen so far with their text, looked up by their bits.
    struct CachedNumber
    {
        std::uint64_t bits = 0;
        std::string text;
        bool used = false;
    };
    std::vector<CachedNumber> numbers = std::vector<CachedNumber> (256);
};
