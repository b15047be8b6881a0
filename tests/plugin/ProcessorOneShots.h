#pragma once

#include "plugin/PluginProcessor.h"
#include "TestSupport.h"

// Waits on the processor's one-shots by what they do, never by the clock, so that a loaded
// machine, which runs them late, sees the same as an idle one.
namespace ProcessorOneShots
{
    // Runs the message loop past the one-shots a new processor starts (the scale tables, the
    // commands to an editor).
    inline void passConstruction (PluginProcessor&)
    {
        TestSupport::pumpPastOneShots (150);
    }

    // Runs the message loop until the notice of every change made so far has gone to the host:
    // the MIDI keys' requests reach the trees from one-shots of 1 and 10 ms, and each change
    // there (re)starts the notice's one-shot of 50 ms. Each round passes every one-shot started
    // before it with a shorter delay. False if the notice's one-shot is still running after
    // many rounds (something keeps restarting it).
    inline bool passStateNotices (PluginProcessor& p)
    {
        for (int round = 0; round < 20; ++round)
        {
            TestSupport::pumpPastOneShots (100);

            if (! p.isTimerRunning (PluginProcessor::stateNoticeTimer))
                return true;
        }

        return false;
    }

    // Runs the message loop until the undo step under way is closed, as the processor closes
    // it 50 ms after the last change.
    inline void closeUndoStep (PluginProcessor& p)
    {
        TestSupport::pumpUntil ([&p] { return ! p.isTimerRunning (PluginProcessor::transactionTimer); });
    }
}
