#include "widgets/ZoKeyNavigation.h"

#include "widgets/AniControls.h"

#include <algorithm>

namespace
{
    bool isControl (juce::Component& c)
    {
        return dynamic_cast<juce::Button*> (&c) != nullptr || dynamic_cast<juce::Slider*> (&c) != nullptr;
    }

    // The controls inside `parent` that show some of themselves within `seen`, the part of the
    // box (in its coordinates) that the parent's parents leave on show. JUCE draws a child only
    // within its parent's bounds: a control of no size, or one outside the box or outside a
    // parent's bounds, shows nothing, and the keys pass it by.
    void collect (juce::Component& box, juce::Component& parent, juce::Rectangle<int> seen,
                  std::vector<juce::Component*>& into)
    {
        for (auto* child : parent.getChildren())
        {
            if (! child->isVisible())
                continue;

            const auto shown = box.getLocalArea (child, child->getLocalBounds()).getIntersection (seen);

            if (shown.isEmpty())
                continue;

            if (! isControl (*child))
                collect (box, *child, shown, into);
            else if (child->isEnabled())
                into.push_back (child);
        }
    }

    void showHighlight (juce::Component* c, bool on)
    {
        if (auto* control = dynamic_cast<ZoKeyHighlight*> (c))
            control->setKeyHighlight (on);
        else if (c != nullptr)
            c->repaint();
    }

    bool isOn (juce::Component* c)
    {
        auto* button = dynamic_cast<juce::Button*> (c);
        return button != nullptr && button->getToggleState();
    }
}

ZoKeyNavigation::ZoKeyNavigation (juce::Component& b, std::function<void()> closeBox)
    : box (b), close (std::move (closeBox))
{
}

ZoKeyNavigation::~ZoKeyNavigation()
{
    reset();
}

juce::Component* ZoKeyNavigation::highlighted() const
{
    return current.getComponent();
}

void ZoKeyNavigation::reset()
{
    showHighlight (current.getComponent(), false);
    current = nullptr;
}

std::vector<juce::Component*> ZoKeyNavigation::controls() const
{
    std::vector<juce::Component*> all;
    collect (box, box, box.getLocalBounds(), all);

    const auto topLeft = [this] (juce::Component* c) { return box.getLocalPoint (c, juce::Point<int>()); };

    std::stable_sort (all.begin(), all.end(), [&topLeft] (juce::Component* a, juce::Component* b)
    {
        const auto pa = topLeft (a), pb = topLeft (b);
        return pa.y != pb.y ? pa.y < pb.y : pa.x < pb.x;
    });

    return all;
}

bool ZoKeyNavigation::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    using Key = juce::KeyPress;

    if (key.isKeyCode (Key::escapeKey))
    {
        if (close != nullptr)
            close();

        return true;
    }

    if (key.isKeyCode (Key::returnKey))
    {
        if (auto* button = dynamic_cast<juce::Button*> (current.getComponent()))
            button->triggerClick();
        else if (close != nullptr)
            close();

        return true;
    }

    if (auto* slider = dynamic_cast<juce::Slider*> (current.getComponent()))
    {
        if (key.isKeyCode (Key::upKey) || key.isKeyCode (Key::downKey))
        {
            // A step of the value is a gesture of its own, as a drag or a wheel step is: a
            // slider bound to a host parameter tells the host, and the step can be undone.
            const juce::Slider::ScopedDragNotification step (*slider);
            slider->keyPressed (key);
            return true;
        }
    }

    const auto tab = key.isKeyCode (Key::tabKey);
    const auto shift = key.getModifiers().isShiftDown();

    if (key.isKeyCode (Key::leftKey) || key.isKeyCode (Key::upKey) || (tab && shift))
        move (-1);
    else if (key.isKeyCode (Key::rightKey) || key.isKeyCode (Key::downKey) || tab)
        move (1);
    else
        return false;

    return true;
}

void ZoKeyNavigation::move (int step)
{
    const auto all = controls();

    if (all.empty())
        return;

    const auto at = std::find (all.begin(), all.end(), current.getComponent());

    if (at == all.end())
    {
        const auto on = std::find_if (all.begin(), all.end(), isOn);
        highlight (on != all.end() ? *on : all.front());
        return;
    }

    const auto count = (int) all.size();
    highlight (all[(size_t) ((((int) (at - all.begin()) + step) % count + count) % count)]);
}

void ZoKeyNavigation::highlight (juce::Component* c)
{
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent(); focused != nullptr && box.isParentOf (focused))
        focused->giveAwayKeyboardFocus();

    if (current.getComponent() == c)
        return;

    showHighlight (current.getComponent(), false);
    current = c;
    showHighlight (c, true);
}
