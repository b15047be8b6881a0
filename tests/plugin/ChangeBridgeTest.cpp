#include "plugin/PluginProcessor.h"
#include "plugin/ProcessorOneShots.h"
#include "TestSupport.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace
{
    constexpr int muteA = 86, soloA = 90;

    struct Fixture
    {
        Fixture()
        {
            // Construction's timers (template, undo clear) have run, however late.
            ProcessorOneShots::passConstruction (p);
            p.interlockGuard = false;          // as 3000 ms after construction
        }

        float param (int index)
        {
            float v = -1.0f;
            p.getValueFromValueTree (v, index);
            return v;
        }

        std::vector<int> mutesAndSolos()
        {
            std::vector<int> out;

            for (int i = muteA; i < soloA + 4; ++i)
                out.push_back ((int) param (i));

            return out;
        }

        // One block on a thread of its own, as a host's audio thread plays it.
        void blockOnAudioThread (bool bypassed = false)
        {
            std::thread audio ([this, bypassed]
            {
                juce::AudioBuffer<float> buffer (2, 64);
                juce::MidiBuffer midi;

                if (bypassed)
                    p.processBlockBypassed (buffer, midi);
                else
                    p.processBlock (buffer, midi);
            });

            audio.join();
        }

        // Runs the message loop until the eight values are `expected`.
        testing::AssertionResult settlesAt (const std::vector<int>& expected)
        {
            if (TestSupport::pumpUntil ([&] { return mutesAndSolos() == expected; }))
                return testing::AssertionSuccess();

            auto result = testing::AssertionFailure() << "mutes and solos are";

            for (int v : mutesAndSolos())
                result << ' ' << v;

            return result;
        }

        PluginProcessor p;
    };

    // How the interlock's outcome reaches the parameters: while blocks run, the next block
    // (played or bypassed) writes it on the audio thread; with no block yet, or none for a
    // while, the message thread does.
    enum class Road { nextBlock, nextBypassedBlock, noBlocks, blocksStopped };

    const char* nameOf (Road road)
    {
        switch (road)
        {
            case Road::nextBlock:         return "next block";
            case Road::nextBypassedBlock: return "next block bypassed";
            case Road::noBlocks:          return "no blocks";
            case Road::blocksStopped:     return "blocks stopped";
        }

        return "";
    }
}

TEST (ChangeBridge, MuteAndSoloInterlock)
{
    struct Case { const char* name; std::vector<int> before; int index; float value; std::vector<int> after; };
    //                                 mutes A-D    solos A-D
    const Case cases[] = {
        { "solo B on",           { 0, 0, 0, 0,   0, 0, 0, 0 }, soloA + 1, 1.0f, { 1, 0, 1, 1,   0, 1, 0, 0 } },
        { "solo B on over C",    { 1, 1, 0, 1,   0, 0, 1, 0 }, soloA + 1, 1.0f, { 1, 0, 1, 1,   0, 1, 0, 0 } },
        { "solo B off",          { 1, 1, 1, 1,   0, 1, 0, 0 }, soloA + 1, 0.0f, { 0, 1, 0, 0,   0, 0, 0, 0 } },
        { "mute on clears solos",{ 0, 0, 0, 0,   1, 0, 1, 0 }, muteA + 3, 1.0f, { 0, 0, 0, 1,   0, 0, 0, 0 } },
        { "mute off clears solos",{ 0, 1, 1, 1,  1, 0, 0, 0 }, muteA + 2, 0.0f, { 0, 1, 0, 1,   0, 0, 0, 0 } },
    };

    for (const auto road : { Road::nextBlock, Road::nextBypassedBlock, Road::noBlocks, Road::blocksStopped })
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.name) + ", " + nameOf (road));
            Fixture f;
            f.p.prepareToPlay (48000.0, 64);
            f.p.interlockGuard = true;

            for (int i = 0; i < 8; ++i)
                f.p.setValueToValueTree (muteA + i, (float) c.before[(size_t) i]);

            if (road != Road::noBlocks)
                f.blockOnAudioThread();

            f.p.interlockGuard = false;
            f.p.setValueToValueTree (c.index, c.value);

            // The run's guard: it drops 100 ms from now.
            EXPECT_EQ (f.p.getTimerInterval (PluginProcessor::interlockGuardTimer), 100);

            // The model, and so the sound, has the outcome at once; the other parameters wait
            // for it.
            for (int t = 0; t < 4; ++t)
                EXPECT_EQ (f.p.globalData.trackMuted[t].load(), c.after[(size_t) t] == 1) << t;

            auto changedAlone = c.before;
            changedAlone[(size_t) (c.index - muteA)] = (int) c.value;
            EXPECT_EQ (f.mutesAndSolos(), changedAlone);

            // Even once the guard is over, the outcome's own writes start no interlock of
            // their own (a mute written would switch the solo just set off again).
            f.p.timerCallback (PluginProcessor::interlockGuardTimer);

            if (road == Road::nextBlock || road == Road::nextBypassedBlock)
            {
                f.blockOnAudioThread (road == Road::nextBypassedBlock);
                EXPECT_EQ (f.mutesAndSolos(), c.after);
            }

            EXPECT_TRUE (f.settlesAt (c.after));
        }
    }
}

TEST (ChangeBridge, InterlockRestsAtStartUpAndRunsAChangeWithinItsGuardLater)
{
    Fixture f;

    // Right after construction a change reaches only the model.
    PluginProcessor fresh;
    fresh.setValueToValueTree (soloA + 1, 1.0f);
    TestSupport::pumpPastOneShots (20);     // an outcome's write would come 1 ms after
    float muteOfA = -1.0f;
    fresh.getValueFromValueTree (muteOfA, muteA);
    EXPECT_EQ (muteOfA, 0.0f);
    EXPECT_FALSE (fresh.globalData.trackMuted[0].load());

    // Nor is it kept for later: once the guard of the first seconds drops, nothing runs.
    fresh.timerCallback (PluginProcessor::interlockGuardTimer);
    EXPECT_FALSE (fresh.interlockGuard);
    EXPECT_FALSE (fresh.isTimerRunning (PluginProcessor::interlockWriteTimer));
    EXPECT_FALSE (fresh.globalData.trackMuted[0].load());

    // Solo C within 100 ms of solo A: the model plays solo A's outcome at once, and solo C
    // runs once the guard drops (its timer is left to the message loop here).
    f.p.setValueToValueTree (soloA, 1.0f);
    f.p.setValueToValueTree (soloA + 2, 1.0f);

    for (int t = 0; t < 4; ++t)
        EXPECT_EQ (f.p.globalData.trackMuted[t].load(), t != 0) << t;

    EXPECT_TRUE (f.settlesAt ({ 1, 1, 0, 1, 0, 0, 1, 0 }));

    for (int t = 0; t < 4; ++t)
        EXPECT_EQ (f.p.globalData.trackMuted[t].load(), t != 2) << t;
}

TEST (ChangeBridge, TreeKeysReachTheModelAndRemovedKeysReadAsDefaults)
{
    Fixture f;
    auto& tree = f.p.mainTree;
    auto& model = f.p.globalData;

    tree.setProperty ("A_i", 17, nullptr);
    tree.setProperty ("A_j", 0, nullptr);
    tree.setProperty ("C_B_i13", "0.75", nullptr);
    tree.setProperty ("D_A_h", 6.0, nullptr);
    EXPECT_EQ (model.transpose.load(), 17);
    EXPECT_FALSE (model.scaleQuantize.load());
    EXPECT_FLOAT_EQ (model.pitchRows[1].stepValues[0][3].load(), 0.75f);
    EXPECT_EQ (model.lengthRows[0].lastStep[0].load(), 6);

    // A project saved before these keys existed must not drop the transposition to 0, turn
    // quantising off or shorten lanes to one step.
    for (const char* key : { "A_i", "A_j", "C_B_i13", "D_A_h" })
        tree.removeProperty (key, nullptr);

    EXPECT_EQ (model.transpose.load(), 12);
    EXPECT_TRUE (model.scaleQuantize.load());
    EXPECT_FLOAT_EQ (model.pitchRows[1].stepValues[0][3].load(), 0.26f);
    EXPECT_EQ (model.lengthRows[0].lastStep[0].load(), 15);
}

TEST (ChangeBridge, SnapshotEditsStayOutOfTheModel)
{
    Fixture f;
    f.p.snapshotOf (0).setProperty ("B_A_i10", 1, nullptr);
    f.p.snapshotOf (5).setProperty ("C_A_i10", 0.9, nullptr);
    EXPECT_EQ (f.p.globalData.gateRows[0].stepValues[0][0].load(), 0);
    EXPECT_FLOAT_EQ (f.p.globalData.pitchRows[0].stepValues[0][0].load(), 0.26f);
}

TEST (ChangeBridge, BurstOfEditsIsOneUndoStep)
{
    Fixture f;
    f.p.undoManager.clearUndoHistory();

    // Each edit starts the 50 ms wait for the step's end again. The edits come back to back, so
    // that a stall of the machine cannot end the step between two of them.
    for (int i = 0; i < 10; ++i)
    {
        ZoUndoManager::setProperty (f.p.mainTree, "B_A_i1" + juce::String (i % 6), i % 2, &f.p.undoManager);
        ASSERT_TRUE (f.p.isTimerRunning (PluginProcessor::transactionTimer));
        EXPECT_EQ (f.p.getTimerInterval (PluginProcessor::transactionTimer), 50);
    }

    ProcessorOneShots::closeUndoStep (f.p);
    f.p.mainTree.setProperty ("A_i", 3, &f.p.undoManager);   // opens the next step

    EXPECT_TRUE (f.p.undoManager.undo());    // the transposition
    EXPECT_TRUE (f.p.undoManager.undo());    // the whole burst
    EXPECT_FALSE (f.p.undoManager.canUndo());
}

TEST (ChangeBridge, PatternSwitchStoresTheLeftPatternAndRecallsTheNew)
{
    Fixture f;
    auto& tree = f.p.mainTree;
    auto& model = f.p.globalData;

    // Edits in pattern 0, then a switch to 3: "snap1" holds them, "maintree" shows pattern 3.
    tree.setProperty ("B_A_i10", 1, nullptr);
    tree.setProperty ("C_C_i15", 0.6, nullptr);
    tree.setProperty ("Y_a", 3, nullptr);
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return (int) f.p.snapshotOf (0).getProperty ("B_A_i10", -1) == 1; }));
    EXPECT_DOUBLE_EQ ((double) f.p.snapshotOf (0).getProperty ("C_C_i15"), (double) 0.6f);
    EXPECT_EQ ((int) tree.getProperty ("B_A_i10"), 0);
    EXPECT_EQ (f.p.snapshotOf (0).getNumProperties(), 680);

    // Two switches before the first is handled (3 -> 7 -> 9): pattern 3's edits still reach
    // "snap4", and pattern 9 is recalled.
    tree.setProperty ("E_D_i20", 1, nullptr);
    tree.setProperty ("Y_a", 7, nullptr);
    tree.setProperty ("Y_a", 9, nullptr);
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return (int) f.p.snapshotOf (3).getProperty ("E_D_i20", -1) == 1; }));
    TestSupport::pumpPastOneShots (30);
    EXPECT_EQ (model.currentPattern.load(), 9);
    EXPECT_EQ ((int) tree.getProperty ("E_D_i20"), 0);
    EXPECT_EQ (model.holdRows[3].stepValues[3][10].load(), 1);

    // Back to 0: every edit is there again.
    tree.setProperty ("Y_a", 0, nullptr);
    ASSERT_TRUE (TestSupport::pumpUntil ([&] { return (int) tree.getProperty ("B_A_i10") == 1; }));
    EXPECT_DOUBLE_EQ ((double) tree.getProperty ("C_C_i15"), (double) 0.6f);
}

TEST (ChangeBridge, StateLoadDropsAnInterlockOutcomeNotYetWritten)
{
    for (const auto road : { Road::nextBlock, Road::noBlocks })
    {
        SCOPED_TRACE (nameOf (road));
        Fixture f;
        f.p.prepareToPlay (48000.0, 64);
        juce::MemoryBlock saved;
        f.p.getStateInformation (saved);                // every mute and solo off

        if (road == Road::nextBlock)
            f.blockOnAudioThread();

        // Solo B's outcome is in the model but not yet in the parameters when a state arrives.
        f.p.setValueToValueTree (soloA + 1, 1.0f);
        ASSERT_TRUE (f.p.globalData.trackMuted[0].load());
        f.p.setStateInformation (saved.getData(), (int) saved.getSize());

        if (road == Road::nextBlock)
            f.blockOnAudioThread();

        // The outcome's writer has had its turn (1 ms after the change, or again once blocks
        // may have stopped).
        TestSupport::pumpUntil ([&] { return ! f.p.isTimerRunning (PluginProcessor::interlockWriteTimer); });
        EXPECT_EQ (f.mutesAndSolos(), std::vector<int> (8, 0));

        for (int t = 0; t < 4; ++t)
            EXPECT_FALSE (f.p.globalData.trackMuted[t].load()) << t;
    }
}

// Host automation of the mutes and solos on an audio thread, with blocks in between, while
// the message thread changes them as the editor does and drops the interlock's guard after each
// of its changes, as if each run were long past: the change kept then runs on the message
// thread while the audio thread's changes run or are kept. Neither thread may wait on the other for good (a lock taken in
// opposite orders would make them); run under ThreadSanitizer it must report nothing. Bounded
// by iterations, not by time.
TEST (ChangeBridge, InterlockUnderHostAutomationAndEditorChangesAtOnce)
{
    Fixture f;
    constexpr int blockSize = 64;
    f.p.prepareToPlay (48000.0, blockSize);

    std::atomic<bool> editorDone { false }, audioDone { false };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        juce::Random random (7);
        const auto& parameters = f.p.getParameters();

        for (int i = 0; i < 2000000 && ! editorDone; ++i)
        {
            // What the VST3 client does with a parameter change the host queued for a block.
            auto* parameter = parameters[muteA + random.nextInt (8)];
            parameter->setValueNotifyingHost (random.nextBool() ? 1.0f : 0.0f);

            f.p.processBlock (buffer, midi);
            midi.clear();
        }

        audioDone = true;
    });

    juce::Random random (11);

    for (int i = 0; i < 1000; ++i)
    {
        const int index = muteA + random.nextInt (8);
        f.p.setValueToValueTree (index, 1.0f - f.param (index));

        // The lane strip's mute button switches the solos off after the mute.
        if (index < soloA)
            for (int solo = soloA; solo < soloA + 4; ++solo)
                f.p.setValueToValueTree (solo, 0.0f);

        f.p.timerCallback (PluginProcessor::interlockGuardTimer);
        TestSupport::pumpMessages (1);
    }

    editorDone = true;

    // The audio thread finishes its block and stops; it gets many rounds of the message loop
    // for that. If it never does, it waits on this thread, and the test cannot go on.
    for (int i = 0; i < 100000 && ! audioDone; ++i)
        TestSupport::pumpMessages (1);

    if (! audioDone)
    {
        std::fprintf (stderr, "The audio thread never finished: it waits on the message thread.\n");
        std::abort();
    }

    audio.join();

    // Quiet again: once no block has run for a while, the message thread writes whatever
    // outcome was waiting, and the model agrees with the parameters.
    const auto modelAgrees = [&]
    {
        for (int t = 0; t < 4; ++t)
            if (f.p.globalData.trackMuted[t].load() != f.param (muteA + t) > 0.5f)
                return false;

        return true;
    };

    EXPECT_TRUE (TestSupport::pumpUntil (modelAgrees));
}
