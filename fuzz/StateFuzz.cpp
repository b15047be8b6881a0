// Feeds arbitrary bytes to the processor's state loader, as a host restoring a damaged or
// hostile project would: either as a whole chunk, or as state text behind a valid chunk
// header (so that the XML and the values in it get most of the attention). Whatever comes in,
// loading must neither crash nor leave a state that cannot be saved again.

#include "plugin/PluginProcessor.h"

#include <cstdint>
#include <cstring>

namespace
{
    // One instance for the whole run, never destroyed: the run ends by exiting, and JUCE's
    // own shutdown must not race the process's static destructors.
    PluginProcessor& processor()
    {
        static auto* runtime = new juce::ScopedJuceInitialiser_GUI();
        static auto* instance = new PluginProcessor();
        juce::ignoreUnused (runtime);
        return *instance;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& p = processor();

    if (size > 0 && (data[0] & 1) != 0)
    {
        // The rest as the text of a chunk.
        juce::MemoryBlock chunk;
        chunk.append ("VC2!", 4);
        const auto length = (juce::uint32) (size - 1);
        chunk.append (&length, 4);
        chunk.append (data + 1, size - 1);
        chunk.append ("", 1);
        p.setStateInformation (chunk.getData(), (int) chunk.getSize());
    }
    else
    {
        p.setStateInformation (data, (int) size);
    }

    juce::MemoryBlock saved;
    p.getStateInformation (saved);

    if (saved.getSize() < 9 || std::memcmp (saved.getData(), "VC2!", 4) != 0)
        __builtin_trap();

    return 0;
}
