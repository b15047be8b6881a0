#include "engine/ClockReference.h"
#include "plugin/BlockHost.h"
#include "plugin/BrioSeq_ParamProfile.h"
#include "plugin/SameNotes.h"
#include "plugin/StepSong.h"

#include <cstdlib>
#include <functional>
#include <sstream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr double bpm = 120.0;
    constexpr int clock64 = 11;                 // "A_a": 1/64, a step of 1500 samples
    constexpr int blockStart = 10240;           // the block of 1024 that the keys arrive in
    constexpr int64_t numSamples = 14 * 1024;

    constexpr int masterClockIndex = 0, advanceModeIndex = 3, midiTransposeIndex = 4;   // "A_a", "A_d", "A_e"

    // Track A alone, every gate on; step s plays scale degree s in pattern 1, 16 + s in
    // pattern 2 and 32 + s in pattern 3, so the note tells the pattern and the step.
    void setUpPatterns (PluginProcessor& p)
    {
        using namespace ZoStateKeys;
        p.setValueToValueTree (masterClockIndex, (float) clock64);

        for (int pattern = 0; pattern < 3; ++pattern)
            for (int step = 0; step < 16; ++step)
            {
                p.writeLaneKey (pattern, stepKey (gateLane, 0, 'i', step), 1);
                p.writeLaneKey (pattern, stepKey (pitchLane, 0, 'i', step), StepSong::pitchOf (16 * pattern + step));
            }
    }

    std::string noteOnsText (const std::vector<EngineRig::Event>& events)
    {
        std::ostringstream text;

        for (const auto& e : events)
            text << " " << e.note << "@" << e.sample;

        return text.str();
    }
}

// A MIDI key acts at its own sample, never at the start of the block it arrives in, and never
// stands in for another key of its kind in the same block: keys sent inside one block of 1024
// (10240 to 11263) play the same notes at the same samples as the same keys sent in blocks of
// 4 samples. Track A steps every 1500 samples: step 7 begins at 10500, inside the keys' block,
// and step 8 at 12000. Each case also says which notes the keys must give from their block on.
TEST (MidiKeyTiming, EachKeyActsAtItsOwnSample)
{
    struct Case
    {
        const char* name;
        std::function<void (PluginProcessor&)> setUp;
        std::vector<std::pair<int64_t, int>> keys;              // (sample, key)
        std::vector<std::pair<int64_t, int>> expectedNoteOns;   // (sample, scale degree) from 10240 to 13499
    };

    const Case cases[] = {
        { "two triggers of track A: each plays its own step",
          [] (PluginProcessor& p) { p.setValueToValueTree (advanceModeIndex, 2.0f); },
          { { 10300, 12 }, { 10900, 12 } },
          { { 10300, 0 }, { 10900, 1 } } },

        { "a transposition key 301 samples after a step began: that step stays as it was",
          [] (PluginProcessor& p) { p.setValueToValueTree (midiTransposeIndex, 1.0f); },
          { { 10801, 50 } },                                    // two semitones up
          { { 10500, 7 }, { 12000, 8 + 2 } } },

        { "a pattern key after a step began: that step stays in the pattern it began in",
          [] (PluginProcessor& p) { p.mainTree.setProperty ("Y_b", 1, nullptr); },
          { { 10801, 25 } },                                    // pattern 2
          { { 10500, 7 }, { 12000, 16 + 8 } } },

        { "two pattern keys: the step between them plays the first one's pattern",
          [] (PluginProcessor& p) { p.mainTree.setProperty ("Y_b", 1, nullptr); },
          { { 10400, 25 }, { 11000, 26 } },                     // patterns 2, then 3
          { { 10500, 16 + 7 }, { 12000, 32 + 8 } } },

        { "two restarts: each starts the pattern again at the next step",
          [] (PluginProcessor& p)
          {
              p.mainTree.setProperty ("Y_b", 1, nullptr);
              p.setValueToValueTree (BrioSeq_ParamProfile::retrigIndex, 1.0f);
          },
          { { 10400, 24 }, { 11000, 24 } },                     // the playing pattern's key
          { { 10500, 0 }, { 12000, 0 } } },
    };

    const ClockReference::Config clock { "", bpm, sampleRate, 1024, clock64, 0.0f, 0.5f, 0 };
    const int tolerance = (int) ClockReference::driftTolerance (clock);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::vector<int> notes;     // of degrees 0 to 47

        auto run = [&] (int blockSize)
        {
            BlockHost host (sampleRate, bpm, blockSize);
            setUpPatterns (host.p);
            c.setUp (host.p);
            notes.clear();

            for (int degree = 0; degree < 48; ++degree)
                notes.push_back (RowEngineHandler::noteForPitch (host.p.globalData, StepSong::pitchOf (degree)));

            for (const auto& [at, key] : c.keys)
                host.key (at, key);

            return host.play (numSamples, { blockSize });
        };

        const auto played = run (1024);
        const auto reference = run (4);

        // What the keys give, in the reference: its note-ons from the keys' block to the end
        // of step 8.
        std::vector<EngineRig::Event> given;

        for (const auto& e : reference)
            if (e.isNoteOn() && e.sample >= blockStart && e.sample < 13500)
                given.push_back (e);

        bool asExpected = given.size() == c.expectedNoteOns.size();

        for (size_t i = 0; asExpected && i < given.size(); ++i)
            asExpected = std::abs (given[i].sample - c.expectedNoteOns[i].first) <= 1
                      && given[i].note == notes[(size_t) c.expectedNoteOns[i].second];

        EXPECT_TRUE (asExpected) << "note-ons in blocks of 4 samples (note@sample):" << noteOnsText (given);
        EXPECT_TRUE (SameNotes::asReference (played, reference, tolerance));
    }
}
