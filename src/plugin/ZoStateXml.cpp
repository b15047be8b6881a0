#include "plugin/ZoStateXml.h"

#include <expat.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace ZoStateXml
{
    namespace
    {
        struct Shape
        {
            XML_Parser parser = nullptr;
            int depth = 0;
            int elements = 0;
            int attributes = 0;
            bool refused = false;

            void refuse()
            {
                refused = true;
                XML_StopParser (parser, XML_FALSE);
            }
        };

        bool nameFits (const XML_Char* name)
        {
            return std::strlen (name) <= (std::size_t) maxNameBytes;
        }

        // JUCE reads a number's exponent into an int without a bound, so a value such as
        // "1e12345678901" overflows it wherever the text is read as a number. A state never
        // writes more than three exponent digits; a value that reads as a number with ten or
        // more (leading zeros aside) is refused.
        bool hasOverlongExponent (const XML_Char* value)
        {
            auto isDigit = [] (char c) { return c >= '0' && c <= '9'; };
            auto* p = value;

            while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
                ++p;

            if (*p == '+' || *p == '-')
                ++p;

            bool digits = false;

            for (; isDigit (*p) || *p == '.'; ++p)
                digits = digits || isDigit (*p);

            if (! digits || (*p != 'e' && *p != 'E'))
                return false;

            ++p;

            if (*p == '+' || *p == '-')
                ++p;

            while (*p == '0')
                ++p;

            int significant = 0;

            for (; isDigit (*p); ++p)
                ++significant;

            return significant >= 10;
        }

        void XMLCALL startElement (void* data, const XML_Char* name, const XML_Char** attributes)
        {
            auto& shape = *static_cast<Shape*> (data);
            int count = 0;
            bool namesFit = nameFits (name);

            bool numbersFit = true;

            for (auto** a = attributes; *a != nullptr; a += 2)
            {
                ++count;
                namesFit = namesFit && nameFits (a[0]);
                numbersFit = numbersFit && ! hasOverlongExponent (a[1]);
            }

            shape.attributes += count;

            if (++shape.depth > maxDepth || ++shape.elements > maxElements || ! namesFit || ! numbersFit
                || count > maxAttributesPerElement || shape.attributes > maxAttributes)
                shape.refuse();
        }

        void XMLCALL endElement (void* data, const XML_Char*)
        {
            --static_cast<Shape*> (data)->depth;
        }

        void XMLCALL processingInstruction (void* data, const XML_Char*, const XML_Char*)
        {
            static_cast<Shape*> (data)->refuse();
        }

        void XMLCALL doctype (void* data, const XML_Char*, const XML_Char*, const XML_Char*, int)
        {
            static_cast<Shape*> (data)->refuse();
        }

        // JUCE writes characters that XML 1.0 does not allow (control characters, for example
        // in a name someone typed) as numeric references, and reads them back. expat refuses
        // such references, so for its reading every numeric reference stands as a plain
        // character; the structure it sees is unchanged.
        bool hasCharacterReference (const char* text, std::size_t numBytes)
        {
            for (auto* p = text; (p = static_cast<const char*> (std::memchr (p, '&', numBytes - (std::size_t) (p - text)))) != nullptr; ++p)
                if ((std::size_t) (p - text) + 1 < numBytes && p[1] == '#')
                    return true;

            return false;
        }

        std::string withPlainCharacterReferences (const char* text, std::size_t numBytes)
        {
            std::string result;
            result.reserve (numBytes);

            auto isDigit = [] (char c) { return c >= '0' && c <= '9'; };
            auto isHexDigit = [&] (char c) { return isDigit (c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };

            for (std::size_t i = 0; i < numBytes;)
            {
                if (text[i] == '&' && i + 2 < numBytes && text[i + 1] == '#')
                {
                    const bool hex = text[i + 2] == 'x';
                    std::size_t j = i + (hex ? 3 : 2);
                    const std::size_t first = j;
                    const std::size_t maxDigits = hex ? 8 : 12;

                    while (j < numBytes && j - first < maxDigits && (hex ? isHexDigit (text[j]) : isDigit (text[j])))
                        ++j;

                    if (j > first && j < numBytes && text[j] == ';')
                    {
                        result += '_';
                        i = j + 1;
                        continue;
                    }
                }

                result += text[i++];
            }

            return result;
        }
    }

    bool isAcceptable (const char* utf8, std::size_t numBytes)
    {
        if (utf8 == nullptr || numBytes == 0 || numBytes > maxTextBytes)
            return false;

        // Most states hold no character reference: they are read as they are.
        std::string copy;

        if (hasCharacterReference (utf8, numBytes))
        {
            copy = withPlainCharacterReferences (utf8, numBytes);
            utf8 = copy.data();
            numBytes = copy.size();
        }

        // The document is read as UTF-8 whatever its declaration says, as JUCE reads it.
        const auto parser = XML_ParserCreate ("UTF-8");

        if (parser == nullptr)
            return false;

        Shape shape;
        shape.parser = parser;
        XML_SetUserData (parser, &shape);
        XML_SetElementHandler (parser, startElement, endElement);
        XML_SetProcessingInstructionHandler (parser, processingInstruction);
        XML_SetStartDoctypeDeclHandler (parser, doctype);

        const auto status = XML_Parse (parser, utf8, (int) numBytes, XML_TRUE);
        XML_ParserFree (parser);

        return status == XML_STATUS_OK && ! shape.refused;
    }

    std::unique_ptr<juce::XmlElement> parse (const char* utf8, std::size_t numBytes)
    {
        if (utf8 == nullptr)
            return {};

        numBytes = ::strnlen (utf8, numBytes);

        if (numBytes > maxTextBytes || ! juce::CharPointer_UTF8::isValidString (utf8, (int) numBytes)
            || ! isAcceptable (utf8, numBytes))
            return {};

        return juce::XmlDocument::parse (juce::String::fromUTF8 (utf8, (int) numBytes));
    }

    std::unique_ptr<juce::XmlElement> parse (const juce::File& file)
    {
        // Only a regular file (or a link to one): reading a named pipe or a device would wait
        // for a writer that never comes.
        std::error_code error;

        if (! std::filesystem::is_regular_file (file.getFullPathName().toStdString(), error)
            || file.getSize() > (juce::int64) maxTextBytes)
            return {};

        // Read as JUCE reads text files: a byte-order mark is dropped, UTF-16 converted.
        const auto text = file.loadFileAsString();
        return parse (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }
}
