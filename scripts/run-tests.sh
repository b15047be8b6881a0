#!/usr/bin/env bash
# Builds everything (plug-in, tests, benchmarks) and runs every test under a virtual display.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

build_dir="$repo_root/build"
cmake -S "$repo_root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKESTRUNE_BUILD_TESTS=ON
cmake --build "$build_dir" -j "$jobs"

cd "$build_dir"
xvfb-run -a ctest --output-on-failure -j "$jobs"
