#pragma once

#include "style/ZoCLAF_Base.h"

// The style of the MIDI-transposition and MIDI pattern-selection toggles: a rounded box in the
// button colour (button-on colour while on, a little brighter while hovered), a small keyboard
// at the left and the button's text (the key range) beside it. Disabled, the box turns
// 0x0affffff and the ink 0x4cffffff. Draws everything in drawButtonBackground. Shared through
// juce::SharedResourcePointer<ZoCLAF_MidiKeyButton>; message thread only.
class ZoCLAF_MidiKeyButton : public ZoCLAF_Base
{
public:
    ZoCLAF_MidiKeyButton();
    ~ZoCLAF_MidiKeyButton() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;

    // The box the keyboard is fitted into: the left min(w, 24) of the button, less 5 on every
    // side.
    static juce::Rectangle<float> getIconBox (float width, float height) noexcept;

    // A small keyboard in a 14 by 14 square, filled with the even-odd rule: a frame one unit
    // wide, two black keys with the separators below them, and two notches in the bottom edge.
    // Scaled to the button when drawn.
    juce::Path keyIcon;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoCLAF_MidiKeyButton)
};
