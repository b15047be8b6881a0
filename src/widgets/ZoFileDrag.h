#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// Drags of files out of the plug-in to the host, handed to the operating system's drag and
// drop. On X11 such a drag must start inside the source's mouseDown or mouseDrag, and no
// virtual display has a drop target: while a test holds a ScopedCapture, a drag is recorded
// instead of started.
//
// Message thread only.
namespace ZoFileDrag
{
    // Starts an external drag of these files (moving not allowed); false if none started.
    bool start (const juce::StringArray& files);

    // For tests: while one exists, start() records each list of files here and reports success.
    struct ScopedCapture
    {
        ScopedCapture();
        ~ScopedCapture();

        std::vector<juce::StringArray> started;

        // Called at the moment a drag would start, with its files.
        std::function<void (const juce::StringArray&)> onStart;

        JUCE_DECLARE_NON_COPYABLE (ScopedCapture)

    private:
        ScopedCapture* previous;
    };
}
