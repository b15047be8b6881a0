#!/usr/bin/env bash
# Builds everything (plug-in, tests, benchmarks, tools and the state-loading fuzz target) with
# clang under AddressSanitizer and UndefinedBehaviorSanitizer, runs every test under a virtual
# display, then runs the fuzz target for a bounded time. Any sanitizer report fails the run.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

build_dir="$repo_root/build"
configure_clang_build "$build_dir" -DKESTRUNE_FUZZ=ON -DKESTRUNE_SANITIZERS=address,undefined
cmake --build "$build_dir" -j "$jobs"

export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_suite "$build_dir"

# The fuzz target, fed from the committed seeds for a fixed time. Inputs are kept to 8 KB: a
# state that small still reaches every part of the loader, and runs stay fast (a full state
# takes a whole load and save). Longer seeds are read up to that length. A crash, a hang or a
# sanitizer report fails the run and leaves the input that caused it in the build folder.
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
cp "$repo_root"/fuzz/corpus/* "$corpus"/
"$build_dir/fuzz/kestrune_state_fuzz" -max_total_time="${KESTRUNE_FUZZ_SECONDS:-45}" -max_len=8192 -timeout=30 \
    -rss_limit_mb=4096 -detect_leaks=0 -print_final_stats=1 -artifact_prefix="$build_dir/" "$corpus"
