#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The two views of the pattern selector: the grid PatternButton and the keyboard
// PatternButton2. The pattern panel shows one of them at a time. For now they draw nothing.

class PatternButton : public juce::Component
{
public:
    PatternButton();
    ~PatternButton() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternButton)
};

class PatternButton2 : public juce::Component
{
public:
    PatternButton2();
    ~PatternButton2() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternButton2)
};
