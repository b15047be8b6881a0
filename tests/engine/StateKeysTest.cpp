/*
 * Tests the key scheme of ZoStateKeys in both directions. Lane and step keys are built from a lane
 * type, a track and a step, then parsed back to their parts. The other tests cover reading a
 * leading integer, clamping step and track letters, the defaults of keys that are missing, and
 * which keys belong to a pattern. Most cases are tables run in a loop, with the key as the failure
 * message.
 */
#include "engine/ZoStateKeys.h"

#include <gtest/gtest.h>

#include <limits>

using namespace ZoStateKeys;

TEST (StateKeys, BuildsLaneAndStepKeysWithTwoDigitStepNumbers)
{
    // Step numbers are written as 10 plus the step, so every step has two digits: step 0 becomes
    // "10" and step 15 becomes "25".
    EXPECT_EQ (stepKey (pitchLane, 1, 'i', 0).toString(), "C_B_i10");
    EXPECT_EQ (stepKey (pitchLane, 1, 'j', 0).toString(), "C_B_j10");
    EXPECT_EQ (stepKey (gateLane, 0, 'i', 3).toString(), "B_A_i13");
    EXPECT_EQ (stepKey (veloLane, 3, 'i', 15).toString(), "F_D_i25");
    EXPECT_EQ (laneKey (lengthLane, 0, 'h').toString(), "D_A_h");
    EXPECT_EQ (laneKey (holdLane, 2, 'g').toString(), "E_C_g");

    // Round trip over every lane type, track and step. Each key has seven characters, the track
    // letter sits at index 2 and the lane letter at index 0, and all of them read back to the
    // inputs.
    for (int t = 0; t < numLaneTypes; ++t)
        for (int k = 0; k < numTracks; ++k)
            for (int s = 0; s < numSteps; ++s)
            {
                const auto key = stepKey (t, k, 'i', s).toString();
                EXPECT_EQ (key.length(), 7) << key;
                EXPECT_EQ (stepFromKey (key), s) << key;
                EXPECT_EQ (trackFromChar (key[2]), k) << key;
                EXPECT_EQ (laneTypeFromChar (key[0]), t) << key;
            }

    // Snap tree types count from 1, so index 11 gives "snap12".
    EXPECT_EQ (snapTreeType (0).toString(), "snap1");
    EXPECT_EQ (snapTreeType (11).toString(), "snap12");
    EXPECT_EQ (scaleSwitchId (0).toString(), "Z_e1");
    EXPECT_EQ (scaleSwitchId (1).toString(), "Z_f1");
    EXPECT_EQ (scaleSwitchId (11).toString(), "Z_e7");
}

TEST (StateKeys, LeadingIntReadsOnlyTheLeadingNumber)
{
    struct Case { const char* text; int value; };
    // Only an optional sign after leading spaces and then digits are read. "1e5" gives 1 and "0.5"
    // gives 0, text with no digits gives 0, and numbers beyond int saturate to its limits.
    const Case cases[] = {
        { "15.0", 15 }, { "7x", 7 }, { "abc", 0 }, { "", 0 }, { "  -3", -3 }, { "+4", 4 },
        { "1e5", 1 }, { "0.5", 0 }, { "-", 0 }, { "99999999999", std::numeric_limits<int>::max() },
        { "-99999999999", std::numeric_limits<int>::min() },
    };

    for (const auto& c : cases)
        EXPECT_EQ (leadingInt (c.text), c.value) << c.text;
}

TEST (StateKeys, StepFromKeyClampsToTheSixteenSteps)
{
    struct Case { const char* key; int step; };
    // The step is the key's last two characters minus 10, clamped to 0 to 15.
    const Case cases[] = {
        { "B_A_i13", 3 }, { "B_A_i10", 0 }, { "B_A_i25", 15 },
        { "B_A_i05", 0 },   // below 10: step 0
        { "B_A_i99", 15 },  // above 25: step 15
        { "B_A_i5", 0 },    // "i5" has no leading digits
        { "13", 3 },        // short keys are read whole
        { "7", 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (stepFromKey (c.key), c.step) << c.key;
}

TEST (StateKeys, TrackLetterBeyondTheFourTracksSaturates)
{
    // A to D map to tracks 0 to 3. Anything below A reads as 0, anything above D (lower case
    // included) reads as 3.
    EXPECT_EQ (trackFromChar (0), 0);
    EXPECT_EQ (trackFromChar ('@'), 0);
    EXPECT_EQ (trackFromChar ('A'), 0);
    EXPECT_EQ (trackFromChar ('C'), 2);
    EXPECT_EQ (trackFromChar ('D'), 3);
    EXPECT_EQ (trackFromChar ('E'), 3);
    EXPECT_EQ (trackFromChar ('d'), 3);

    EXPECT_EQ (laneTypeFromChar ('A'), -1);
    EXPECT_EQ (laneTypeFromChar ('G'), -1);
}

TEST (StateKeys, DefaultsOfMissingKeys)
{
    struct Case { const char* key; double value; };
    // The float-literal entries are widened to double, so they compare exactly with a default held
    // as that float.
    const Case withDefault[] = {
        { "B_A_h", 15.0 }, { "C_B_g", 0.0 }, { "B_A_i13", 0.0 }, { "C_B_i10", (double) 0.26f },
        { "D_C_i20", 0.5 }, { "E_A_i11", 0.0 }, { "F_D_i25", (double) 0.79f }, { "E_A_j12", 0.0 },
        { "A_i", 12.0 }, { "A_j", 1.0 }, { "A_k", 0.0 }, { "A_x", 0.0 }, { "A_y", 15.0 },
        { "Y_a", 0.0 }, { "Y_b", 0.0 }, { "Z_d", 1.0 }, { "Z_e", 0.0 }, { "Z_e1", 1.0 },
        { "Z_f5", 1.0 }, { "Z_e7", 1.0 }, { "Z_g", 0.0 },
    };

    for (const auto& c : withDefault)
    {
        const auto d = keyDefault (c.key);
        ASSERT_TRUE (d.has_value()) << c.key;
        EXPECT_EQ (*d, c.value) << c.key;
    }

    // Keys that nothing reads while they are missing, and host parameter identifiers.
    for (auto* key : { "A_g", "A_h", "B_d0", "O_d15", "X_B_a", "Z_b", "sc_presetname", "B_A_a",
                       "D_A_e", "A_a", "", "B_A_i1", "Z_e8" })
        EXPECT_FALSE (keyDefault (key).has_value()) << key;
}

TEST (StateKeys, KeysThatBelongToAPattern)
{
    struct Case { const char* key; int laneType; };
    // Only lane letters B to F, a track A to D, and suffixes h, g or a two-digit step on i or j
    // count. Anything else gives -1.
    const Case cases[] = {
        { "B_A_h", 0 }, { "C_D_g", 1 }, { "D_B_i10", 2 }, { "E_C_j25", 3 }, { "F_A_i13", 4 },
        // Host parameters of the lanes, other families, and keys of the wrong shape.
        { "B_A_a", -1 }, { "F_D_f", -1 }, { "A_i", -1 }, { "Y_a", -1 }, { "X_B_a", -1 },
        { "B_E_h", -1 }, { "B_A_i1", -1 }, { "B_A_k13", -1 }, { "B_A_hh", -1 }, { "BxA_h", -1 }, { "", -1 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (patternLaneType (c.key), c.laneType) << c.key;
}
