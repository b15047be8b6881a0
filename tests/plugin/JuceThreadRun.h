#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace JuceThreadRun
{
    // Runs `job` on a thread that JUCE makes, and waits for it. With `asMessageThread` that
    // thread is the message thread while the job runs, as JUCE's plug-in client on Linux runs
    // its message loop on a thread of its own while no editor is open; the calling thread (the
    // message thread before) is the message thread again afterwards. Nothing runs the message
    // loop meanwhile.
    inline void run (bool asMessageThread, const std::function<void()>& job)
    {
        struct Runner : juce::Thread
        {
            Runner (bool m, const std::function<void()>& j) : juce::Thread ("a thread of JUCE's"), asMessage (m), work (j) {}

            void run() override
            {
                if (asMessage)
                    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();

                work();
            }

            const bool asMessage;
            const std::function<void()>& work;
        } runner (asMessageThread, job);

        runner.startThread();
        runner.waitForThreadToExit (-1);

        if (asMessageThread)
            juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    }
}
