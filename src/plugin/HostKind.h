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

    // JUCE names neither of the two hosts below: they are told by a name of their own.

    // Whether the host keeps a cache of the parameters' values that it fills with zeros after
    // it has set a new instance up, and fills with the plug-in's values again only when a state
    // is loaded or the plug-in says that its parameter values changed: Carla, whose VST3 host
    // gives the name of its own program or library ("Carla", "carla-bridge-native", ...).
    // Its parameter view and the nudges there start from that cache.
    bool cachesParameterValuesUntilTold (const juce::String& vst3HostName);

    // Whether the host keeps a stepped VST3 parameter of more than two values as a whole number
    // of its own: Qtractor (its program "qtractor") takes the step count as the parameter's
    // range but keeps the 0 to 1 value it is given, saves that as a whole number and sets it
    // back when the project opens and on its own Undo, which brings such a parameter back at
    // its lowest. `hostPath` is the host program's path.
    bool keepsSteppedValuesWhole (const juce::String& hostPath);

    // Whether the host's Undo and Redo of a parameter swap the value with a copy of the
    // parameters' values of its own, which follows the plug-in only through edits and through
    // the host's reads of the edit controller (before a save, and in a restart): Qtractor, told
    // by its program's file name (`hostPath`) or by the name its VST3 host gives.
    bool undoesFromItsOwnCopy (const juce::String& vst3HostName, const juce::String& hostPath);
}
