#!/usr/bin/env bash
# Two headless runs of a program with the same settings and script are the same
# run: each demo runs twice on a fixed clock, and its captured frames, recorded
# sound and trace agree byte for byte. The runs of one demo are apart by the
# other demos' runs, seconds of the system's calendar, which the demos and the
# engine seed their random numbers with: the fixed clock's calendar stands in
# for it. A third run of stress_demo_fixed with another ZOLT_EPOCH draws other
# balls, so the calendar time does reach the program.
#   repeat_runs_e2e.sh DEMOS_SOURCE_FOLDER NAME PROGRAM DATA_FOLDER [NAME PROGRAM DATA_FOLDER ...]
set -u
sources=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ticks=120
frames=1,40,80,120

# run OUT NAME PROGRAM DATA [SETTING=VALUE ...]: one short run into $work/OUT/NAME.
run() {
    local round=$1 out=$work/$1/$2 program=$3 data=$4
    shift 4
    mkdir -p "$out"
    local script=$sources/$(basename "$out")/headless-input.txt input=()
    [ -f "$script" ] && input=(ZOLT_INPUT="$script")
    (cd "$data" && env "${input[@]}" "$@" ZOLT_VIDEO=headless ZOLT_CLOCK=fixed:16 ZOLT_FRAMES=$ticks \
        ZOLT_CAPTURE="$out" ZOLT_CAPTURE_FRAMES=$frames ZOLT_AUDIO=wav:"$out/sound.wav" \
        ZOLT_TRACE="$out/trace.txt" timeout 120 "$program" >"$out/stdout" 2>"$out/stderr") ||
        { echo "FAIL: $(basename "$out") ($round run) did not end well"; cat "$out/stderr"; exit 1; }
}

demos=("$@")
for round in first second; do
    for ((i = 0; i < ${#demos[@]}; i += 3)); do
        run $round "${demos[i]}" "${demos[i + 1]}" "${demos[i + 2]}"
    done
done

failed=0
for ((i = 0; i < ${#demos[@]}; i += 3)); do
    name=${demos[i]}
    files=$(cd "$work/first/$name" && ls)
    [ -f "$work/first/$name/sound.wav" ] && [ -s "$work/first/$name/trace.txt" ] ||
        { echo "FAIL: $name wrote no sound or no trace"; failed=1; }
    [ "$(cd "$work/second/$name" && ls)" = "$files" ] ||
        { echo "FAIL: $name: the runs wrote different files"; failed=1; continue; }
    differing=0
    for file in $files; do
        cmp -s "$work/first/$name/$file" "$work/second/$name/$file" ||
            { echo "FAIL: $name: $file differs between two runs"; differing=1; }
    done
    [ $differing = 0 ] && echo "$name: $(echo $files | wc -w) files identical in two runs"
    failed=$((failed | differing))
done

for ((i = 0; i < ${#demos[@]}; i += 3)); do
    [ "${demos[i]}" = stress_demo_fixed ] || continue
    run other stress_demo_fixed "${demos[i + 1]}" "${demos[i + 2]}" ZOLT_EPOCH=1700000000
    cmp -s "$work/first/stress_demo_fixed/frame-000120.png" "$work/other/stress_demo_fixed/frame-000120.png" &&
        { echo "FAIL: stress_demo_fixed drew the same balls from another calendar time"; failed=1; }
done
exit $failed
