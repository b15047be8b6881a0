#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

// A request from the audio thread to the message thread, made by a MIDI key.
struct MidiRequest
{
    int32_t value = 0;      // kind 0: transposition 0 to 24; kind 1: the pattern key's note number
    int32_t one = 1;
    int32_t offset = 0;     // sample offset of the key in its block
    int32_t kind = 0;       // 0 transposition, 1 pattern

    static constexpr int32_t transposition = 0;
    static constexpr int32_t pattern = 1;
};

// First in, first out, for exactly one producer (the audio thread) and one consumer (the
// message thread), without locks or allocation. A full queue drops the new request rather
// than make the audio thread wait.
class MidiRequestQueue
{
public:
    static constexpr int capacity = 256;

    bool push (const MidiRequest& request) noexcept
    {
        const auto scope = fifo.write (1);

        if (scope.blockSize1 < 1)
            return false;

        items[(size_t) scope.startIndex1] = request;
        return true;
    }

    bool pop (MidiRequest& request) noexcept
    {
        const auto scope = fifo.read (1);

        if (scope.blockSize1 < 1)
            return false;

        request = items[(size_t) scope.startIndex1];
        return true;
    }

    bool isEmpty() const noexcept { return fifo.getNumReady() == 0; }
    int size() const noexcept     { return fifo.getNumReady(); }

private:
    juce::AbstractFifo fifo { capacity + 1 };   // a FIFO of n slots holds n - 1 items
    std::array<MidiRequest, (size_t) capacity + 1> items {};
};
