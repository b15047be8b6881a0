#pragma once

#include <juce_core/juce_core.h>

#include <cstring>

// The plug-in's state chunk: the bytes "VC2!", the text's length (32-bit little-endian), the
// state element as UTF-8 text and a zero byte.
namespace StateChunk
{
    inline juce::MemoryBlock make (const juce::String& text)
    {
        juce::MemoryBlock chunk;
        chunk.append ("VC2!", 4);
        const auto length = juce::ByteOrder::swapIfBigEndian ((juce::uint32) text.getNumBytesAsUTF8());
        chunk.append (&length, 4);
        chunk.append (text.toRawUTF8(), text.getNumBytesAsUTF8());
        chunk.append ("", 1);
        return chunk;
    }

    // The text of the chunk at the start of a component's state, which goes on with the
    // VST3 frame's own data; empty when the state does not start with a whole chunk.
    inline juce::String ownText (const juce::MemoryBlock& component)
    {
        if (component.getSize() < 9 || std::memcmp (component.getData(), "VC2!", 4) != 0)
            return {};

        const auto* bytes = static_cast<const char*> (component.getData());
        const auto length = juce::ByteOrder::littleEndianInt (bytes + 4);
        return length + 9 <= component.getSize() ? juce::String::fromUTF8 (bytes + 8, (int) length) : juce::String();
    }

    inline std::string textOf (const juce::MemoryBlock& chunk)
    {
        return chunk.getSize() < 9 ? std::string()
                                   : std::string (static_cast<const char*> (chunk.getData()) + 8, chunk.getSize() - 9);
    }
}
