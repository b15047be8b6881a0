#pragma once

#include "widgets/Mslider.h"
#include "widgets/StepEditorRig.h"

#include "engine/ZoStateKeys.h"

#include <cmath>

namespace StepEditorTestSupport
{
    // A value lane editor of one lane, bound to the rig's tree and mounted in its row, with the
    // bar texts the lane row gives (the scale note on pitch lanes, value x 100 or x 127
    // rounded down on the others).
    struct ValueLaneFixture
    {
        static constexpr int height = 69;

        explicit ValueLaneFixture (int laneType = ZoStateKeys::veloLane, int track = 0)
        {
            const auto prefix = ZoStateKeys::laneTypePrefix (laneType) + ZoStateKeys::trackPrefix (track) + "i";
            lane.setAttachment (rig.tree(), rig.undo(), prefix, laneType, track, ZoStateKeys::laneTypeDefault (laneType),
                                juce::NormalisableRange<double> (0.0, 1.0, 0.0, 1.0));

            if (laneType == ZoStateKeys::pitchLane)
                lane.setPitchFlag();
            else
                for (auto& bar : lane.stepSliders)
                    bar.textFromValueFunction = [scale = laneType == ZoStateKeys::lengthLane ? 100.0f : 127.0f] (double v)
                    {
                        return juce::String ((int) std::floor ((float) v * scale));
                    };

            rig.mount (lane, height);
        }

        double value (int track, int step)
        {
            return (double) rig.tree()[ZoStateKeys::stepKey (laneType(), track, 'i', step)];
        }

        // Writes a step as the tree's other writers do, and lets the bars catch up.
        void set (int track, int step, double v)
        {
            rig.tree().setProperty (ZoStateKeys::stepKey (laneType(), track, 'i', step), v, nullptr);
            TestSupport::pumpPastOneShots (5);
        }

        int laneType() const { return lane.laneType; }
        juce::Point<int> at (int step, int y) const { return { 57 * step + 29, y }; }
        MsliderSlider& bar (int step) { return lane.stepSliders[(size_t) step]; }
        int mark (int step, const char* key) { return (int) bar (step).getProperties()[key]; }

        LaneRig rig;
        Mslider lane { rig.processor().globalData, rig.undo() };
    };
}
