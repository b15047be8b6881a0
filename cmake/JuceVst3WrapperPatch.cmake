# The bundle compiles a patched copy of JUCE 7.0.5's VST3 wrapper (cmake/patches/juce-vst3-wrapper.patch,
# applied here at configure time) instead of the original; the rest of JUCE is used as installed.
# Every change to JUCE goes through this one patch. It mends:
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
#   look at the queue that neither reads the connection nor asks the server anything).
#
# The patch is applied only to the wrapper it was written against: the configure fails unless
# JUCE's version is the one below and the wrapper's text (line ends aside) has the checksum below.
# A wrapper that changed elsewhere may still take the patch cleanly (its hunks may move) and then
# behave otherwise; it has to be read again, and the patch renewed, before the bundle is built
# with it. The configure also fails when the patch does not apply.

function(kestrune_patch_vst3_wrapper)
    # The wrapper the patch was written against: juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp
    # of JUCE 7.0.5 (Debian's juce-modules-source 7.0.5+ds-1), SHA-256 of its text with CRLF line
    # ends made LF.
    set(expected_version 7.0.5)
    set(expected_sha256 68ba5f348a5eac707d94747a710e8493748615d2feccf958b3a454e09624664a)
    string(CONCAT renew "Read this JUCE's juce_VST3_Wrapper.cpp again where the patch changes it "
        "(setStateInformation, setJucePrivateStateInformation, onSize, resizeHostWindow, "
        "the edit controller's Param constructor, "
        "restartComponentOnMessageThread, onFDIsSet), renew the patch for it, and the version and checksum "
        "in cmake/JuceVst3WrapperPatch.cmake.")

    set(wrapper_target juce_audio_plugin_client_VST3)
    set(patch_file "${PROJECT_SOURCE_DIR}/cmake/patches/juce-vst3-wrapper.patch")
    set(out_dir "${CMAKE_BINARY_DIR}/juce-patched")

    if(NOT TARGET ${wrapper_target})
        message(FATAL_ERROR "JUCE defines no target ${wrapper_target}: the VST3 wrapper cannot be patched.")
    endif()

    # The wrapper target compiles the units of every plug-in format (each guarded by its own
    # build flag); the VST3 unit includes the wrapper.
    get_target_property(sources ${wrapper_target} INTERFACE_SOURCES)
    set(vst3_unit "")

    foreach(source IN LISTS sources)
        if(source MATCHES "/juce_audio_plugin_client/juce_audio_plugin_client_VST3\\.cpp$")
            if(vst3_unit)
                message(FATAL_ERROR "JUCE's VST3 wrapper target lists its unit twice: ${sources}")
            endif()
            set(vst3_unit "${source}")
        endif()
    endforeach()

    if(NOT vst3_unit)
        message(FATAL_ERROR
            "The VST3 wrapper of this JUCE is not built from the unit this build patches "
            "(its target compiles: ${sources}). See cmake/JuceVst3WrapperPatch.cmake.")
    endif()

    get_filename_component(client_dir "${vst3_unit}" DIRECTORY)
    set(original "${client_dir}/VST3/juce_VST3_Wrapper.cpp")
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${original}" "${patch_file}")

    # find_package sets JUCE_VERSION here; a JUCE source tree added as a subdirectory sets it (its
    # project()) only in its own folders, so it is read where JUCE defined the wrapper's target.
    get_target_property(juce_dir ${wrapper_target} SOURCE_DIR)
    get_directory_property(juce_version DIRECTORY "${juce_dir}" DEFINITION JUCE_VERSION)

    if(NOT juce_version STREQUAL expected_version)
        if(NOT juce_version)
            set(juce_version "of no known version")
        endif()

        message(FATAL_ERROR
            "cmake/patches/juce-vst3-wrapper.patch is written for the VST3 wrapper of JUCE "
            "${expected_version}, and the JUCE of ${original} is ${juce_version}. ${renew}")
    endif()

    # JUCE's sources have CRLF line ends; the patch is written against the text with LF ends.
    file(READ "${original}" text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(SHA256 sha256 "${text}")

    if(NOT sha256 STREQUAL expected_sha256)
        message(FATAL_ERROR
            "${original} is not the JUCE ${expected_version} VST3 wrapper that "
            "cmake/patches/juce-vst3-wrapper.patch was written against: the SHA-256 of its text "
            "with LF line ends is ${sha256}, not ${expected_sha256}. The patch might still apply "
            "to a changed wrapper and then do something else there. ${renew}")
    endif()

    set(work_dir "${out_dir}/work")
    file(REMOVE_RECURSE "${work_dir}")
    file(WRITE "${work_dir}/juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp" "${text}")

    find_program(KESTRUNE_PATCH_PROGRAM patch)

    if(NOT KESTRUNE_PATCH_PROGRAM)
        message(FATAL_ERROR "The program \"patch\" is needed to patch JUCE's VST3 wrapper (Debian: apt install patch).")
    endif()

    execute_process(
        COMMAND "${KESTRUNE_PATCH_PROGRAM}" -p1 --forward --fuzz=0 --batch --no-backup-if-mismatch -i "${patch_file}"
        WORKING_DIRECTORY "${work_dir}"
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)

    if(NOT result EQUAL 0)
        message(FATAL_ERROR
            "cmake/patches/juce-vst3-wrapper.patch does not apply to ${original}, although that is "
            "the wrapper it was written against: the patch itself is damaged (a hunk's context or "
            "line counts). Make it again from that wrapper with LF line ends.\n${output}")
    endif()

    # Written only when it changed, so that a new configure does not rebuild the bundle.
    file(COPY_FILE "${work_dir}/juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp"
         "${out_dir}/juce_VST3_Wrapper.cpp" ONLY_IF_DIFFERENT)
    file(REMOVE_RECURSE "${work_dir}")
    file(CONFIGURE OUTPUT "${out_dir}/juce_audio_plugin_client_VST3.cpp"
         CONTENT "// JUCE's VST3 wrapper with cmake/patches/juce-vst3-wrapper.patch applied.\n#include \"juce_VST3_Wrapper.cpp\"\n")

    # The copy's own includes ("../utility/...") are found through the original's folder.
    list(FIND sources "${vst3_unit}" unit_index)
    list(REMOVE_AT sources ${unit_index})
    list(INSERT sources ${unit_index} "${out_dir}/juce_audio_plugin_client_VST3.cpp")
    set_property(TARGET ${wrapper_target} PROPERTY INTERFACE_SOURCES "${sources}")
    set_property(TARGET ${wrapper_target} APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${client_dir}/VST3")
endfunction()
