#pragma once

#include <juce_core/juce_core.h>

#include <cmath>
#include <cstring>
#include <vector>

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

    // Mutes A to D, then solos A to D, as the plug-in's state at the start of a component's
    // state holds them (0 or 1; -1 for one it does not hold).
    inline std::vector<int> mutesAndSolos (const juce::MemoryBlock& component)
    {
        const char* const ids[] = { "A_l", "A_m", "A_n", "A_o", "A_p", "A_q", "A_r", "A_s" };
        std::vector<int> values (std::size (ids), -1);
        const auto state = juce::parseXML (ownText (component));
        const auto* params = state != nullptr ? state->getChildByName ("mainparams") : nullptr;

        if (params == nullptr)
            return values;

        for (const auto* param : params->getChildIterator())
            for (size_t i = 0; i < values.size(); ++i)
                if (param->getStringAttribute ("id") == ids[i])
                    values[i] = (int) std::lround (param->getDoubleAttribute ("value", -1.0));

        return values;
    }

    inline std::string textOf (const juce::MemoryBlock& chunk)
    {
        return chunk.getSize() < 9 ? std::string()
                                   : std::string (static_cast<const char*> (chunk.getData()) + 8, chunk.getSize() - 9);
    }
}
