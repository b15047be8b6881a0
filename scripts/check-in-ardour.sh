#!/usr/bin/env bash
# Checks the plug-in by hand in Ardour 7 on a private virtual display (not part of CI).
#
#   scripts/check-in-ardour.sh [path/to/Kestrune.vst3]     (default: ~/.vst3/Kestrune.vst3)
#
# Installs Ardour, a window manager and the X tools from Debian's packages when they are
# missing (through sudo unless run as root), starts its own X display (Xvfb, 1920x1200, or the
# size in KESTRUNE_ARDOUR_SCREEN such as 1920x1600, with
# openbox) and runs Ardour there with a private home folder, so the user's own Ardour settings
# and presets are never touched. It makes a session with Ardour's own tools: the plug-in on a
# MIDI track "Sequencer" (Strict I/O off), whose MIDI output feeds a track "Synth" that holds
# the bundled "ACE Reasonable Synth". Then it opens the editor, opens and closes the LENGTH
# section by its title (pressed at a hand's pace, over step 6), hides and shows the bottom block
# ("Global Settings", and an Undo of a hide), switches a step on, plays and stops with Space
# right after that click, clicks Retrig, the step and pattern 3 and takes each back with one
# Undo of its own, types a name into "Save Preset as..." and into "Rename", closes the
# play-mode popup and the About box with Escape, opens the menu bar's menu and a step's
# right-click menu and closes each with Escape and picks from each with Return. With each of
# those two menus open it sends one instant click (press and release together, as `xdotool
# click` sends them) on a step outside the menu, one on the menu's edge, one just past its edge
# and one on Ardour's mixer outside the plug-in window, and plays and stops with Space after
# them. Then it closes and reopens the editor 30 times with LENGTH opened and closed and an Undo
# in each, and quits.
# It checks with xwininfo that Ardour's window follows the editor and that the editor's bottom
# block is on the screen; by the editor's pixels that a title press edits no step (Undo stays
# unlit) and that the bottom block is back when shown; by the "*" in the title of Ardour's main
# window that opening the editor leaves the session as it was and that a step click marks it
# modified; that Ardour lives through each instant click (a click that ends it fails, and
# Ardour is started again for the next one), that the click closes the menu's window and, by
# the pixels of the editor and of the mixer's Master Mute button, changes nothing under it,
# and that Space still reaches Ardour afterwards; that Ardour is still running after the
# cycles; and that the quit asks about the unsaved session. Screenshots go into a folder that
# it prints (a new one under /tmp, or the folder named by KESTRUNE_ARDOUR_OUT, which must not
# exist yet or be empty); it exits non-zero when a check fails.
#
# Then the window's size, with Ardour started again on the saved session without a settings file
# of the plug-in: the editor opened, VELOCITY opened (the layout is taller than the screen), the
# session saved and Ardour started once more: its plug-in window, frame included, ends inside
# the screen's work area and the stored scale is still the default; VELOCITY closed: the
# session is marked modified and the content fills the window's width again (Ardour keeps the
# window's first height, so a band stays below). The editor's corner dragged 50 pixels over
# that band: the content follows the pointer with no jump, its new width is the stored scale,
# and an editor at that scale fits the screen. Ardour started once more: the editor opens at the
# dragged width; its corner dragged to about 1.1 times the size, HOLD opened (fitted to the
# screen) and closed: the dragged size comes back and is the stored one. Then HOLD opened, the
# window moved lower on the screen, the session saved and Ardour started again with HOLD open:
# HOLD's title closes it, a GATE step is clicked, HOLD's title opens it and closes it again.
# Each time the stored scale is unchanged and the editor fills its window (no black band of the
# plug-in wrapper's window at its right or bottom edge), and with HOLD closed the content is
# as wide as the window, at the dragged width.
#
# Last, two instances: a second Kestrune on a track of its own is added to the saved session and
# both editors are opened, their windows overlapping. After a click in one editor, the pointer
# on the other editor's lane length lights nothing in the clicked one, and a wheel notch there
# changes that lane's length and not the clicked editor's; then the other way round.
#
# Never open Ardour's own plug-in preset menu here: Ardour 7.3 hangs in it with any JUCE VST3.
set -uo pipefail

bundle="${1:-$HOME/.vst3/Kestrune.vst3}"
packages=(ardour ardour-lv2-plugins openbox xvfb xdotool imagemagick x11-utils)

say() { printf '%s\n' "$*"; }
die() { say "ERROR: $*" >&2; exit 2; }

#------------------------------------------------------------------------------
# Packages
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
    say "Installing ${missing[*]}"
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    apt_options=(-o DPkg::Lock::Timeout=600)
    "${sudo[@]}" apt-get "${apt_options[@]}" update || die "apt-get update failed"
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${apt_options[@]}" install -y --no-install-recommends \
        "${missing[@]}" || die "could not install ${missing[*]}"
fi

[ -f "$bundle/Contents/x86_64-linux/Kestrune.so" ] || die "no bundle at $bundle (build and install it with scripts/install.sh)"
bundle="$(cd "$bundle" && pwd)"

ardour_lib="$(dirname "$(ls /usr/lib/ardour*/ardour-vst3-scanner 2>/dev/null | head -1)")"
[ -x "$ardour_lib/ardour-vst3-scanner" ] || die "Ardour's VST3 scanner was not found under /usr/lib/ardour*"
major="$(basename "$ardour_lib" | tr -dc '0-9')"
ardour_bin="$(command -v ardour || command -v "ardour$major")" || die "no ardour program"
new_session="$(command -v "ardour$major-new_session")" || die "no ardour$major-new_session"
ardour_lua="$(command -v "ardour$major-lua")" || die "no ardour$major-lua"

#------------------------------------------------------------------------------
# A private home, display and session
if [ -n "${KESTRUNE_ARDOUR_OUT:-}" ]; then
    mkdir -p "$KESTRUNE_ARDOUR_OUT" || die "cannot make $KESTRUNE_ARDOUR_OUT"
    [ -z "$(ls -A "$KESTRUNE_ARDOUR_OUT")" ] || die "$KESTRUNE_ARDOUR_OUT is not empty"
    out="$(cd "$KESTRUNE_ARDOUR_OUT" && pwd)"
else
    out="$(mktemp -d /tmp/kestrune-ardour-XXXXXX)"
fi
say "Screenshots and logs: $out"

export HOME="$out/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
config="$XDG_CONFIG_HOME/ardour$major"
mkdir -p "$HOME/.vst3" "$config"
cp -R "$bundle" "$HOME/.vst3/"

pids=()
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null
        wait "${pids[i]}" 2>/dev/null
    done
}
trap cleanup EXIT

exec 3>"$out/display-number"
screen="${KESTRUNE_ARDOUR_SCREEN:-1920x1200}"
screen_height="${screen#*x}"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp >"$out/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 50); do [ -s "$out/display-number" ] && break; sleep 0.1; done
[ -s "$out/display-number" ] || die "Xvfb did not start (see $out/xvfb.log)"
export DISPLAY=":$(cat "$out/display-number")"
openbox >"$out/openbox.log" 2>&1 &
pids+=($!)
say "Display $DISPLAY"

# First start without the welcome wizard, on the silent "None (Dummy)" backend (hidden unless
# hide-dummy-backend is 0), started at once.
touch "$config/.a$major"
cat >"$config/config" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
    <Option name="try-autostart-engine" value="1"/>
  </Config>
  <Extra>
    <AudioMIDISetup>
      <EngineStates>
        <State backend="None (Dummy)" driver="Normal Speed" device="Silence" input-device="" output-device="" sample-rate="48000" buffer-size="1024" n-periods="0" input-latency="0" output-latency="0" lm-input="" lm-output="" active="1" use-buffered-io="0" midi-option="1 in, 1 out, Silence" lru="1">
          <MIDIDevices/>
        </State>
      </EngineStates>
    </AudioMIDISetup>
  </Extra>
</Ardour>
EOF

# Ardour's own scanner indexes the bundle, as "Discover New/Updated" in the Plugin Manager does.
# Ardour reads that index only when it is newer than the module, to the second: the copy above
# must be at least a second older.
sleep 1.1
LD_LIBRARY_PATH="$ardour_lib" "$ardour_lib/ardour-vst3-scanner" -f "$HOME/.vst3/Kestrune.vst3" \
    >"$out/scan.log" 2>&1 || die "Ardour's scanner refused the bundle (see $out/scan.log)"

session_dir="$out/session"

cat >"$out/setup.lua" <<EOF
load_session ("$session_dir", "kcheck")
local midi = ARDOUR.ChanCount (ARDOUR.DataType ("midi"), 1)
local stereo = ARDOUR.ChanCount (ARDOUR.DataType ("audio"), 2)
local function track (name, strict)
  return Session:new_midi_track (midi, stereo, strict, ARDOUR.PluginInfo (), nil, nil, 1, name,
                                 ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true, false):front ()
end
local seq = track ("Sequencer", false)
local k = ARDOUR.LuaAPI.new_plugin (Session, "Kestrune", ARDOUR.PluginType.VST3, "")
assert (not k:isnil (), "Kestrune is not in Ardour's plug-in list")
assert (seq:add_processor_by_index (k, 0, nil, true) == 0, "Kestrune could not be added")
seq:set_strict_io (false)
local syn = track ("Synth", true)
local s = ARDOUR.LuaAPI.new_plugin (Session, "ACE Reasonable Synth", ARDOUR.PluginType.LV2, "")
assert (not s:isnil (), "ACE Reasonable Synth is missing")
assert (syn:add_processor_by_index (s, 0, nil, true) == 0, "the synth could not be added")
syn:input ():disconnect_all (nil)
assert (seq:output ():midi (0):connect ("Synth/midi_in 1") == 0, "the tracks could not be connected")
Session:save_state ("", false, false, false, false, false)
print ("session ready")
EOF
# ardour-lua now and then aborts on a port it has just registered itself: a fresh try mends it.
for _ in 1 2 3; do
    rm -rf "$session_dir"
    "$new_session" "$session_dir" kcheck >"$out/new-session.log" 2>&1 || die "ardour$major-new_session failed"
    "$ardour_lua" "$out/setup.lua" >"$out/setup.log" 2>&1
    grep -q "session ready" "$out/setup.log" && break
done
grep -q "session ready" "$out/setup.log" || die "the session could not be set up (see $out/setup.log)"

ardour_runs=1
ardour_log="$out/ardour.log"
"$ardour_bin" -n -a "$session_dir/kcheck.ardour" >"$ardour_log" 2>&1 &
pids+=($!)
ardour_pid=$!

#------------------------------------------------------------------------------
# Helpers
failures=0
check() {   # check "what" command...
    local what="$1"
    shift
    if "$@"; then say "ok   $what"; else say "FAIL $what"; failures=$((failures + 1)); fi
}

shot() { import -window root "$out/$1.png" 2>/dev/null; }

wait_for_window() {   # wait_for_window NAME SECONDS [--onlyvisible] -> prints the window id
    local i
    for ((i = 0; i < $2 * 4; i++)); do
        local id
        id="$(xdotool search ${3:-} --name "$1" 2>/dev/null | head -1)"
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.25
    done
    return 1
}

# The absolute geometry "x y width height" of a window as the screen shows it.
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                             /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}

# The plug-in's own X window: the last window, deepest in the host window's tree, that is at
# least 600 pixels wide.
editor_window() {
    xwininfo -tree -id "$1" | awk '$1 ~ /^0x/ && $0 ~ /[0-9]+x[0-9]+\+/ {
        match ($0, /[0-9]+x[0-9]+\+/); split (substr ($0, RSTART, RLENGTH - 1), wh, "x");
        if (wh[1] + 0 >= 600) id = $1 } END {print id}'
}

# The editor's layout height in its own units: 921, or 1197 while LENGTH is open.
layout=921

# The screen point of (x, y) in the editor's own units (its unscaled 1142-wide layout). The
# editor draws its layout at its width's scale, or at its height's where a host keeps the
# window wider than the layout (Ardour never lets it become narrower than it first was).
editor_point() {
    local ex ey ew eh
    read -r ex ey ew eh < <(geometry "$editor")
    awk -v x="$1" -v y="$2" -v ex="$ex" -v ey="$ey" -v w="$ew" -v h="$eh" -v l="$layout" \
        'BEGIN {s = w / 1142; if (h / l < s) s = h / l; printf "%d %d", ex + x * s, ey + y * s}'
}

point_editor() { xdotool mousemove $(editor_point "$1" "$2"); sleep 0.5; }

click_editor() {   # click_editor X Y [SECONDS TO WAIT]
    point_editor "$1" "$2"
    xdotool click 1
    sleep "${3:-1}"
}

# A press at a hand's pace: the button is held for 100 ms.
press_editor() {   # press_editor X Y [SECONDS TO WAIT]
    point_editor "$1" "$2"
    xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
    sleep "${3:-1.5}"
}

# The pixels of an area of the editor given in the editor's own units, into a file.
grab_layout() {   # grab_layout X Y WIDTH HEIGHT FILE
    local ew eh
    read -r _ _ ew eh < <(geometry "$editor")
    local crop
    crop="$(awk -v x="$1" -v y="$2" -v w="$3" -v h="$4" -v ew="$ew" -v eh="$eh" -v l="$layout" \
        'BEGIN {s = ew / 1142; if (eh / l < s) s = eh / l; printf "%dx%d+%d+%d", w * s, h * s, x * s, y * s}')"
    import -window "$editor" -crop "$crop" +repage "$5" 2>/dev/null
}

differ() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1)" != "0" ]; }
same() { ! differ "$1" "$2"; }

# All but a few hundred pixels the same: a block that is there, whatever an edge of one of its
# shapes drawn a moment later looks like.
nearly_same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1)" -lt 500 ]; }

# The mean brightness of two pictures differs by less than 1 %: what stays the same when the
# editor draws a part at another scale.
alike() {
    awk -v a="$(convert "$1" -colorspace gray -format '%[fx:mean]' info:)" \
        -v b="$(convert "$2" -colorspace gray -format '%[fx:mean]' info:)" \
        'BEGIN {d = a - b; if (d < 0) d = -d; exit !(d < 0.01)}'
}

# The menu bar's Undo button, and the bottom block's upper part, in the editor's units.
grab_undo() { grab_layout 728 4 32 36 "$1"; }
grab_bottom() { grab_layout 8 770 1126 110 "$1"; }

# Ardour marks a modified session with a "*" before its name in the main window's title.
modified() { xdotool getwindowname "$main" | grep -q '^\*'; }
unmodified() { ! modified; }

save_session() {
    xdotool windowactivate --sync "$main" 2>/dev/null; xdotool key ctrl+s
    sleep 2
}

ardour_running() { kill -0 "$ardour_pid" 2>/dev/null; }

# Ardour started again on the saved session.
start_ardour() {
    ardour_runs=$((ardour_runs + 1))
    ardour_log="$out/ardour-$ardour_runs.log"
    "$ardour_bin" -n -a "$session_dir/kcheck.ardour" >"$ardour_log" 2>&1 &
    pids+=($!)
    ardour_pid=$!
    main="$(wait_for_window "kcheck - Ardour" 90)" || die "Ardour did not open the session again (see $ardour_log)"
    sleep 3
}

# A saved session quits without a question.
quit_ardour() {
    local i
    xdotool windowactivate --sync "$main" 2>/dev/null; xdotool key ctrl+q
    for ((i = 0; i < 120; i++)); do ardour_running || return 0; sleep 0.25; done
    die "Ardour did not quit (see $ardour_log)"
}

# The editor's window, opened from the mixer unless Ardour has opened it with the session.
open_editor() {
    host="$(wait_for_window "Sequencer: Kestrune" 8 --onlyvisible)" || {
        xdotool windowactivate --sync "$main" 2>/dev/null; xdotool key alt+m
        sleep 2
        read -r mx my _ _ < <(geometry "$main")
        xdotool mousemove $((mx + 324)) $((my + 194)) click --repeat 2 --delay 80 1
        host="$(wait_for_window "Sequencer: Kestrune" 20 --onlyvisible)"
    } || return 1
    sleep 2
    editor="$(editor_window "$host")"
    [ -n "$editor" ]
}

#------------------------------------------------------------------------------
# The checks
main="$(wait_for_window "kcheck - Ardour" 90)" || die "Ardour did not open the session (see $out/ardour.log)"
sleep 3
shot 00-ardour

# The mixer (Alt+M) shows the "Sequencer" strip first; its first processor is Kestrune, at
# this place of the main window as Ardour 7.3 lays out a first start.
xdotool windowactivate --sync "$main" 2>/dev/null; xdotool key alt+m
sleep 2
read -r mx my mw mh < <(geometry "$main")
say "     Ardour's main window ${mw}x${mh}+${mx}+${my}"
xdotool mousemove $((mx + 324)) $((my + 194)) click --repeat 2 --delay 80 1
host="$(wait_for_window "Sequencer: Kestrune" 20)" || { shot 01-no-editor; die "the editor did not open"; }
sleep 2
editor="$(editor_window "$host")"
[ -n "$editor" ] || die "no plug-in window inside Ardour's window"
shot 01-editor

# The editor's window has the height that its layout asks for at its width (the layout is
# 1142 units wide and LAYOUT units high), or, where that would not fit, reaches down to 32
# pixels above the screen's bottom, its top taken as at least 64 (the editor shrinks to its
# monitor, leaving room for Ardour's frame below and bars above); it lies inside Ardour's
# window and ends on the screen.
fits() {   # fits LAYOUT_HEIGHT
    local hx hy hw hh ex ey ew eh want
    read -r hx hy hw hh < <(geometry "$host")
    read -r ex ey ew eh < <(geometry "$editor")
    want=$(( (ew * $1 + 571) / 1142 ))
    local top=$((ey > 64 ? ey : 64))
    [ $((top + want)) -gt $((screen_height - 32)) ] && want=$((screen_height - 32 - top))
    say "     Ardour's window ${hw}x${hh}+${hx}+${hy}, the editor's window ${ew}x${eh}+${ex}+${ey}, it should be ${ew}x${want} or more"
    [ "$eh" -ge $((want - 3)) ] && [ $((ex + ew)) -le $((hx + hw)) ] && [ $((ey + eh)) -le $((hy + hh)) ] \
        && [ $((ey + eh)) -le "$screen_height" ]
}
check "the editor opens whole, bottom block on the screen" fits 921
sleep 1
say "     Ardour's title: $(xdotool getwindowname "$main")"
check "opening the editor leaves the session unmodified" unmodified

# LENGTH opens on a press of its title above step 6, the first thing done in the editor: the
# editor grows (or shrinks to the monitor), and Ardour's window follows it. The rest of the
# press lands on no step that the new layout puts under the pointer: Undo stays unlit.
point_editor 600 23
grab_undo "$out/undo-at-start.png"
press_editor 418 632 2
layout=1197
shot 02-length-open
check "Ardour's window follows the editor with LENGTH open; the bottom block is reachable" fits 1197
point_editor 600 23
grab_undo "$out/undo-length-open.png"
check "pressing LENGTH's title opens it and edits no step" alike "$out/undo-at-start.png" "$out/undo-length-open.png"
press_editor 418 632 2
layout=921
shot 02-length-closed
point_editor 600 23
grab_undo "$out/undo-length-closed.png"
check "pressing it again closes it and edits no step" alike "$out/undo-at-start.png" "$out/undo-length-closed.png"

# The bottom block: "Global Settings" hides it and shows it again, and an Undo of a hide
# shows it again; the window follows the layout each time.
grab_bottom "$out/bottom-shown.png"
press_editor 1042 904 2
layout=760
shot 02-bottom-hidden
press_editor 1042 743 2
layout=921
check "the window takes the layout's size again once the bottom block is shown" fits 921
grab_bottom "$out/bottom-shown-again.png"
shot 02-bottom-shown-again
check "\"Global Settings\" shows the bottom block again" nearly_same "$out/bottom-shown.png" "$out/bottom-shown-again.png"
press_editor 1042 904 2
layout=760
click_editor 744 23 2                # Undo
layout=921
grab_bottom "$out/bottom-after-undo.png"
shot 02-bottom-after-undo
check "an Undo of the hide shows the bottom block again" nearly_same "$out/bottom-shown.png" "$out/bottom-after-undo.png"

save_session
cp "$session_dir/kcheck.ardour" "$out/kcheck-plain.ardour"   # no section open: Case A starts from it
say "     Ardour's title after saving: $(xdotool getwindowname "$main")"
check "the session is unmodified once saved" unmodified

# A step: GATE track A, step 3 (pictured with the pointer on it before and after the click).
point_editor 246 106
sleep 1
import -window "$editor" "$out/step-before.png" 2>/dev/null
click_editor 246 106
import -window "$editor" "$out/step-after.png" 2>/dev/null
shot 03-step
check "a click switches a step" differ "$out/step-before.png" "$out/step-after.png"
say "     Ardour's title after the click: $(xdotool getwindowname "$main")"
check "the step click marks the session modified" modified

# Playing: Space, pressed right after the click in the editor, reaches Ardour, whose transport
# starts (the lane rows' playheads move) and stops again.
say "     the X focus after the click: $(xdotool getwindowfocus getwindowname 2>/dev/null)"
xdotool key space
sleep 1.5
import -window "$editor" "$out/play-1.png" 2>/dev/null
sleep 0.7
import -window "$editor" "$out/play-2.png" 2>/dev/null
shot 04-playing
check "Space after a step click plays the sequence (the playheads move)" differ "$out/play-1.png" "$out/play-2.png"
xdotool key space
sleep 1
import -window "$editor" "$out/stopped-1.png" 2>/dev/null
sleep 0.7
import -window "$editor" "$out/stopped-2.png" 2>/dev/null
check "Space again stops it" same "$out/stopped-1.png" "$out/stopped-2.png"

# One action, one Undo: a click on Retrig, on the step and on pattern 3, one after the other,
# then three Undos, each taking back one of them, latest first.
grab_actions() {   # grab_actions NAME: Retrig, the step and the pattern grid, pointer away
    point_editor 600 23
    sleep 0.5
    grab_layout 862 850 72 28 "$out/$1-retrig.png"
    grab_layout 232 96 28 20 "$out/$1-step.png"
    grab_layout 770 765 340 70 "$out/$1-patterns.png"
}
as_before() {   # as_before NAME1 NAME2: the three places look as they did
    local part
    for part in retrig step patterns; do
        nearly_same "$out/$1-$part.png" "$out/$2-$part.png" || { say "     $part differs"; return 1; }
    done
}
grab_actions action-0
click_editor 897 863                 # Retrig
grab_actions action-1
click_editor 246 106                 # the step
grab_actions action-2
click_editor 920 781                 # pattern 3
grab_actions action-3
shot 04-three-actions
check "the Retrig click lights Retrig" differ "$out/action-0-retrig.png" "$out/action-1-retrig.png"
check "the step click switches the step" differ "$out/action-1-step.png" "$out/action-2-step.png"
check "the pattern click chooses pattern 3" differ "$out/action-2-patterns.png" "$out/action-3-patterns.png"
for n in 2 1 0; do
    click_editor 744 23 1.5          # Undo
    grab_actions "undo-to-$n"
    shot "04-undo-to-$n"
    check "Undo $((3 - n)) takes back exactly one action" as_before "action-$n" "undo-to-$n"
done

# Save Preset as...: the dialog opens inside the editor; its name field takes typing.
click_editor 695 23 1.5            # the global menu
click_editor 747 182 2             # "Save Preset as..."
read -r ex ey ew eh < <(geometry "$editor")
xdotool mousemove $((ex + ew / 2 + 10)) $((ey + eh / 2 + 186)) click 1
sleep 0.7
xdotool type --delay 60 ardourcheck
sleep 0.7
shot 05-save-as-typed
xdotool key Return
sleep 1.5
saved="$(find "$HOME" -name ardourcheck.kst 2>/dev/null | head -1)"
check "a name typed into Save Preset as... names the preset file" test -n "$saved"

# Rename: a window of its own at the editor's top left + (550, 60).
click_editor 695 23 1.5
click_editor 720 262 1.5           # "Rename"
read -r ex ey ew eh < <(geometry "$editor")
xdotool mousemove $((ex + 550 + 146)) $((ey + 60 + 64)) click 1
sleep 0.7
xdotool type --delay 60 renamedcheck
sleep 0.7
shot 06-rename-typed
xdotool key Return
sleep 1.5
check "a name typed into Rename renames the preset file" \
    test -n "$(find "$HOME" -name renamedcheck.kst 2>/dev/null)" -a ! -e "${saved:-/nonexistent}"
shot 07-end

# The play-mode popup of GATE A (it covers GATE B's first steps) and the About box close on
# Escape.
point_editor 600 23
grab_layout 100 130 250 50 "$out/popup-before.png"
click_editor 75 106 1.5
grab_layout 100 130 250 50 "$out/popup-open.png"
shot 07-popup-open
xdotool key Escape
sleep 1
grab_layout 100 130 250 50 "$out/popup-after.png"
check "the play-mode popup opens and Escape closes it" \
    eval 'differ "$out/popup-before.png" "$out/popup-open.png" && nearly_same "$out/popup-before.png" "$out/popup-after.png"'
grab_layout 300 300 540 300 "$out/about-before.png"
click_editor 78 23 1.5
grab_layout 300 300 540 300 "$out/about-open.png"
shot 07-about-open
xdotool key Escape
sleep 1
grab_layout 300 300 540 300 "$out/about-after.png"
check "the About box opens and Escape closes it" \
    eval 'differ "$out/about-before.png" "$out/about-open.png" && nearly_same "$out/about-before.png" "$out/about-after.png"'

#------------------------------------------------------------------------------
# Keys in the editor's menus: the menus hold the keyboard while they are open, although a click
# in the editor leaves Ardour the X focus. Escape closes the menu bar's menu and a step's
# right-click menu without acting; Return picks the highlighted item ("Save Preset", the third,
# writes the current preset file again); and afterwards Space reaches Ardour again.

# The pixels of an area of the screen given in the editor's own units (a menu is a window of
# its own above the editor), into a file.
grab_screen_layout() {   # grab_screen_layout X Y WIDTH HEIGHT FILE
    local ex ey ew eh
    read -r ex ey ew eh < <(geometry "$editor")
    local crop
    crop="$(awk -v x="$1" -v y="$2" -v w="$3" -v h="$4" -v ex="$ex" -v ey="$ey" -v ew="$ew" -v eh="$eh" -v l="$layout" \
        'BEGIN {s = ew / 1142; if (eh / l < s) s = eh / l; printf "%dx%d+%d+%d", w * s, h * s, ex + x * s, ey + y * s}')"
    import -window root -crop "$crop" +repage "$5" 2>/dev/null
}

# The menu bar's menu, and the right-click menu of GATE A's step 3, opened as a user opens them.
open_bar_menu() { click_editor 695 23 1.5; }
open_step_menu() { point_editor 246 106; xdotool click 3; sleep 1.5; }

# Space starts Ardour's transport and stops it again: true when the lane rows' playheads moved
# in between (pictures NAME-1 and NAME-2).
space_plays() {   # space_plays NAME
    xdotool key space
    sleep 1.5
    import -window "$editor" "$out/$1-1.png" 2>/dev/null
    sleep 0.7
    import -window "$editor" "$out/$1-2.png" 2>/dev/null
    xdotool key space
    sleep 1
    differ "$out/$1-1.png" "$out/$1-2.png"
}

check_menu_keys() {
    local menu_area=(640 40 260 320) step_area=(232 96 28 20)

    # The menu bar's menu: Escape closes it, and nothing was picked (no dialog, no file).
    point_editor 600 23
    grab_screen_layout "${menu_area[@]}" "$out/menu-before.png"
    open_bar_menu
    grab_screen_layout "${menu_area[@]}" "$out/menu-open.png"
    shot 10-menu-open
    xdotool key Escape
    sleep 1
    point_editor 600 23
    grab_screen_layout "${menu_area[@]}" "$out/menu-after-escape.png"
    shot 10-menu-after-escape
    check "the menu bar's menu opens and Escape closes it" \
        eval 'differ "$out/menu-before.png" "$out/menu-open.png" && nearly_same "$out/menu-before.png" "$out/menu-after-escape.png"'

    # Return picks: Down three times lights "Save Preset", which writes the preset file again.
    local preset stamp
    preset="$(find "$HOME" -name renamedcheck.kst 2>/dev/null | head -1)"
    stamp="$(stat -c %Y "${preset:-/nonexistent}" 2>/dev/null)"
    sleep 1.1
    open_bar_menu
    xdotool key Down; sleep 0.2; xdotool key Down; sleep 0.2; xdotool key Down; sleep 0.2
    shot 10-menu-save-lit
    xdotool key Return
    sleep 1.5
    point_editor 600 23
    grab_screen_layout "${menu_area[@]}" "$out/menu-after-return.png"
    check "Return in the menu bar's menu picks the lit item (Save Preset writes the file)" \
        eval '[ -n "$preset" ] && [ "$(stat -c %Y "$preset")" != "$stamp" ] && nearly_same "$out/menu-before.png" "$out/menu-after-return.png"'

    # A step's right-click menu (GATE A, step 3): Escape closes it and leaves the step.
    point_editor 246 106
    grab_layout "${step_area[@]}" "$out/step-menu-before.png"
    grab_screen_layout 246 106 200 300 "$out/step-menu-area-before.png"
    open_step_menu
    grab_screen_layout 246 106 200 300 "$out/step-menu-open.png"
    shot 11-step-menu-open
    xdotool key Escape
    sleep 1
    grab_screen_layout 246 106 200 300 "$out/step-menu-area-after.png"
    grab_layout "${step_area[@]}" "$out/step-menu-after-escape.png"
    shot 11-step-menu-after-escape
    check "a step's right-click menu opens and Escape closes it, leaving the step" \
        eval 'differ "$out/step-menu-area-before.png" "$out/step-menu-open.png" && nearly_same "$out/step-menu-area-before.png" "$out/step-menu-area-after.png" && same "$out/step-menu-before.png" "$out/step-menu-after-escape.png"'

    # Return picks there too. The menu opens at the pointer, which lights its first item: the
    # pointer leaves it first, then Down lights "Reset Cell", which switches the step off.
    open_step_menu
    point_editor 600 23
    xdotool key Down
    sleep 0.3
    xdotool key Return
    sleep 1.5
    grab_layout "${step_area[@]}" "$out/step-menu-after-return.png"
    shot 11-step-menu-after-return
    check "Return in a step's menu picks the lit item (Reset Cell changes the step)" \
        differ "$out/step-menu-before.png" "$out/step-menu-after-return.png"

    # The keys are Ardour's again: Space plays.
    check "after the menus, Space reaches Ardour again (the playheads move)" space_plays menu-play
}
check_menu_keys

#------------------------------------------------------------------------------
# Instant clicks while a menu is open: the press and its release arrive together (as `xdotool
# click`, tap-to-click touchpads and remote desktops send them), and JUCE handles both in one
# go. With the menu bar's menu open, and then a step's right-click menu, one such click lands
# on a step of the editor outside the menu, on the menu's own edge (its outermost pixel, and
# the pixel just beyond it) and on Ardour's mixer outside the plug-in window. After each, Ardour
# still runs, the menu is closed, and nothing under the click has changed: the step, the
# editor's pixels past the menu's edge, the Mute button in Ardour's mixer; nor has the rest of
# the editor (but for a few pixels along the menu's outline, which the editor paints again
# once the menu is gone). A click on the menu's edge is a click on the item there, which it
# picks: the items chosen for it show nothing. Afterwards Space still reaches Ardour: no grab of the keyboard is
# left behind. A click that ends Ardour fails, and Ardour is started again on the saved session
# with the editor open, so that the clicks after it are still tried.

# The windows shown at the top level of the screen, one id a line, sorted: an open menu is one
# of them.
shown_windows() {
    local id
    xwininfo -root -children | awk '$1 ~ /^0x/ {print $1}' | while read -r id; do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && echo "$id"
    done | sort
}

# The largest of the windows listed on the input: a menu rather than a shadow of it.
largest_window() {
    local id w h best="" area=0
    while read -r id; do
        read -r _ _ w h < <(geometry "$id")
        ((w * h > area)) && { area=$((w * h)); best="$id"; }
    done
    echo "$best"
}

# A square of the screen around a point, into a file.
grab_spot() { import -window root -crop 60x60+$(($1 - 30))+$(($2 - 30)) +repage "$3" 2>/dev/null; }

# Two pictures agree within an area of them (WIDTHxHEIGHT+X+Y) but for at most a tenth of its
# pixels: a step that was under the pointer, painted again once the pointer leaves, differs
# by a pixel or two; a step switched on or off differs almost everywhere.
alike_within() {   # alike_within A B AREA
    convert "$1" -crop "$3" +repage "${1%.png}-area.png" && convert "$2" -crop "$3" +repage "${2%.png}-area.png" \
        && [ "$(compare -metric AE "${1%.png}-area.png" "${2%.png}-area.png" null: 2>&1 | cut -d' ' -f1)" -le \
             "$(identify -format '%[fx:int(w * h / 10)]' "${1%.png}-area.png")" ]
}

# The Master strip's Mute button in Ardour's mixer, right of the plug-in window (where Ardour
# 7.3 lays it out at a first start): a click that reached Ardour would light it.
ardour_spot() {
    local x y w
    read -r x y w _ < <(geometry "$main")
    echo $((x + w - 55)) $((y + 340))
}

instant_click() {   # instant_click NAME OPEN_COMMAND PLACE [X Y | ROW]
    # PLACE: "step" (the point X Y of the editor's layout), "edge" or "beyond" (on the menu's
    # right edge at ROW of its height, such as 1/2: its last pixel, or the first one past it),
    # or "ardour".
    local name="instant-$1" open="$2" place="$3" before menu x y w h px py hx hw
    point_editor 600 23
    sleep 1
    import -window "$editor" "$out/$name-before.png" 2>/dev/null
    before="$(shown_windows)"
    $open
    menu="$(comm -13 <(echo "$before") <(shown_windows) | largest_window)"
    [ -n "$menu" ] || { say "     no menu window appeared"; shot "16-$name-no-menu"; return 1; }
    read -r x y w h < <(geometry "$menu")
    case "$place" in
        step) read -r px py < <(editor_point "$4" "$5") ;;
        edge) px=$((x + w - 1)) py=$((y + h * $4)) ;;
        beyond) px=$((x + w)) py=$((y + h * $4)) ;;
        ardour)
            read -r px py < <(ardour_spot)
            read -r hx _ hw _ < <(geometry "$host")
            ((px > hx + hw + 10)) || { say "     the plug-in window covers Ardour's mixer"; xdotool key Escape; return 1; }
            ;;
        *) die "instant_click: no place $place" ;;
    esac
    [ "$place" = ardour ] && grab_spot "$px" "$py" "$out/$name-spot-before.png"
    xdotool mousemove "$px" "$py"
    sleep 0.5
    shot "16-$name-open"
    xdotool click 1
    sleep 1.5
    shot "16-$name-clicked"
    if ! ardour_running; then
        say "     Ardour ended at the click on $px,$py (the menu ${w}x${h}+$x+$y; see $ardour_log): started again"
        start_ardour
        open_editor || die "the editor did not open after Ardour was started again"
        layout=921
        return 1
    fi

    local faults=() ex ey
    if shown_windows | grep -qx "$menu"; then
        faults+=("the menu is still open")
        xdotool key Escape      # for the clicks after this one
        sleep 1
    fi
    xdotool windowactivate --sync "$host" 2>/dev/null
    point_editor 600 23
    sleep 1
    import -window "$editor" "$out/$name-after.png" 2>/dev/null
    nearly_same "$out/$name-before.png" "$out/$name-after.png" || faults+=("the editor changed")
    read -r ex ey _ _ < <(geometry "$editor")
    case "$place" in
        step) alike_within "$out/$name-before.png" "$out/$name-after.png" 24x24+$((px - ex - 12))+$((py - ey - 12)) \
                  || faults+=("the step under the click changed") ;;
        beyond) alike_within "$out/$name-before.png" "$out/$name-after.png" 24x24+$((px - ex))+$((py - ey - 12)) \
                  || faults+=("the editor under the click changed") ;;
        ardour)
            grab_spot "$px" "$py" "$out/$name-spot-after.png"
            differ "$out/$name-spot-before.png" "$out/$name-spot-after.png" && faults+=("Ardour's mixer changed under the click")
            ;;
    esac
    ((${#faults[@]} == 0)) || { say "     ${faults[*]}"; return 1; }
}

instant_clicks_with() {   # instant_clicks_with NAME "THE MENU" OPEN_COMMAND STEP_X STEP_Y EDGE_ROW
    local what="with $2 open, an instant click"
    check "$what on a step outside it only closes it" instant_click "$1-step" "$3" step "$4" "$5"
    check "$what on its edge only closes it" instant_click "$1-edge" "$3" edge "$6"
    check "$what just past its edge only closes it" instant_click "$1-beyond" "$3" beyond "$6"
    check "$what on Ardour's mixer only closes it" instant_click "$1-ardour" "$3" ardour
}
# The menus' items reach their edges, and a click on an item there picks it: the edge is
# clicked on the row of an item whose pick shows nothing in the editor and changes nothing the
# checks after it use, whatever preset is loaded. Those are "Save as Default" (the fifth of
# eight items), which writes the private home's default preset, and "Copy Column", halfway
# down a step's menu.
instant_clicks_with bar "the menu bar's menu" open_bar_menu 246 106 9/16    # GATE A, step 3
instant_clicks_with step "a step's menu" open_step_menu 190 106 1/2         # GATE A, step 2
check "after the instant clicks, Space reaches Ardour (the playheads move)" space_plays instant-play

# The editor closed (the window manager's close, as its title bar's button does) and opened
# again 30 times, with LENGTH opened and closed and an Undo each time: Ardour lives through it.
for cycle in $(seq 30); do
    xdotool windowactivate --sync "$host" 2>/dev/null; xdotool key alt+F4
    sleep 1
    xdotool mousemove $((mx + 324)) $((my + 194)) click --repeat 2 --delay 80 1
    host="$(wait_for_window "Sequencer: Kestrune" 10 --onlyvisible)" || { shot "09-cycle-$cycle"; break; }
    sleep 1
    editor="$(editor_window "$host")"
    [ -n "$editor" ] || break
    press_editor 418 632 1
    layout=1197
    press_editor 418 632 1
    layout=921
    click_editor 744 23 0.5
    ardour_running || break
done
shot 09-cycles
say "     cycles done: $cycle"
alive() { ardour_running && ! grep -q "BadWindow" "$ardour_log"; }
check "Ardour is alive after 30 close and reopen cycles, with no X error" alive
check "the editor reopens whole, on the screen, after them" fits 921

# Quitting a modified session: Ardour asks first.
xdotool windowactivate --sync "$main" 2>/dev/null; xdotool key ctrl+q
asked="$(wait_for_window "Unsaved Session" 10)"
shot 08-quit
check "a quit asks about the unsaved session" test -n "$asked"

#------------------------------------------------------------------------------
# The window's size across a restart and a fit to the screen (its own block: the checks above
# leave Ardour at its question about the unsaved session).
settings_file() { find "$XDG_CONFIG_HOME" -name Kestrune.ini 2>/dev/null | head -1; }

# The settings file's window_scalefactor, or 1 when it has none (the default).
stored_scale() {
    local file value=""
    file="$(settings_file)"
    [ -n "$file" ] && value="$(sed -n 's/.*name="window_scalefactor" val="\([^"]*\)".*/\1/p' "$file" | head -1)"
    echo "${value:-1}"
}

near() { awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN {exit !(a - b <= d && b - a <= d)}'; }

# The window Ardour shows the editor in ends inside the screen's work area, its frame included.
window_on_screen() {
    local hx hy hw hh frame_bottom work_bottom
    read -r hx hy hw hh < <(geometry "$host")
    frame_bottom="$(xprop -id "$host" _NET_FRAME_EXTENTS | awk -F '[=,]' '{print $5 + 0}')"
    work_bottom="$(xprop -root _NET_WORKAREA | awk -F '[=,]' '{print $3 + $5}')"
    say "     Ardour's window ${hw}x${hh}+${hx}+${hy}, its frame's bottom ${frame_bottom}, the work area's bottom ${work_bottom}"
    [ $((hy + hh + frame_bottom)) -le "$work_bottom" ]
}

# The editor's window is as wide as Ardour's, and tall enough for the layout at that width: the
# content is drawn across the whole width.
layout_fills_width() {
    local hw ew eh
    read -r _ _ hw _ < <(geometry "$host")
    read -r _ _ ew eh < <(geometry "$editor")
    say "     Ardour's window ${hw} wide, the editor's window ${ew}x${eh}, the layout ${layout} high"
    [ "$ew" -eq "$hw" ] && [ $((eh + 3)) -ge $(( (ew * layout + 571) / 1142 )) ]
}

# An editor at the stored scale, every section closed, fits the screen's work area with room
# for Ardour's bars above it and its frame below (96 pixels).
stored_scale_fits() {
    local work_h
    work_h="$(xprop -root _NET_WORKAREA | awk -F '[=,]' '{print $5 + 0}')"
    say "     an editor at the stored scale is $(awk -v s="$(stored_scale)" 'BEGIN {print int(921 * s)}') high, the work area ${work_h}"
    awk -v s="$(stored_scale)" -v h="$work_h" 'BEGIN {exit !(int(921 * s) <= h - 96)}'
}

# Drags the editor's own resize corner (its bottom right) by DX pixels across and as far down
# as the window's proportions go.
drag_corner() {   # drag_corner DX
    local ex ey ew eh i
    read -r ex ey ew eh < <(geometry "$editor")
    xdotool mousemove $((ex + ew - 4)) $((ey + eh - 4)); sleep 0.5
    xdotool mousedown 1
    for i in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove $((ex + ew - 4 + $1 * i / 10)) $((ey + eh - 4 + $1 * i * eh / (ew * 10))); sleep 0.1
    done
    xdotool mouseup 1
    sleep 2
}

# The editor fills its window: the pixels along its window's right and bottom edges are the
# editor's, not the black that the plug-in wrapper paints around an editor smaller than it.
fills_window() {
    local ew eh right bottom
    read -r _ _ ew eh < <(geometry "$editor")
    import -window "$editor" "$out/fill.png" 2>/dev/null
    right="$(convert "$out/fill.png" -crop 3x$((eh - 40))+$((ew - 3))+20 +repage -colorspace gray -format '%[fx:maxima]' info:)"
    bottom="$(convert "$out/fill.png" -crop $((ew - 40))x3+20+$((eh - 3)) +repage -colorspace gray -format '%[fx:maxima]' info:)"
    say "     the editor's window ${ew}x${eh}: the brightest pixel along its right edge ${right}, along its bottom ${bottom}"
    awk -v r="$right" -v b="$bottom" 'BEGIN {exit !(r > 0 && b > 0)}'
}

# The checks above may leave the bottom block hidden in the saved session: shown again.
show_bottom_block() {
    local ew eh
    read -r _ _ ew eh < <(geometry "$editor")
    if [ $((eh * 1142)) -lt $((ew * 840)) ]; then
        layout=760
        press_editor 1042 743 2              # "Global Settings"
    fi
    layout=921
}

# The editor is taller than the plain layout: a section is open.
section_open() {
    local ew eh
    read -r _ _ ew eh < <(geometry "$editor")
    say "     the editor's window ${ew}x${eh}"
    [ $((eh * 1142)) -gt $((ew * 1060)) ]
}

check_window_size() {
    local dragged_w dragged_h ew eh band_w

    # Out of the question, and quit with the session saved.
    xdotool key Escape; sleep 1
    save_session
    quit_ardour

    # Case A: no settings file, the editor opened with VELOCITY, the session saved, Ardour
    # started again on it. It starts from the session as saved with no section open (the checks
    # since leave any section open: the close and reopen cycles end on an Undo).
    rm -f "$(settings_file)"
    cp "$out/kcheck-plain.ardour" "$session_dir/kcheck.ardour"
    start_ardour
    open_editor || { shot 10-no-editor; die "the editor did not open after the restart"; }
    show_bottom_block
    press_editor 418 712 2                   # VELOCITY's title
    layout=1197
    shot 10-velocity-open
    check "VELOCITY's title opens it" section_open
    save_session
    quit_ardour
    start_ardour
    open_editor || { shot 11-no-editor; die "the editor did not open after the second restart"; }
    sleep 2
    shot 11-restarted-velocity-open
    check "the restarted editor has VELOCITY open" section_open
    say "     the stored scale: $(stored_scale)"
    check "after a restart with VELOCITY open, Ardour's window is on the screen, frame and corner included" window_on_screen
    check "the restart leaves the stored scale at the default" near "$(stored_scale)" 1 0.0001
    check "the session is unmodified after the restart" unmodified
    press_editor 418 712 2                   # VELOCITY closed
    layout=921
    shot 12-velocity-closed
    check "closing VELOCITY marks the session modified" modified
    check "VELOCITY closed, the content fills the window's width again" layout_fills_width
    say "     the stored scale: $(stored_scale)"
    check "closing VELOCITY leaves the stored scale at the default" near "$(stored_scale)" 1 0.0001

    # The corner dragged over the band below the content: the content (as wide as the window)
    # grows by the pointer's way, not the window with its band.
    read -r _ _ ew eh < <(geometry "$editor")
    drag_corner 50
    read -r _ _ band_w _ < <(geometry "$editor")
    shot 12-band-dragged
    say "     dragged over the band: from ${ew}x${eh} to ${band_w} wide, the stored scale $(stored_scale)"
    check "a corner drag over the band follows the pointer, with no jump" eval '[ $((band_w - ew)) -ge 30 ] && [ $((band_w - ew)) -le 90 ]'
    check "the drag over the band is the stored scale" near "$(stored_scale)" "$(awk -v w="$band_w" 'BEGIN {print w / 1142}')" 0.002
    check "an editor at the scale stored by the drag fits the screen" stored_scale_fits
    save_session
    quit_ardour

    # Case B, in a fresh plug-in window of Ardour's: the corner dragged to about 1.1 times the
    # size; HOLD opened (the layout needs a fit to the screen) and closed again.
    start_ardour
    open_editor || { shot 13-no-editor; die "the editor did not open after the third start"; }
    read -r _ _ ew _ < <(geometry "$editor")
    check "the next start opens the editor at the width dragged over the band" near "$ew" "$band_w" 2
    show_bottom_block
    read -r _ _ ew _ < <(geometry "$editor")
    drag_corner $((1255 - ew))
    read -r _ _ dragged_w dragged_h < <(geometry "$editor")
    shot 13-dragged
    say "     dragged to ${dragged_w}x${dragged_h}, the stored scale: $(stored_scale)"
    check "the corner drag is the stored scale" near "$(stored_scale)" "$(awk -v w="$dragged_w" 'BEGIN {print w / 1142}')" 0.002
    press_editor 418 672 2                   # HOLD's title
    layout=1133
    shot 14-hold-open
    check "with HOLD open Ardour's window is on the screen" window_on_screen
    say "     the stored scale with HOLD open: $(stored_scale)"
    press_editor 418 672 2                   # HOLD closed
    layout=921
    shot 15-hold-closed
    read -r _ _ ew eh < <(geometry "$editor")
    say "     HOLD closed: the editor's window ${ew}x${eh}, the stored scale $(stored_scale)"
    check "HOLD closed, the dragged size comes back" eval 'near "$ew" "$dragged_w" 2 && near "$eh" "$dragged_h" 2'
    check "the stored scale is still the dragged one" near "$(stored_scale)" "$(awk -v w="$dragged_w" 'BEGIN {print w / 1142}')" 0.002

    # Case C: HOLD opened, the window moved lower on the screen (the editor's top below the
    # room kept for Ardour's bars, so the editor fits itself again once it is shown), the
    # session saved and Ardour started again: the editor opens with HOLD open, fitted to the
    # screen. HOLD's title closes HOLD, a GATE step is clicked, HOLD's title opens HOLD and
    # closes it again: the stored scale never changes, the editor always fills its window, and
    # with HOLD closed the content is as wide as the window, at the dragged width.
    local scale hx
    scale="$(stored_scale)"
    press_editor 418 672 2                   # HOLD's title
    layout=1133
    read -r hx _ _ _ < <(geometry "$host")
    xdotool windowmove "$host" "$hx" 19
    sleep 1
    save_session
    quit_ardour
    start_ardour
    open_editor || { shot 16-no-editor; die "the editor did not open after the fourth start"; }
    sleep 2
    shot 16-restarted-hold-open
    check "the restarted editor has HOLD open" section_open
    check "after a restart with HOLD open, Ardour's window is on the screen" window_on_screen
    check "with HOLD open after the restart, the editor fills its window" fills_window
    say "     the stored scale: $(stored_scale)"
    check "the restart with HOLD open leaves the stored scale" near "$(stored_scale)" "$scale" 0.00001
    hold_steps() {   # hold_steps WHAT SHOT: HOLD's title pressed, then the checks
        press_editor 418 672 2
        if [ "$layout" = 921 ]; then layout=1133; else layout=921; fi
        shot "$2"
        read -r _ _ ew eh < <(geometry "$editor")
        say "     HOLD $1: the editor's window ${ew}x${eh}, the stored scale $(stored_scale)"
        check "HOLD $1 after the restart, the stored scale is unchanged" near "$(stored_scale)" "$scale" 0.00001
        check "HOLD $1 after the restart, the editor fills its window" fills_window
        if [ "$layout" = 921 ]; then
            check "HOLD $1 after the restart, the content fills the window's width" layout_fills_width
            check "HOLD $1 after the restart, the window has the dragged width" near "$ew" "$dragged_w" 2
        else
            check "HOLD $1 after the restart, Ardour's window is on the screen" window_on_screen
        fi
    }
    hold_steps closed 17-restarted-hold-closed
    click_editor 246 106 2                   # GATE A, step 3
    shot 18-restarted-step
    hold_steps opened 19-restarted-hold-open-again
    hold_steps "closed again" 20-restarted-hold-closed-again
    save_session
    quit_ardour
}
check_window_size

#------------------------------------------------------------------------------
# Two instances in one Ardour: a second Kestrune on a track of its own ("Sequencer 2"), added
# to the saved session, and both editors open, the second's window below and right of the
# first's (they overlap). After a click in one editor, the pointer on the other editor's GATE A
# lane length lights nothing in the clicked one, and a wheel notch there changes that lane's
# length and not the clicked editor's; then the same the other way round.

# The screen point of (x, y) in the editor units of the editor window ID, which its content
# fills across its width.
point_in() {   # point_in ID X Y
    local ex ey ew
    read -r ex ey ew _ < <(geometry "$1")
    awk -v x="$2" -v y="$3" -v ex="$ex" -v ey="$ey" -v s="$ew" 'BEGIN {s /= 1142; printf "%d %d", ex + x * s, ey + y * s}'
}

# GATE A's lane length of the editor window ID, as the screen shows it, into a file.
grab_length() {   # grab_length ID FILE
    local x y
    read -r x y < <(point_in "$1" 1041 107)
    import -window root -crop 44x30+$((x - 22))+$((y - 15)) +repage "$2" 2>/dev/null
}

# CLICKED OTHER: a click on an empty place of CLICKED's menu bar, the pointer on OTHER's lane
# length, a wheel notch there, and the pointer away from both.
two_editors() {   # two_editors CLICKED OTHER NAME
    xdotool mousemove "$park_x" "$park_y"; sleep 1.5
    grab_length "$1" "$out/$3-clicked-before.png"
    grab_length "$2" "$out/$3-other-before.png"
    xdotool mousemove $(point_in "$1" 950 24) click 1; sleep 1
    xdotool mousemove $(point_in "$2" 1041 107); sleep 1.5
    grab_length "$1" "$out/$3-clicked-hovering.png"
    shot "$3-hovering"
    check "$3: the pointer on the other editor's lane length lights nothing in the clicked one" \
        same "$out/$3-clicked-before.png" "$out/$3-clicked-hovering.png"
    xdotool click 5; sleep 1
    xdotool mousemove "$park_x" "$park_y"; sleep 1.5
    grab_length "$1" "$out/$3-clicked-after.png"
    grab_length "$2" "$out/$3-other-after.png"
    shot "$3-wheeled"
    check "$3: a wheel notch changes the lane length under the pointer" differ "$out/$3-other-before.png" "$out/$3-other-after.png"
    check "$3: and not the clicked editor's" same "$out/$3-clicked-before.png" "$out/$3-clicked-after.png"
}

check_two_instances() {
    local first second host2 mx my mw

    # Ardour has quit with the session saved (check_window_size).
    cat >"$out/second.lua" <<EOF
load_session ("$session_dir", "kcheck")
local midi = ARDOUR.ChanCount (ARDOUR.DataType ("midi"), 1)
local stereo = ARDOUR.ChanCount (ARDOUR.DataType ("audio"), 2)
local seq = Session:new_midi_track (midi, stereo, false, ARDOUR.PluginInfo (), nil, nil, 1, "Sequencer 2",
                                    ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true, false):front ()
local k = ARDOUR.LuaAPI.new_plugin (Session, "Kestrune", ARDOUR.PluginType.VST3, "")
assert (not k:isnil (), "Kestrune is not in Ardour's plug-in list")
assert (seq:add_processor_by_index (k, 0, nil, true) == 0, "the second Kestrune could not be added")
seq:set_strict_io (false)
Session:save_state ("", false, false, false, false, false)
print ("second instance ready")
EOF
    for _ in 1 2 3; do
        "$ardour_lua" "$out/second.lua" >"$out/second.log" 2>&1
        grep -q "second instance ready" "$out/second.log" && break
    done
    grep -q "second instance ready" "$out/second.log" || die "the second instance could not be added (see $out/second.log)"

    # The second editor first: Ardour may show the first again with the session, over its mixer,
    # so that one is minimised meanwhile. Kestrune is on the third strip of the mixer, two strips
    # right of the first; the second's window goes below and right of where the first will be.
    start_ardour
    host="$(wait_for_window "Sequencer: Kestrune" 8 --onlyvisible)" && xdotool windowminimize "$host"
    # The mixer, by the "Mix" button at the right end of Ardour's toolbar (Alt+M would switch
    # back to the editor where the session opens with the mixer shown).
    xdotool windowactivate --sync "$main" 2>/dev/null
    read -r mx my mw _ < <(geometry "$main")
    xdotool mousemove $((mx + mw - 23)) $((my + 72)) click 1
    sleep 2
    xdotool mousemove $((mx + 544)) $((my + 194)) click --repeat 2 --delay 80 1
    host2="$(wait_for_window "Sequencer 2: Kestrune" 20 --onlyvisible)" || { shot 21-no-second-editor; die "the second editor did not open"; }
    xdotool windowmove "$host2" 700 400
    sleep 2
    second="$(editor_window "$host2")"
    [ -n "$second" ] || die "no plug-in window inside Ardour's second plug-in window"
    xdotool mousemove $((mx + 324)) $((my + 194)) click --repeat 2 --delay 80 1
    host="$(wait_for_window "Sequencer: Kestrune" 20 --onlyvisible)" || { shot 21-no-editor; die "the first editor did not open with two instances"; }
    xdotool windowmove "$host" 0 0
    sleep 2
    first="$(editor_window "$host")"
    [ -n "$first" ] || die "no plug-in window inside Ardour's first plug-in window"
    park_x=5 park_y=$((screen_height - 5))
    shot 21-two-editors

    two_editors "$first" "$second" 22-first-clicked
    two_editors "$second" "$first" 23-second-clicked
}
check_two_instances

say "Screenshots: $out"
if ((failures)); then
    say "$failures check(s) failed"
    exit 1
fi
say "All checks passed"
