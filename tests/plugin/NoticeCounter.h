#pragma once

#include "plugin/ProcessorOneShots.h"

#include <gtest/gtest.h>

// Counts the times a processor tells its host that the state the host would save has changed
// (what JUCE's VST3 client passes on as setDirty), and whether any came off the message thread.
struct NoticeCounter : juce::AudioProcessorListener
{
    explicit NoticeCounter (PluginProcessor& p) : processor (p) { processor.addListener (this); }
    ~NoticeCounter() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (! details.nonParameterStateChanged)
            return;

        ++notices;
        offMessageThread = offMessageThread || ! juce::MessageManager::getInstance()->isThisTheMessageThread();
    }

    // The notices so far, once the burst of changes just made has ended.
    int settled()
    {
        EXPECT_TRUE (ProcessorOneShots::passStateNotices (processor)) << "the notice's one-shot never stops running";
        return notices;
    }

    PluginProcessor& processor;
    int notices = 0;
    bool offMessageThread = false;
};
