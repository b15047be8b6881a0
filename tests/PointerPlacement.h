#pragma once

#include "x11/ZoPointer.h"

// While one exists, ZoPointer reads the pointer at `screenPosition` (for a component that is
// not on the desktop: the coordinates of its top-level component) with the given buttons, in
// place of the window server's pointer, which a test cannot move. Nested ones put back the one
// they replaced.
class PointerPlacement
{
public:
    PointerPlacement (juce::Point<float> screenPosition, bool buttonDown)
        : previous (ZoPointer::setSource ([reading = ZoPointer::Reading { screenPosition, buttonDown }] { return reading; }))
    {
    }

    ~PointerPlacement() { ZoPointer::setSource (std::move (previous)); }

    PointerPlacement (const PointerPlacement&) = delete;
    PointerPlacement& operator= (const PointerPlacement&) = delete;

private:
    ZoPointer::Source previous;
};
