#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The editor's shared palette and the rate of its hover fades. Read-only; shared through
// juce::SharedResourcePointer<BrioSeq_ColorTheme>, message thread only.
class BrioSeq_ColorTheme
{
public:
    BrioSeq_ColorTheme() = default;

    // Entries 12 to 15 are the colours of tracks A to D: read entry 12 + track. Entry 2 is
    // the dark panel background, 3 the fill of the vector icons of section headers and lane
    // rows, 11 the off colour of the step-lock buttons.
    const std::array<juce::Colour, 16> colours { {
        juce::Colour (0xff0d0d0d), juce::Colour (0xff3d4147), juce::Colour (0xff121212), juce::Colour (0xff27282c),
        juce::Colour (0xffffafe4), juce::Colour (0xffedaf91), juce::Colour (0xffffe484), juce::Colour (0xfff6c481),
        juce::Colour (0xff9be198), juce::Colour (0xff8dd0db), juce::Colour (0xff737fbc), juce::Colour (0x734e5257),
        juce::Colour (0xffddbefd), juce::Colour (0xffffbfbf), juce::Colour (0xffebe2b0), juce::Colour (0xffbafdb4),
    } };

    // The rate, in ticks per second, of every hover fade: the general widgets' timers and the
    // editor's clock that ticks the step cells.
    static constexpr int fadeRateHz = 45;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrioSeq_ColorTheme)
};
