#include "editor/HostWindowStandIn.h"

namespace EditorTestSupport
{
HostWindowStandIn::HostWindowStandIn (juce::Component& e, Rule r)
    : window (e.getLocalBounds()),
      editor (&e),
      rule (r),
      first (e.getLocalBounds())
{
    editor->addComponentListener (this);
}

HostWindowStandIn::~HostWindowStandIn()
{
    if (editor != nullptr)
        editor->removeComponentListener (this);
}

const char* HostWindowStandIn::nameOf (Rule r)
{
    return r == Rule::followsSize ? "a host window that follows the editor"
                                  : "a host window kept at least at its first size";
}

void HostWindowStandIn::componentMovedOrResized (juce::Component& c, bool, bool wasResized)
{
    const auto asked = c.getLocalBounds();

    // The size given is not a request; one the editor takes while it gets it is (the editor's
    // listeners may hear of it twice, the second time as the given size's notice).
    if (! wasResized || (givingSize && asked == window) || (! requests.empty() && requests.back() == asked && givingSize))
        return;

    requests.push_back (asked);
    window = asked;

    if (rule == Rule::keepsFirstSize)
        window = { juce::jmax (first.getWidth(), asked.getWidth()), juce::jmax (first.getHeight(), asked.getHeight()) };

    if (window != asked)
        triggerAsyncUpdate();
}

void HostWindowStandIn::componentBeingDeleted (juce::Component&)
{
    cancelPendingUpdate();
    editor = nullptr;
}

void HostWindowStandIn::handleAsyncUpdate()
{
    if (editor == nullptr || editor->getLocalBounds() == window)
        return;

    const juce::ScopedValueSetter<bool> giving (givingSize, true);
    editor->setSize (window.getWidth(), window.getHeight());
}
}
