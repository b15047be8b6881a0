/*
 * Runs JUCE's message loop on the test thread: pumpUntil dispatches one system-queue message at a
 * time, sleeping a millisecond when none waits, until a condition holds or a deadline passes, and
 * the other helpers build on it.
 */
#include "TestSupport.h"

#include <memory>

namespace juce
{
    // JUCE's own dispatch step; its message loop calls it the same way.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace TestSupport
{
    void pumpMessages (int milliseconds)
    {
        pumpUntil ([] { return false; }, milliseconds);
    }

    bool pumpPastOneShots (int delayMs)
    {
        // Shared so that the flag outlives this call when the marker fires after a timed-out wait.
        auto fired = std::make_shared<bool> (false);
        juce::Timer::callAfterDelay (delayMs, [fired] { *fired = true; });
        return pumpUntil ([fired] { return *fired; }, 20000);
    }

    bool pumpPastEditorStartUp()
    {
        const bool started = pumpPastOneShots (600);
        return pumpPastOneShots (600) && started;
    }

    bool pumpUntil (const std::function<bool()>& done, int timeoutMs)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (! done())
        {
            // done() is asked once more, so a condition met by the last message still counts.
            if (juce::Time::getMillisecondCounter() >= end)
                return done();

            if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (1);
        }

        return true;
    }
}
