#!/usr/bin/env bash
# Builds the browser edition and measures it: the page's weight and the time
# to its first screen in headless chromium (bench/web_bench.js), then what
# the page costs while the game waits for a key beside a bare canvas page
# (bench/web_idle.js).
#   bench/web_bench.sh [RUNS] [IDLE_SECONDS] [IDLE_ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
matka_install_packages build web web-test >&2
site=$(tools/web-build.sh)
(cd tests/web && { [ -d node_modules ] || npm ci --no-audit --no-fund --loglevel=error; })
node bench/web_bench.js "$site" "${1:-9}"
node bench/web_idle.js "$site" "${2:-10}" "${3:-3}"
