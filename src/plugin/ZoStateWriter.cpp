/*
 * Turns ValueTrees into the state's XML text by walking each tree's binary form rather than its
 * properties. write() emits the declaration and the root's start tag, then serialises each valid
 * child with writeToStream and hands a Reader over those bytes to writeTree. writeTree reads, in
 * order, the type string, a property count, name and value pairs, a child count and then the
 * children, and recurses into each child. The Reader's failed flag is sticky: after one bad read,
 * every later read returns zero, null or empty, so callers can test it once after a run.
 * beginElement, beginAttribute and endAttribute share the line-wrapping state of the open start
 * tag.
 */
#include "plugin/ZoStateWriter.h"

#include <charconv>
#include <cstring>

namespace
{
    constexpr const char* newLine = "\r\n";
    // Only attribute text counts toward this limit. A wrap happens before the next attribute once
    // the attributes on the current line have passed 60 characters.
    constexpr int lineWrapLength = 60;

    // Markers of ValueTree's binary form for each kind of value.
    enum Marker : std::uint8_t
    {
        intMarker = 1,
        trueMarker = 2,
        falseMarker = 3,
        doubleMarker = 4,
        stringMarker = 5,
        int64Marker = 6,
        undefinedMarker = 9
    };

    // The characters XML text holds as they are; every other one is escaped.
    bool isPlain (juce::juce_wchar c)
    {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            return true;

        // Characters that are not plain, such as & " < > and anything outside ASCII, fall through
        // to the escaping switch in appendEscaped.
        return c > 0 && c < 128 && std::strchr (" .,;:-()_+=?!$#@[]/|*%~{}'\\", (int) c) != nullptr;
    }

    // The number of characters (not bytes) in UTF-8 text.
    int numCharacters (std::string_view utf8)
    {
        int count = 0;

        // Continuation bytes have the form 10xxxxxx, so counting every other byte counts code
        // points. For example, "é" is the bytes C3 A9 and counts as 1.
        for (const auto byte : utf8)
            if (((unsigned char) byte & 0xc0) != 0x80)
                ++count;

        return count;
    }

    template <typename Integer>
    Integer readLittleEndian (const std::uint8_t* bytes)
    {
        std::uint64_t value = 0;

        // Byte i is shifted left by 8*i. For example, the bytes 01 02 00 00 read as an int32 give
        // 0x0201, which is 513.
        for (std::size_t i = 0; i < sizeof (Integer); ++i)
            value |= (std::uint64_t) bytes[i] << (8 * i);

        return (Integer) value;
    }
}

//==============================================================================
int ZoStateWriter::Reader::readCompressedInt()
{
    const auto* header = take (1);

    if (header == nullptr)
        return 0;

    // The low seven bits give the byte count and the high bit the sign. For example, the header
    // 0x82 followed by 05 00 reads as 5 and is returned as -5.
    const int numBytes = *header & 0x7f;

    // More than four bytes would shift past the 32-bit accumulator, so the stream is marked as
    // failed.
    if (numBytes > 4)
    {
        failed = true;
        return 0;
    }

    const auto* bytes = take ((std::size_t) numBytes);

    if (bytes == nullptr)
        return 0;

    std::uint32_t value = 0;

    for (int i = 0; i < numBytes; ++i)
        value |= (std::uint32_t) bytes[i] << (8 * i);

    return (*header & 0x80) != 0 ? -(int) value : (int) value;
}

std::string_view ZoStateWriter::Reader::readString()
{
    // The search is bounded by the bytes that remain, so a string without a terminating zero fails
    // instead of reading past the end.
    const auto* zero = failed ? nullptr : static_cast<const std::uint8_t*> (std::memchr (data, 0, (std::size_t) (end - data)));

    if (zero == nullptr)
    {
        failed = true;
        return {};
    }

    const std::string_view text (reinterpret_cast<const char*> (data), (std::size_t) (zero - data));
    // Steps over the terminating zero, so the next read starts at the following field.
    data = zero + 1;
    return text;
}

const std::uint8_t* ZoStateWriter::Reader::take (std::size_t numBytes)
{
    // The failure is sticky, so every take after an overrun fails too.
    if (failed || (std::size_t) (end - data) < numBytes)
    {
        failed = true;
        return nullptr;
    }

    const auto* start = data;
    data += numBytes;
    return start;
}

//==============================================================================
bool ZoStateWriter::write (std::string& out, const juce::XmlElement& root, const std::vector<Child>& children)
{
    // The caller's earlier content is kept. Any failure cuts out back to this size, which also
    // drops the declaration written here.
    const auto originalSize = out.size();
    ZoStateWriter writer (out);

    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    out += newLine;
    out += newLine;

    const std::string rootTag = root.getTagName().toStdString();
    writer.beginElement (rootTag, 0);

    for (int i = 0; i < root.getNumAttributes(); ++i)
    {
        writer.beginAttribute (root.getAttributeName (i).toRawUTF8());
        writer.writeEscaped (root.getAttributeValue (i).getCharPointer());
        writer.endAttribute();
    }

    bool anyChild = false;

    for (const auto& child : children)
    {
        if (! child.tree.isValid())
            continue;

        juce::MemoryOutputStream binary (32768);
        child.tree.writeToStream (binary);
        Reader in { static_cast<const std::uint8_t*> (binary.getData()),
                    static_cast<const std::uint8_t*> (binary.getData()) + binary.getDataSize() };

        // The root's start tag stays open until a valid child arrives. If none arrives, it is
        // closed as an empty element further down.
        if (! anyChild)
            out += ">";

        anyChild = true;
        out += newLine;

        const std::string tag = child.tag.toStdString();
        const std::string_view tagView (tag);

        if (! writer.writeTree (in, child.tag.isNotEmpty() ? &tagView : nullptr, 2))
        {
            out.resize (originalSize);
            return false;
        }
    }

    if (anyChild)
    {
        out += newLine;
        out += "</";
        out += rootTag;
        out += ">";
    }
    else
    {
        out += "/>";
    }

    out += newLine;
    return true;
}

bool ZoStateWriter::writeTree (Reader& in, const std::string_view* tagOverride, int indent)
{
    const auto type = in.readString();
    const auto tag = tagOverride != nullptr ? *tagOverride : type;
    beginElement (tag, indent);

    // If this or any earlier read failed, the loop does not run. The failed check after the child
    // count then catches it.
    const int numProperties = in.readCompressedInt();

    for (int i = 0; i < numProperties && ! in.failed; ++i)
    {
        beginAttribute (in.readString());

        if (! writeValue (in))
            return false;

        endAttribute();
    }

    const int numChildren = in.readCompressedInt();

    if (in.failed)
        return false;

    // A negative count is treated like zero, and the element is written as empty.
    if (numChildren <= 0)
    {
        out += "/>";
        return true;
    }

    out += ">";

    for (int i = 0; i < numChildren; ++i)
    {
        out += newLine;

        if (! writeTree (in, nullptr, indent + 2))
            return false;
    }

    out += newLine;
    out.append ((std::size_t) indent, ' ');
    out += "</";
    out += tag;
    out += ">";
    return true;
}

bool ZoStateWriter::writeValue (Reader& in)
{
    const int size = in.readCompressedInt();

    // A void value writes nothing between the quotes. It still reports any earlier read failure.
    if (size == 0)
        return ! in.failed; // an empty value

    // A negative size, meaning the sign bit was set, yields null here and fails the tree.
    const auto* value = size > 0 ? in.take ((std::size_t) size) : nullptr;

    if (value == nullptr)
        return false;

    // The first byte is the marker, and the remaining size minus one bytes are the payload.
    const auto* payload = value + 1;
    const auto payloadSize = (std::size_t) size - 1;
    char digits[24];

    switch (value[0])
    {
        case intMarker:
        case int64Marker:
        {
            if (payloadSize != (value[0] == intMarker ? 4u : 8u))
                return false;

            // An int32 is widened so that both widths share one to_chars path. An int64 needs at
            // most 20 characters, so the 24-character buffer is enough.
            const auto number = value[0] == intMarker ? (std::int64_t) readLittleEndian<std::int32_t> (payload)
                                                      : readLittleEndian<std::int64_t> (payload);
            const auto* last = std::to_chars (digits, digits + sizeof (digits), number).ptr;
            out.append (digits, (std::size_t) (last - digits));
            return true;
        }

        case trueMarker:  out += "1"; return true;
        case falseMarker: out += "0"; return true;
        case undefinedMarker: out += "undefined"; return true;

        case doubleMarker:
        {
            if (payloadSize != 8)
                return false;

            const auto bits = readLittleEndian<std::uint64_t> (payload);
            double number;
            std::memcpy (&number, &bits, sizeof (number));
            writeDouble (number);
            return true;
        }

        case stringMarker:
            // The text with its terminating zero.
            if (payloadSize == 0 || payload[payloadSize - 1] != 0)
                return false;

            writeEscaped (juce::CharPointer_UTF8 (reinterpret_cast<const char*> (payload)));
            return true;

        default:
            return false; // arrays, binary data
    }
}

//==============================================================================
void ZoStateWriter::beginElement (std::string_view tag, int indent)
{
    out.append ((std::size_t) indent, ' ');
    out += "<";
    out += tag;
    // Continuation lines align just past "<tag". For example, with indent 2 and the tag "LANE",
    // this gives 2 + 4 + 1 = 7.
    attributeIndent = (std::size_t) (indent + numCharacters (tag) + 1);
    lineLength = 0;
}

void ZoStateWriter::beginAttribute (std::string_view name)
{
    // lineLength was reset by beginElement, so the first attribute of an element never wraps.
    if (lineLength > lineWrapLength)
    {
        out += newLine;
        out.append (attributeIndent, ' ');
        lineLength = 0;
    }

    attributeStart = out.size();
    out += " ";
    out += name;
    out += "=\"";
}

void ZoStateWriter::endAttribute()
{
    out += "\"";
    // The counted length covers the leading space, the name, =", the value and the closing quote.
    lineLength += (int) (out.size() - attributeStart);
}

void ZoStateWriter::writeDouble (double number)
{
    std::uint64_t bits;
    std::memcpy (&bits, &number, sizeof (bits));

    // The mask needs numbers.size() to be a power of two, as 256 is. A different number that lands
    // in the same slot replaces the cached one, so a collision only costs reformatting.
    auto& slot = numbers[(std::size_t) ((bits ^ (bits >> 29) ^ (bits >> 51)) & (numbers.size() - 1))];

    if (! slot.used || slot.bits != bits)
    {
        // JUCE's own text for the number, as a var holding it writes it.
        slot.bits = bits;
        slot.used = true;
        slot.text.clear();
        // The text is cached already escaped, so a later hit is appended directly.
        appendEscaped (slot.text, juce::var (number).toString().getCharPointer());
    }

    out += slot.text;
}

void ZoStateWriter::appendEscaped (std::string& target, juce::CharPointer_UTF8 text)
{
    for (;;)
    {
        const auto c = text.getAndAdvance();

        if (c == 0)
            return;

        if (isPlain (c))
        {
            target += (char) c;
            continue;
        }

        switch (c)
        {
            case '&': target += "&amp;"; break;
            case '"': target += "&quot;"; break;
            case '>': target += "&gt;"; break;
            case '<': target += "&lt;"; break;

            default:
                target += "&#";
                // Other characters become decimal references. For example, a tab becomes "&#9;"
                // and "é" becomes "&#233;".
                target += std::to_string ((int) c);
                target += ";";
                break;
        }
    }
}
