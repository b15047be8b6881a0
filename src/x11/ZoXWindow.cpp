/*
 * Asks the server, under JUCE's X lock, whether the peer's window is viewable; without a display
 * it answers true.
 */
#include "x11/ZoXlib.h"

#include "x11/ZoXWindow.h"

namespace ZoXWindow
{
bool isOnScreen (juce::ComponentPeer& peer)
{
    auto* display = ZoXlib::jucesDisplay();

    if (display == nullptr)
        return true;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    return ZoXlib::isViewable (display, ZoXlib::windowOf (peer));
}
}
