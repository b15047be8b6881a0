#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace EditorTestSupport
{
    // A host's window around an editor, as far as its size goes. The editor asks for a size by
    // taking it; the window then has that size (followsSize, as Qtractor), or that size but
    // never less than the window's first size in either direction (keepsFirstSize, as Ardour).
    // A message later, as a host does once its window has its new size, the window's size is
    // given to the editor when the two differ. The first size is the editor's when this is made.
    class HostWindowStandIn : private juce::ComponentListener,
                              private juce::AsyncUpdater
    {
    public:
        enum class Rule { followsSize, keepsFirstSize };

        HostWindowStandIn (juce::Component& editor, Rule rule);
        ~HostWindowStandIn() override;

        // The window's size, and every size the editor asked for, in order.
        juce::Rectangle<int> window;
        std::vector<juce::Rectangle<int>> requests;

        static const char* nameOf (Rule);

    private:
        void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
        void componentBeingDeleted (juce::Component&) override;
        void handleAsyncUpdate() override;

        juce::Component* editor;
        const Rule rule;
        const juce::Rectangle<int> first;
        bool givingSize = false;

        JUCE_DECLARE_NON_COPYABLE (HostWindowStandIn)
    };
}
