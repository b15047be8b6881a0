# Shared settings of the build scripts; sourced, not run.
repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# How many jobs a build runs at once, and how many tests run_suite runs at once: KESTRUNE_JOBS
# when it is set (a whole number from 1 up, for a machine shared with other work or short of
# memory), otherwise one per processor.
if [ -n "${KESTRUNE_JOBS:-}" ]; then
    if ! [[ "$KESTRUNE_JOBS" =~ ^[1-9][0-9]*$ ]]; then
        echo "KESTRUNE_JOBS must be a whole number from 1 up, not '$KESTRUNE_JOBS'" >&2
        return 2
    fi

    jobs="$KESTRUNE_JOBS"
else
    jobs="$(nproc 2>/dev/null || echo 2)"
fi

# ccache hits are shared between fresh clones of the repository.
export CCACHE_BASEDIR="$repo_root"
export CCACHE_NOHASHDIR=1

# Configures a clang build of everything in the given folder, optimised a little and with
# debug information; further arguments go to cmake (the sanitizers, the fuzz target). A folder
# configured with another compiler cannot be switched over, so it is started afresh.
configure_clang_build() {
    local build_dir="$1"
    shift

    if [ -f "$build_dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$build_dir/CMakeCache.txt"; then
        rm -rf "$build_dir"
    fi

    CC=clang CXX=clang++ cmake -S "$repo_root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=None \
        -DCMAKE_C_FLAGS="-O1 -g" -DCMAKE_CXX_FLAGS="-O1 -g" -DKESTRUNE_BUILD_TESTS=ON "$@"
}

# Runs the tests of a build folder under a virtual display, $jobs at once; further arguments go
# to ctest.
# The editor's tests lay out a window taller than 1229 pixels: the virtual screen is taller.
# -noreset: a server that resets whenever its last client leaves refuses the connections
# opened meanwhile, and the tests start and end many clients at once.
run_suite() {
    local build_dir="$1"
    shift
    (cd "$build_dir" && xvfb-run -a -s "-screen 0 1920x1600x24 -noreset" ctest --output-on-failure -j "$jobs" "$@")
}
