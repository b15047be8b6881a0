#include "EngineRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Counts every heap allocation of the test program while a flag is up: operator new and the C
// allocation functions (JUCE's buffers allocate through malloc and realloc). glibc lets a
// program supply its own malloc and call the library's under its internal names.
extern "C" void* __libc_malloc (size_t);
extern "C" void* __libc_calloc (size_t, size_t);
extern "C" void* __libc_realloc (void*, size_t);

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

TEST (NoAllocation, CountingSeesAllocations)
{
    CountAllocations counter;
    juce::MidiBuffer grown;
    grown.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), 0);
    auto* p = new int (3);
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
