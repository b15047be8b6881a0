#pragma once

#include "TestSupport.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Counts the times a processor tells its host that the state the host would save has changed
// (what JUCE's VST3 client passes on as setDirty), and whether any came off the message thread.
struct NoticeCounter : juce::AudioProcessorListener
{
    explicit NoticeCounter (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~NoticeCounter() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (! details.nonParameterStateChanged)
            return;

        ++notices;
        offMessageThread = offMessageThread || ! juce::MessageManager::getInstance()->isThisTheMessageThread();
    }

    // The notices so far, once a burst of changes just made has had the time to end.
    int settled()
    {
        TestSupport::pumpMessages (150);
        return notices;
    }

    juce::AudioProcessor& processor;
    int notices = 0;
    bool offMessageThread = false;
};
