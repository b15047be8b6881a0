#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Whether a peer's window is on the screen. A host hides the window it embeds the editor in by
// unmapping its own window (Ardour, when its plug-in window is closed, to show the same editor
// again later): the editor's window stays mapped but is no longer viewable, and JUCE tells the
// editor nothing of it. The X server then ends any grab of the pointer by our window, so JUCE
// may never see the release of a press it had. Asks the server each time (a round trip).
// Message thread only.
//
// Every X11 call of the program lives in src/x11, beside this file.
namespace ZoXWindow
{
    // Whether the peer's window is viewable: mapped, with every window above it. True without
    // JUCE's connection to a display: nothing is known to be hidden then.
    bool isOnScreen (juce::ComponentPeer&);
}
