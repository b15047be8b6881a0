/*
 * Finds the VST3 bundle this build made and loads it through JUCE's VST3 hosting: bundle climbs
 * from the binary to the bundle folder, describe scans that folder, and load creates an instance
 * from the first description found. Failures return null and leave their reason in the caller's
 * error string.
 */
#include "plugin/PluginHost.h"

namespace PluginHost
{
    juce::File bundle()
    {
        // KESTRUNE_VST3_BINARY is .../Kestrune.vst3/Contents/<arch>/Kestrune.so
        return juce::File (KESTRUNE_VST3_BINARY).getParentDirectory().getParentDirectory().getParentDirectory();
    }

    std::unique_ptr<juce::PluginDescription> describe (juce::String& error)
    {
        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile (found, bundle().getFullPathName());

        if (found.isEmpty())
        {
            error = "no plug-in found in " + bundle().getFullPathName();
            return {};
        }

        // The found array owns its descriptions and deletes them on return, so the first one is
        // copied out.
        return std::make_unique<juce::PluginDescription> (*found[0]);
    }

    std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate, int blockSize, juce::String& error)
    {
        const auto description = describe (error);

        // describe has already written the reason into error.
        if (description == nullptr)
            return {};

        juce::VST3PluginFormat format;
        return format.createInstanceFromDescription (*description, sampleRate, blockSize, error);
    }
}
