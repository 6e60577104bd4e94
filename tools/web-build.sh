#!/usr/bin/env bash
# Builds the browser edition into one static folder (build-web/site:
# index.html, matka.js, matka.wasm) and prints its path.
#   tools/web-build.sh [--werror]
# First the host tools natively (the font table, the tests' reference),
# then the game with emscripten, then the page.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
matka_install_packages build web >&2

werror=OFF
[ "${1:-}" = --werror ] && werror=ON
root=$PWD
host=build-web/host
wasm=build-web/wasm
site=build-web/site

configure() {  # DIR WANTED cmake-command...
    local dir=$1 wanted=$2
    shift 2
    if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$dir/.matka-configured" 2>/dev/null)" != "$wanted" ]; then
        "$@" >/dev/null
        echo "$wanted" > "$dir/.matka-configured"
    fi
}

configure "$host" "werror=$werror" \
    cmake -S src/frontends/web -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMATKA_WERROR="$werror"
cmake --build "$host" >&2

# Debian's emscripten runs its optimiser with node, which must find the
# JavaScript packages Debian installs there.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
configure "$wasm" "werror=$werror" \
    emcmake cmake -S src/frontends/web -B "$wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DMATKA_WERROR="$werror" -DMATKA_WEB_FONT_SOURCE="$root/$host/font_data.cpp"
cmake --build "$wasm" >&2

# The page: the style sheet goes inline, allowed by its hash in the
# Content-Security-Policy, so the folder holds three files and nothing runs
# that is not matka.js.
rm -rf "$site"
mkdir -p "$site"
cp "$wasm/matka.js" "$wasm/matka.wasm" "$site/"
python3 - src/frontends/web/page/index.html src/frontends/web/page/style.css "$site/index.html" <<'PY'
import base64, hashlib, sys
page, style, out = sys.argv[1:4]
css = open(style, encoding="utf-8").read()
digest = base64.b64encode(hashlib.sha256(css.encode("utf-8")).digest()).decode()
html = open(page, encoding="utf-8").read()
html = html.replace("@STYLE_HASH@", f"'sha256-{digest}'").replace("@STYLE@", css)
open(out, "w", encoding="utf-8").write(html)
PY
echo "$site"
