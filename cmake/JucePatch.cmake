# Compiles one of JUCE's module units from a patched copy in the build folder instead of the
# original; the rest of JUCE is used as installed. Each patch says in its own cmake file what it
# mends.
#
#   kestrune_patch_juce_unit(
#       TARGET <JUCE's interface target that lists the unit among its sources>
#       UNIT <the unit, relative to JUCE's modules folder>
#       PATCH <the patch, with paths relative to the modules folder (a/<module>/...)>
#       VERSION <the JUCE version the patch was written for>
#       FILES <each patched file, relative to the modules folder, then the SHA-256 of its text>...
#       RENEW <what to read again when JUCE changed>)
#
# The copy: the unit and every patched file go into the build folder at their places below the
# modules folder. A quoted include that names a file beside the original (as the compiler finds
# it first) is written with that file's full path, or the patched copy's for a patched file;
# other includes are left to the include path as before. Nothing is added to any include path.
#
# The patch is applied only to the files it was written against: the configure fails unless
# JUCE's version is the one given and each patched file's text (line ends aside) has the
# checksum given. A file that changed elsewhere may still take the patch cleanly (its hunks may
# move) and then behave otherwise; it has to be read again, and the patch renewed, before the
# bundle is built with it. The configure also fails when the patch does not apply.

function(kestrune_patch_juce_unit)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "TARGET;UNIT;PATCH;VERSION;RENEW" "FILES")

    set(out_dir "${CMAKE_BINARY_DIR}/juce-patched")
    set(patch_file "${PROJECT_SOURCE_DIR}/${arg_PATCH}")

    if(NOT TARGET ${arg_TARGET})
        message(FATAL_ERROR "JUCE defines no target ${arg_TARGET}: ${arg_UNIT} cannot be patched.")
    endif()

    get_target_property(sources ${arg_TARGET} INTERFACE_SOURCES)
    set(unit "")

    foreach(source IN LISTS sources)
        if(source MATCHES "/${arg_UNIT}$")
            if(unit)
                message(FATAL_ERROR "JUCE's target ${arg_TARGET} lists ${arg_UNIT} twice: ${sources}")
            endif()
            set(unit "${source}")
        endif()
    endforeach()

    if(NOT unit)
        message(FATAL_ERROR
            "JUCE's target ${arg_TARGET} does not compile ${arg_UNIT}, the unit that ${arg_PATCH} "
            "patches (it compiles: ${sources}).")
    endif()

    string(LENGTH "${unit}" unit_length)
    string(LENGTH "${arg_UNIT}" unit_name_length)
    math(EXPR modules_length "${unit_length} - ${unit_name_length} - 1")
    string(SUBSTRING "${unit}" 0 ${modules_length} modules_dir)

    # find_package sets JUCE_VERSION here; a JUCE source tree added as a subdirectory sets it (its
    # project()) only in its own folders, so it is read where JUCE defined the target.
    get_target_property(juce_dir ${arg_TARGET} SOURCE_DIR)
    get_directory_property(juce_version DIRECTORY "${juce_dir}" DEFINITION JUCE_VERSION)

    if(NOT juce_version STREQUAL arg_VERSION)
        if(NOT juce_version)
            set(juce_version "of no known version")
        endif()

        message(FATAL_ERROR
            "${arg_PATCH} is written for JUCE ${arg_VERSION}, and the JUCE of ${unit} is "
            "${juce_version}. ${arg_RENEW}")
    endif()

    set(work_dir "${out_dir}/work")
    file(REMOVE_RECURSE "${work_dir}")
    set(patched "")

    # JUCE's sources have CRLF line ends; the patch is written against the text with LF ends.
    list(LENGTH arg_FILES files_length)
    math(EXPR last "${files_length} - 1")

    foreach(i RANGE 0 ${last} 2)
        math(EXPR j "${i} + 1")
        list(GET arg_FILES ${i} name)
        list(GET arg_FILES ${j} expected_sha256)
        set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${modules_dir}/${name}")

        file(READ "${modules_dir}/${name}" text)
        string(REPLACE "\r\n" "\n" text "${text}")
        string(SHA256 sha256 "${text}")

        if(NOT sha256 STREQUAL expected_sha256)
            message(FATAL_ERROR
                "${modules_dir}/${name} is not the JUCE ${arg_VERSION} file that ${arg_PATCH} was "
                "written against: the SHA-256 of its text with LF line ends is ${sha256}, not "
                "${expected_sha256}. The patch might still apply to a changed file and then do "
                "something else there. ${arg_RENEW}")
        endif()

        file(WRITE "${work_dir}/${name}" "${text}")
        list(APPEND patched "${name}")
    endforeach()

    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${unit}" "${patch_file}")

    find_program(KESTRUNE_PATCH_PROGRAM patch)

    if(NOT KESTRUNE_PATCH_PROGRAM)
        message(FATAL_ERROR "The program \"patch\" is needed to patch JUCE (Debian: apt install patch).")
    endif()

    execute_process(
        COMMAND "${KESTRUNE_PATCH_PROGRAM}" -p1 --forward --fuzz=0 --batch --no-backup-if-mismatch -i "${patch_file}"
        WORKING_DIRECTORY "${work_dir}"
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)

    if(NOT result EQUAL 0)
        message(FATAL_ERROR
            "${arg_PATCH} does not apply to JUCE's ${patched}, although that is what it was "
            "written against: the patch itself is damaged (a hunk's context or line counts). Make "
            "it again from those files with LF line ends.\n${output}")
    endif()

    # The unit is copied as it is, unless it is patched itself.
    if(NOT arg_UNIT IN_LIST patched)
        file(READ "${unit}" text)
        string(REPLACE "\r\n" "\n" text "${text}")
        file(WRITE "${work_dir}/${arg_UNIT}" "${text}")
    endif()

    set(copies ${patched} ${arg_UNIT})
    list(REMOVE_DUPLICATES copies)

    foreach(name IN LISTS copies)
        get_filename_component(original_dir "${modules_dir}/${name}" DIRECTORY)
        file(READ "${work_dir}/${name}" text)
        string(REGEX MATCHALL "#[ \t]*include[ \t]*\"[^\"]+\"" includes "${text}")
        list(REMOVE_DUPLICATES includes)

        foreach(include IN LISTS includes)
            string(REGEX REPLACE "^#[ \t]*include[ \t]*\"([^\"]+)\"$" "\\1" included "${include}")

            if(EXISTS "${original_dir}/${included}" AND NOT IS_DIRECTORY "${original_dir}/${included}")
                file(RELATIVE_PATH included_name "${modules_dir}" "${original_dir}/${included}")

                if(included_name IN_LIST patched)
                    set(full "${out_dir}/${included_name}")
                else()
                    get_filename_component(full "${original_dir}/${included}" ABSOLUTE)
                endif()

                string(REPLACE "${include}" "#include \"${full}\"" text "${text}")
            endif()
        endforeach()

        # Written only when it changed, so that a new configure does not rebuild JUCE.
        get_filename_component(copy_dir "${out_dir}/${name}" DIRECTORY)
        file(MAKE_DIRECTORY "${copy_dir}")
        file(WRITE "${work_dir}/${name}.out" "${text}")
        file(COPY_FILE "${work_dir}/${name}.out" "${out_dir}/${name}" ONLY_IF_DIFFERENT)
    endforeach()

    file(REMOVE_RECURSE "${work_dir}")

    list(FIND sources "${unit}" unit_index)
    list(REMOVE_AT sources ${unit_index})
    list(INSERT sources ${unit_index} "${out_dir}/${arg_UNIT}")
    set_property(TARGET ${arg_TARGET} PROPERTY INTERFACE_SOURCES "${sources}")
endfunction()
