/*
 * Keeps a stack of ScopedCapture objects through one function-local static pointer. Each new
 * capture remembers the one before it, and start() hands the files to the newest capture or, when
 * there is none, to JUCE's external file drag.
 */
#include "widgets/ZoFileDrag.h"

namespace ZoFileDrag
{
    namespace
    {
        ScopedCapture*& capture()
        {
            static ScopedCapture* current = nullptr;
            return current;
        }
    }

    bool start (const juce::StringArray& files)
    {
        if (auto* c = capture())
        {
            c->started.push_back (files);

            if (c->onStart)
                c->onStart (files);

            return true;
        }

        // No source component: the operating system takes the view under the pointer.
        return juce::DragAndDropContainer::performExternalDragDropOfFiles (files, false, nullptr, [] {});
    }

    ScopedCapture::ScopedCapture() : previous (capture())
    {
        capture() = this;
    }

    ScopedCapture::~ScopedCapture()
    {
        // Restores the earlier capture, so captures must be destroyed in the reverse order of
        // their creation.
        capture() = previous;
    }
}
