#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Where the pointer is and whether a mouse button is held, for the checks that run from a
// timer rather than from a mouse event (a lane row hiding its lane-length flag once the
// pointer has left its steps). Both come from one question to the window server, which leaves
// JUCE's own record of the buttons alone. Within a SharedReading (a tick of the editor's clock,
// which polls for all the lane rows) the server is asked once, at the first need.
//
// The readings come from a source: the window server unless another one is set. The real
// pointer belongs to the window system, which a test cannot move, so a test sets a source of
// its own.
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
    // server each time (a round trip, and a few more while a button is held), and only it: the
    // source set with setSource plays no part. False without JUCE's connection to a display.
    bool buttonHeldOutsideOurWindows();

    // One reading of the pointer: its place on the screen in JUCE's logical coordinates (for a
    // component that is not on the desktop: the coordinates of its top-level component), and
    // whether the left, right or middle button is held.
    struct Reading
    {
        juce::Point<float> position;
        bool buttonDown = false;
    };

    // Where positionIn and anyButtonDown take their readings from. An empty one stands for the
    // window server (or, without an answer from it, JUCE's mouse source and real-time
    // modifiers).
    using Source = std::function<Reading()>;

    // Makes `source` the one readings come from, and returns the one it replaces.
    Source setSource (Source source);

    // While one exists, every question is answered from one reading of the pointer, taken at
    // the first question. Nested ones share the outermost one's reading.
    struct SharedReading
    {
        SharedReading();
        ~SharedReading();

        JUCE_DECLARE_NON_COPYABLE (SharedReading)
    };
}
