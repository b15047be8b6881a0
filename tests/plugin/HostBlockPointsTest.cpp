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

namespace
{
    // A processor with two parameters, "a" and "b", each from 0 to 100, as little as a
    // processor needs to be.
    struct TwoParameters : juce::AudioProcessor
    {
        TwoParameters()
        {
            addParameter (a = new juce::AudioParameterFloat (juce::ParameterID { "a", 1 }, "a", 0.0f, 100.0f, 0.0f));
            addParameter (b = new juce::AudioParameterFloat (juce::ParameterID { "b", 1 }, "b", 0.0f, 100.0f, 0.0f));
        }

        const juce::String getName() const override { return "two"; }
        void prepareToPlay (double, int) override {}
        void releaseResources() override {}
        void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
        double getTailLengthSeconds() const override { return 0.0; }
        bool acceptsMidi() const override { return false; }
        bool producesMidi() const override { return false; }
        juce::AudioProcessorEditor* createEditor() override { return nullptr; }
        bool hasEditor() const override { return false; }
        int getNumPrograms() override { return 1; }
        int getCurrentProgram() override { return 0; }
        void setCurrentProgram (int) override {}
        const juce::String getProgramName (int) override { return {}; }
        void changeProgramName (int, const juce::String&) override {}
        void getStateInformation (juce::MemoryBlock&) override {}
        void setStateInformation (const void*, int) override {}

        juce::AudioParameterFloat* a = nullptr;
        juce::AudioParameterFloat* b = nullptr;
    };

    // The host's setter, as the VST3 client's: the value goes into the parameter.
    void setAndRecord (juce::AudioProcessorParameter& parameter, float value)
    {
        parameter.setValue (value);
        recordSet (parameter, value * 100.0f);
    }
}

// After the plug-in asks the host to read its values again, the values the host read come back
// as its changes of the next block or the one after: each is dropped once, while a value that
// differs is the host's own. The wait ends with the first block that brought one, or after two
// blocks; a block already under way when the host was asked brings none. Script: "ask" (the
// host reads a = 10, b = 20), "|" a block begins, "a=NN" a host value (percent); then the values
// that were set.
TEST (HostBlockPoints, DropsTheValuesAHostHandsBackOfWhatItRead)
{
    struct Case { const char* name; std::vector<std::string> script; std::vector<std::string> set; };

    const Case cases[] = {
        { "handed back with the next block",                 { "ask", "|", "a=10", "b=20", "a=30" },        { "a=30" } },
        { "after the host's own change, a block later",      { "ask", "|", "a=40", "|", "a=10" },          { "a=40" } },
        { "the same value again, in the block after",       { "ask", "|", "a=10", "|", "a=10" },          { "a=10" } },
        { "none handed back: the third block sets it",       { "ask", "|", "|", "|", "a=10" },             { "a=10" } },
        { "none handed back: the second block still waits",  { "ask", "|", "|", "a=10", "b=25" },          { "b=25" } },
        { "the block under way as the host is asked",        { "|", "ask", "a=10", "|", "b=20" },          { "a=10" } },
        { "a second ask starts its own wait",                { "ask", "|", "|", "ask", "|", "a=10", "|", "b=20" }, { "b=20" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TwoParameters processor;
        processor.a->setValueNotifyingHost (0.1f);
        processor.b->setValueNotifyingHost (0.2f);
        RestartEchoes echoes (processor.getParameters());
        HostBlockPoints points (&echoes);
        setCalls.clear();

        for (const auto& act : c.script)
        {
            if (act == "ask")
                echoes.expect();
            else if (act == "|")
                points.begin (setAndRecord);
            else
                points.take (act[0] == 'a' ? (juce::AudioProcessorParameter&) *processor.a : *processor.b, 0,
                             (float) std::stoi (act.substr (2)) / 100.0f, true);
        }

        EXPECT_EQ (setCalls, c.set);
    }
}
