#include "plugin/ZoFileChooser.h"

#include "x11/ZoXFocus.h"

namespace ZoFileChooser
{
namespace
{
    Answerer& installedAnswerer()
    {
        static Answerer answerer;
        return answerer;
    }
}

void launch (std::unique_ptr<juce::FileChooser>& holder, const Request& request, Completion completion)
{
    holder.reset();

    if (const auto& answerer = installedAnswerer())
    {
        answerer (request, std::move (completion));
        return;
    }

    // A file, rather than a folder, makes the dialog open in its folder with its name filled in.
    const auto start = request.proposedName.isNotEmpty() ? request.startFolder.getChildFile (request.proposedName)
                                                         : request.startFolder;
    holder = std::make_unique<juce::FileChooser> (request.title, start, request.wildcard, true, false, request.parent);

    // JUCE drops the completion when the chooser is deleted before it returns.
    auto focusReturn = std::make_shared<ZoXFocus::FocusReturn>();

    holder->launchAsync (request.flags, [done = std::move (completion), focusReturn] (const juce::FileChooser& chooser)
    {
        focusReturn->giveBack();

        if (done)
            done (chooser.getResult());
    });
}

ScopedAnswerer::ScopedAnswerer (Answerer answerer)
    : previous (std::move (installedAnswerer()))
{
    installedAnswerer() = std::move (answerer);
}

ScopedAnswerer::~ScopedAnswerer()
{
    installedAnswerer() = std::move (previous);
}
}
