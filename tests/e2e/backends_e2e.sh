#!/usr/bin/env bash
# The same picture in every host: zones_demo's frame at one tick of the fixed
# clock, captured headless, in a real window drawn by the CPU renderer, and in
# a real window drawn by SDL's renderer. Headless and the CPU window give the
# same bytes, and the window shows them; SDL's renderer differs by rounding only.
# Then, with each backend, a second device made for the window goes on drawing
# the textures and the sprite batch made before it, and a reset of SDL's
# renderer reaches the engine's reset and leaves the picture whole; with
# ZOLT_VSYNC=on presentation keeps to the display's rate.
#   backends_e2e.sh ZONES_DEMO DATA_FOLDER SCENE_PROBE
set -u
demo=$1
data=$2
probe=$3
work=$(mktemp -d)
app=
trap 'kill $xvfb $app 2>/dev/null; rm -rf "$work"' EXIT

source "$(dirname "$0")/../support/xvfb.sh"
start_xvfb "$work"

# capture NAME VIDEO RENDERER: the frame of tick 30 into $work/NAME/.
capture() {
    (cd "$data" && ZOLT_VIDEO=$2 ZOLT_RENDERER=$3 ZOLT_AUDIO=null ZOLT_CLOCK=fixed:16 \
        ZOLT_FRAMES=30 ZOLT_CAPTURE="$work/$1" ZOLT_CAPTURE_FRAMES=30 ZOLT_TRACE="$work/$1.trace" \
        "$demo" >"$work/$1.out" 2>&1) || { echo "FAIL: $1 run"; cat "$work/$1.out"; exit 1; }
    [ -f "$work/$1/frame-000030.png" ] || { echo "FAIL: $1 wrote no frame"; exit 1; }
}
capture headless headless auto
capture again headless auto
capture cpu window cpu
capture gpu window gpu
grep -q '^renderer cpu$' "$work/cpu.trace" || { echo "FAIL: the cpu window did not draw with the CPU renderer"; exit 1; }
grep -q '^renderer gpu ' "$work/gpu.trace" || { echo "FAIL: the gpu window did not draw with SDL's renderer"; exit 1; }

cmp -s "$work/headless/frame-000030.png" "$work/again/frame-000030.png" ||
    { echo "FAIL: two headless runs gave different frames"; exit 1; }
cmp -s "$work/headless/frame-000030.png" "$work/cpu/frame-000030.png" ||
    { echo "FAIL: the CPU window's frame differs from the headless one"; exit 1; }
differing=$(compare -metric AE -fuzz 3% "$work/cpu/frame-000030.png" "$work/gpu/frame-000030.png" null: 2>&1)
[ "$differing" = 0 ] || { echo "FAIL: $differing pixels differ by more than rounding between the backends"; exit 1; }

# What the CPU window shows on the screen: the captured frame itself.
(cd "$data" && ZOLT_VIDEO=window ZOLT_RENDERER=cpu ZOLT_AUDIO=null ZOLT_CLOCK=fixed:16 \
    ZOLT_FRAMES=100000 exec "$demo" >"$work/shown.out" 2>&1) &
app=$!
id=$(timeout 20 xdotool search --sync --pid $app | head -n 1)
[ -n "$id" ] || { echo "FAIL: no window appeared"; exit 1; }
sleep 1
import -window "$id" "$work/shown.png"
kill -9 $app; wait $app 2>/dev/null
shown=$(compare -metric AE -fuzz 3% "$work/shown.png" "$work/cpu/frame-000030.png" null: 2>&1)
size=$(identify -format '%wx%h' "$work/shown.png")
[ "$size" = "1008x729" ] || { echo "FAIL: the window is $size"; exit 1; }
# The grass and the circles stand still; only the frame-rate figure may differ.
[ "${shown%%.*}" -lt 500 ] || { echo "FAIL: the window shows $shown pixels unlike the frame"; exit 1; }
# A second device for the window, made in frame 2, and a renderer reset in
# frame 3: red still shows in frame 5.
mkdir -p "$work/scene"
convert -size 40x40 xc:red "$work/scene/r.png"
printf 'init 800 600\nevery sprite r.png 10 10 40 40 0 0 1 FFFFFFFF\nat 2 graphicsini\nat 3 rendererreset\n' \
    >"$work/scene/scene.txt"
for renderer in cpu gpu; do
    (cd "$work/scene" && ZOLT_VIDEO=window ZOLT_RENDERER=$renderer ZOLT_AUDIO=null ZOLT_CLOCK=fixed:10 \
        ZOLT_FRAMES=5 ZOLT_CAPTURE="$work/scene/$renderer" ZOLT_CAPTURE_FRAMES=5 \
        ZOLT_TRACE="$work/scene/$renderer.trace" "$probe" scene.txt \
        >"$work/scene/$renderer.out" 2>&1) || { echo "FAIL: scene probe ($renderer)"; cat "$work/scene/$renderer.out"; exit 1; }
    grep -q '^reset$' "$work/scene/$renderer.trace" || { echo "FAIL: the renderer reset did not reach the engine ($renderer)"; exit 1; }
    colour=$(convert "$work/scene/$renderer/frame-000005.png" -format '%[pixel:p{20,20}]' info: 2>&1)
    case "$colour" in
        "srgb(255,0,0)" | "srgba(255,0,0,1)" | "red") ;;
        *) echo "FAIL: after a second device and a reset ($renderer) the sprite's pixel is $colour"; exit 1 ;;
    esac
done

# ZOLT_VSYNC=on: 61 presents take at least a second at the display's 60 Hz,
# with either backend.
for renderer in cpu gpu; do
    start=$(date +%s%N)
    (cd "$data" && ZOLT_VIDEO=window ZOLT_RENDERER=$renderer ZOLT_VSYNC=on ZOLT_AUDIO=null \
        ZOLT_FRAMES=61 "$demo" >/dev/null 2>&1) || { echo "FAIL: vsync run ($renderer)"; exit 1; }
    ms=$((($(date +%s%N) - start) / 1000000))
    [ $ms -ge 950 ] || { echo "FAIL: with vsync ($renderer) 61 frames took only $ms ms"; exit 1; }
done

echo "backends e2e: headless and CPU window identical, SDL renderer within rounding, window shows the frame ($shown pixels differ)"
