#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace TestSupport
{
    // Runs the message loop (timers, async updates) for about `milliseconds`.
    void pumpMessages (int milliseconds);

    // Runs the message loop until `done` returns true or `timeoutMs` has passed; returns done().
    bool pumpUntil (const std::function<bool()>& done, int timeoutMs = 2000);
}
