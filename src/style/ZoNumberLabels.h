#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// Number labels drawn from pre-rendered outlines instead of being typeset at paint time.
// Each entry is the text form of a juce::Path (juce::Path::toString) holding the filled,
// closed outlines of exactly one label; all labels stand on a common baseline. The tables
// are built from constant texts during static initialisation and never change; they are
// generated from the embedded font by tools/GenerateStyleData.cpp (ZoNumberLabelData.cpp).
//
// Readers index the tables directly and clamp their index into the table's range first.

// The signed numbers -100 to +100: entry i shows i - 100 ("-100" ... "-1", "0", "+1" ... "+100").
extern const std::array<juce::String, 201> swgTxts;

// The master clock divisions by clock value 0 to 13: 1/1, 1/2, 1/3, 1/4, 1/6, 1/8, 1/12,
// 1/16, 1/24, 1/32, 1/48, 1/64, 1/96, 1/128.
extern const std::array<juce::String, 14> clkTxts;

// The numbers 0 to 127, without a sign.
extern const std::array<juce::String, 128> numbTxts;

namespace ZoNumberLabels
{
    // The outline of one table entry, every sub-path closed.
    juce::Path restore (const juce::String& entry);

    // Draws one table entry: its outline scaled uniformly to the largest size that fits `box`,
    // centred there and filled in `colour` (non-zero winding). An empty box or outline draws
    // nothing.
    void draw (juce::Graphics& g, const juce::String& entry, juce::Rectangle<float> box, juce::Colour colour);
}
