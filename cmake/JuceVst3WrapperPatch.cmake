# The bundle compiles a patched copy of JUCE 7.0.5's VST3 wrapper (cmake/patches/juce-vst3-wrapper.patch,
# applied at configure time by cmake/JucePatch.cmake) instead of the original. It mends:
# - the state chunk: the wrapper reads a private-data section from the end of every state chunk a
#   host gives and trusts the size stored in it; a damaged size made it read far outside the
#   chunk, which took the host down before our own loader saw a byte;
# - the edit controller's first values: its parameters started from their defaults, whatever the
#   processor held when the controller was connected to it (a default template loads as the
#   processor is constructed); a host that read the controller before handing it the component's
#   state was told the defaults. They now start from the processor's values;
# - the editor's size on Linux: the wrapper resized its content only in onSize, and a host that
#   accepts resizeView without calling onSize (it calls it only when getSize differs from the size
#   asked) left the content at its old size; the content now takes a size the host accepted;
# - restarts without flags: after each modified notice (updateHostDisplay with the non-parameter
#   state changed) the wrapper called the host's restartComponent (0) besides setDirty (true). A
#   host that answers every restart by reading the whole state and loading it back (Qtractor) did
#   a full load after every edit, which emptied the plug-in's undo history; the wrapper now calls
#   restartComponent only with flags;
# - events read ahead on Linux: the host calls back for the display's connection only when it has
#   something to read, and a request that waits for the X server's answer (made from a timer: an
#   open menu's poll, the repaint, a poll of the pointer) reads the events before the answer into
#   Xlib's queue, where a click then waited for the display's next event. After the host's call
#   for any other descriptor, the display's callback now runs when Xlib's queue holds events (a
#   look at the queue that neither reads the connection nor asks the server anything);
# - values set on the audio thread: the wrapper hands them to the host only with a block's output
#   parameter changes. A host that gives a block none (Qtractor) never heard of them: it kept,
#   showed and saved the values it knew before (the mute and solo interlock's answers, written by
#   the next block, were lost to it). After such a block the values set off the message thread
#   since the last one are now told to the host from the message thread, as the edits a change
#   made there is (beginEdit, performEdit, endEdit), with the value the parameter holds then and
#   only where the host's edit controller holds another. A host that takes output parameter
#   changes sees nothing new.
#
# The patch is applied only to the wrapper it was written against (cmake/JucePatch.cmake): JUCE's
# version and the wrapper's checksum are below.

function(kestrune_patch_vst3_wrapper)
    string(CONCAT renew "Read this JUCE's juce_VST3_Wrapper.cpp again where the patch changes it "
        "(setStateInformation, setJucePrivateStateInformation, onSize, resizeHostWindow, "
        "the edit controller's Param constructor, "
        "restartComponentOnMessageThread, onFDIsSet, setParameterValue, paramChanged, the component's process "
        "and its output parameter changes), renew the patch for it, and the version and checksum "
        "in cmake/JuceVst3WrapperPatch.cmake.")

    # The wrapper the patch was written against: that of JUCE 7.0.5 (Debian's juce-modules-source
    # 7.0.5+ds-1), SHA-256 of its text with CRLF line ends made LF.
    kestrune_patch_juce_unit(
        TARGET juce_audio_plugin_client_VST3
        UNIT juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp
        PATCH cmake/patches/juce-vst3-wrapper.patch
        VERSION 7.0.5
        FILES juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp 68ba5f348a5eac707d94747a710e8493748615d2feccf958b3a454e09624664a
        RENEW "${renew}")
endfunction()
