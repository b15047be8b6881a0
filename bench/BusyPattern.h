#pragma once

#include "engine/GlobalData.h"

// The pattern the engine and render benchmarks play: all four tracks with every gate on,
// moving pitches, at 120 BPM in sixteenths with swing.
inline void fillBusyPattern (GlobalData& model)
{
    model.hostBpm = 120.0;
    model.masterClock = 7;
    model.swingAmount = 0.5f;

    for (int track = 0; track < 4; ++track)
        for (int p = 0; p < 12; ++p)
            for (int s = 0; s < 16; ++s)
            {
                model.gateRows[track].stepValues[p][s] = 1;
                model.pitchRows[track].stepValues[p][s] = (float) ((s * 5 + track * 4) % 16) / 15.0f;
            }
}
