#pragma once

#include <juce_core/juce_core.h>

#include <csignal>
#include <sys/resource.h>

namespace TestSupport
{
    // A fresh folder under the temporary folder, deleted with everything in it at the end.
    struct TemporaryFolder
    {
        TemporaryFolder();
        ~TemporaryFolder();

        // A file under the folder; writes `text` into it, creating missing folders.
        juce::File write (const juce::String& relativePath, const juce::String& text) const;

        // Every file and folder below, as paths relative to the folder, sorted.
        juce::StringArray listing() const;

        juce::File folder;
    };

    // While one exists, every write of more than zero bytes to a file fails (the file size
    // limit is 0), whoever the process runs as: a read-only folder stops no one who runs as
    // root, as the tests and CI do. Creating and renaming files still work.
    struct ScopedWriteFailure
    {
        ScopedWriteFailure();
        ~ScopedWriteFailure();

    private:
        rlimit previousLimit {};
        void (*previousHandler) (int) = nullptr;
    };
}
