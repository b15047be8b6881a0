#pragma once

#include "style/ZoCLAF_Base.h"

#include <gtest/gtest.h>

#include <functional>

namespace StyleTestSupport
{
    // Installs the shared base style as the default look-and-feel, as the editor does, so
    // that every typeface name resolves to the embedded font; restores JUCE's own afterwards.
    // The typeface cache is cleared both ways so that no earlier resolution of a name leaks in.
    class StyleFixture : public ::testing::Test
    {
    protected:
        void SetUp() override;
        void TearDown() override;

        juce::SharedResourcePointer<ZoCLAF_Base> style;
    };

    // Paints into a new ARGB image of width x height pixels, cleared to `background`, with
    // everything the callback draws magnified by `scale` (so that one-unit strokes cover whole
    // pixels).
    juce::Image paint (int width, int height, juce::Colour background, float scale,
                       const std::function<void (juce::Graphics&)>& draw);

    // The smallest rectangle holding every pixel that differs from `background` by more than
    // `tolerance` in any channel; empty when there is none.
    juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Colour background, int tolerance = 8);
    juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Rectangle<int> region,
                                    juce::Colour background, int tolerance = 8);

    // The pixel of `region` farthest from `background` (the most fully covered ink).
    juce::Colour strongestInk (const juce::Image& image, juce::Rectangle<int> region, juce::Colour background);

    // Whether two colours agree in every channel within `tolerance`.
    ::testing::AssertionResult coloursMatch (juce::Colour actual, juce::Colour expected, int tolerance = 3);

    //==============================================================================
    // A text button inside a parent (so that disabling the parent disables it), sized and
    // coloured with distinct colours for each id.
    struct TestButton
    {
        TestButton (const juce::String& text, int width, int height);

        // Toggled, held down and enabled (through the parent) as asked.
        TestButton& withState (bool toggled, bool down = false, bool enabled = true);
        TestButton& with (const juce::Identifier& key, const juce::var& value);

        juce::Component parent;
        juce::TextButton button;

        static const juce::Colour off, on, textOff, textOn;
    };

    // Paints the button through `style` as the toolkit would (background, then text) into an
    // image `zoom` times magnified.
    juce::Image paintButton (juce::LookAndFeel& style, juce::TextButton& button, bool highlighted,
                             juce::Colour background = juce::Colours::black, float zoom = 1.0f);

    // A slider inside a parent, with distinct text, background and thumb colours.
    struct TestSlider
    {
        TestSlider (juce::Range<double> range, double value, int width, int height, bool linear = false);

        TestSlider& enabled (bool isEnabled);
        TestSlider& with (const juce::Identifier& key, const juce::var& value);

        juce::Component parent;
        juce::Slider slider;

        static const juce::Colour text, background, thumb;
    };

    // Paints the slider's rotary or linear drawing through `style`.
    juce::Image paintSlider (juce::LookAndFeel& style, juce::Slider& slider, bool linear,
                             juce::Colour background = juce::Colours::black, float zoom = 1.0f);

    // The average position of the pixels of `region` that differ from `background`.
    juce::Point<float> inkCentre (const juce::Image& image, juce::Rectangle<int> region, juce::Colour background, int tolerance = 8);
}
