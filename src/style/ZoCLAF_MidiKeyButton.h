#pragma once

#include "style/ZoCLAF_Base.h"

// The style of the MIDI-transposition toggle. Shared through
// juce::SharedResourcePointer<ZoCLAF_MidiKeyButton>.
class ZoCLAF_MidiKeyButton : public ZoCLAF_Base
{
public:
    ZoCLAF_MidiKeyButton();
    ~ZoCLAF_MidiKeyButton() override;

    // A small keyboard in a 14 by 14 square, filled with the even-odd rule: a frame one unit
    // wide, two black keys with the separators below them, and two notches in the bottom edge.
    // Scaled to the button when drawn.
    juce::Path keyIcon;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoCLAF_MidiKeyButton)
};
