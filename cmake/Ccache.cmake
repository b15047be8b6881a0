# Use ccache for every compile when it is installed. With CCACHE_BASEDIR set to the
# repository and CCACHE_NOHASHDIR=1 (the build scripts set both), fresh clones share hits.
find_program(KESTRUNE_CCACHE ccache)
if(KESTRUNE_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_C_COMPILER_LAUNCHER "${KESTRUNE_CCACHE}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${KESTRUNE_CCACHE}")
endif()
