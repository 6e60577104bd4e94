#!/usr/bin/env bash
# Screenshots of the window for the documentation: the first screen and a
# scene (the first choice of the menu, Africa), 640x480, as PNG under docs/.
# Renders through SDL's offscreen video driver, or under Xvfb with
# --xvfb. Needs ImageMagick's convert for BMP -> PNG.
#   tools/screenshot.sh [--xvfb] [BUILD_DIR]   (default build dir: build-window)
set -euo pipefail
cd "$(dirname "$0")/.."

use_xvfb=0
if [ "${1:-}" = "--xvfb" ]; then
    use_xvfb=1
    shift
fi
build=${1:-build-window}

[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target window_screenshot >/dev/null
tool="$build/src/frontends/window/window_screenshot"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shoot() {  # shoot OUT.png KEYS
    local bmp="$work/shot.bmp"
    if [ "$use_xvfb" = 1 ]; then
        SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24" "$tool" "$bmp" "$2"
    else
        SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$tool" "$bmp" "$2"
    fi
    # No time stamps in the file, and an old picture with the same pixels is
    # kept: git sees a change only when the window looks different.
    local png="$work/shot.png"
    convert "$bmp" -define png:exclude-chunks=date,time "$png"
    if [ -f "$1" ] && same_pixels "$1" "$png"; then
        echo "unchanged $1"
    else
        cp "$png" "$1"
        echo "wrote $1"
    fi
}

same_pixels() {  # same_pixels A.png B.png
    cmp -s <(convert "$1" ppm:-) <(convert "$2" ppm:-)
}

mkdir -p docs
shoot docs/window-first-screen.png ""
shoot docs/window-scene.png $'1\n'
