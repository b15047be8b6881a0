#!/usr/bin/env bash
# Counts, with callgrind, the instructions a busy session costs per block through the hosted
# bundle: four tracks playing every step, 1/16 at 120 BPM, blocks of 512 samples at 48 kHz,
# from the transport's start (by default 375 blocks, two bars). Prints the plug-in's own
# processBlock and the whole call as the host makes it, per block: average and largest.
# Builds what it needs in Release (into build-bench, as scripts/run-bench.sh). Usage: scripts/callgrind-engine.sh [blocks]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

blocks="${1:-375}"
build_dir="$repo_root/build-bench"   # the Release build scripts/run-bench.sh uses

if ! command -v valgrind > /dev/null; then
    echo "valgrind is not installed (scripts/install-packages.sh --tests installs it)" >&2
    exit 1
fi

cmake -S "$repo_root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRUNE_BUILD_TESTS=ON > /dev/null
cmake --build "$build_dir" -j "$jobs" --target kestrune_engine_cost > /dev/null
driver="$build_dir/bench/kestrune_engine_cost"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

host_call='juce::VST3PluginInstance::processBlock(juce::AudioBuffer<float>&*'
plugin_call='PluginProcessor::processBlock(juce::AudioBuffer<float>&*'
next_block='BusyHost::processBlock()'

# Collects only inside the given function and writes a profile as the driver begins each
# block, so profile k + 1 holds block k and the one written at exit the last block. Prints one
# count per block.
count_blocks() {
    local name="$1" collect="$2"
    valgrind --tool=callgrind --callgrind-out-file="$work/$name" --collect-atstart=no \
        --toggle-collect="$collect" --dump-before="$next_block" "$driver" "$blocks" \
        > "$work/$name.log" 2>&1 || { cat "$work/$name.log" >&2; exit 1; }

    for ((k = 2; k <= blocks; ++k)); do
        sed -n 's/^totals: *//p' "$work/$name.$k"
    done
    sed -n 's/^totals: *//p' "$work/$name"
}

# The largest block after the first is shown too: the first starts the clock's 5 ms glide from
# a standing start and builds the swing table for the swing the session loaded.
summarise() {
    awk -v label="$1" '{ sum += $1; if ($1 > max) { max = $1; at = NR } if (NR > 1 && $1 > later) later = $1 }
        END { printf "%-22s average %6.0f   max %6d (block %d of %d)   max after block 1 %6d\n", label, sum / NR, max, at, NR, later }'
}

count_blocks plugin "$plugin_call" > "$work/plugin.counts"
count_blocks host "$host_call" > "$work/host.counts"

echo "Instructions per block (callgrind), busy session through the hosted bundle:"
echo "$(grep -m1 'note-ons' "$work/plugin.log")"
summarise "plug-in processBlock:" < "$work/plugin.counts"
summarise "whole hosted call:" < "$work/host.counts"
