#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

// Reads state XML that comes from outside: a host's project chunk, a preset file, the default
// template. Such text can be damaged or hostile, and JUCE's XML parser recurses once per
// element level (a deep document overflows the stack) and never returns on a processing
// instruction followed by text inside an element. So the text is first read by expat, which
// neither recurses nor loops, and is refused unless it has the shape a saved state can have,
// with a wide margin:
// - well-formed XML in UTF-8 with no document type declaration and no processing instruction
//   (the XML declaration is allowed);
// - at most maxTextBytes of text (a saved state is about 30 KB);
// - elements nested at most maxDepth deep (a saved state nests 4 deep), at most maxElements
//   elements (about 115), at most maxAttributesPerElement attributes on one element and
//   maxAttributes in all (about 750 and 9,000), and names of at most maxNameBytes bytes;
// - no attribute value that reads as a number with an exponent of ten or more digits (JUCE's
//   number reading overflows on them; a state writes at most three).
// These bounds also keep what an accepted state saves to within a few times its own size,
// since elements and attributes found in a state are kept and written back indented.
namespace ZoStateXml
{
    constexpr std::size_t maxTextBytes = 1 << 20;
    constexpr int maxDepth = 32;
    constexpr int maxElements = 4096;
    constexpr int maxAttributesPerElement = 4096;
    constexpr int maxAttributes = 65536;
    constexpr int maxNameBytes = 64;

    // True when the UTF-8 text has the shape described above.
    bool isAcceptable (const char* utf8, std::size_t numBytes);

    // The document's root element, or nullptr when the text is refused or does not parse.
    // Text ends at its first zero byte, as JUCE's strings do.
    std::unique_ptr<juce::XmlElement> parse (const char* utf8, std::size_t numBytes);

    // The same for a file; anything but a regular file, or a file larger than maxTextBytes, is
    // refused without being read.
    std::unique_ptr<juce::XmlElement> parse (const juce::File& file);
}
