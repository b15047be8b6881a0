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
# - what a host reads of the parameters, and what it hears as an edit: the edit controller kept a
#   value of its own for each parameter, the last one the host set or the plug-in told it, so a
#   host that takes no output parameter changes (Qtractor) read and saved values that no longer
#   played (a value the plug-in set on the audio thread never reached it). getParamNormalized now
#   answers the value the processor's parameter holds, on any thread; a value the host set
#   during playback, which the wrapper hands to the processor only with the host's next block,
#   is answered until the processor's parameter next changes, never an older one. And a change
#   the plug-in made on the message thread was told to the host as an edit (performEdit, without
#   beginEdit and endEdit when no gesture was open), which a host records as the user's in its
#   undo history (Qtractor makes each edit an undo entry and drops its redo list). Only a change
#   inside a change gesture of the parameter, on the message thread, is an edit now; any other
#   (the plug-in's own answer to a change of the host's) reaches the host as a change made on
#   another thread does, with the next block's output parameter changes;
# - the component handler the processor's VST3 extensions hold: the wrapper hands it to them as a
#   controller connects, and never said that it went. A processor that keeps the handler to call
#   it later (Kestrune does for Carla, see HostValuesRefresh) could call it after the host had
#   taken it down with the controller. A controller that terminates now takes back the handler it
#   gave, unless a controller connected later gave its own, and a handler the host gives, replaces
#   or withdraws after the connection (setComponentHandler) reaches them too;
# - what still ran as a host took the plug-in down: with no editor open, JUCE runs its message
#   loop on a thread of its own, where the processor's timers and polls and the controller's
#   restarts called into the controller and the host's handler while the host terminated and
#   deleted them on its own thread (a use after free). The controller's terminate and
#   setComponentHandler and the component's terminate now run under the message manager's lock,
#   so no such call is under way when they return; the controller's terminate also leaves none
#   to come: it stops listening to the processor under the callback lock and to the wrapper's
#   own parameters (the bypass), ends the change gestures still open, cancels its restarter for
#   good and lets go of its parameters by index before they are deleted. The controller keeps
#   JUCE's message thread while it lives, and listens to the processor only once its
#   parameters are made;
# - switches read as they play: a value the host set during playback is answered until the
#   processor's parameter changes. A switch given 0.5 plays on; when the block brought the value
#   before the host set the controller, nothing changed the parameter afterwards (a preset that
#   sets the switch on changes nothing either), and the host read 0.5 until the switch went off.
#   The value waiting is now kept as the parameter takes it (a switch given 0.5 reads 1);
# - a host's value equal to what the parameter holds: the wrapper dropped it, so a plug-in that
#   had decided a value of its own for the parameter (an answer not yet written) never learnt
#   that the host's value stands for the block, though a host playing automation sends each
#   automated value with every block. Such a value of a block now reaches the parameter's
#   listeners (not the bypass's or the program's), under the guard of a host's change, so the
#   edit controller echoes nothing.
# - a host's automation points inside a block: the wrapper set only the last point of each
#   parameter, before the block played, so a point acted up to a block early (a mute lifted just
#   after a step let that step sound). A host playing automation (Ardour) sends each automated
#   parameter's value at the block's start, each point inside the block at its sample and the
#   value at the block's last sample. Now the points at the block's start are set before it, and
#   a processor that keeps a host's points (our HostBlockPoints, plugin/HostBlockPoints.h) takes
#   the later ones and sets each at its sample as it plays the block; what it leaves (a point
#   past the block's end, one that changes nothing, all of them when no block was played) is
#   set as the process call ends. The bypass and the program still take the block's last value
#   before the block;
# - an allocation in every process call: the common VST3 header's setUpInputChannels copied each
#   input bus's channel mapping (which holds a vector), allocating and freeing on the audio
#   thread; it now takes a reference, and the wrapper includes the patched copy of that header.
#   And the wrapper's flag of a host's change under way was a thread-local variable: glibc makes
#   a library's block of thread-locals for a thread as the thread first uses one, an allocation
#   in the first block of a host's audio thread that brought a parameter change. The threads
#   inside a host's change are now kept in our ThreadSet (plugin/ThreadSet.h), a fixed table of
#   atomics.
#
# The patch is applied only to the files it was written against (cmake/JucePatch.cmake): JUCE's
# version and the files' checksums are below. Nothing else in the bundle compiles the patched
# part of juce_VST3Common.h: JUCE's VST3 hosting, which includes the installed header, uses none
# of its client buffer mappers.

function(kestrune_patch_vst3_wrapper)
    string(CONCAT renew "Read this JUCE's juce_VST3_Wrapper.cpp again where the patch changes it "
        "(setStateInformation, setJucePrivateStateInformation, onSize, resizeHostWindow, "
        "the edit controller's Param constructor, "
        "the Param's setNormalized, getParamNormalized, beginGesture, endGesture, paramChanged, "
        "installAudioProcessor, the controller's initialize, terminate and setComponentHandler, "
        "audioProcessorChanged, OwnedParameterListener, the controller's members, JuceAudioProcessor, "
        "restartComponentOnMessageThread, the component's terminate, processParameterChanges, process, "
        "setValueAndNotifyIfChanged, inParameterChangedCallback and its setter, and onFDIsSet) and juce_VST3Common.h (ClientBufferMapperData's "
        "setUpInputChannels), renew the patch for them, and the version and checksums in "
        "cmake/JuceVst3WrapperPatch.cmake.")

    # The files the patch was written against: those of JUCE 7.0.5 (Debian's juce-modules-source
    # 7.0.5+ds-1), SHA-256 of their text with CRLF line ends made LF.
    kestrune_patch_juce_unit(
        TARGET juce_audio_plugin_client_VST3
        UNIT juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp
        PATCH cmake/patches/juce-vst3-wrapper.patch
        VERSION 7.0.5
        FILES
            juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp 68ba5f348a5eac707d94747a710e8493748615d2feccf958b3a454e09624664a
            juce_audio_processors/format_types/juce_VST3Common.h de92bccd63a73c48bf85781814c190661b2f784fc725f8f4656db29f1bdf704b
        RENEW "${renew}")
endfunction()
