#!/usr/bin/env bash
# Builds the browser edition into OUT/site from what is installed,
# installing nothing: the host's tools natively (the font table and the
# icons, and unless --font-only the browser tests' reference and key test),
# the game with emscripten, then the page with its style sheet inline and
# allowed by its hash in the Content-Security-Policy, so nothing runs that is
# not one of its own scripts. The folder: index.html and sw.js, the service
# worker, stamped with the version and the names of the rest, which lie in
# a folder named by the version (vDIGEST/): loader.js (the word when the
# game cannot start), the page's modules (program.js, which imports the
# others and matka.js), matka.js and matka.wasm (the game), and for
# installing the page matka.webmanifest and its two icons.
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
modules=()
for module in program layout audio keys answer text; do modules+=("$page/$module.js"); done
modules+=("$host/constants.js")  # made from the C++ side's definitions
# Data to serve, not programs to run (emscripten marks the .wasm executable).
install -m 644 "$wasm/matka.js" "$wasm/matka.wasm" "$page/loader.js" "$page/matka.webmanifest" \
    "${modules[@]}" "$host/icon-192.png" "$host/icon-512.png" "$assets/"
python3 - "$page/index.html" "$page/style.css" "$page/sw.js" "$site" "$assets" <<'PY'
import base64, hashlib, os, sys
page, style, worker, site, assets = sys.argv[1:6]
css = open(style, encoding="utf-8").read()
digest = base64.b64encode(hashlib.sha256(css.encode("utf-8")).digest()).decode()
html = open(page, encoding="utf-8").read()
code = open(worker, encoding="utf-8").read()
# The page's own scripts travel without their comment lines and indents
# (matka.js comes from emscripten already small): no line of them goes on
# across lines, so each line stands alone.
for name in os.listdir(assets):
    if name.endswith(".js") and name != "matka.js":
        file = os.path.join(assets, name)
        lines = [line.strip() for line in open(file, encoding="utf-8")]
        kept = [line for line in lines if line and not line.startswith("//")]
        open(file, "w", encoding="utf-8").write("\n".join(kept) + "\n")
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
chmod 755 "$site"/v*/
chmod 644 "$site"/*.* "$site"/v*/*
echo "$site"
