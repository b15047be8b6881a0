#include "plugin/HostBlockPoints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
    // What the setter was called with, in order: "<parameter name>=<value>".
    std::vector<std::string> setCalls;

    void recordSet (juce::AudioProcessorParameter& parameter, float value)
    {
        setCalls.push_back (parameter.getName (16).toStdString() + "=" + std::to_string ((int) value));
    }

    juce::AudioParameterFloat makeParameter (const char* name)
    {
        return juce::AudioParameterFloat (juce::ParameterID { name, 1 }, name, 0.0f, 100.0f, 0.0f);
    }
}

// The points of a block come parameter by parameter; they are set in the order of their
// samples (a parameter's own order kept at equal samples), those at the block's start at once,
// and only a point that changes a value ends a span.
TEST (HostBlockPoints, SetsThePointsOfABlockInTheOrderOfTheirSamples)
{
    auto a = makeParameter ("a");
    auto b = makeParameter ("b");
    HostBlockPoints points;
    setCalls.clear();
    points.begin (recordSet);

    points.take (a, 0, 1.0f, false);      // at the block's start: set now
    points.take (a, 300, 2.0f, true);
    points.take (a, 900, 2.0f, false);    // the value at the block's end, changing nothing
    points.take (b, -5, 7.0f, true);      // before the block counts as its start
    points.take (b, 100, 8.0f, true);
    points.take (b, 300, 9.0f, true);

    EXPECT_EQ (setCalls, (std::vector<std::string> { "a=1", "b=7" }));
    EXPECT_EQ (points.nextChange(), 100);

    points.setUpTo (99);
    EXPECT_EQ (setCalls.size(), 2u);

    points.setUpTo (100);
    EXPECT_EQ (setCalls.back(), "b=8");
    EXPECT_EQ (points.nextChange(), 300);

    points.setUpTo (300);
    EXPECT_EQ (setCalls, (std::vector<std::string> { "a=1", "b=7", "b=8", "a=2", "b=9" }));

    // Only the point that changes nothing is left: no span ends for it, and the block's end
    // sets it.
    EXPECT_EQ (points.nextChange(), INT_MAX);
    EXPECT_FALSE (points.isEmpty());
    points.setAll();
    EXPECT_EQ (setCalls.back(), "a=2");
    EXPECT_TRUE (points.isEmpty());

    // A new block forgets what an earlier one left unset.
    points.take (a, 50, 3.0f, true);
    points.begin (recordSet);
    EXPECT_TRUE (points.isEmpty());
}

// A block with more points than there is room for sets the rest at once, as the client did
// before it kept any; nothing is lost.
TEST (HostBlockPoints, PointsBeyondItsRoomAreSetAtOnce)
{
    auto a = makeParameter ("a");
    HostBlockPoints points;
    setCalls.clear();
    points.begin (recordSet);

    for (int i = 0; i < HostBlockPoints::capacity + 2; ++i)
        points.take (a, 1 + i, 5.0f, true);

    EXPECT_EQ (setCalls.size(), 2u);
    points.setAll();
    EXPECT_EQ (setCalls.size(), (size_t) HostBlockPoints::capacity + 2);
}
