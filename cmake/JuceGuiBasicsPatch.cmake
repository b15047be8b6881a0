# JUCE 7.0.5's gui_basics unit is compiled from a patched copy (cmake/patches/juce-gui-basics-linux.patch,
# applied at configure time by cmake/JucePatch.cmake) instead of the original. It mends JUCE's
# Linux windows embedded in another program's window, as a host embeds each plug-in editor:
# - each embedded window's place on the screen: the window system kept one "parent's screen
#   position" for the whole process, written by whichever embedded window last read its bounds
#   (on Enter, a release, a configure), and every embedded window added it to its own place. With
#   two instances' editors open in one host, each believed it sat where the last one updated sat:
#   hovers, the hint line and wheel notches over one editor reached the other's controls at the
#   same place. Each embedded window now keeps its parent's place itself, read with its bounds and
#   renewed from the root and window coordinates of every pointer event it receives before the
#   event is handled (no question to the server), so a host window moved since is followed too;
# - which embedded window takes the pointer: a window refused the pointer's events at a point
#   where another window in front of it in JUCE's desktop order (a press brings a window to that
#   front) also lay. Windows embedded in a host's windows are stacked by the host, and the window
#   system gives the events to the one it shows on top, so one embedded window no longer hides
#   another; JUCE's own top-level windows (menus, boxes) in front of it still do;
# - a drag whose release never came: JUCE keeps a drag going (its mouse source's buttons) until
#   it handles a release, which never reaches it when the button is let go while the pressed
#   window is hidden or gone (a host hides or deletes its plug-in window on close) or over another
#   program's window that holds the pointer. It then took every later move for part of that drag,
#   and the next press too, in every window of the process (one mouse source for all), also in an
#   editor made after the pressed one was deleted. A pointer event whose own state shows no
#   button held (the server's word at that event, so a release still queued behind it counts as
#   held) now first ends that drag: the component that had the press gets its mouse-up where the
#   drag was last seen, or nobody does where that window has gone; the event is then a move, an
#   entry or a press of its own. JUCE's record of the buttons held (ModifierKeys' current
#   modifiers, a static) outlives JUCE itself: when a plug-in's last instance is deleted with
#   the button held (a host opening its project again), JUCE shuts down and starts afresh for
#   the next instance in the same process, whose mouse source drags nothing while the record
#   still holds the old drag's button. The move and crossing handlers take only the keys from
#   an event, so the new editor ignored the pointer's entry and took its first move for a
#   press, and the real press that followed for that one's release and a press again: a drag
#   begun on an off step switched it twice and painted the others off. A pointer event that
#   shows no button held now clears that record, whether or not a mouse source drags.

function(kestrune_patch_gui_basics)
    string(CONCAT renew "Read this JUCE's juce_linux_Windowing.cpp (LinuxComponentPeer: getScreenPosition, "
        "contains, updateWindowBounds), juce_linux_XWindowSystem.cpp (getWindowBounds, "
        "handleWindowMessage and the pointer events' handlers), juce_MouseInputSource.cpp "
        "(handleEvent) and juce_MessageManager.cpp (shutdownJuce_GUI) again, renew "
        "cmake/patches/juce-gui-basics-linux.patch for them, and the version and checksums in "
        "cmake/JuceGuiBasicsPatch.cmake.")

    # The files the patch was written against: those of JUCE 7.0.5 (Debian's juce-modules-source
    # 7.0.5+ds-1), SHA-256 of their text with CRLF line ends made LF.
    kestrune_patch_juce_unit(
        TARGET juce_gui_basics
        UNIT juce_gui_basics/juce_gui_basics.cpp
        PATCH cmake/patches/juce-gui-basics-linux.patch
        VERSION 7.0.5
        FILES
            juce_gui_basics/native/juce_linux_Windowing.cpp 88d74adc8431024dd4a56f16f24aa20ec20b88f17a6f6ad037ebeffc104b242b
            juce_gui_basics/native/x11/juce_linux_XWindowSystem.cpp 80cd803c87727a5014953add49e8164596c0eaedbe2cea1f9b841ef375f11a58
        RENEW "${renew}")
endfunction()
