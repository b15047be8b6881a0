#!/usr/bin/env bash
# Builds everything (plug-in, tests, benchmarks, tools) with clang under ThreadSanitizer into
# build-tsan and runs the whole suite under it, the hosted bundle included. Run by hand; CI does
# not run it. Extra arguments go to ctest (for example -R ChangeBridge).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

build_dir="$repo_root/build-tsan"

# A build folder configured with another compiler cannot be switched over: start it afresh.
if [ -f "$build_dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$build_dir/CMakeCache.txt"; then
    rm -rf "$build_dir"
fi

CC=clang CXX=clang++ cmake -S "$repo_root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_C_FLAGS="-O1 -g" -DCMAKE_CXX_FLAGS="-O1 -g" \
    -DKESTRUNE_BUILD_TESTS=ON -DKESTRUNE_SANITIZERS=thread
cmake --build "$build_dir" -j "$jobs"

# A report fails its test and shows both stacks of a lock-order inversion.
export TSAN_OPTIONS="exitcode=66 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"

# The editor's tests lay out a window taller than 1229 pixels: the virtual screen is taller.
(cd "$build_dir" && xvfb-run -a -s "-screen 0 1920x1600x24" ctest --output-on-failure -j "$jobs" "$@")
