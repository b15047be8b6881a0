#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// Every file and folder dialog of the plug-in opens here: the preset and scale commands and
// the folder choices of the settings. JUCE opens the platform's own dialog, which a test can
// neither see nor answer.
//
// A seam: while a test holds a ScopedAnswerer, no dialog opens; the test is handed what the
// dialog would have asked and the completion, and answers when it likes (an empty file means
// the dialog was dismissed). When a dialog closes, the X keyboard focus goes back to the
// window that had it when the dialog opened (a host's), if it is then in one of our windows or
// nowhere (ZoXFocus::FocusReturn). Message thread only.
namespace ZoFileChooser
{
    struct Request
    {
        juce::String title;
        juce::File startFolder;
        juce::String proposedName;             // the file name a save dialog offers, if any
        juce::String wildcard;                 // empty for every file
        int flags = 0;                         // juce::FileBrowserComponent flags
        juce::Component* parent = nullptr;     // the dialog's owner, if any
    };

    // The chosen file or folder; an empty juce::File when the dialog was dismissed. Runs later,
    // on the message thread, and never after the holder has been reset or destroyed.
    using Completion = std::function<void (const juce::File&)>;

    // Closes the dialog that `holder` held (its completion is dropped), then opens a new one,
    // held by `holder`, and returns at once.
    void launch (std::unique_ptr<juce::FileChooser>& holder, const Request& request, Completion completion);

    using Answerer = std::function<void (const Request&, Completion)>;

    // For tests: while one exists, launch opens nothing and hands its request to the answerer.
    struct ScopedAnswerer
    {
        explicit ScopedAnswerer (Answerer);
        ~ScopedAnswerer();

        JUCE_DECLARE_NON_COPYABLE (ScopedAnswerer)

    private:
        Answerer previous;
    };
}
