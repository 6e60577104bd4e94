#!/usr/bin/env bash
# Builds the browser edition into OUT/site (index.html, matka.js, matka.wasm)
# from what is installed, installing nothing: the host's tools natively (the
# font table, and unless --font-only the browser tests' reference and key
# test), the game with emscripten, then the page with its style sheet inline
# and allowed by its hash in the Content-Security-Policy, so the folder holds
# three files and nothing runs that is not matka.js.
#   tools/web-site.sh OUT [--werror] [--font-only]
# tools/web-build.sh (for a checkout) and debian/build-web-site (for the
# package) both come here.
set -euo pipefail
out=$1
shift
werror=OFF
host_target=all
testing=ON
for option in "$@"; do
    case $option in
        --werror) werror=ON ;;
        --font-only) host_target=font_table testing=OFF ;;
        *) echo "web-site.sh: unknown option $option" >&2; exit 2 ;;
    esac
done
root=$PWD
host=$out/host
wasm=$out/wasm
site=$out/site

configure() {  # DIR WANTED cmake-command...: again only when the options change
    local dir=$1 wanted=$2
    shift 2
    if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$dir/.matka-configured" 2>/dev/null)" != "$wanted" ]; then
        "$@" >/dev/null
        echo "$wanted" > "$dir/.matka-configured"
    fi
}

configure "$host" "werror=$werror testing=$testing" \
    cmake -S src/frontends/web -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMATKA_WERROR="$werror" \
        -DBUILD_TESTING="$testing"
cmake --build "$host" --target "$host_target" >&2

# Native compiler flags (a package build's hardening, say) mean nothing to
# WebAssembly, so emscripten goes without them; its optimiser runs with node,
# which must find the JavaScript packages Debian installs.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
configure "$wasm" "werror=$werror" \
    env -u CFLAGS -u CXXFLAGS -u CPPFLAGS -u LDFLAGS \
    emcmake cmake -S src/frontends/web -B "$wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DMATKA_WERROR="$werror" -DMATKA_WEB_FONT_SOURCE="$root/$host/font_data.cpp"
env -u CFLAGS -u CXXFLAGS -u CPPFLAGS -u LDFLAGS cmake --build "$wasm" >&2

rm -rf "$site"
mkdir -p "$site"
# Data to serve, not programs to run (emscripten marks the .wasm executable).
install -m 644 "$wasm/matka.js" "$wasm/matka.wasm" "$site/"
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
