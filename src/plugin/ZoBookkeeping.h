#pragma once

// Writes that change the state trees without changing what the musician made: a key created
// at its default when a control binds to it, the playing pattern's snapshot refreshed from its
// rows, a pattern switch storing and recalling lanes, a project the host restores, what the
// MIDI pattern and transposition keys choose while the musician plays. They run
// inside a scope of this class, and the processor, which tells the host of every other change
// of its saved state (so that the host marks its project modified), tells it nothing of them.
//
// The scope belongs to the thread that opens it, as the tree listeners that ask run on the
// thread that writes. Scopes nest.
class ZoBookkeeping
{
public:
    ZoBookkeeping() noexcept;
    ~ZoBookkeeping();

    ZoBookkeeping (const ZoBookkeeping&) = delete;
    ZoBookkeeping& operator= (const ZoBookkeeping&) = delete;

    // Whether the calling thread is inside a scope.
    static bool active() noexcept;
};
