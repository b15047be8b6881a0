#!/usr/bin/env bash
# Builds everything (plug-in, tests, benchmarks, tools) with clang under ThreadSanitizer into
# build-tsan and runs the whole suite under it, the hosted bundle included. Run by hand; CI does
# not run it. Extra arguments go to ctest (for example -R ChangeBridge).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

build_dir="$repo_root/build-tsan"
configure_clang_build "$build_dir" -DKESTRUNE_SANITIZERS=thread
cmake --build "$build_dir" -j "$jobs"

# A report fails its test and shows both stacks of a lock-order inversion.
export TSAN_OPTIONS="exitcode=66 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
run_suite "$build_dir" "$@"
