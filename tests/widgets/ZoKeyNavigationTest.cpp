#include "widgets/ZoKeyNavigation.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    using Key = juce::KeyPress;

    // A 200 x 100 box with controls the user can see (a, b, c, and partly, which its group cuts
    // short) and controls that are visible and enabled yet not on show: no size at the box's
    // top left, no width, outside the box, outside their group's bounds, inside a group of no
    // size. Beside them a disabled and a hidden one.
    struct Box : juce::Component
    {
        Box()
        {
            setSize (200, 100);

            struct Place { juce::Component& c; juce::Component& parent; juce::Rectangle<int> bounds; };
            const Place places[] = {
                { zeroSize, *this, {} },
                { noWidth, *this, { 10, 0, 0, 20 } },
                { a, *this, { 10, 10, 40, 20 } },
                { b, *this, { 60, 10, 40, 20 } },
                { outside, *this, { 210, 10, 40, 20 } },
                { disabled, *this, { 110, 10, 40, 20 } },
                { hidden, *this, { 160, 10, 30, 20 } },
                { group, *this, { 0, 40, 100, 40 } },
                { c, group, { 5, 5, 40, 20 } },
                { partly, group, { 80, 10, 40, 20 } },
                { clipped, group, { 110, 5, 40, 20 } },
                { emptyGroup, *this, { 150, 50, 0, 0 } },
                { inEmptyGroup, emptyGroup, { 0, 0, 20, 20 } },
            };

            for (const auto& p : places)
            {
                p.parent.addAndMakeVisible (p.c);
                p.c.setBounds (p.bounds);
            }

            disabled.setEnabled (false);
            hidden.setVisible (false);
        }

        juce::TextButton zeroSize, a, outside, disabled, hidden, c, partly, clipped, inEmptyGroup;
        juce::Slider noWidth, b;
        juce::Component group, emptyGroup;
    };
}

// Only what the user can see is in the order: visible, enabled, with a size, and with some of
// it inside the box once every parent has cut it to its own bounds.
TEST (ZoKeyNavigation, TheOrderHoldsOnlyControlsOnShow)
{
    Box box;
    ZoKeyNavigation keys (box, nullptr);
    const std::vector<juce::Component*> expected { &box.a, &box.b, &box.c, &box.partly };
    EXPECT_EQ (keys.controls(), expected);
}

// The first key lights the button that is on, when one is on show, else the first control; a
// button that is on but not on show is passed over.
TEST (ZoKeyNavigation, TheFirstKeyLightsAControlOnShow)
{
    struct Row
    {
        const char* name;
        Key key;
        juce::TextButton Box::* on;      // the button switched on, if any
        juce::TextButton Box::* lit;
    };

    const Row rows[] = {
        { "Right", Key (Key::rightKey), nullptr, &Box::a },
        { "Down", Key (Key::downKey), nullptr, &Box::a },
        { "Tab", Key (Key::tabKey), nullptr, &Box::a },
        { "Left", Key (Key::leftKey), nullptr, &Box::a },
        { "a button on show is on", Key (Key::rightKey), &Box::c, &Box::c },
        { "a button of no size is on", Key (Key::rightKey), &Box::zeroSize, &Box::a },
        { "a clipped button is on", Key (Key::downKey), &Box::clipped, &Box::a },
    };

    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.name);
        Box box;

        if (r.on != nullptr)
            (box.*r.on).setToggleState (true, juce::dontSendNotification);

        ZoKeyNavigation keys (box, nullptr);
        EXPECT_TRUE (keys.keyPressed (r.key, &box));
        EXPECT_EQ (keys.highlighted(), &(box.*r.lit));
    }
}

// Down walks from button to number box and then steps the lit box, as in a spin box: a number
// box of no width, first in reading order but not on show, is never lit and keeps its value.
TEST (ZoKeyNavigation, DownStepsOnlyANumberBoxOnShow)
{
    Box box;

    for (auto* s : { &box.noWidth, &box.b })
    {
        s->setRange (0.0, 10.0, 1.0);
        s->setValue (5.0);
    }

    ZoKeyNavigation keys (box, nullptr);

    for (auto* lit : std::initializer_list<juce::Component*> { &box.a, &box.b, &box.b })
    {
        keys.keyPressed (Key (Key::downKey), &box);
        EXPECT_EQ (keys.highlighted(), lit);
    }

    EXPECT_EQ (box.b.getValue(), 4.0);
    EXPECT_EQ (box.noWidth.getValue(), 5.0);
}
