#!/usr/bin/env bash
# Installs the engine into a scratch prefix and builds games against it as the
# README shows: with pkg-config, and as an outside CMake project that finds the
# package (imported targets, the resource helper, the default font). Each runs
# headless.
#   install_test.sh BUILD_DIR GAME_SOURCE CMAKE_GAME_DIR [EXTRA_FLAGS]
set -eu
build=$1
source=$2
cmake_game=$3
extra=${4:-}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
export ZOLT_VIDEO=headless ZOLT_AUDIO=null

[ ! -e "$prefix/include/zolt/platform_test.h" ] || { echo "FAIL: the tests' header is installed"; exit 1; }
font="$prefix/share/zolt"
[ -s "$font/Arial32.tga" ] && [ -s "$font/Arial32.dat" ] || { echo "FAIL: no font in $font"; exit 1; }

export PKG_CONFIG_PATH="$prefix/lib/pkgconfig:$prefix/lib/x86_64-linux-gnu/pkgconfig"
g++ -std=c++20 $extra "$source" $(pkg-config --cflags --libs zolt) -o "$prefix/game"
"$prefix/game"
echo "installed, built with pkg-config, ran"

cmake -S "$cmake_game" -B "$prefix/cmake-game" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CXX_FLAGS="$extra" --log-level=WARNING >/dev/null
cmake --build "$prefix/cmake-game" >/dev/null
(cd "$font" && "$prefix/cmake-game/game") 2>"$prefix/err" || { cat "$prefix/err"; exit 1; }
if grep -q 'zolt: missing' "$prefix/err"; then cat "$prefix/err"; echo "FAIL: the font was not found"; exit 1; fi
echo "built with find_package(zolt), ran with the installed font"
