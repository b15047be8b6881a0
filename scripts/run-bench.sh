#!/usr/bin/env bash
# Builds the benchmark program in Release (the test build is sanitized, so its figures mean
# nothing) and runs it; arguments go to the benchmark program (for example
# --benchmark_filter=State).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

build_dir="$repo_root/build-bench"
cmake -S "$repo_root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRUNE_BUILD_TESTS=ON
cmake --build "$build_dir" -j "$jobs" --target kestrune_bench
"$build_dir/bench/kestrune_bench" "$@"
