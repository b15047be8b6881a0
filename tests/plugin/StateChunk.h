#pragma once

#include <juce_core/juce_core.h>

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

    inline std::string textOf (const juce::MemoryBlock& chunk)
    {
        return chunk.getSize() < 9 ? std::string()
                                   : std::string (static_cast<const char*> (chunk.getData()) + 8, chunk.getSize() - 9);
    }
}
