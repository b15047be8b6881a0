#include "FileTestSupport.h"

namespace TestSupport
{
// A random part in the name: test programs run side by side, and two of them looking for a
// name that does not exist yet could otherwise pick the same one, and one delete the other's.
TemporaryFolder::TemporaryFolder()
    : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                  .getNonexistentChildFile ("kestrune-files-" + juce::Uuid().toString(), {}, false))
{
    folder.createDirectory();
}

TemporaryFolder::~TemporaryFolder()
{
    folder.deleteRecursively();
}

juce::File TemporaryFolder::write (const juce::String& relativePath, const juce::String& text) const
{
    const auto file = folder.getChildFile (relativePath);
    file.getParentDirectory().createDirectory();
    file.replaceWithText (text);
    return file;
}

juce::StringArray TemporaryFolder::listing() const
{
    juce::StringArray paths;

    // Hidden files too: a temporary file left behind must show.
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories,
                                                                juce::File::FollowSymlinks::no))
        paths.add (entry.getFile().getRelativePathFrom (folder));

    paths.sort (false);
    return paths;
}

ScopedWriteFailure::ScopedWriteFailure()
{
    // A write past the limit raises SIGXFSZ, which would end the process; ignored, the write
    // fails with EFBIG instead.
    previousHandler = std::signal (SIGXFSZ, SIG_IGN);
    getrlimit (RLIMIT_FSIZE, &previousLimit);
    rlimit none = previousLimit;
    none.rlim_cur = 0;
    setrlimit (RLIMIT_FSIZE, &none);
}

ScopedWriteFailure::~ScopedWriteFailure()
{
    setrlimit (RLIMIT_FSIZE, &previousLimit);
    std::signal (SIGXFSZ, previousHandler);
}
}
