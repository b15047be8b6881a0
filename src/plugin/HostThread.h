#pragma once

// Whether the calling thread is the host's own: the thread its user interface runs on, where a
// host expects the plug-in's calls into its component handler and runs what they ask at once.
//
// JUCE's plug-in client on Linux runs its message loop on a thread of its own while no editor
// of the process is attached, and on the host's thread (through the host's run loop) while one
// is. So the message thread is the host's exactly when it is not a thread that JUCE made. A
// host's own threads are never JUCE's: a host built with JUCE has its own copy of it, whose
// threads this plug-in's copy does not know. On other platforms the message thread is always
// the host's.
namespace HostThread
{
    // Any thread. Off the message thread it looks at nothing else.
    bool isCurrent();
}
