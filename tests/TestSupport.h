#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace TestSupport
{
    // Runs the message loop (timers, async updates) for about `milliseconds` of the clock. On a
    // loaded machine that may end before anything has run: wait with the calls below instead,
    // unless nothing depends on what runs meanwhile.
    void pumpMessages (int milliseconds);

    // Runs the message loop until `done` returns true or `timeoutMs` has passed; returns done().
    // The timeout only ends a wait that will never end: a loaded machine may take seconds over
    // what takes milliseconds on an idle one.
    bool pumpUntil (const std::function<bool()>& done, int timeoutMs = 20000);

    // Runs the message loop until every one-shot timer started so far with a delay shorter than
    // `delayMs` has run (however late the machine runs them): a marker one-shot of that delay,
    // started now, fires after them, and the loop handles every message posted before it
    // fired, and those they post in turn, in the same round. False if it did not within 20 s.
    // A hosted bundle runs its own copy of JUCE with timers of its own, which no marker here
    // comes after: wait on what those do.
    bool pumpPastOneShots (int delayMs);

    // Runs the message loop past an editor's start-up one-shots and its processor's (the longest
    // 500 ms), and past the one-shots that those start in turn, however late they run.
    bool pumpPastEditorStartUp();
}
