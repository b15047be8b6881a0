#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace TestSupport
{
    // Runs the message loop (timers, async updates) for about `milliseconds`.
    void pumpMessages (int milliseconds);

    // Runs the message loop until `done` returns true or `timeoutMs` has passed; returns done().
    // The timeout only ends a wait that will never end: a loaded machine may take seconds over
    // what takes milliseconds on an idle one.
    bool pumpUntil (const std::function<bool()>& done, int timeoutMs = 20000);

    // Runs the message loop until every one-shot timer started so far with a delay shorter than
    // `delayMs` has run (however late the machine runs them): a marker one-shot of that delay,
    // started now, fires after them. False if it did not within 20 s.
    bool pumpPastOneShots (int delayMs);

    // Runs the message loop past an editor's start-up one-shots and its processor's (the longest
    // 500 ms), and past the one-shots that those start in turn, however late they run.
    bool pumpPastEditorStartUp();
}
