#include "TickBlocks.h"
#include "engine/RowEngineHandler.h"
#include "engine/ZoStateKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace
{
    const std::set<int> chromatic {};   // no pitch class switched on: all twelve
    const std::set<int> major { 0, 2, 4, 5, 7, 9, 11 };

    // Switches on exactly the given semitones and lets the audio side take the new tables.
    void setScale (GlobalData& model, const std::set<int>& on)
    {
        juce::ValueTree tree (ZoStateKeys::scaleTreeType);

        for (int i = 0; i < 12; ++i)
            tree.setProperty (ZoStateKeys::scaleSwitchId (i), on.count (i) ? 1 : 0, nullptr);

        model.scaleData.scaleTree = tree;
        model.scaleData.updateType1ScaleList();
        model.scaleData.swapPendingTables();
    }

    // The middle of the pitch values that select scale degree `degree` of a scale of n classes.
    float pitchForDegree (int degree, int n = 12) { return ((float) degree + 0.5f) / (4.0f * (float) n - 0.5f); }

    using TickBlocks::ticks;
    using TickBlocks::at;
    using TickBlocks::across;

    // Four tracks over one model, with every gate on, steps half a step long and the pitch of
    // step s of track k at chromatic degree s + 20 x pattern (note 24 + s at octave 2).
    struct Tracks
    {
        Tracks()
        {
            timing.samplesPerStep = 3000.0f;

            for (int k = 0; k < 4; ++k)
                for (int p = 0; p < 12; ++p)
                    for (int s = 0; s < 16; ++s)
                    {
                        model.gateRows[k].stepValues[p][s] = 1;
                        model.pitchRows[k].stepValues[p][s] = pitchForDegree (s + (p == 1 ? 20 : 0));
                        model.lengthRows[k].stepValues[p][s] = 0.5f;
                        model.veloRows[k].stepValues[p][s] = 0.5f;
                    }

            for (int k = 0; k < 4; ++k)
            {
                model.lengthRows[k].minVal = 0.0f;
                model.lengthRows[k].maxVal = 1.0f;
                model.veloRows[k].minVal = 0.0f;
                model.veloRows[k].maxVal = 1.0f;
            }
        }

        // One block of the given tracks, in order; the notes they made.
        std::vector<NoteInfo> run (std::vector<float> tickValues, std::initializer_list<int> trackList = { 0 })
        {
            float* channel = tickValues.data();
            juce::dsp::AudioBlock<float> block (&channel, 1, tickValues.size());
            std::vector<NoteInfo> notes;

            for (int k : trackList)
                track[k].process (false, block, notes, out);

            return notes;
        }

        GlobalData model;
        EngineTiming timing;
        RowEngineHandler track[4] { { 0, model, timing }, { 1, model, timing }, { 2, model, timing }, { 3, model, timing } };
        juce::MidiBuffer out;
    };

    std::vector<int> noteNumbers (const std::vector<NoteInfo>& notes)
    {
        std::vector<int> out;

        for (const auto& n : notes)
            out.push_back (n.note);

        return out;
    }
}

//==============================================================================
TEST (TrackPitch, PitchValueBecomesANoteThroughScaleOctaveAndTransposition)
{
    struct Case
    {
        std::set<int> scale;
        int root;
        bool rootShift;
        int octave, transpose;
        bool quantize;
        double pitch;
        int note;
    };

    const Case cases[] = {
        // C major, octave 2: four octaves of the scale from C1.
        { major, 0, false, 2, 12, true, 0.0, 24 },
        { major, 0, false, 2, 12, true, 1.0, 71 },                          // degree 27: B of the fourth octave
        { major, 0, false, 2, 13, true, 0.0, 26 },                          // quantised: one degree up
        { major, 0, false, 2, 13, true, 1.0, 72 },                          // past the top degree into the next octave
        { major, 0, false, 2, 13, false, 0.0, 25 },                         // not quantised: one semitone up
        { major, 0, false, 2, 11, true, 0.0, 23 },                          // one degree below C is B
        { major, 0, false, 2, 0, true, 0.0, 4 },                            // twelve degrees down: E two octaves lower
        { major, 0, false, 2, 0, false, 0.0, 12 },
        // Root D: without the root shift the classes are C# D E F# G A B from C, with it the scale climbs from D.
        { major, 2, false, 2, 12, true, 0.0, 25 },
        { major, 2, true, 2, 12, true, 0.0, 26 },
        { major, 2, true, 2, 12, true, (double) pitchForDegree (6, 7), 37 },
        { major, 2, false, 2, 12, true, (double) pitchForDegree (6, 7), 35 },
        { major, 2, true, 2, 12, true, (double) pitchForDegree (7, 7), 38 },
        // Chromatic: 48 semitones from 12 x octave.
        { chromatic, 0, false, 2, 12, true, 0.0, 24 },
        { chromatic, 0, false, 2, 12, true, 0.5, 47 },
        { chromatic, 0, false, 2, 12, true, 1.0, 71 },
        { chromatic, 5, false, 2, 12, true, 0.0, 24 },
        { chromatic, 5, true, 2, 12, true, 0.0, 29 },
        { chromatic, 5, true, 2, 12, true, 1.0, 76 },
        // Below 0: folded to the pitch class.
        { major, 0, false, 0, 0, false, 0.0, 0 },
        { major, 0, false, 0, 0, false, (double) pitchForDegree (1, 7), 2 },
        { major, 0, false, 0, 0, true, 0.0, 4 },
        { { 11 }, 0, false, 0, 0, true, 0.0, 11 },                          // -133
        // Above 127: into 115 to 126, same pitch class.
        { { 0 }, 0, false, 4, 24, true, 1.0, 120 },                         // degree 15: 228
        { { 2 }, 0, false, 4, 24, true, 1.0, 122 },                         // 230
        { { 7 }, 0, false, 4, 18, true, 0.0, 127 },                         // the top note stays
        { { 7 }, 0, false, 4, 19, true, 0.0, 115 },                         // 139
    };

    for (const auto& c : cases)
    {
        GlobalData model;
        setScale (model, c.scale);
        model.scaleRoot = c.root;
        model.scaleData.rootShift = c.rootShift;
        model.globalOctave = c.octave;
        model.transpose = c.transpose;
        model.scaleQuantize = c.quantize;

        EXPECT_EQ (RowEngineHandler::noteForPitch (model, c.pitch), c.note)
            << "classes " << c.scale.size() << " root " << c.root << " shift " << c.rootShift << " octave " << c.octave
            << " transpose " << c.transpose << " quantise " << c.quantize << " pitch " << c.pitch;
    }
}

TEST (TrackNotes, NoteCarriesTheStepsValues)
{
    Tracks t;
    t.model.pitchRows[2].stepValues[0][1] = pitchForDegree (5);
    t.model.veloRows[2].stepValues[0][1] = 0.25f;
    t.model.holdRows[2].stepValues[0][1] = 1;

    EXPECT_EQ (noteNumbers (t.run (at (0), { 2 })), std::vector<int> { 24 });

    const auto notes = t.run (across (0, 1, 300), { 2 });
    ASSERT_EQ (notes.size(), 1u);
    const auto& n = notes[0];
    EXPECT_EQ (n.track, 2);
    EXPECT_EQ (n.note, 29);
    EXPECT_EQ (n.offset, 300);
    EXPECT_EQ (n.length, 1500 + 300 + 1);
    EXPECT_TRUE (n.hold);
    EXPECT_EQ (n.velocity, 0.25f);
    EXPECT_EQ (n.channel, 1);
    EXPECT_FALSE (n.endPending);
    EXPECT_FALSE (n.skip);

    // No new step, no note; a step whose gate is off, no note.
    EXPECT_TRUE (t.run (at (1), { 2 }).empty());
    t.model.gateRows[2].stepValues[0][2] = 0;
    EXPECT_TRUE (t.run (at (2), { 2 }).empty());
    EXPECT_EQ (noteNumbers (t.run (at (3), { 2 })), std::vector<int> { 27 });
}

TEST (TrackNotes, LengthComesFromStepLengthSwingAndOffset)
{
    struct Case
    {
        float samplesPerStep, swing, lengthValue, maxLength;
        int step, boundary;     // the block reaches `step` at `boundary` (0: from its first sample)
        int length, offset;     // length 0: no note
    };

    const Case cases[] = {
        { 3000.0f, 1.0f, 0.5f, 1.0f, 2, 200, 1500 + 200 + 1, 200 },
        { 3000.0f, 1.25f, 0.5f, 1.0f, 2, 200, 1875 + 200 + 1, 200 },    // even step: the swing ratio
        { 3000.0f, 1.25f, 0.5f, 1.0f, 3, 200, 1125 + 200 + 1, 200 },    // odd step: 2 - ratio
        { 3000.0f, 0.75f, 0.5f, 1.0f, 3, 200, 1875 + 200 + 1, 200 },
        { 3000.0f, 1.25f, 0.5f, 4.0f, 5, 10, 4500 + 10 + 1, 10 },       // two steps long
        { 2999.5f, 1.0f, 0.5f, 1.0f, 2, 0, 1499 + 0 + 1, 0 },           // 1499.75 truncates
        { 3000.0f, 1.0f, 0.5f, 1.0f, 0, 0, 1500 + 1 + 1, 1 },           // step 0 from the first sample: offset 1
        { 3000.0f, 1.0f, 0.0003f, 1.0f, 2, 200, 0, 0 },                 // 0.9 samples: no note
        { 3000.0f, 1.0f, 0.0f, 1.0f, 2, 200, 0, 0 },
    };

    for (const auto& c : cases)
    {
        Tracks t;
        t.timing.samplesPerStep = c.samplesPerStep;
        t.timing.swingRatio = c.swing;
        t.model.lengthRows[0].maxVal = c.maxLength;

        for (int s = 0; s < 16; ++s)
            t.model.lengthRows[0].stepValues[0][s] = c.lengthValue;

        const int before = (c.step + 15) % 16;
        t.run (at (before));
        const auto notes = t.run (c.boundary > 0 ? across (before, c.step, c.boundary) : at (c.step));
        const auto label = ::testing::Message() << "samples per step " << c.samplesPerStep << " swing " << c.swing
                                                << " length " << c.lengthValue << " step " << c.step;

        if (c.length == 0)
        {
            EXPECT_TRUE (notes.empty()) << label;
            continue;
        }

        ASSERT_EQ (notes.size(), 1u) << label;
        EXPECT_EQ (notes[0].length, c.length) << label;
        EXPECT_EQ (notes[0].offset, c.offset) << label;
    }
}

TEST (TrackNotes, MutedTrackMakesNoNoteButKeepsMoving)
{
    Tracks t;
    t.model.trackMuted[0] = true;

    for (int s : { 0, 1, 2 })
        EXPECT_TRUE (t.run (at (s)).empty()) << s;

    EXPECT_EQ (t.track[0].lane (ZoStateKeys::pitchLane).outputStep, 2);
    EXPECT_EQ (t.model.pitchRows[0].currentStep.load(), 2);

    t.model.trackMuted[0] = false;
    EXPECT_EQ (noteNumbers (t.run (at (3))), std::vector<int> { 27 });
}

TEST (TrackNotes, SameNoteFromTwoTracksInOneBlockPlaysOnce)
{
    {
        Tracks t;
        const auto notes = t.run (at (0), { 0, 1, 2 });
        ASSERT_EQ (notes.size(), 1u);
        EXPECT_EQ (notes[0].track, 0);
    }
    {
        Tracks t;
        t.model.pitchRows[1].stepValues[0][0] = pitchForDegree (7);
        const auto notes = t.run (at (0), { 0, 1 });
        EXPECT_EQ (noteNumbers (notes), (std::vector<int> { 24, 31 }));
        EXPECT_EQ (notes[1].track, 1);
    }
    {
        // A muted track makes no note, so it keeps no other track from playing.
        Tracks t;
        t.model.trackMuted[0] = true;
        const auto notes = t.run (at (0), { 0, 1 });
        ASSERT_EQ (notes.size(), 1u);
        EXPECT_EQ (notes[0].track, 1);
    }
}

TEST (TrackNotes, GateModeStepsThePitchOnGatesThatFire)
{
    Tracks t;
    t.model.advanceMode = 1;
    t.model.gateRows[0].stepValues[0][2] = 0;

    std::vector<int> played;

    for (int s : { 0, 1, 2, 3, 3, 4 })
        for (const auto& n : t.run (at (s)))
            played.push_back (n.note);

    EXPECT_EQ (played, (std::vector<int> { 24, 25, 26, 27 }));
}

TEST (TrackNotes, MidiTrigFiresAtTheTriggerOffset)
{
    Tracks t;
    t.model.advanceMode = 2;

    for (int s = 0; s < 16; ++s)
        t.model.gateRows[0].stepValues[0][s] = 0;   // the gate lane's values do not matter

    t.model.trackTriggered[0] = true;
    t.model.trackTriggerOffset[0] = 37;
    auto notes = t.run (at (0));

    ASSERT_EQ (notes.size(), 1u);
    EXPECT_EQ (notes[0].offset, 37);
    EXPECT_EQ (notes[0].length, 1500 + 37 + 1);
    EXPECT_EQ (notes[0].note, 24);
    EXPECT_FALSE (t.model.trackTriggered[0].load());

    // No trigger: nothing, whatever the clock does.
    EXPECT_TRUE (t.run (across (0, 1, 100)).empty());
    EXPECT_TRUE (t.run (at (2)).empty());

    // The next trigger plays the next step.
    t.model.trackTriggered[0] = true;
    t.model.trackTriggerOffset[0] = 400;
    notes = t.run (at (2));
    ASSERT_EQ (notes.size(), 1u);
    EXPECT_EQ (notes[0].offset, 400);
    EXPECT_EQ (notes[0].note, 25);
}

TEST (TrackNotes, LiveHandlerConsumesTheTriggerAndOfflineLeavesIt)
{
    for (int mode : { 0, 1, 2 })
    {
        Tracks live;
        live.model.advanceMode = mode;
        live.model.trackTriggered[1] = true;
        live.model.trackTriggerOffset[1] = 37;
        live.run (at (0), { 1 });
        EXPECT_FALSE (live.model.trackTriggered[1].load()) << "mode " << mode;

        Tracks offline;
        offline.timing.offline = true;
        offline.model.advanceMode = mode;
        offline.model.trackTriggered[1] = true;
        offline.model.trackTriggerOffset[1] = 37;
        const auto notes = offline.run (at (0), { 1 });
        EXPECT_TRUE (offline.model.trackTriggered[1].load()) << "mode " << mode;

        if (mode == 2)
            EXPECT_TRUE (notes.empty());
    }
}

TEST (TrackNotes, PatternChangeRestartsAndRetriggerResetsThePassCount)
{
    struct Case
    {
        const char* name;
        bool retrigger, offline, changePattern, restartFlag;
        int cycleCount;     // after the second block (it was 3)
        int note;           // the second block's note
    };

    // Second block at step 1; pattern 1 plays degree 20 + step.
    const Case cases[] = {
        { "change with retrigger", true, false, true, false, 0, 44 },           // restarted at step 0
        { "change without retrigger", false, false, true, false, 3, 45 },
        { "restart flag with retrigger", true, false, false, true, 0, 24 },
        { "restart flag without retrigger", false, false, false, true, 3, 25 },
        { "restart flag offline", true, true, false, true, 3, 25 },             // the live flag is not the render's
        { "nothing", true, false, false, false, 3, 25 },
    };

    for (const auto& c : cases)
    {
        Tracks t;
        t.model.retrigger = c.retrigger;
        t.timing.offline = c.offline;
        t.timing.cycleCount = 3;

        t.run (at (0));

        t.model.currentPattern = c.changePattern ? 1 : 0;
        t.model.restartFlag = c.restartFlag;
        const auto notes = t.run (at (1));

        EXPECT_EQ (t.timing.cycleCount, c.cycleCount) << c.name;
        EXPECT_EQ (noteNumbers (notes), std::vector<int> { c.note }) << c.name;
    }

    // The first block after construction or a reset is never a change.
    Tracks t;
    t.model.retrigger = true;
    t.timing.cycleCount = 3;
    t.model.currentPattern = 4;
    t.run (at (0));
    EXPECT_EQ (t.timing.cycleCount, 3);

    t.track[0].reset();
    t.model.currentPattern = 5;
    t.run (at (1));
    EXPECT_EQ (t.timing.cycleCount, 3);
}
