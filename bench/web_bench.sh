#!/usr/bin/env bash
# Builds the browser edition and measures it: the page's weight, the time
# to its first screen and from a key to its screen in headless chromium
# (bench/web_bench.js), side by side in one run with the page of another
# commit (26b0c98 unless BASE is given, built in a temporary worktree), then
# what the page costs while the game waits for a key beside a bare canvas
# page (bench/web_idle.js).
#   bench/web_bench.sh [RUNS] [IDLE_SECONDS] [IDLE_ROUNDS] [BASE]
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
matka_install_packages build web web-test >&2
site=$(tools/web-build.sh)
(cd tests/web && { [ -d node_modules ] || npm ci --no-audit --no-fund --loglevel=error; })
base_commit=${4:-26b0c98}
base=$(mktemp -d)
cleanup() {
    git worktree remove --force "$base/tree" >/dev/null 2>&1 || true
    rm -rf "$base"
}
trap cleanup EXIT
git worktree add --detach "$base/tree" "$base_commit" >/dev/null 2>&1
# (an older web-site.sh takes its output folder relative to the checkout)
(cd "$base/tree" && tools/web-site.sh out --font-only >/dev/null)
node bench/web_bench.js "$site" "${1:-11}" "$base/tree/out/site"
node bench/web_idle.js "$site" "${2:-10}" "${3:-3}"
