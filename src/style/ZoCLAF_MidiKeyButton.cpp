#include "style/ZoCLAF_MidiKeyButton.h"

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
