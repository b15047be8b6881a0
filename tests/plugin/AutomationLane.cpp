#include "plugin/AutomationLane.h"

namespace PluginHost
{
double AutomationLane::at (Steinberg::int64 sample) const
{
    auto value = start;

    for (const auto& [when, to] : changes)
        if (when <= sample)
            value = to;

    return value;
}

void AutomationLane::addPoints (std::vector<ParamPoint>& points, Steinberg::int64 blockStart, Steinberg::int32 numSamples) const
{
    const auto last = blockStart + numSamples - 1;
    points.push_back ({ id, 0, at (blockStart) });

    // A change at the first or the last sample is in the point there already.
    for (const auto& [when, value] : changes)
        if (when > blockStart && when < last)
            points.push_back ({ id, (Steinberg::int32) (when - blockStart), value });

    points.push_back ({ id, numSamples - 1, at (last) });
}
}
