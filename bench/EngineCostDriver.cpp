#include "BusyHost.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <cstdlib>

// The program scripts/callgrind-engine.sh runs under callgrind: a busy session of the hosted
// bundle, played from the transport's start for the given number of blocks (default 375, two
// bars). It prints the note-ons played, so a count of a silent session shows as one.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceRuntime;

    const int blocks = argc > 1 ? std::max (std::atoi (argv[1]), 1) : 375;

    BusyHost host (true);

    if (host.error.isNotEmpty())
    {
        std::fprintf (stderr, "%s\n", host.error.toRawUTF8());
        return 1;
    }

    const int played = host.noteOnsIn (blocks);
    std::printf ("%d note-ons in %d blocks of %d samples\n", played, blocks, host.blockSize);
    return played > 0 ? 0 : 1;
}
