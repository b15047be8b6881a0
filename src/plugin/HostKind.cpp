/*
 * Answers host-specific questions through JUCE's host predicates or, for hosts JUCE does not name,
 * by matching a name or path text without regard to case.
 */
#include "plugin/HostKind.h"

namespace
{
    // Qtractor's program is "qtractor"; a folder on the way to it says nothing.
    bool isQtractorProgram (const juce::String& hostPath)
    {
        // Only the text after the last "/" is searched. So "/usr/bin/qtractor" matches and
        // "/home/qtractor/bin/ardour" does not.
        return hostPath.fromLastOccurrenceOf ("/", false, false).containsIgnoreCase ("qtractor");
    }
}

namespace HostKind
{
    bool needsBeatSync (const juce::PluginHostType& host) noexcept
    {
        return host.isLogic() || host.isSteinberg();
    }

    int noteNameOctaveBase (const juce::PluginHostType& host) noexcept
    {
        if (host.isProTools() || host.isReaper())
            return -1;

        if (host.isSonar() || host.isFruityLoops())
            return 0;

        return -2;
    }

    bool mayResizeEditor (const juce::PluginHostType& host) noexcept
    {
        return ! host.isFruityLoops();
    }

    bool cachesParameterValuesUntilTold (const juce::String& vst3HostName)
    {
        return vst3HostName.containsIgnoreCase ("carla");
    }

    bool keepsSteppedValuesWhole (const juce::String& hostPath)
    {
        return isQtractorProgram (hostPath);
    }

    bool undoesFromItsOwnCopy (const juce::String& vst3HostName, const juce::String& hostPath)
    {
        return vst3HostName.containsIgnoreCase ("qtractor") || isQtractorProgram (hostPath);
    }
}
