#!/usr/bin/env bash
# Installs the packages it needs (through sudo unless run as root; none when all are there),
# builds everything (plug-in, tests, benchmarks, tools and the state-loading fuzz target) with
# clang under AddressSanitizer and UndefinedBehaviorSanitizer, runs every test under a virtual
# display, then runs the fuzz targets for a bounded time. Any sanitizer report fails the run.
#
# KESTRUNE_JOBS=N limits both the build's jobs and the tests run at once to N (one per processor
# by default); KESTRUNE_FUZZ_SECONDS sets the fuzzing's time in all (45 seconds by default).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

"$repo_root/scripts/install-packages.sh" --tests

build_dir="$repo_root/build"
configure_clang_build "$build_dir" -DKESTRUNE_FUZZ=ON -DKESTRUNE_SANITIZERS=address,undefined
cmake --build "$build_dir" -j "$jobs"

export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_suite "$build_dir"

# The fuzz targets, each fed from its committed seeds for its share of a fixed time: the
# processor's state loader (two thirds), and the door hosts use, the VST3 frame's setState, which
# reads the frame's own section before the loader sees the rest (one third). Each has a ceiling on
# the length of its inputs:
# - the loader 8 KB: a state that small still reaches every part of the loader, and runs stay
#   fast (a full state takes a whole load and save); longer seeds are read up to that length;
# - the door 64 KB: what hosts hand it is a whole saved state (about 30 KB) with the frame's
#   section behind it, and the section is read from the end, so the door is fuzzed with inputs
#   that long. Its seeds include a fresh instance's state as a host saves it and a state nested
#   21,800 elements deep (far deeper than JUCE's own parser survives), each within the ceiling.
# The ceiling holds from the first run (-len_control=0): by default libFuzzer starts its length
# limit at the longest seed and raises it only slowly, which would keep a short run well below it.
# A crash, a hang or a sanitizer report fails the run and leaves the input that caused it in the
# build folder.
fuzz_seconds="${KESTRUNE_FUZZ_SECONDS:-45}"
loader_seconds=$(( fuzz_seconds * 2 / 3 ))
door_seconds=$(( fuzz_seconds - loader_seconds ))

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fuzz() {
    local target="$1" seeds="$2" seconds="$3" max_len="$4"
    local corpus="$work/$target"

    # libFuzzer reads a time of 0 as no limit.
    if [ "$seconds" -le 0 ]; then
        return
    fi

    mkdir -p "$corpus"
    cp "$seeds"/* "$corpus"/
    "$build_dir/fuzz/$target" -max_total_time="$seconds" -max_len="$max_len" -len_control=0 -timeout=30 \
        -rss_limit_mb=4096 -detect_leaks=0 -print_final_stats=1 -artifact_prefix="$build_dir/$target-" "$corpus"
}

fuzz kestrune_state_fuzz "$repo_root/fuzz/corpus" "$loader_seconds" 8192
fuzz kestrune_host_state_fuzz "$repo_root/fuzz/host-corpus" "$door_seconds" 65536
