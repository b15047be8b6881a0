/*
 * True only on the message thread, and only when that thread is not a juce::Thread.
 */
#include "plugin/HostThread.h"

#include <juce_events/juce_events.h>

namespace HostThread
{
    bool isCurrent()
    {
        return juce::MessageManager::existsAndIsCurrentThread() && juce::Thread::getCurrentThread() == nullptr;
    }
}
