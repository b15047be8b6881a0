// Feeds arbitrary bytes to the processor's state loader, as a host restoring a damaged or
// hostile project would: either as a whole chunk, or as state text behind a valid chunk
// header (so that the XML and the values in it get most of the attention). Whatever comes in,
// loading must neither crash nor hang, and a load that changed the state must leave one that
// saves again, to a size bounded by what came in, as the text JUCE would write for it.

#include "plugin/PluginProcessor.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace
{
    // Notes whether anything the saved state is made of changed.
    struct ChangeWatch : juce::ValueTree::Listener
    {
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { changed = true; }
        void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { changed = true; }
        void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { changed = true; }
        void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { changed = true; }
        void valueTreeRedirected (juce::ValueTree&) override { changed = true; }

        bool changed = false;
    };

    struct Rig
    {
        Rig()
        {
            processor.mainTree.addListener (&watch);
            processor.valueTreeState.state.addListener (&watch);
            processor.getStateInformation (saved);
            defaultSize = saved.getSize();
        }

        juce::ScopedJuceInitialiser_GUI runtime;
        PluginProcessor processor;
        ChangeWatch watch;
        juce::MemoryBlock saved;
        size_t defaultSize = 0;
    };

    // One instance for the whole run, never destroyed: the run ends by exiting, and JUCE's
    // own shutdown must not race the process's static destructors.
    Rig& rig()
    {
        static auto* instance = new Rig();
        return *instance;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& r = rig();
    auto& p = r.processor;
    const auto nameBefore = p.getPresetName();
    r.watch.changed = false;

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

    // Saving is most of the cost of a run: only a load that changed something is saved again.
    if (! r.watch.changed && p.getPresetName() == nameBefore)
        return 0;

    const auto previousSize = r.saved.getSize();
    p.getStateInformation (r.saved);

    if (r.saved.getSize() < 9 || std::memcmp (r.saved.getData(), "VC2!", 4) != 0)
        __builtin_trap();

    // Kept elements and attributes are written back indented and escaped: a few times their
    // own size at most, never more. What a load fills in (missing snapshots, lanes and
    // parameters) is at most a whole default state.
    if (r.saved.getSize() > previousSize + 6 * size + r.defaultSize)
        __builtin_trap();

    // The chunk's text is written straight from the trees: it must be exactly what JUCE writes
    // for the same state element, whatever names and values the load brought in.
    juce::XmlElement element ("KESTRUNE");
    p.writeStateElement (element);
    const auto juceText = element.toString().toStdString();
    const auto* text = static_cast<const char*> (r.saved.getData()) + 8;

    if (juceText.size() != r.saved.getSize() - 9 || std::memcmp (juceText.data(), text, juceText.size()) != 0)
        __builtin_trap();

    return 0;
}
