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
#   - per playhead step at the real pace, a step every 125 ms, with GATE, PITCH and each of the
#     other sections open in turn (one run each): there a cell's fade (ten ticks of 22 ms) still
#     runs when the playhead moves on, and the fades of neighbouring cells overlap. Under
#     callgrind the message thread runs far slower than in use, so JUCE's timers fall behind
#     and some fade ticks merge; the repaints and cell paints a step are printed beside it,
#     counted from the profile, to show how much work each step had;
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
# Usage: scripts/callgrind-editor.sh [steps] [idle seconds]   (defaults 16 and 4; the real-pace
# runs play 32 steps)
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

# The message thread's profile closed by the client request `mark`.
profile_closed_by() {
    grep -l "^desc: Trigger: Client Request: $2\$" "$work/$1".*-01
}

# How many times, in a profile, the functions whose names match the regular expression
# `pattern` were called from functions that do not (a thunk that calls the function it stands
# for counts once). Callgrind names each function once, by number, then by number alone.
calls_of() {
    awk -v pattern="$2" '
        function number(line) { match (line, /\([0-9]+\)/); return substr (line, RSTART + 1, RLENGTH - 2) }
        /^c?fn=\(/ {
            id = number($0); name = $0; sub (/^c?fn=\([0-9]+\) ?/, "", name)
            if (name != "") names[id] = name
            if ($0 ~ /^cfn=/) callee = id; else caller = id
        }
        /^calls=/ {
            split (substr ($0, 7), n, " ")
            if (names[callee] ~ pattern && names[caller] !~ pattern) total += n[1]
        }
        END { print total + 0 }' "$1"
}

# What the message thread spends on a playhead step, and what it did for it, in the driver's
# play run `name`: "instructions own idle-share repaints cell-paints" per step, where
# the instructions are the step's own work and the idle work of its 125 ms.
step_figures() {
    local name="$1" playing_profile idle playing
    idle=$(closed_by "$name" idle)
    playing=$(closed_by "$name" playing)
    playing_profile=$(profile_closed_by "$name" playing)
    awk -v idle="$idle" -v idle_ms="$(value "$name" idle_ms)" -v playing="$playing" \
        -v play_ms="$(value "$name" play_ms)" -v steps="$(value "$name" steps)" \
        -v repaints="$(calls_of "$playing_profile" "$repaint_fn")" \
        -v paints="$(calls_of "$playing_profile" "$cell_paint_fn")" 'BEGIN {
        idle_rate = idle / (idle_ms / 1000.0)
        own = (playing - idle_rate * play_ms / 1000.0) / steps
        printf "%.0f %.0f %.0f %.1f %.1f\n", own + idle_rate * 0.125, own, idle_rate * 0.125,
               repaints / steps, paints / steps
    }'
}

# A window's repaint, and a step cell's paint (a gate or hold cell's style is reached through a
# thunk, which the profile may show alone or calling the function itself).
repaint_fn='^juce::LinuxComponentPeer::LinuxRepaintManager::performAnyPendingRepaintsNow'
cell_paint_fn='^((non-virtual thunk to )?ZoCLAF_StepGateButton2::drawButtonBackground|MsliderSlider::paint)\('

# The real-pace runs go alongside the others, each on a display of its own (started a little
# apart, so that each finds a free display number).
pace_sections=(LENGTH HOLD VELOCITY)

for section in 1 2 3; do
    profile "pace$section" "$driver" play 32 "$idle_seconds" 125 "$section" &
    sleep 3
done

profile play "$driver" play "$steps" "$idle_seconds" "$step_ms"
profile open --dump-after='juce::ComponentPeer::handlePaint*' "$driver" open
wait

idle=$(closed_by play idle)
read -r step own idle_share repaints paints <<< "$(step_figures play)"

awk -v idle="$idle" -v idle_ms="$(value play idle_ms)" -v wakeups="$(value play idle_wakeups)" \
    -v step="$step" -v own="$own" -v idle_share="$idle_share" \
    -v warming="$(after_mark open warming)" -v first="$(after_mark open opening)" \
    -v later="$(after_mark open reopening)" 'BEGIN {
    printf "Message-thread instructions of the hosted editor (callgrind), GATE and PITCH open:\n"
    printf "  per idle second:                 %12.0f   (%.0f wake-ups a second by the plug-in)\n", idle / (idle_ms / 1000.0), wakeups / (idle_ms / 1000.0)
    printf "  per playhead step at 120 BPM:    %12.0f   (the step %.0f, the idle share of its 125 ms %.0f)\n", step, own, idle_share
    printf "  first open in the process, with the font scan:  %12.0f   (a warm-up instance)\n", warming
    printf "  to the first paint, first open:  %12.0f   (a fresh instance, after the warm-up)\n", first
    printf "  to the first paint, later open:  %12.0f\n", later
}'

printf "  the slow step's work:            %.1f repaints, %.1f cell paints\n" "$repaints" "$paints"

for section in 1 2 3; do
    read -r step own idle_share repaints paints <<< "$(step_figures "pace$section")"
    printf "  per step at the real pace, GATE, PITCH and %-8s open: %12.0f   (%.1f repaints, %.1f cell paints)\n" \
        "${pace_sections[$((section - 1))]}" "$step" "$repaints" "$paints"
done
