#!/usr/bin/env bash
# Builds the browser edition into OUT/site from what is installed,
# installing nothing: the host's tools natively (the font table and the
# icons, and unless --font-only the browser tests' reference and key test),
# the game with emscripten, then the page with its style sheet inline and
# allowed by its hash in the Content-Security-Policy, so nothing runs that is
# not one of its own scripts. The folder: index.html and sw.js, the service
# worker, stamped with the version and the names of the rest, which lie in
# a folder named by the version (vDIGEST/): loader.js (the word when the
# game cannot start), matka.js (the page's modules and emscripten's glue,
# bundled into one script) and matka.wasm (the game), and for installing
# the page matka.webmanifest and its two icons. Scripts and style go
# minified (esbuild).
#   tools/web-site.sh OUT [--werror] [--font-only]    (OUT relative or absolute)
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
        --font-only) host_target="font_table web_icons page_constants_script" testing=OFF ;;
        *) echo "web-site.sh: unknown option $option" >&2; exit 2 ;;
    esac
done
root=$PWD
case $out in
    /*) ;;
    *) out=$root/$out ;;
esac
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
# shellcheck disable=SC2086
cmake --build "$host" --target $host_target >&2

# Native compiler flags (a package build's hardening, say) mean nothing to
# WebAssembly, so emscripten goes without them; its optimiser runs with node,
# which must find the JavaScript packages Debian installs.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
configure "$wasm" "werror=$werror" \
    env -u CFLAGS -u CXXFLAGS -u CPPFLAGS -u LDFLAGS \
    emcmake cmake -S src/frontends/web -B "$wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DMATKA_WERROR="$werror" -DMATKA_WEB_FONT_SOURCE="$host/font_data.cpp"
env -u CFLAGS -u CXXFLAGS -u CPPFLAGS -u LDFLAGS cmake --build "$wasm" >&2

rm -rf "$site"
mkdir -p "$site"
# Every file but the page and its service worker goes into a folder named
# by the version (v + the digest of them all), so that a page only ever
# loads the files of its own version, and a file's name never stands for
# two contents (a cache may keep it for good).
assets=$(mktemp -d "$out/assets.XXXXXX")
page=src/frontends/web/page
# The page's modules as written, beside the two that the builds make: the
# program's glue (matka.js, emscripten's) and constants.js (from the C++
# side's definitions). node's tests import them from here.
modules=$out/modules
rm -rf "$modules"
mkdir -p "$modules"
for module in program layout audio keys answer text; do cp "$page/$module.js" "$modules/"; done
cp "$wasm/matka.js" "$host/constants.js" "$modules/"
# What the page loads is one script, matka.js: program.js with all it
# imports, the glue included, bundled and minified by esbuild (one request,
# one parse, nothing to wait for between modules). loader.js stays a plain
# script of its own, so that it runs where the bundle cannot. Most of both
# runs before the first screen, so each opens with the compile hint
# (Chromium then compiles all their functions while it streams the file in,
# off the main thread, instead of each on its first call; other browsers
# read a comment).
hint='//# allFunctionsCalledOnLoad'
esbuild "$modules/program.js" --bundle --format=esm --minify --legal-comments=none --banner:js="$hint" \
    --log-level=warning --outfile="$assets/matka.js"
esbuild "$page/loader.js" --minify --legal-comments=none --banner:js="$hint" --log-level=warning \
    --outfile="$assets/loader.js"
esbuild "$page/style.css" --minify --log-level=warning --outfile="$out/style.css"
# Data to serve, not programs to run (emscripten marks the .wasm executable).
install -m 644 "$wasm/matka.wasm" "$page/matka.webmanifest" "$host/icon-192.png" "$host/icon-512.png" "$assets/"
python3 - "$page/index.html" "$out/style.css" "$page/sw.js" "$site" "$assets" <<'PY'
import base64, hashlib, os, sys
page, style, worker, site, assets = sys.argv[1:6]
css = open(style, encoding="utf-8").read()
digest = base64.b64encode(hashlib.sha256(css.encode("utf-8")).digest()).decode()
html = open(page, encoding="utf-8").read()
code = open(worker, encoding="utf-8").read()
# The version: the digest of every file the page is made of.
version = hashlib.sha256()
for name in sorted(os.listdir(assets)):
    with open(os.path.join(assets, name), "rb") as f:
        version.update(name.encode() + b"\0" + f.read() + b"\0")
for text in (html, css, code):
    version.update(text.encode("utf-8") + b"\0")
version = version.hexdigest()[:16]
folder = "v" + version[:12]
names = sorted(os.listdir(assets))
os.rename(assets, os.path.join(site, folder))
html = html.replace("@STYLE_HASH@", f"'sha256-{digest}'").replace("@STYLE@", css).replace("@ASSETS@", folder)
open(os.path.join(site, "index.html"), "w", encoding="utf-8").write(html)
files = ["./"] + [f"{folder}/{name}" for name in names]
code = code.replace("@VERSION@", version).replace("@ASSETS@", folder)
code = code.replace("@FILES@", ", ".join(f"'{name}'" for name in files))
open(os.path.join(site, "sw.js"), "w", encoding="utf-8").write(code)
PY
esbuild --minify --loader=js --log-level=warning < "$site/sw.js" > "$out/sw.min.js"
mv "$out/sw.min.js" "$site/sw.js"
chmod 755 "$site"/v*/
chmod 644 "$site"/*.* "$site"/v*/*
echo "$site"
