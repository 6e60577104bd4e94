#!/usr/bin/env bash
# The first screen's time for matka (muted and with sound) beside a bare
# ncurses program drawing the same screen, measured side by side in one run.
#   bench/first_screen/run.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-31}
cmake --build "$build" --target matka first_screen_bench bare_ncurses >/dev/null
"$build/bench/first_screen_bench" "$runs" \
    -- "bare ncurses" "$build/bench/bare_ncurses" \
    -- "matka --mute" "$build/matka" --mute \
    -- "matka" "$build/matka"
