/*
 * Builds all 128 note names once, at construction, from the octave number that HostKind gives note
 * 0 for the host; the default constructor asks JUCE which host this process runs in.
 */
#include "style/NoteDispHandler.h"

#include "plugin/HostKind.h"

namespace
{
    std::array<juce::String, 128> makeNoteNames (int octaveBase)
    {
        static const char* const pitchClasses[] = { "C", "C#", "D", "D#", "E", "F",
                                                    "F#", "G", "G#", "A", "A#", "B" };

        std::array<juce::String, 128> names;

        for (int note = 0; note < (int) names.size(); ++note)
        {
            // With a base of -2, note 0 reads "-C2" and note 60 (60 / 12 = 5, plus -2) reads "C3".
            const auto octave = note / 12 + octaveBase;
            names[(size_t) note] = (octave < 0 ? "-" : "") + juce::String (pitchClasses[note % 12])
                                 + juce::String (std::abs (octave));
        }

        return names;
    }
}

NoteDispHandler::NoteDispHandler()
    : NoteDispHandler (juce::PluginHostType())
{
}

NoteDispHandler::NoteDispHandler (const juce::PluginHostType& host)
    : noteNames (makeNoteNames (HostKind::noteNameOctaveBase (host)))
{
}
