#!/usr/bin/env bash
# The browser edition in Debian's chromium: builds the folder (warnings as
# errors) and the native game (plain play says what the page's text must
# be), runs the key mapping's and the decimal conversions' own tests,
# installs the pinned puppeteer-core from the lockfile, and plays the page
# (every tests/web/*_test.js).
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
build-web/host/decimal_conversion_test --gtest_brief=1
# The decimal conversions as the browser runs them (compiled to WebAssembly,
# run by node) against the native library's, case by case.
env -u CFLAGS -u CXXFLAGS -u CPPFLAGS -u LDFLAGS NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs" \
    cmake --build build-web/wasm --target decimal_conversion_cases >&2
native_cases=$(build-web/host/decimal_conversion_cases)
browser_cases=$(node build-web/wasm/decimal_conversion_cases.js)
if [ "$native_cases" != "$browser_cases" ]; then
    echo "the browser's decimal conversions differ from the native library's:" >&2
    diff <(echo "$native_cases") <(echo "$browser_cases") | head -20 >&2
    exit 1
fi
echo "decimal conversions in WebAssembly: $(echo "$native_cases" | wc -l) cases as the native library's"
matka_build_target build matka -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMATKA_WERROR=ON
native=$PWD/build/matka
cd tests/web
if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --no-audit --no-fund --loglevel=error
fi
MATKA_WEB_SITE="$site" MATKA_WEB_REFERENCE=../../build-web/host/web_reference MATKA_NATIVE="$native" \
    node --test --test-concurrency=2 ./*_test.js
