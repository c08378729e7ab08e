#!/usr/bin/env bash
# Whole-program benchmark: stress_demo_fixed with 200, 2000 and 10 000 active
# balls, and zones_demo, on the fixed clock of 16 ms a tick, headless and in a
# window under Xvfb with each drawing backend; beside them, in the same run,
# the stress workload written the usual SDL2 way (sdl_stress: one
# SDL_RenderCopyEx a sprite, SDL's software renderer headless, its default
# renderer in the window), and the ratio of the two frame rates.
# A demo's figure is the best of RUNS runs of the wall-clock time of MEASURE
# extra ticks at the wanted count: a run of the set-up and the presses alone is
# timed and subtracted.
#   run_programs.sh BIN_DIR DEMOS_DATA_DIR
set -eu
bin=$1
data=$2
runs=${RUNS:-3}
measure=${MEASURE:-100}
work=$(mktemp -d)
xvfb=
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT

# Milliseconds of wall-clock time for one run of TICKS ticks of a demo.
run_ms() {  # demo ticks input video renderer
    local start end
    start=$(date +%s%N)
    (cd "$data/$1" && ZOLT_VIDEO=$4 ZOLT_RENDERER=$5 ZOLT_AUDIO=null ZOLT_CLOCK=fixed:16 \
        ZOLT_FRAMES=$2 ZOLT_INPUT=$3 "$bin/$1" >/dev/null 2>"$work/err") ||
        { echo "$1 failed: $(cat "$work/err")" >&2; exit 1; }
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

# Best per-frame time in microseconds of MEASURE ticks after WARM ticks.
frame_us() {  # demo warm input video renderer
    local best= warm all us
    for _ in $(seq "$runs"); do
        warm=$(run_ms "$1" "$2" "$3" "$4" "$5")
        all=$(run_ms "$1" $(($2 + measure)) "$3" "$4" "$5")
        us=$(((all - warm) * 1000 / measure))
        if [ -z "$best" ] || [ "$us" -lt "$best" ]; then best=$us; fi
    done
    echo "$best"
}

# Best per-frame time in microseconds of sdl_stress drawing MEASURE frames.
sdl_us() {  # balls video
    local best= us
    for _ in $(seq "$runs"); do
        us=$(cd "$data/stress_demo_fixed" && "$bin/sdl_stress" "$1" "$measure" "$2" |
            awk -v n="$measure" '{ printf "%d", $4 * 1e6 / n }')
        if [ -z "$best" ] || [ "$us" -lt "$best" ]; then best=$us; fi
    done
    echo "$best"
}

report() {  # label frame_us sprites [baseline_us]
    awk -v l="$1" -v us="$2" -v n="$3" -v base="${4:-0}" 'BEGIN {
        line = sprintf("%-34s %8.1f frames/s %8.2f ms/frame %8.0f ns/sprite", l, 1e6 / us, us / 1000, us * 1000 / n)
        if (base > 0) line = line sprintf("   %6.2fx plain SDL2 (%.1f frames/s)", base / us, 1e6 / base)
        print line }'
}

presses() {  # balls file: scripted presses of the space bar up to that count
    : >"$2"
    for i in $(seq 1 $((($1 - 200) / 200))); do
        echo "$((1 + 2 * i)) key down 57" >>"$2"
        echo "$((2 + 2 * i)) key up 57" >>"$2"
    done
}

# One host: headless, or a window with the given backend.
measure_host() {  # video renderer sdl_video
    local balls input sdl
    for balls in 200 2000 10000; do
        input=$work/presses-$balls.txt
        presses $balls "$input"
        sdl=$(sdl_us $balls "$3")
        # Balls plus the 12 background tiles.
        report "stress_demo_fixed $balls $1 $2" \
            "$(frame_us stress_demo_fixed $((4 + balls / 100)) "$input" "$1" "$2")" $((balls + 12)) "$sdl"
    done
    : >"$work/none.txt"
    # The 400 grass tiles and 4 circles asked for, most culled, and the knight.
    report "zones_demo $1 $2" "$(frame_us zones_demo 10 "$work/none.txt" "$1" "$2")" 405
}

echo "machine: $(nproc) cores, $(awk -F': ' '/model name/ {print $2; exit}' /proc/cpuinfo)"
measure_host headless cpu headless
if command -v Xvfb >/dev/null; then
    source "$(dirname "$0")/../../tests/support/xvfb.sh"
    start_xvfb "$work"
    for renderer in auto cpu gpu; do measure_host window $renderer window; done
fi
