#pragma once

#include "plugin/PluginProcessor.h"
#include "plugin/ProcessorOneShots.h"
#include "plugin/TestPlayHead.h"
#include "TestSupport.h"

#include <cmath>
#include <set>

// A processor as a host runs it: prepared, with a transport playing from the start at 120 BPM
// (a sixteenth is 6000 samples at 48 kHz), past the one-shots of its construction, and with
// an empty undo history.
struct PlayingProcessor
{
    PlayingProcessor()
    {
        p.prepareToPlay (48000.0, blockSize);
        p.setPlayHead (&transport);
        ProcessorOneShots::passConstruction (p);
        p.undoManager.clearUndoHistory();
    }

    ~PlayingProcessor() { p.setPlayHead (nullptr); }

    // One block, with the given MIDI input; the steps (0 to 15) where notes start in it.
    std::set<int> block (const juce::MidiBuffer& input = {})
    {
        juce::AudioBuffer<float> audio (2, blockSize);
        juce::MidiBuffer midi (input);
        p.processBlock (audio, midi);
        std::set<int> started;

        for (const auto m : midi)
            if (m.getMessage().isNoteOn())
                started.insert ((int) std::lround ((double) (transport.samples + m.samplePosition) / stepLength) % 16);

        transport.advance (blockSize, 48000.0);
        return started;
    }

    // A note-on on a key (a pattern key, a transposition key) in a block of its own.
    void key (int note)
    {
        juce::MidiBuffer input;
        input.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
        block (input);
    }

    // The steps whose notes start during one pass of the 16 steps.
    std::set<int> oneBar()
    {
        std::set<int> started;

        for (int b = 0; b < (int) (16 * stepLength) / blockSize + 1; ++b)
            for (int step : block())
                started.insert (step);

        return started;
    }

    // An edit as the editor's controls make it: through the undo manager.
    void edit (const char* key, double value) { ZoUndoManager::setProperty (p.mainTree, key, value, &p.undoManager); }

    static constexpr int blockSize = 512;
    static constexpr double stepLength = 6000.0;
    PluginHost::TestPlayHead transport;
    PluginProcessor p;
};
