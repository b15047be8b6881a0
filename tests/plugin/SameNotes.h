#pragma once

#include "engine/EngineRig.h"

#include <gtest/gtest.h>

#include <vector>

// Whether a run plays what a reference run plays, judged note number by note number: the same
// note-ons (with their velocities) and note-offs in the same order, each within `tolerance`
// samples of the reference's. Two runs in different blocks may differ by a sample where the
// engine moves an event at a block's edge (a step 0 that begins on a block's first sample
// sounds on the second, a new note on a block's first sample while the same pitch sounds
// starts on the second, a note-off due on the next block's first sample goes on this block's
// last), and by the drift of the step clock's single-precision phase over a long block
// (ClockReference::driftTolerance gives both together). Events other than note-ons and
// note-offs are not compared.
namespace SameNotes
{
    ::testing::AssertionResult asReference (const std::vector<EngineRig::Event>& played,
                                            const std::vector<EngineRig::Event>& reference, int tolerance);

    // How many note-ons of the given note numbers the events hold.
    int noteOnsOf (const std::vector<EngineRig::Event>& events, const std::vector<int>& notes);
}
