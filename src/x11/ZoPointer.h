#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// Where the pointer is and whether a mouse button is held, for the checks that run from a
// timer rather than from a mouse event (a lane row hiding its lane-length flag once the
// pointer has left its steps). Both come from one question to the window server, which leaves
// JUCE's own record of the buttons alone. Within a SharedReading (a tick of the editor's clock,
// which polls for all the lane rows) the server is asked once, at the first need.
//
// A seam: the real pointer belongs to the window system, which a test cannot move, so a test
// places a pointer of its own with ScopedPlaced.
//
// Every X11 call of the program lives in src/x11, beside this file.
namespace ZoPointer
{
    // The pointer in c's coordinates, each coordinate rounded to the nearest whole point.
    juce::Point<int> positionIn (const juce::Component& c);

    // Whether the left, right or middle button is held.
    bool anyButtonDown();

    // Whether a left, right or middle button is held with the pointer over a window that is
    // none of this program's: a press in a host's window, or on the desktop. Asks the window
    // server each time (a round trip, and a few more while a button is held), and only it: a
    // placed pointer plays no part. False without JUCE's connection to a display.
    bool buttonHeldOutsideOurWindows();

    // While one exists, every question is answered from one reading of the pointer, taken at
    // the first question. Nested ones share the outermost one's reading.
    struct SharedReading
    {
        SharedReading();
        ~SharedReading();

        JUCE_DECLARE_NON_COPYABLE (SharedReading)
    };

    // For tests: while one exists, the pointer is at `screenPosition` (for a component that is
    // not on the desktop: the coordinates of its top-level component) with the given buttons.
    struct ScopedPlaced
    {
        ScopedPlaced (juce::Point<float> screenPosition, bool buttonDown);
        ~ScopedPlaced();

        JUCE_DECLARE_NON_COPYABLE (ScopedPlaced)

    private:
        struct Placement
        {
            juce::Point<float> position;
            bool buttonDown;
        };

        std::optional<Placement> previous;

        friend juce::Point<int> positionIn (const juce::Component&);
        friend bool anyButtonDown();
        static std::optional<Placement>& placed();
    };
}
