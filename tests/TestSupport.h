#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace TestSupport
{
    // Runs the message loop (timers, async updates) for about `milliseconds`.
    void pumpMessages (int milliseconds);

    // Runs the message loop until `done` returns true or `timeoutMs` has passed; returns done().
    bool pumpUntil (const std::function<bool()>& done, int timeoutMs = 2000);

    // Runs the message loop until every one-shot timer started so far with a delay shorter than
    // `delayMs` has run (however late the machine runs them): a marker one-shot of that delay,
    // started now, fires after them. False if it did not within 20 s.
    bool pumpPastOneShots (int delayMs);
}
