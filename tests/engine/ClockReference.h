#pragma once

#include <cstdint>
#include <vector>

// Where a playing sequence's steps start, worked out independently of the engine in double
// precision from the clock's definition: the tests compare the engine's notes (in-process or
// through the hosted bundle) with it.
namespace ClockReference
{
    struct Config
    {
        const char* name;
        double bpm;
        double sampleRate;
        int blockSize;
        int masterClock;    // "A_a"
        float swing;        // "A_b"
        float length;       // step-length lane value, 0 to 1
        int numBlocks;
    };

    struct Expected
    {
        int64_t on;     // first sample of the note's step, as the block sees it
        int step;       // the clock step, 0 to 15
    };

    // Whole notes per step for "A_a" 0 to 13.
    double stepFraction (int masterClock);

    // How far (in samples) the engine's single-precision phase may drift from the exact one
    // by the end of a block, plus one sample where a step 0 moves onto a block start.
    double driftTolerance (const Config& c);

    std::vector<Expected> referenceSteps (const Config& c);
}
