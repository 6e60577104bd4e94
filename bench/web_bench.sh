#!/usr/bin/env bash
# Builds the browser edition and measures it (bench/web_bench.js): the
# page's weight and the time to its first screen in headless chromium.
#   bench/web_bench.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
site=$(tools/web-build.sh)
(cd tests/web && { [ -d node_modules ] || npm ci --no-audit --no-fund --loglevel=error; })
node bench/web_bench.js "$site" "${1:-9}"
