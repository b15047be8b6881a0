#include "editor/ZoFolderOpener.h"

#include <memory>

namespace ZoFolderOpener
{
namespace
{
    Opener& installedOpener()
    {
        static Opener opener;
        return opener;
    }

   #if JUCE_LINUX || JUCE_BSD
    // The started program is waited for on the message thread, a look every half second for
    // at most a minute, so that it does not linger as a zombie after it has exited.
    void reapLater (std::shared_ptr<juce::ChildProcess> process, int looksLeft)
    {
        if (! process->isRunning() || looksLeft <= 0)
            return;

        juce::Timer::callAfterDelay (500, [process, looksLeft] { reapLater (process, looksLeft - 1); });
    }
   #endif
}

bool open (const juce::File& folder)
{
    if (folder == juce::File() || ! folder.isDirectory())
        return false;

    if (const auto& opener = installedOpener())
    {
        opener (folder);
        return true;
    }

   #if JUCE_LINUX || JUCE_BSD
    auto process = std::make_shared<juce::ChildProcess>();

    if (! process->start (juce::StringArray { "xdg-open", folder.getFullPathName() }, 0))
        return false;

    reapLater (process, 120);
    return true;
   #else
    // Elsewhere JUCE hands the folder to the system without a shell.
    return folder.startAsProcess();
   #endif
}

ScopedOpener::ScopedOpener (Opener opener)
    : previous (std::move (installedOpener()))
{
    installedOpener() = std::move (opener);
}

ScopedOpener::~ScopedOpener()
{
    installedOpener() = std::move (previous);
}
}
