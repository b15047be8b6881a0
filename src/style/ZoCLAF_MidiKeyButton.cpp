#include "style/ZoCLAF_MidiKeyButton.h"

#include "style/ZoStyleRules.h"

ZoCLAF_MidiKeyButton::ZoCLAF_MidiKeyButton()
{
    keyIcon.addRoundedRectangle (0.0f, 0.0f, 14.0f, 14.0f, 1.0f, 1.0f, true, true, true, true);

    // Under the even-odd rule the inner square hollows the body out to a frame, the keys and
    // separators fill in again, and the two small squares cut notches out of the frame.
    const juce::Rectangle<float> parts[] = {
        { 1.0f, 1.0f, 12.0f, 12.0f },  // inside of the frame
        { 3.0f, 1.0f, 3.0f, 8.0f },    // left black key
        { 4.0f, 9.0f, 1.0f, 4.0f },    // separator below it
        { 8.0f, 1.0f, 3.0f, 8.0f },    // right black key
        { 9.0f, 9.0f, 1.0f, 4.0f },    // separator below it
        { 4.0f, 13.0f, 1.0f, 1.0f },   // notch under the left separator
        { 9.0f, 13.0f, 1.0f, 1.0f },   // notch under the right separator
    };

    for (const auto& r : parts)
        keyIcon.addRectangle (r);

    keyIcon.closeSubPath();
    keyIcon.setUsingNonZeroWinding (false);
}

ZoCLAF_MidiKeyButton::~ZoCLAF_MidiKeyButton() = default;

juce::Rectangle<float> ZoCLAF_MidiKeyButton::getIconBox (float width, float height) noexcept
{
    const auto column = juce::jmin (width, 24.0f);
    return ZoStyle::nonNegative ({ 5.0f, 5.0f, column - 10.0f, height - 10.0f });
}

void ZoCLAF_MidiKeyButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                 bool shouldDrawButtonAsHighlighted, bool)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const auto on = ZoStyle::isOn (button);
    const auto enabled = button.isEnabled();

    auto fill = button.findColour (on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId);

    if (shouldDrawButtonAsHighlighted)
        fill = fill.brighter (0.06f);

    g.setColour (enabled ? fill : juce::Colour (0x0affffff));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 2.0f);

    const auto ink = enabled ? button.findColour (on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId)
                             : juce::Colour (0x4cffffff);

    // A button 10 high or less has no room for the keyboard; it is left out rather than drawn
    // at its own 14-unit size.
    auto icon = keyIcon;

    if (ZoStyle::fitIntoBox (icon, getIconBox (w, h)))
    {
        g.setColour (ink);
        g.fillPath (icon);
    }

    const auto column = juce::jmin (w, 24.0f);
    drawText3 (g, button.getButtonText(), "Regular", { column, 0.0f, w - column, h }, 13.0f, ink, juce::Justification::centred);
}

void ZoCLAF_MidiKeyButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
