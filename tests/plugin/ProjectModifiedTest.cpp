#include "plugin/NoticeCounter.h"
#include "plugin/PlayingProcessor.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

// The host marks its project modified when the plug-in tells it that the state it would save
// has changed. Every change the musician makes (in the editor, by undo, by a preset they load)
// tells it once per burst; what the musician did not make (the host's own load, saving, the
// host's own parameter changes) tells it nothing, and neither does what they play with the MIDI
// keys: a project that is only played closes without a question.
using Settled = PlayingProcessor;

TEST (ProjectModified, ANewInstanceAndItsHostsLoadAreNotModified)
{
    PluginProcessor p;
    NoticeCounter counter (p);
    TestSupport::pumpPastOneShots (600);   // every one-shot of construction
    EXPECT_EQ (counter.notices, 0);

    juce::MemoryBlock chunk;
    p.getStateInformation (chunk);
    p.setStateInformation (chunk.getData(), (int) chunk.getSize());
    EXPECT_EQ (counter.settled(), 0);
}

TEST (ProjectModified, ABurstOfEditsTellsTheHostOnce)
{
    Settled s;
    NoticeCounter counter (s.p);

    // A drag over ten steps: each edit starts the notice's one-shot again, and nothing goes
    // while it runs. The test runs it out itself, so that a stall of the machine in the middle
    // of the drag cannot end the burst early.
    for (int step = 0; step < 10; ++step)
    {
        s.edit (("C_A_i" + juce::String (10 + step)).toRawUTF8(), 0.5 + 0.01 * step);
        ASSERT_TRUE (s.p.isTimerRunning (PluginProcessor::stateNoticeTimer)) << step;
        EXPECT_EQ (s.p.getTimerInterval (PluginProcessor::stateNoticeTimer), 50);
    }

    EXPECT_EQ (counter.notices, 0);

    // 50 ms after the last edit: one notice, and the burst is over.
    s.p.timerCallback (PluginProcessor::stateNoticeTimer);
    EXPECT_EQ (counter.notices, 1);
    EXPECT_FALSE (s.p.isTimerRunning (PluginProcessor::stateNoticeTimer));
    EXPECT_EQ (counter.settled(), 1);

    s.edit ("B_A_i10", 1.0);
    EXPECT_EQ (counter.settled(), 2);
    EXPECT_FALSE (counter.offMessageThread);
}

TEST (ProjectModified, WhatTellsTheHostAndWhatDoesNot)
{
    struct Case
    {
        const char* name;
        std::function<void (Settled&)> prepare;   // before the counting starts
        std::function<void (Settled&)> act;
        int notices;
    };

    auto saved = [] (PluginProcessor& p)
    {
        juce::MemoryBlock chunk;
        p.getStateInformation (chunk);
        return chunk;
    };

    const Case cases[] = {
        { "a step", {}, [] (Settled& s) { s.edit ("B_B_i13", 1.0); }, 1 },
        { "a section opened (no undo)", {}, [] (Settled& s) { s.p.mainTree.setProperty ("A_h", 2, nullptr); }, 1 },
        { "a pattern chosen", {}, [] (Settled& s) { s.edit ("Y_a", 3.0); }, 1 },
        { "a pattern pasted into one not shown",
          [] (Settled& s) { s.edit ("B_A_i10", 1.0); },
          [] (Settled& s) { s.p.copyPasteSnapshot (0, 5); }, 1 },
        { "the MIDI transposition key",
          [] (Settled& s) { s.p.setValueToValueTree (4, 1.0f); },
          [] (Settled& s) { s.key (40); }, 0 },
        { "the MIDI pattern key",
          [] (Settled& s) { s.p.mainTree.setProperty ("Y_b", 1, nullptr); },
          [] (Settled& s) { s.key (27); }, 0 },
        { "the playing pattern's key with retrigger on",
          [] (Settled& s) { s.p.mainTree.setProperty ("Y_b", 1, nullptr); s.p.setValueToValueTree (94, 1.0f); },
          [] (Settled& s) { s.key (24); }, 0 },
        { "undo, then redo",
          [] (Settled& s) { s.edit ("B_A_i11", 1.0); },
          [] (Settled& s) { s.p.undoOrRedo (false); ProcessorOneShots::passStateNotices (s.p); s.p.undoOrRedo (true); }, 2 },
        { "a preset loaded, even one holding the same state",
          {},
          [] (Settled& s) { auto xml = s.p.getXmlStateForSaveingPreset(); s.p.loadStateFromXML (&xml, PluginProcessor::StateLoad::choice); }, 1 },
        { "a new preset name", {}, [] (Settled& s) { s.p.setPresetName ("Night Drive"); }, 1 },
        { "the same preset name",
          [] (Settled& s) { s.p.setPresetName ("Night Drive"); },
          [] (Settled& s) { s.p.setPresetName ("Night Drive"); }, 0 },
        { "the host restores another state",
          [] (Settled& s) { s.p.mainTree.setProperty ("A_i", 19, nullptr); },
          [saved] (Settled& s)
          {
              PluginProcessor other;
              other.mainTree.setProperty ("B_C_i15", 1.0, nullptr);
              const auto chunk = saved (other);
              s.p.setStateInformation (chunk.getData(), (int) chunk.getSize());
          }, 0 },
        { "saving the state and a preset",
          [] (Settled& s) { s.edit ("D_A_i12", 0.8); },
          [saved] (Settled& s) { saved (s.p); s.p.getXmlStateForSaveingPreset(); }, 0 },
        { "the host's mute", {}, [] (Settled& s) { s.p.setValueToValueTree (86, 1.0f); }, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Settled s;

        if (c.prepare)
            c.prepare (s);

        ASSERT_TRUE (ProcessorOneShots::passStateNotices (s.p));
        NoticeCounter counter (s.p);
        c.act (s);

        // The MIDI keys reach the trees from the message thread once blocks have run.
        for (int i = 0; i < 10; ++i)
        {
            s.block();
            TestSupport::pumpPastOneShots (10);
        }

        EXPECT_EQ (counter.settled(), c.notices);
        EXPECT_FALSE (counter.offMessageThread);
    }
}
