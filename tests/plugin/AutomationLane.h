#pragma once

#include "plugin/HostProcessCall.h"

#include <utility>
#include <vector>

namespace PluginHost
{
    // One parameter's automation lane as Ardour 7.3 plays it to a VST3 plug-in: in every block,
    // changed or not, the lane's value at the block's first sample (offset 0), each change
    // inside the block at its offset, and the value at the block's last sample (the last
    // offset). It does not cut its blocks at the changes.
    struct AutomationLane
    {
        Steinberg::Vst::ParamID id;
        double start;                                                  // its value before any change
        std::vector<std::pair<Steinberg::int64, double>> changes;      // (sample, value), in time order

        // The lane's value at a sample of the transport: the last change at or before it.
        double at (Steinberg::int64 sample) const;

        // Appends the lane's points for the block of `numSamples` from the transport's `blockStart`.
        void addPoints (std::vector<ParamPoint>& points, Steinberg::int64 blockStart, Steinberg::int32 numSamples) const;
    };
}
