#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// The display names of MIDI notes 0 to 127, with the octave numbering of the host the
// plug-in runs in: "C3" is middle C in most hosts, "C4" in Pro Tools and Reaper, "C5" in
// Cakewalk and FL Studio. A negative octave is written with the minus in front ("-C2").
// Read-only; shared through juce::SharedResourcePointer<NoteDispHandler>, message thread only.
class NoteDispHandler
{
public:
    // Numbers octaves the way the host this process runs in does.
    NoteDispHandler();

    // Numbers octaves the way `host` does.
    explicit NoteDispHandler (const juce::PluginHostType& host);

    const std::array<juce::String, 128> noteNames;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteDispHandler)
};
