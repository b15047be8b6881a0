#include "EngineRig.h"
#include "plugin/TestPlayHead.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

// Counts every heap allocation of the test program while a flag is up: operator new and the C
// allocation functions (JUCE's buffers allocate through malloc and realloc).
namespace
{
    std::atomic<bool> counting { false };
    std::atomic<int> allocations { 0 };

    void note() noexcept
    {
        if (counting.load (std::memory_order_relaxed))
            allocations.fetch_add (1, std::memory_order_relaxed);
    }

    struct CountAllocations
    {
        CountAllocations()  { allocations = 0; counting = true; }
        ~CountAllocations() { counting = false; }
        int count() const   { return allocations.load(); }
    };
}

#if defined(__has_feature)
 #if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
  #define KESTRUNE_SANITIZER_ALLOCATOR 1
 #endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
 #define KESTRUNE_SANITIZER_ALLOCATOR 1
#endif

#if KESTRUNE_SANITIZER_ALLOCATOR
// Under a sanitizer the allocator is the sanitizer's own, which calls a hook for every
// allocation of every kind; it must not be replaced (the sanitizer allocates through it
// before its own memory is ready).
#include <sanitizer/allocator_interface.h>

namespace
{
    void onAllocation (const volatile void*, size_t) { note(); }
    void onRelease (const volatile void*) {}

    [[maybe_unused]] const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks (onAllocation, onRelease);
}
#else
// glibc lets a program supply its own malloc and call the library's under its internal names.
extern "C" void* __libc_malloc (size_t);
extern "C" void* __libc_calloc (size_t, size_t);
extern "C" void* __libc_realloc (void*, size_t);

extern "C" void* malloc (size_t size)               { note(); return __libc_malloc (size); }
extern "C" void* calloc (size_t n, size_t size)     { note(); return __libc_calloc (n, size); }
extern "C" void* realloc (void* p, size_t size)     { note(); return __libc_realloc (p, size); }

void* operator new (size_t size)
{
    if (void* p = malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void* operator new[] (size_t size)                                  { return operator new (size); }
void* operator new (size_t size, const std::nothrow_t&) noexcept   { return malloc (size == 0 ? 1 : size); }
void* operator new[] (size_t size, const std::nothrow_t&) noexcept { return malloc (size == 0 ? 1 : size); }
void operator delete (void* p) noexcept                             { std::free (p); }
void operator delete[] (void* p) noexcept                           { std::free (p); }
void operator delete (void* p, size_t) noexcept                     { std::free (p); }
void operator delete[] (void* p, size_t) noexcept                   { std::free (p); }
#endif

TEST (NoAllocation, CountingSeesAllocations)
{
    CountAllocations counter;
    juce::MidiBuffer grown;
    grown.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), 0);
    int* volatile p = new int (3);   // kept, so an optimiser may not leave the pair out
    delete p;
    EXPECT_GE (counter.count(), 2);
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
