#!/usr/bin/env bash
# A player's run in a real window under Xvfb, recorded (ZOLT_RECORD) and played
# again headless (ZOLT_CLOCK=replay): the frames captured at the same ticks are
# byte for byte the same, and so are the ticks presented and the sounds started
# and stopped in the trace. zones_demo walks through the sound zones for about
# ten seconds and is closed with its close box; stress_demo_fixed gets a few
# presses of the space bar and is stopped with SIGTERM.
#   record_window_e2e.sh ZONES_DEMO ZONES_DATA STRESS_DEMO_FIXED STRESS_DATA X11_CLOSE
set -u
zones=$1 zones_data=$2 stress=$3 stress_data=$4 closer=$5
work=$(mktemp -d)
app=
trap 'kill $app $xvfb 2>/dev/null; rm -rf "$work"' EXIT

source "$(dirname "$0")/../support/xvfb.sh"
start_xvfb "$work"
# Every 20th tick; a run of up to 60 presents a second reaches some hundreds.
ticks=$(seq -s, 20 20 2000)

# start NAME PROGRAM DATA: the program in a window, recorded, drawn by the CPU
# renderer at the display's pace; $id is its window.
start() {
    (cd "$3" && ZOLT_VIDEO=window ZOLT_RENDERER=cpu ZOLT_VSYNC=on ZOLT_AUDIO=null \
        ZOLT_RECORD="$work/$1.rec" ZOLT_CAPTURE="$work/$1-window" ZOLT_CAPTURE_FRAMES=$ticks \
        ZOLT_TRACE="$work/$1-window.trace" exec "$2") >"$work/$1-window.out" 2>&1 &
    app=$!
    id=$(timeout 20 xdotool search --sync --onlyvisible --pid $app | head -n 1)
    [ -n "$id" ] || { echo "FAIL: $1: no window appeared"; cat "$work/$1-window.out"; exit 1; }
    xdotool windowfocus --sync "$id" 2>/dev/null
    sleep 0.5
}

# finish NAME: waits for the program to end by itself, at most 10 s.
finish() {
    for _ in $(seq 100); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
    kill -0 $app 2>/dev/null && { echo "FAIL: $1 did not end"; kill -9 $app; exit 1; }
    wait $app || { echo "FAIL: $1 ended with status $?"; cat "$work/$1-window.out"; exit 1; }
    app=
}

# replay NAME PROGRAM DATA: the recording played headless, captured at the same ticks.
replay() {
    (cd "$3" && ZOLT_VIDEO=headless ZOLT_CLOCK=replay ZOLT_INPUT="$work/$1.rec" ZOLT_AUDIO=null \
        ZOLT_CAPTURE="$work/$1-replay" ZOLT_CAPTURE_FRAMES=$ticks \
        ZOLT_TRACE="$work/$1-replay.trace" "$2") >"$work/$1-replay.out" 2>&1 ||
        { echo "FAIL: $1: the replay ended with status $?"; cat "$work/$1-replay.out"; exit 1; }
}

# compare NAME MIN_FRAMES: the same frames, each the same bytes, and the same
# presents and sounds; at least MIN_FRAMES of them, not all alike.
compare() {
    local name=$1 frames
    frames=$(cd "$work/$name-window" && ls)
    [ "$(echo $frames | wc -w)" -ge "$2" ] || { echo "FAIL: $name: only $(echo $frames | wc -w) frames captured"; exit 1; }
    [ "$(cd "$work/$name-replay" && ls)" = "$frames" ] ||
        { echo "FAIL: $name: the replay captured other ticks:" $(cd "$work/$name-replay" && ls); exit 1; }
    for frame in $frames; do
        cmp -s "$work/$name-window/$frame" "$work/$name-replay/$frame" ||
            { echo "FAIL: $name: $frame differs between the window and the replay"; exit 1; }
    done
    local first last
    first=$(echo $frames | cut -d' ' -f1) last=$(echo $frames | rev | cut -d' ' -f1 | rev)
    cmp -s "$work/$name-window/$first" "$work/$name-window/$last" &&
        { echo "FAIL: $name: nothing changed from $first to $last"; exit 1; }
    for trace in window replay; do
        grep -E '^(present|voice) ' "$work/$name-$trace.trace" >"$work/$name-$trace.events"
    done
    cmp -s "$work/$name-window.events" "$work/$name-replay.events" ||
        { echo "FAIL: $name: the traces differ:"; diff "$work/$name-window.events" "$work/$name-replay.events" | head; exit 1; }
    echo "$name: $(echo $frames | wc -w) frames and $(wc -l <"$work/$name-window.events") presents and sound starts and stops alike"
}

# The knight walks up, left, down and right through the zones, then the close box.
start zones "$zones" "$zones_data"
for key in w a s d; do
    xdotool keydown $key
    sleep 2.2
    xdotool keyup $key
    sleep 0.3
done
"$closer" "$id"
finish zones
grep -q ' close$' "$work/zones.rec" || { echo "FAIL: zones: the close box is not recorded"; exit 1; }
[ "$(grep -c ' key \(down\|up\) \(17\|30\|31\|32\)$' "$work/zones.rec")" = 8 ] ||
    { echo "FAIL: zones: the walk's keys are not recorded"; grep ' key ' "$work/zones.rec"; exit 1; }
grep -q '^voice [0-9]* start$' "$work/zones-window.trace" || { echo "FAIL: zones: no sound started"; exit 1; }
replay zones "$zones" "$zones_data"
compare zones 5

# Three presses of the space bar set more balls rolling; SIGTERM ends the run.
start stress "$stress" "$stress_data"
# Each held long enough for a frame to see it on a busy machine.
for _ in 1 2 3; do
    xdotool keydown space
    sleep 0.4
    xdotool keyup space
    sleep 0.6
done
kill -TERM $app
finish stress
grep -q ' end$' "$work/stress.rec" || { echo "FAIL: stress: the recording did not end cleanly"; exit 1; }
[ "$(grep -c ' key down 57$' "$work/stress.rec")" = 3 ] ||
    { echo "FAIL: stress: the presses are not recorded"; grep ' key ' "$work/stress.rec"; exit 1; }
replay stress "$stress" "$stress_data"
compare stress 2
