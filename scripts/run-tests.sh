#!/usr/bin/env bash
# Builds everything (plug-in, tests, benchmarks, tools and the state-loading fuzz target) with
# clang under AddressSanitizer and UndefinedBehaviorSanitizer, runs every test under a virtual
# display, then runs the fuzz target for a bounded time. Any sanitizer report fails the run.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

build_dir="$repo_root/build"

# A build folder configured with another compiler cannot be switched over: start it afresh.
if [ -f "$build_dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$build_dir/CMakeCache.txt"; then
    rm -rf "$build_dir"
fi

CC=clang CXX=clang++ cmake -S "$repo_root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_C_FLAGS="-O1 -g" -DCMAKE_CXX_FLAGS="-O1 -g" \
    -DKESTRUNE_BUILD_TESTS=ON -DKESTRUNE_FUZZ=ON -DKESTRUNE_SANITIZERS=address,undefined
cmake --build "$build_dir" -j "$jobs"

export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# The editor's tests lay out a window taller than 1229 pixels: the virtual screen is taller.
(cd "$build_dir" && xvfb-run -a -s "-screen 0 1920x1600x24" ctest --output-on-failure -j "$jobs")

# The fuzz target, fed from the committed seeds for a fixed time. Inputs are kept to 8 KB: a
# state that small still reaches every part of the loader, and runs stay fast (a full state
# takes a whole load and save). Longer seeds are read up to that length. A crash, a hang or a
# sanitizer report fails the run and leaves the input that caused it in the build folder.
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
cp "$repo_root"/fuzz/corpus/* "$corpus"/
"$build_dir/fuzz/kestrune_state_fuzz" -max_total_time="${KESTRUNE_FUZZ_SECONDS:-45}" -max_len=8192 -timeout=30 \
    -rss_limit_mb=4096 -detect_leaks=0 -print_final_stats=1 -artifact_prefix="$build_dir/" "$corpus"
