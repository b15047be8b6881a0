#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// What the plug-in needs to know about the host it runs in. The decisions go through JUCE's
// named host predicates, never through the numeric values of juce::PluginHostType::HostType,
// which differ between JUCE releases.
namespace HostKind
{
    // Logic and the Steinberg hosts (every Cubase, Nuendo and Wavelab, and Steinberg's test
    // host) start the sequence only just after a beat boundary of their position.
    bool needsBeatSync (const juce::PluginHostType& host) noexcept;

    // The octave number the host gives to MIDI notes 0 to 11: -1 in Pro Tools and Reaper,
    // 0 in Cakewalk and FL Studio, -2 everywhere else (middle C is then "C3").
    int noteNameOctaveBase (const juce::PluginHostType& host) noexcept;

    // Whether the host may resize the editor window: every host but FL Studio. The editor's
    // own corner resizer works everywhere.
    bool mayResizeEditor (const juce::PluginHostType& host) noexcept;
}
