#!/usr/bin/env bash
# Makes the README's pictures of the browser edition again
# (docs/web-start.png, docs/web-scene.png), in headless chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
site=$(tools/web-build.sh)
(cd tests/web && { [ -d node_modules ] || npm ci --no-audit --no-fund --loglevel=error; })
node tools/web-screenshot.js "$site" docs
