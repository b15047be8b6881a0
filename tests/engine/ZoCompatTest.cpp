/*
 * Checks ZoCompat's numeric helpers against tables of expected results. approximatelyEqual must
 * accept gaps below the smallest normal float outright, or up to epsilon times the larger
 * magnitude, reject NaN, and match infinities only exactly. truncToInt rounds toward zero, maps
 * NaN to zero and clamps huge or infinite inputs to the int limits.
 */
#include "engine/ZoCompat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST (ZoCompat, ApproximatelyEqualFollowsTheAbsoluteAndRelativeRule)
{
    constexpr float eps = std::numeric_limits<float>::epsilon();
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();

    struct Case { float a, b; bool equal; };
    const Case cases[] = {
        { 0.5f, 0.5f, true },
        { 1.0f, 1.0f + eps, true },          // within epsilon times the larger magnitude
        { 1.0f, 1.0f + 2 * eps, false },
        { 1.0e-40f, 0.0f, true },            // below the smallest normal: equal
        { 1.0e-37f, 0.0f, false },           // above it, and no relative slack at zero
        { 1000.0f, std::nextafter (1000.0f, 2000.0f), true },
        { 1000.0f, 1000.0001f, false },     // two steps of the float grid apart
        { inf, inf, true },                  // infinities compare exactly
        { inf, 1.0e30f, false },
        { nan, nan, false },
        { nan, 0.0f, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ZoCompat::approximatelyEqual (c.a, c.b), c.equal) << c.a << " vs " << c.b;

    EXPECT_TRUE (ZoCompat::approximatelyEqual (120.0, 120.0));
    // The gap of about 1e-6 is far above double epsilon times 60, about 1.3e-14, so the pair is
    // unequal.
    EXPECT_FALSE (ZoCompat::approximatelyEqual (60.0, 60.000001));
}

TEST (ZoCompat, TruncToIntNeverLeavesTheIntRange)
{
    struct Case { double in; int out; };
    const Case cases[] = {
        { 2.7, 2 }, { -2.7, -2 }, { 0.0, 0 },
        { std::numeric_limits<double>::quiet_NaN(), 0 },
        { 1.0e20, std::numeric_limits<int>::max() },
        { -1.0e20, std::numeric_limits<int>::min() },
        { std::numeric_limits<double>::infinity(), std::numeric_limits<int>::max() },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ZoCompat::truncToInt (c.in), c.out) << c.in;
}
