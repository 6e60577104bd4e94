#!/usr/bin/env bash
# The browser edition in Debian's chromium: builds the folder (warnings as
# errors) and the native game (plain play says what the page's text must
# be), runs the key mapping's own test, installs the pinned puppeteer-core
# from the lockfile, and plays the page (every tests/web/*_test.js).
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/setup.sh
matka_install_packages build web web-test
# npm: Debian's package, unless the installed node brings its own (listing
# it in tools/packages/web-test.txt would clash with such a node).
if ! command -v npm >/dev/null 2>&1; then
    sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends npm
fi
site=$(tools/web-build.sh --werror)
build-web/host/web_keys_test --gtest_brief=1
matka_build_target build matka -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMATKA_WERROR=ON
native=$PWD/build/matka
cd tests/web
if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --no-audit --no-fund --loglevel=error
fi
MATKA_WEB_SITE="$site" MATKA_WEB_REFERENCE=../../build-web/host/web_reference MATKA_NATIVE="$native" \
    node --test --test-concurrency=2 ./*_test.js
