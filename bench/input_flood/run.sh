#!/usr/bin/env bash
# The program under endless and huge input, as whole processes: time, CPU
# and peak memory for plain play reading a line without end and /dev/zero,
# and for the full screen with 20 MB of typed keys (input_flood.py).
#   bench/input_flood/run.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake --build "$build" --target matka >/dev/null
python3 bench/input_flood/input_flood.py "$build/matka"
