#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Shows a folder in the system's file browser. JUCE's own way (juce::File::startAsProcess)
// runs a shell command line on Linux, where a folder name could carry commands of its own; here
// the browser is started as a program with the folder as its one argument ("xdg-open" on Linux),
// never through a shell, and only for a folder that exists.
//
// A seam: while a test holds a ScopedOpener, nothing is started and the test is told the folder
// instead. Message thread only.
namespace ZoFolderOpener
{
    // Returns whether the folder exists and the browser was started for it.
    bool open (const juce::File& folder);

    using Opener = std::function<void (const juce::File&)>;

    struct ScopedOpener
    {
        explicit ScopedOpener (Opener);
        ~ScopedOpener();

        JUCE_DECLARE_NON_COPYABLE (ScopedOpener)

    private:
        Opener previous;
    };
}
