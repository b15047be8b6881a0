/*
 * Tests the model that parameter ids and the audio thread both write. The tests cover the defaults
 * at construction and how parameterChanged maps ids to fields, including the ids it must leave
 * alone. They also cover clamping of the pattern and scale root, the read-once step position,
 * loading one pattern from a snapshot, and the debounced timer that toggles patternValue. A
 * fingerprint of every writable field lets a test show that a write changed nothing. The timer
 * tests pump the message loop through TestSupport until the toggle shows up, then pump on to catch
 * any extra ones.
 */
#include "engine/GlobalData.h"
#include "RowFingerprint.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <thread>

namespace
{
    // Every field that parameterChanged can write, so a test can say "nothing changed".
    std::vector<double> modelFingerprint (GlobalData& m)
    {
        // Values of mixed types are cast to double so the whole state compares as one vector; both
        // sides of a comparison are built in the same order.
        std::vector<double> out {
            (double) m.masterClock, (double) m.swingAmount, (double) m.globalOctave, (double) m.advanceMode,
            (double) m.midiTransposeOn, (double) m.transpose, (double) m.scaleQuantize, (double) m.transposeMode,
            (double) m.retrigger, (double) m.midiPatternOn, (double) m.currentPattern, (double) m.previousPattern,
            (double) m.patternChanged, (double) m.scaleData.root, (double) m.scaleData.rootShift,
            (double) m.scaleData.scaleChanged,
        };

        // The mute flags are atomics and are read with load().
        for (auto& muted : m.trackMuted)
            out.push_back ((double) muted.load());

        // Five lane types by four tracks, with each row's own fingerprint appended, so a lane key
        // that leaks into any row shows up.
        for (int t = 0; t < 5; ++t)
            for (int k = 0; k < 4; ++k)
                m.withRow (t, k, [&] (auto& row)
                {
                    const auto rowData = rowFingerprint (row);
                    out.insert (out.end(), rowData.begin(), rowData.end());
                });

        return out;
    }

    // Counts valueChanged calls, so a test can tell one toggle from none or several.
    struct ValueCounter : juce::Value::Listener
    {
        void valueChanged (juce::Value&) override { ++calls; }
        int calls = 0;
    };
}

TEST (GlobalData, ConstructsWithItsDocumentedValues)
{
    GlobalData m;

    EXPECT_EQ (m.lastHostPosition.load(), -1.0);
    EXPECT_EQ (m.hostBpm.load(), 60.0);
    EXPECT_EQ (m.inverseBpm.load(), 1.0 / 60.0);
    EXPECT_EQ (m.currentPattern.load(), 0);
    EXPECT_EQ (m.previousPattern.load(), -1);
    EXPECT_EQ (m.swingRatio.load(), 1.0f);
    EXPECT_EQ (m.sampleRate.load(), 8000.0);
    EXPECT_EQ (m.blockSize.load(), 16);
    EXPECT_EQ (m.masterClock.load(), 4);
    EXPECT_EQ (m.globalOctave.load(), 2);
    EXPECT_EQ (m.transpose.load(), 12);
    EXPECT_TRUE (m.scaleQuantize.load());
    EXPECT_EQ (m.transposeKeyBase, 36);
    EXPECT_EQ (m.patternKeyBase, 24);
    EXPECT_EQ (m.triggerKeyBase, 12);
    EXPECT_EQ ((int) m.patternValue.getValue(), 0);

    for (int k = 0; k < 4; ++k)
    {
        EXPECT_FALSE (m.trackTriggered[k].load());
        EXPECT_EQ (m.trackTriggerOffset[k].load(), -1);
        EXPECT_FALSE (m.trackMuted[k].load());
    }

    // Each lane type's rows hold its own step default.
    const float defaults[] = { 0.0f, 0.26f, 0.5f, 0.0f, 0.79f };

    // Pattern 11, step 15 is the last cell of each row, so matching there shows the default
    // reaches the far end of the array.
    for (int t = 0; t < 5; ++t)
        for (int k = 0; k < 4; ++k)
            m.withRow (t, k, [&] (auto& row)
            {
                EXPECT_EQ ((float) row.stepValues[11][15].load(), defaults[t]) << t << " " << k;
            });
}

TEST (GlobalData, GlobalKeysSetTheirMirrors)
{
    // Each case reads its field back through a function, so fields of different types all compare
    // as doubles.
    struct Case { const char* id; float value; std::function<double (GlobalData&)> read; double expected; };
    // 7.9 reads 7 and 13.7 reads 13: values are truncated, not rounded.
    const Case cases[] = {
        { "A_a", 7.9f, [] (GlobalData& m) { return (double) m.masterClock; }, 7 },
        { "A_b", -0.5f, [] (GlobalData& m) { return (double) m.swingAmount; }, -0.5 },
        { "A_c", 3.0f, [] (GlobalData& m) { return (double) m.globalOctave; }, 3 },
        { "A_d", 2.0f, [] (GlobalData& m) { return (double) m.advanceMode; }, 2 },
        { "A_e", 0.6f, [] (GlobalData& m) { return (double) m.midiTransposeOn; }, 1 },
        { "A_e", 0.5f, [] (GlobalData& m) { return (double) m.midiTransposeOn; }, 0 },   // strictly above 0.5
        { "A_i", 13.7f, [] (GlobalData& m) { return (double) m.transpose; }, 13 },
        { "A_j", 0.0f, [] (GlobalData& m) { return (double) m.scaleQuantize; }, 0 },
        { "A_k", 1.0f, [] (GlobalData& m) { return (double) m.transposeMode; }, 1 },
        { "A_l", 1.0f, [] (GlobalData& m) { return (double) m.trackMuted[0]; }, 1 },
        { "A_o", 1.0f, [] (GlobalData& m) { return (double) m.trackMuted[3]; }, 1 },
        { "A_t", 1.0f, [] (GlobalData& m) { return (double) m.retrigger; }, 1 },
        { "Y_b", 1.0f, [] (GlobalData& m) { return (double) m.midiPatternOn; }, 1 },
        { "Z_e", 1.0f, [] (GlobalData& m) { return (double) m.scaleData.rootShift; }, 1 },
    };

    for (const auto& c : cases)
    {
        // A fresh model for each case, so one case's write can't satisfy another case's check.
        GlobalData m;
        m.parameterChanged (c.id, c.value);
        EXPECT_EQ (c.read (m), c.expected) << c.id << " " << c.value;
    }
}

TEST (GlobalData, KeysTheModelIgnoresChangeNothing)
{
    GlobalData m;
    const auto before = modelFingerprint (m);

    // Near misses of real ids must all fall through unmatched: extra or missing parts, other
    // prefixes, unknown letters and an empty string.
    for (auto* id : { "A_f", "A_g", "A_h", "A_p", "A_s", "A_x", "A_y", "B_d0", "B_d15", "O_d3",
                      "X_B_a", "X_F_c", "Z_b", "Z_e1", "Z_f5", "Z_g", "sc_presetname", "", "A", "G_A_h",
                      "1_x", "Y_c", "D_A_a", "D_A_b", "C_A_c", "F_B_d" })
        m.parameterChanged (id, 1.0f);

    EXPECT_EQ (modelFingerprint (m), before);
}

TEST (GlobalData, LaneKeysWriteTheCurrentPatternOfTheAddressedRow)
{
    GlobalData m;
    // Switching to pattern 3 first shows that lane writes follow currentPattern. C_E_i12 then
    // lands in pattern 3 at step index 2, while pattern 0 keeps the pitch default 0.26.
    m.parameterChanged ("Y_a", 3.0f);
    m.parameterChanged ("C_E_i12", 0.7f);   // a track letter above "D" means track D

    EXPECT_EQ (m.pitchRows[3].stepValues[3][2].load(), 0.7f);
    EXPECT_EQ (m.pitchRows[3].stepValues[0][2].load(), 0.26f);

    // The first letter picks the lane type and the second the track: B_B_h reaches gateRows[1],
    // E_C_j11 holdRows[2] and F_A_g veloRows[0], all in pattern 3.
    m.parameterChanged ("B_B_h", 5.0f);
    m.parameterChanged ("E_C_j11", 1.0f);
    m.parameterChanged ("F_A_g", 2.0f);
    EXPECT_EQ (m.gateRows[1].lastStep[3].load(), 5);
    EXPECT_EQ (m.holdRows[2].stepLocks[3][1].load(), 1);
    EXPECT_EQ (m.veloRows[0].direction[3].load(), 2);

    // The range of a step-length lane applies to every pattern.
    m.parameterChanged ("D_A_e", 0.2f);
    m.parameterChanged ("D_A_f", 0.9f);
    EXPECT_EQ (m.lengthRows[0].minVal.load(), 0.2f);
    EXPECT_EQ (m.lengthRows[0].maxVal.load(), 0.9f);
}

TEST (GlobalData, PatternKeyIsLimitedToTheTwelvePatterns)
{
    struct Case { float value; int pattern; };
    // Values are truncated and then clamped to 0 to 11. For example, 5.9 gives 5, 12 and infinity
    // give 11, and -2 and NaN give 0.
    const Case cases[] = {
        { 3.0f, 3 }, { 5.9f, 5 }, { 11.0f, 11 }, { 12.0f, 11 }, { 1000.0f, 11 }, { -2.0f, 0 },
        { std::numeric_limits<float>::quiet_NaN(), 0 }, { std::numeric_limits<float>::infinity(), 11 },
    };

    for (const auto& c : cases)
    {
        GlobalData m;
        // Starting at 6 makes every case a real switch, so previousPattern and patternChanged must
        // both change.
        m.currentPattern.store (6);   // none of the cases names the playing pattern
        m.parameterChanged ("Y_a", c.value);
        EXPECT_EQ (m.currentPattern.load(), c.pattern) << c.value;
        EXPECT_EQ (m.previousPattern.load(), 6) << c.value;
        EXPECT_TRUE (m.patternChanged.load()) << c.value;

        // Lane writes after it stay within the rows.
        m.parameterChanged ("B_A_i10", 1.0f);
        // The gate write is read back at the clamped index, which shows it landed within the 12
        // patterns.
        EXPECT_EQ (m.gateRows[0].stepValues[c.pattern][0].load(), 1);
    }
}

// The tree learns of a MIDI pattern key's switch after the audio thread made it: that write
// names the pattern already playing, and switches nothing again.
TEST (GlobalData, APatternKeyNamingThePlayingPatternSwitchesNothing)
{
    GlobalData m;
    m.currentPattern.store (4);
    m.previousPattern.store (1);

    // 4.7 truncates to 4, the playing pattern, so it counts as naming it too.
    for (const float value : { 4.0f, 4.7f })
    {
        m.parameterChanged ("Y_a", value);
        EXPECT_EQ (m.currentPattern.load(), 4) << value;
        EXPECT_EQ (m.previousPattern.load(), 1) << value;
        EXPECT_FALSE (m.patternChanged.load()) << value;
        EXPECT_FALSE (m.isTimerRunning (GlobalData::patternTimer)) << value;
    }
}

TEST (GlobalData, ScaleRootIsLimitedToTwelveRoots)
{
    struct Case { float value; int root; };
    // The root is one less than the value, clamped to 0 to 11: 5 gives 4, 1 and 0 give 0, and 13
    // and 100 give 11.
    const Case cases[] = { { 0.0f, 0 }, { 1.0f, 0 }, { 5.0f, 4 }, { 12.0f, 11 }, { 13.0f, 11 },
                           { 100.0f, 11 }, { -3.0f, 0 }, { std::numeric_limits<float>::quiet_NaN(), 0 } };

    for (const auto& c : cases)
    {
        GlobalData m;
        // The flag is cleared first, so the check proves the root write itself raised it.
        m.scaleData.scaleChanged = false;
        m.parameterChanged ("Z_d", c.value);
        EXPECT_EQ (m.scaleRoot.load(), c.root) << c.value;
        EXPECT_TRUE (m.scaleData.scaleChanged.load()) << c.value;
    }
}

TEST (GlobalData, StepPositionIsReadOnceAndClearsTheFlag)
{
    GlobalData m;
    // currentStep and stepChanged are set as the audio thread would set them.
    m.lengthRows[1].currentStep = 7;
    m.lengthRows[1].stepChanged = 1;

    // getStepPos returns currentStep and clears the flag; a second read still gives the step.
    EXPECT_EQ (m.getStepPos (2, 1), 7);
    EXPECT_EQ (m.lengthRows[1].stepChanged.load(), 0);
    EXPECT_EQ (m.getStepPos (2, 1), 7);

    m.gateRows[0].currentStep = 4;
    m.gateRows[0].stepChanged = 1;
    // Lane type 5 and -1 are out of range: both return 0, and the gate row's flag stays set.
    EXPECT_EQ (m.getStepPos (5, 0), 0);
    EXPECT_EQ (m.getStepPos (-1, 0), 0);
    EXPECT_EQ (m.gateRows[0].stepChanged.load(), 1);
}

TEST (GlobalData, LoadsOnePatternOfEveryRowFromASnapshot)
{
    GlobalData m;
    // Keys absent from the snapshot load their defaults, as lengthRows[0].lastStep reading 15
    // shows.
    juce::ValueTree snapshot ("snap5");
    snapshot.setProperty ("D_B_h", 4, nullptr);
    snapshot.setProperty ("E_C_i11", 1, nullptr);
    snapshot.setProperty ("F_D_i25", 0.1, nullptr);
    snapshot.setProperty ("C_A_g", 3, nullptr);

    // Pattern 0's pitch direction is set to 5 beforehand, so the check can show that loading
    // pattern 4 leaves other patterns alone.
    m.pitchRows[0].setParamVal ("C_A_g", 'g', 5.0f, 0);
    m.loadSinglePatternDataFromVt (snapshot, 4);

    EXPECT_EQ (m.lengthRows[1].lastStep[4].load(), 4);
    EXPECT_EQ (m.holdRows[2].stepValues[4][1].load(), 1);
    EXPECT_EQ (m.veloRows[3].stepValues[4][15].load(), 0.1f);
    EXPECT_EQ (m.pitchRows[0].direction[4].load(), 3);
    EXPECT_EQ (m.pitchRows[0].direction[0].load(), 5);     // other patterns untouched
    EXPECT_EQ (m.lengthRows[0].lastStep[4].load(), 15);     // missing keys read as defaults
}

TEST (GlobalData, PatternSwitchTogglesThePatternValueOnceAfterTheWait)
{
    GlobalData m;
    ValueCounter counter;
    m.patternValue.addListener (&counter);

    // A pattern switch starts patternTimer with an interval of 10 rather than toggling the Value
    // at once.
    m.parameterChanged ("Y_a", 3.0f);
    EXPECT_TRUE (m.isTimerRunning (GlobalData::patternTimer));
    EXPECT_EQ (m.getTimerInterval (GlobalData::patternTimer), 10);

    // A burst of changes restarts the wait: one toggle.
    m.parameterChanged ("Y_a", 4.0f);
    m.parameterChanged ("Y_a", 5.0f);

    // pumpUntil waits for the first toggle. pumpPastOneShots then lets any later timer fire, so a
    // second toggle would be counted.
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return counter.calls > 0; }));
    TestSupport::pumpPastOneShots (60);

    EXPECT_EQ (counter.calls, 1);
    // patternValue flips between 0 and 1 and does not hold the pattern number: after the switch to
    // 5 it reads 1.
    EXPECT_EQ ((int) m.patternValue.getValue(), 1);
    EXPECT_EQ (m.currentPattern.load(), 5);
    // previousPattern follows each write, so after 3, 4 and 5 it is 4, not the 0 the model started
    // from.
    EXPECT_EQ (m.previousPattern.load(), 4);

    // A further switch flips the Value back to 0, which shows it toggles rather than staying at 1.
    m.parameterChanged ("Y_a", 0.0f);
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return counter.calls > 1; }));
    EXPECT_EQ ((int) m.patternValue.getValue(), 0);

    m.patternValue.removeListener (&counter);
}

TEST (GlobalData, PatternTimerRequestedOffTheMessageThreadStartsThroughThePoll)
{
    GlobalData m;
    ValueCounter counter;
    m.patternValue.addListener (&counter);

    // The thread is joined before any pumping, so the request is made and finished entirely off
    // the message thread.
    std::thread audio ([&] { m.startPatternTimer(); });
    audio.join();

    EXPECT_FALSE (m.isTimerRunning (GlobalData::patternTimer));   // never started off-thread
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return counter.calls > 0; }));
    TestSupport::pumpPastOneShots (60);
    EXPECT_EQ (counter.calls, 1);

    m.patternValue.removeListener (&counter);
}

TEST (GlobalData, DestroyingWithAPendingSwitchLeavesNoTimerBehind)
{
    // The pattern Value outlives the model through a Value that shares it: a timer left
    // behind would toggle it after the model is gone (and touch freed memory).
    juce::Value announced;
    ValueCounter counter;

    {
        GlobalData m;
        // referTo makes announced share the underlying value, so it is still alive after m is
        // destroyed.
        announced.referTo (m.patternValue);
        announced.addListener (&counter);
        m.parameterChanged ("Y_a", 2.0f);
        // When m goes out of scope, both the direct switch and an off-thread request are pending.
        std::thread audio ([&] { m.startPatternTimer(); });
        audio.join();

        EXPECT_EQ (m.currentPattern.load(), 2);
        EXPECT_EQ (m.previousPattern.load(), 0);
        EXPECT_TRUE (m.patternChanged.load());
        EXPECT_TRUE (m.isTimerRunning (GlobalData::patternTimer));
    }

    // Pumping gives any surviving timer or poll a chance to fire. No calls and an unchanged 0 show
    // that none did.
    TestSupport::pumpPastOneShots (50);
    EXPECT_EQ (counter.calls, 0);
    EXPECT_EQ ((int) announced.getValue(), 0);
    announced.removeListener (&counter);
}
