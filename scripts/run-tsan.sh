#!/usr/bin/env bash
# Builds the test program with ThreadSanitizer into build-tsan and runs the whole suite under
# it. Run by hand; CI does not run it. Extra arguments go to ctest (for example -R ChangeBridge).
#
# GCC links its sanitizer runtime as a shared library into the test program and the plug-in
# bundle alike, so the bundle that the hosting tests load is checked too.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

build_dir="$repo_root/build-tsan"
tsan_flags="-fsanitize=thread -fno-omit-frame-pointer"

CC=gcc CXX=g++ cmake -S "$repo_root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DKESTRUNE_BUILD_TESTS=ON \
    -DCMAKE_C_FLAGS="$tsan_flags" -DCMAKE_CXX_FLAGS="$tsan_flags" \
    -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread \
    -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread \
    -DCMAKE_MODULE_LINKER_FLAGS=-fsanitize=thread
# Everything, not just the test program: some tests run the tools.
cmake --build "$build_dir" -j "$jobs"

# The allocation test replaces malloc, which the sanitizer's own allocator does not allow.
excluded='^NoAllocation\.'

# A report fails its test and is printed with both stacks of a lock-order inversion.
export TSAN_OPTIONS="exitcode=66 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
(cd "$build_dir" && xvfb-run -a ctest --output-on-failure -j "$jobs" -E "$excluded" "$@")
