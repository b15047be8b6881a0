#include "style/ZoNumberLabels.h"

#include <unordered_map>

namespace ZoNumberLabels
{
    namespace
    {
        // The tables' entries hold their texts for the program's life, so an entry's text is
        // known by its address; another text can never be at one of those addresses.
        const std::unordered_map<const void*, size_t>& tableEntries()
        {
            static const auto entries = []
            {
                std::unordered_map<const void*, size_t> index;
                const auto add = [&index] (const auto& table)
                {
                    for (const auto& entry : table)
                        index.emplace (entry.getCharPointer().getAddress(), index.size());
                };

                add (swgTxts);
                add (clkTxts);
                add (numbTxts);
                return index;
            }();

            return entries;
        }

        // A table entry's outline is read from its text the first time it is drawn, then
        // copied: reading the text costs more than drawing the label.
        juce::Path outlineOf (const juce::String& entry)
        {
            const auto& entries = tableEntries();
            const auto found = entries.find (entry.getCharPointer().getAddress());

            if (found == entries.end())
                return restore (entry);

            // One table per thread, owned by a static: a thread_local with a destructor would
            // keep the library loaded for as long as the host's thread lives.
            static juce::ThreadLocalValue<std::unordered_map<size_t, juce::Path>> perThread;
            auto& read = perThread.get();
            auto slot = read.find (found->second);

            if (slot == read.end())
                slot = read.emplace (found->second, restore (entry)).first;

            return slot->second;
        }
    }

    juce::Path restore (const juce::String& entry)
    {
        juce::Path outline;
        outline.restoreFromString (entry);
        outline.closeSubPath();
        return outline;
    }

    void draw (juce::Graphics& g, const juce::String& entry, juce::Rectangle<float> box, juce::Colour colour)
    {
        auto outline = outlineOf (entry);

        if (box.isEmpty() || outline.getBounds().isEmpty())
            return;

        outline.applyTransform (outline.getTransformToScaleToFit (box, true, juce::Justification::centred));
        g.setColour (colour);
        g.fillPath (outline);
    }
}
