#!/usr/bin/env bash
# Stopping a running demo from outside ends it as its close box does: SIGTERM
# and SIGINT in a real window under Xvfb and headless, and the window destroyed
# by another X client. Each run must end within a second with status 0 and
# leave a complete WAV of the sound it made.
#   stop_e2e.sh DEMO DATA_DIR
set -um  # job control: background runs get SIGINT as a terminal's Ctrl+C gives it
demo=$1
data=$2
work=$(mktemp -d)
app=
xvfb=
trap 'kill $app $xvfb 2>/dev/null; rm -rf "$work"' EXIT

source "$(dirname "$0")/../support/xvfb.sh"
start_xvfb "$work"

# Little-endian 32-bit number at a byte offset of a file.
u32() { od -An -tu4 -j "$2" -N4 "$1" | tr -d ' '; }

# The recorded sound is a whole WAV: its sizes match the file, and it lasts
# about as long as the run did (the mix follows the real clock).
check_wav() {
    local file=$1 seconds=$2 size
    [ -s "$file" ] || { echo "no sound file"; return 1; }
    size=$(stat -c %s "$file")
    [ "$(head -c 4 "$file")" = RIFF ] && [ "$(u32 "$file" 4)" = $((size - 8)) ] &&
        [ "$(u32 "$file" 40)" = $((size - 44)) ] || { echo "broken WAV header"; return 1; }
    local length=$(((size - 44) / (4 * 48000)))
    [ "$length" -ge $((seconds - 1)) ] || { echo "sound of ${length} s for a run of ${seconds} s"; return 1; }
}

failures=0
# video how: how is TERM, INT (signals) or destroy (xdotool windowclose).
for run in "window TERM" "window INT" "window destroy" "headless TERM" "headless INT"; do
    set -- $run
    video=$1 how=$2
    rm -f "$work/sound.wav"
    (cd "$data" && ZOLT_VIDEO=$video ZOLT_AUDIO="wav:$work/sound.wav" exec "$demo") >"$work/out" 2>&1 &
    app=$!
    if [ "$video" = window ]; then
        id=$(timeout 20 xdotool search --sync --onlyvisible --pid $app | head -n 1)
        [ -n "$id" ] || { echo "FAIL $run: no window appeared"; failures=$((failures + 1)); kill -9 $app; continue; }
    fi
    sleep 2
    if [ "$how" = destroy ]; then xdotool windowclose "$id"; else kill -$how $app; fi
    for _ in $(seq 10); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
    if kill -0 $app 2>/dev/null; then
        echo "FAIL $run: still running a second later"
        kill -9 $app
        failures=$((failures + 1))
        continue
    fi
    wait $app
    status=$?
    if [ $status != 0 ]; then
        echo "FAIL $run: exit status $status"; cat "$work/out"; failures=$((failures + 1))
    elif ! why=$(check_wav "$work/sound.wav" 2); then
        echo "FAIL $run: $why"; failures=$((failures + 1))
    else
        echo "ok $run: status 0, $(stat -c %s "$work/sound.wav") bytes of sound"
    fi
done
app=
exit $((failures > 0))
