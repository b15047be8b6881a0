#!/usr/bin/env bash
# Counts, with callgrind, the instructions the host's message thread spends on the hosted
# bundle's editor: the editor is shown on a private virtual display in a window of the host's
# (through JUCE's VST3 hosting and the bundle's own view, as a host has it), in its default
# layout (GATE and PITCH open), over a busy session (every gate on, 1/16 at 120 BPM), with the
# pointer resting on one of its step cells.
#
# Prints, for the message thread:
#   - per idle second with the transport stopped, and the plug-in's wake-ups of the loop;
#   - per playhead step at 120 BPM: what one step costs (the playhead moves, the fades and
#     their repaints) plus the idle work of the step's 125 ms. The steps are played slowly in
#     wall time (a sixteenth's block every STEP_MS, default 1500) so that the message thread
#     keeps up under callgrind; the idle rate over that time is taken off;
#   - the instructions to the first paint of a first open (a fresh instance, whose editor makes
#     the lanes' step keys) and of a later open of the same instance. The first editor opened
#     in a process also pays for what happens once per process, whichever instance opens it:
#     above all JUCE's scan of the system's font files when the process makes its first
#     typeface (hundreds of millions of instructions, depending on the fonts installed), which
#     would swamp what an instance's first open costs. So the driver first opens and closes
#     the editor of a warm-up instance, and the first open is measured on another, fresh
#     instance afterwards; the warm-up open is printed on a line of its own ("first open in
#     the process"), so nothing is hidden.
# Builds what it needs in Release (into build-bench, as scripts/run-bench.sh).
# Usage: scripts/callgrind-editor.sh [steps] [idle seconds]   (defaults 16 and 4)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

steps="${1:-16}"
idle_seconds="${2:-4}"
step_ms="${STEP_MS:-1500}"
build_dir="$repo_root/build-bench"   # the Release build scripts/run-bench.sh uses

for tool in valgrind xvfb-run; do
    if ! command -v "$tool" > /dev/null; then
        echo "$tool is not installed (scripts/install-packages.sh --tests installs it)" >&2
        exit 1
    fi
done

cmake -S "$repo_root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRUNE_BUILD_TESTS=ON > /dev/null
cmake --build "$build_dir" -j "$jobs" --target kestrune_editor_cost > /dev/null
driver="$build_dir/bench/kestrune_editor_cost"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The editor keeps its scale in the user's settings file: a private home gives it scale 1.
export HOME="$work/home"
mkdir -p "$HOME"

# Runs the driver under callgrind with the given further options; each thread's profiles go to
# files of their own, so the message thread's (thread 1) stand apart.
profile() {
    local name="$1"
    shift
    xvfb-run -a -s "-screen 0 1920x1600x24" valgrind --tool=callgrind --separate-threads=yes \
        --callgrind-out-file="$work/$name" "$@" > "$work/$name.log" 2>&1 \
        || { cat "$work/$name.log" >&2; exit 1; }
}

# The message thread's profiles in the order they were written: "number trigger total".
dumps() {
    local name="$1" file number
    for file in "$work/$name".*-01; do
        number="${file##*.}"
        number="${number%-01}"
        printf '%s %s %s\n' "$number" \
            "$(sed -n 's/^desc: Trigger: //p' "$file" | tr ' ' '_')" \
            "$(sed -n 's/^totals: *//p' "$file")"
    done | sort -n
}

# The total of the dump closed by the client request `mark`.
closed_by() {
    dumps "$1" | awk -v mark="Client_Request:_$2" '$2 == mark { print $3 }'
}

# The total of the first dump after the one closed by `mark` (a dump after a paint).
after_mark() {
    dumps "$1" | awk -v mark="Client_Request:_$2" 'found { print $3; exit } $2 == mark { found = 1 }'
}

value() {
    sed -n "s/^$2 //p" "$work/$1.log"
}

profile play "$driver" play "$steps" "$idle_seconds" "$step_ms"
profile open --dump-after='juce::ComponentPeer::handlePaint*' "$driver" open

idle=$(closed_by play idle)
playing=$(closed_by play playing)

awk -v idle="$idle" -v idle_ms="$(value play idle_ms)" -v wakeups="$(value play idle_wakeups)" \
    -v playing="$playing" -v play_ms="$(value play play_ms)" -v steps="$(value play steps)" \
    -v warming="$(after_mark open warming)" -v first="$(after_mark open opening)" \
    -v later="$(after_mark open reopening)" 'BEGIN {
    idle_rate = idle / (idle_ms / 1000.0)
    step_own = (playing - idle_rate * play_ms / 1000.0) / steps
    printf "Message-thread instructions of the hosted editor (callgrind), GATE and PITCH open:\n"
    printf "  per idle second:                 %12.0f   (%.0f wake-ups a second by the plug-in)\n", idle_rate, wakeups / (idle_ms / 1000.0)
    printf "  per playhead step at 120 BPM:    %12.0f   (the step %.0f, the idle share of its 125 ms %.0f)\n", step_own + idle_rate * 0.125, step_own, idle_rate * 0.125
    printf "  first open in the process, with the font scan:  %12.0f   (a warm-up instance)\n", warming
    printf "  to the first paint, first open:  %12.0f   (a fresh instance, after the warm-up)\n", first
    printf "  to the first paint, later open:  %12.0f\n", later
}'
