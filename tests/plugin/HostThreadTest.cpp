#include "plugin/HostThread.h"
#include "plugin/JuceThreadRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// The host's thread is the message thread when JUCE did not make it: the test's main thread
// stands for a host's (its run loop drives the message loop while an editor is open), a thread
// of JUCE's that is the message thread for JUCE's own loop while none is. Threads that are not
// the message thread are never the host's here: not the audio thread, not a host's worker.
TEST (HostThread, IsTheMessageThreadOnlyWhenJuceDidNotMakeIt)
{
    EXPECT_TRUE (HostThread::isCurrent()) << "the main thread, the message thread";

    std::atomic<bool> onOther { true };
    std::thread ([&] { onOther = HostThread::isCurrent(); }).join();
    EXPECT_FALSE (onOther) << "a thread of the host's that is not the message thread";

    std::atomic<bool> onJuces { true }, onJucesMessageThread { true };
    JuceThreadRun::run (false, [&] { onJuces = HostThread::isCurrent(); });
    JuceThreadRun::run (true, [&] { onJucesMessageThread = HostThread::isCurrent(); });
    EXPECT_FALSE (onJuces) << "a thread of JUCE's";
    EXPECT_FALSE (onJucesMessageThread) << "a thread of JUCE's that is the message thread";

    EXPECT_TRUE (HostThread::isCurrent()) << "the main thread, the message thread again";
}
