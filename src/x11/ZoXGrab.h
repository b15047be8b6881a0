#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Grabs of the keyboard and the pointer for a window of ours, as the menus of desktop programs
// take them while they are open. The X focus itself never moves: the host's window keeps it
// throughout, and has the keys again as soon as the grab ends.
//
// Both grabs leave our own windows their events (the server's "owner events"): a menu window
// of ours still gets its clicks and moves, and the window that has the X focus, if it is one of
// ours, its keys. What the server would deliver to another program's window goes to the peer's
// window instead: JUCE handles such a key as a key in that window (a modal menu or box of ours
// then gets it), and such a press as a press on no component of ours, which only JUCE's click
// counter (juce::Desktop::getMouseButtonClickCounter) sees. The host never sees either.
//
// Each does nothing, and answers false, without JUCE's connection to a display or when the
// server refuses (another program holds a grab, or the window is not on the screen). A grab
// counts as held until it is released, or until the server has ended it because its window is
// no longer viewable (holdsKeyboard and holdsPointer ask the server, a round trip). Message
// thread only.
//
// Every X11 call of the program lives in src/x11, beside this file.
namespace ZoXGrab
{
    bool grabKeyboard (juce::ComponentPeer&);
    void releaseKeyboard();
    bool holdsKeyboard();

    bool grabPointer (juce::ComponentPeer&);
    void releasePointer();
    bool holdsPointer();
}
