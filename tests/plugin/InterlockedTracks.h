#pragma once

#include <gtest/gtest.h>

#include <vector>

// Mutes A to D, then solos A to D (0 or 1), as the mute and solo interlock leaves them: no
// track soloed and muted, and with a solo on every other track muted (so at most one solo).
inline testing::AssertionResult interlocked (const std::vector<int>& tracks)
{
    for (int t = 0; t < 4; ++t)
        for (int other = 0; other < 4 && tracks[(size_t) (4 + t)] == 1; ++other)
            if (tracks[(size_t) other] != (other == t ? 0 : 1))
                return testing::AssertionFailure() << "solo " << char ('A' + t) << " with track "
                                                   << char ('A' + other) << (other == t ? " muted" : " playing");

    return testing::AssertionSuccess();
}
