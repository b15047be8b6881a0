#!/usr/bin/env bash
# Builds everything (plug-in, tests, benchmarks) and runs every test under a virtual display,
# then builds the state-loading fuzz target with clang and runs it for a bounded time.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

build_dir="$repo_root/build"
cmake -S "$repo_root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKESTRUNE_BUILD_TESTS=ON
cmake --build "$build_dir" -j "$jobs"

(cd "$build_dir" && xvfb-run -a ctest --output-on-failure -j "$jobs")

# The fuzz target: the whole shared code built with libFuzzer's coverage and the address
# sanitizer, fed from the committed seeds for a fixed time. A crash fails the run and leaves
# the input that caused it in the fuzz build folder.
fuzz_dir="$repo_root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$repo_root" -B "$fuzz_dir" -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_C_FLAGS=-O1 -DCMAKE_CXX_FLAGS=-O1 -DKESTRUNE_BUILD_TESTS=OFF -DKESTRUNE_FUZZ=ON
cmake --build "$fuzz_dir" -j "$jobs" --target kestrune_state_fuzz

corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
cp "$repo_root"/fuzz/corpus/* "$corpus"/
"$fuzz_dir/fuzz/kestrune_state_fuzz" -max_total_time="${KESTRUNE_FUZZ_SECONDS:-45}" -timeout=30 \
    -rss_limit_mb=4096 -detect_leaks=0 -print_final_stats=1 -artifact_prefix="$fuzz_dir/" "$corpus"
