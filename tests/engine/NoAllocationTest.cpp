#include "AllocationCounter.h"
#include "EngineRig.h"
#include "plugin/TestPlayHead.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace
{
    using CountAllocations = AllocationCounter::AllThreads;
}

TEST (NoAllocation, CountingSeesAllocations)
{
    CountAllocations counter;
    juce::MidiBuffer grown;
    grown.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), 0);
    int* volatile p = new int (3);   // kept, so an optimiser may not leave the pair out
    delete p;
    EXPECT_GE (counter.count(), 2);
}

// A counter of one thread counts that thread's allocations and releases, each once, and none
// of another thread's made meanwhile.
TEST (NoAllocation, ThreadCounterSeesOnlyItsThread)
{
    std::atomic<bool> go { false }, done { false };
    std::thread other ([&]
    {
        while (! go.load())
            std::this_thread::yield();

        for (int i = 0; i < 5; ++i)
            ::operator delete (::operator new (16));

        std::free (std::malloc (16));
        done = true;
    });

    AllocationCounter::Counts counts;

    {
        AllocationCounter::ThisThread counter;
        go = true;

        while (! done.load())
            std::this_thread::yield();

        void* p = ::operator new (16);
        ::operator delete (p);
        counts = counter.counts();
    }

    other.join();
    EXPECT_EQ (counts.allocations, 1);
    EXPECT_EQ (counts.releases, 1);
}

TEST (NoAllocation, AudioBlocksAfterPrepare)
{
    // Four tracks playing with swing, shuffled and random lanes, held notes, pattern changes,
    // mutes, a forced note-off, a stop with its sweep, and blocks longer than announced.
    EngineRig::Rig rig;
    auto& m = rig.model;
    m.swingAmount = 0.6f;

    for (int track = 0; track < 4; ++track)
    {
        rig.setGates (track, true);

        for (int p = 0; p < 12; ++p)
        {
            m.pitchRows[track].direction[p] = 5;
            m.veloRows[track].direction[p] = 4;
            m.lengthRows[track].direction[p] = 2;
            m.gateRows[track].lastStep[p] = 15 - track;

            for (int s = 0; s < 16; ++s)
            {
                m.pitchRows[track].stepValues[p][s] = (float) ((s * 7 + track * 3) % 16) / 15.0f;
                m.holdRows[track].stepValues[p][s] = (s % 5 == 0) ? 1 : 0;
                m.lengthRows[track].stepValues[p][s] = 0.3f + 0.05f * (float) s;
            }
        }
    }

    juce::MidiBuffer out;
    out.ensureSize (1 << 16);
    auto run = [&] (int numSamples)
    {
        out.clear();
        auto position = rig.transport.position();
        rig.engine.processBlock (out, position, numSamples);
        rig.transport.advance (numSamples);
    };

    for (int i = 0; i < 50; ++i)   // warm up: let every lane refill its order once
        run (512);

    CountAllocations counter;

    for (int i = 0; i < 2000; ++i)
    {
        if (i % 300 == 100)
        {
            m.currentPattern = (m.currentPattern + 1) % 12;
            m.patternChanged = true;
        }

        m.trackMuted[1] = (i / 150) % 2 == 1;
        m.trackTriggered[i % 4] = true;

        if (i == 700)
            rig.engine.forceNoteOff();

        rig.transport.playing = ! (i >= 1200 && i < 1210);
        run (i % 97 == 0 ? 2048 : 512);
    }

    EXPECT_EQ (counter.count(), 0);
}

TEST (NoAllocation, ProcessorBlocksWithMidiInput)
{
    // The processor's whole block: MIDI input mapping (transposition, pattern and trigger
    // keys, with their requests queued), the scale swap and the engine.
    PluginHost::TestPlayHead head;

    PluginProcessor p;
    p.setPlayHead (&head);
    p.prepareToPlay (48000.0, 512);
    p.setValueToValueTree (4, 1.0f);                   // MIDI transposition on
    p.mainTree.setProperty ("Y_b", 1, nullptr);        // MIDI pattern keys on

    for (int track = 0; track < 4; ++track)
        for (int s = 0; s < 16; ++s)
            p.globalData.gateRows[track].stepValues[0][s] = 1;

    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    midi.ensureSize (1 << 16);

    auto run = [&] (int i)
    {
        midi.clear();

        if (i % 7 == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 40 + i % 12, (juce::uint8) 90), i % 512);

        if (i % 50 == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 24 + (i / 50) % 2, (juce::uint8) 90), 3);

        p.processBlock (audio, midi);
        head.advance (512, 48000.0);
    };

    // Blocks run on a thread of their own, as a host's audio thread: timer starts then go
    // through the processor's flags.
    std::thread warmUp ([&] { for (int i = 0; i < 50; ++i) run (i); });
    warmUp.join();

    // The thread is made, and has started, before counting starts: making it allocates, and
    // so does a sanitizer's set-up of a new thread, inside the thread.
    std::atomic<bool> started { false }, go { false };
    std::thread audioThread ([&]
    {
        started = true;

        while (! go.load())
            std::this_thread::yield();

        for (int i = 0; i < 300; ++i)
            run (i);
    });

    while (! started.load())
        std::this_thread::yield();

    int counted = -1;

    {
        CountAllocations counter;
        go = true;
        audioThread.join();
        counted = counter.count();
    }

    EXPECT_EQ (counted, 0);
}
