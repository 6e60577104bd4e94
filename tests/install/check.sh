#!/usr/bin/env bash
# Installs matka the two ways a player or packager does, from a fresh copy of
# this checkout (nothing from the build folders), and checks what their
# tools check:
#   - `cmake --install` into a temporary DESTDIR (a Makefile build): every
#     file where it belongs;
#   - the Debian packages, matka, its window and sound matka-sdl and the
#     browser edition's matka-web (dpkg-buildpackage with
#     DEB_BUILD_OPTIONS=nocheck: ./test has run the tests already): lintian
#     without an error, the distribution's flags and hardening in the
#     binaries, Depends without a test library, SDL2 only in matka-sdl, which
#     matka recommends (with ncurses-term), a terminal game without it, and
#     matka-web's word on serving its files;
#   - in both trees: desktop-file-validate, appstreamcli validate --no-net,
#     the man page without a warning, the icon sizes, one version everywhere,
#     and the installed binary's --version and a piped game.
set -euo pipefail
cd "$(dirname "$0")/../.."
source=$PWD

fail() {
    echo "install check: $*" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jobs=$(nproc)
app_id=io.github.matka.Matka
version=$(sed -n 's/^project(matka VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no project(matka VERSION ...) in CMakeLists.txt"

# The files a clone has: tracked ones and new ones not ignored (outside a
# git checkout: everything but the build folders).
mkdir "$work/matka"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
        xargs -0 cp --parents --no-dereference -t "$work/matka"
else
    tar -c --exclude='./build*' --exclude='./obj-*' --exclude='./.cache' . | tar -x -C "$work/matka"
fi
[ -f "$work/matka/debian/rules" ] || fail "could not copy the checkout"

echo "-- cmake --install into a DESTDIR" >&2
# With Makefiles, as a plain `cmake` makes them (the package uses Ninja).
cmake -S "$work/matka" -B "$work/build" -G "Unix Makefiles" -DCMAKE_INSTALL_PREFIX=/usr/local >/dev/null
cmake --build "$work/build" --target matka_installed -j "$jobs" >/dev/null
DESTDIR="$work/root" cmake --install "$work/build" >/dev/null
cmake_tree=$work/root/usr/local

echo "-- the Debian package" >&2
(cd "$work/matka" &&
    DEB_BUILD_OPTIONS="nocheck parallel=$jobs" dpkg-buildpackage -us -uc -b >"$work/package.log" 2>&1) ||
    { tail -40 "$work/package.log" >&2; fail "dpkg-buildpackage failed"; }
deb=$(ls "$work"/matka_*.deb)
deb_version=$(dpkg-deb -f "$deb" Version)
[ "$deb" = "$work/matka_${deb_version}_$(dpkg --print-architecture).deb" ] || fail "unexpected package name $deb"
[ "${deb_version%-*}" = "$version" ] || fail "the package is version $deb_version, the project $version"
sdl_deb=$work/matka-sdl_${deb_version}_$(dpkg --print-architecture).deb
[ -f "$sdl_deb" ] || fail "no $sdl_deb"
dpkg-deb -x "$deb" "$work/deb"
deb_tree=$work/deb/usr

web_deb=$(ls "$work"/matka-web_*_all.deb)
[ "$web_deb" = "$work/matka-web_${deb_version}_all.deb" ] || fail "unexpected browser package $web_deb"

echo "-- lintian" >&2
lintian --fail-on error "$deb" "$sdl_deb" "$web_deb" || fail "lintian reports an error"

echo "-- Debian's flags in every compile and link of the package build" >&2
# What dpkg-buildflags gives this source folder (debhelper adds CPPFLAGS to
# CMake's CXXFLAGS): each of its words must be on every command.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
compile_flags=$(cd "$work/matka" && echo "$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)")
link_flags=$(cd "$work/matka" && dpkg-buildflags --get LDFLAGS)
unset DEB_BUILD_MAINT_OPTIONS
# check_flags KIND FLAGS LINES: every line of LINES carries every word of FLAGS.
check_flags() {
    local kind=$1 flags=$2 lines=$3 flag
    [ -n "$lines" ] || fail "no $kind commands in the package build's log"
    for flag in $flags; do
        if grep -vqF -- " $flag " <<<"$lines"; then
            fail "a $kind command without $flag: $(grep -vF -- " $flag " <<<"$lines" | head -1)"
        fi
    done
    echo "$(wc -l <<<"$lines") $kind commands, each with: $flags" >&2
}
check_flags compile "$compile_flags" "$(grep -E '^\[[0-9]+/[0-9]+\] [^ ]*[cg]\+\+ .* -c ' "$work/package.log" || true)"
check_flags link "$link_flags" "$(grep -E '^\[[0-9]+/[0-9]+\] : && [^ ]*[cg]\+\+ ' "$work/package.log" || true)"

echo "-- hardening-check" >&2
# Control-flow protection only where dpkg-buildflags asks for it (its
# "branch" feature; Debian 12 has none).
hardening_options=()
DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --query-features hardening |
    grep -q '^Feature: branch' || hardening_options+=(--nocfprotection)
hardening-check "${hardening_options[@]}" "$deb_tree/games/matka" || fail "hardening-check fails on the program"
# matka alone: the terminal game, with no SDL among its dependencies; it
# recommends the window and the sound, and the terminal descriptions that a
# minimal system lacks.
depends=$(dpkg-deb -f "$deb" Depends)
echo "matka Depends: $depends" >&2
if grep -Eq 'gtest|gmock|benchmark|vterm' <<<"$depends"; then fail "a test library among matka's Depends"; fi
grep -q libncursesw <<<"$depends" || fail "libncursesw is not among matka's Depends"
if grep -q libsdl2 <<<"$depends"; then fail "matka depends on SDL2: $depends"; fi
if find "$deb_tree" -name matka_sdl.so | grep -q .; then fail "matka holds the SDL module"; fi
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "matka Recommends: $recommends" >&2
grep -q "matka-sdl (= $deb_version)" <<<"$recommends" || fail "matka does not recommend matka-sdl (= $deb_version)"
grep -q 'ncurses-term' <<<"$recommends" || fail "matka does not recommend ncurses-term"

# Installed without matka-sdl: a piped game in the terminal still plays, and
# --window says what is missing.
code=0
printf '11\n\n' | TERM=xterm-256color python3 "$source/tests/install/in_pty.py" "$work/screen.log" "$deb_tree/games/matka" ||
    code=$?
[ "$code" -eq 0 ] && grep -q 'Tervetuloa' "$work/screen.log" || fail "matka without matka-sdl: exit code $code"
code=0
window_says=$("$deb_tree/games/matka" --window --mute 2>&1) || code=$?
[ "$code" -eq 2 ] && grep -q 'matka_sdl.so is missing' <<<"$window_says" ||
    fail "matka --window without matka-sdl: exit code $code, '$window_says'"

# matka-sdl: the module, with SDL2, for this very version of matka.
sdl_depends=$(dpkg-deb -f "$sdl_deb" Depends)
echo "matka-sdl Depends: $sdl_depends" >&2
grep -q libsdl2 <<<"$sdl_depends" || fail "libsdl2 is not among matka-sdl's Depends"
grep -q "matka (= $deb_version)" <<<"$sdl_depends" || fail "matka-sdl does not depend on matka (= $deb_version)"
if grep -Eq 'gtest|gmock|benchmark|vterm' <<<"$sdl_depends"; then fail "a test library among matka-sdl's Depends"; fi
dpkg-deb -x "$sdl_deb" "$work/deb"

# The SDL module is compiled with _FORTIFY_SOURCE like everything (checked
# above), but none of its calls has a size the compiler knows, so it holds no
# fortified function for hardening-check to find.
sdl_module=$(find "$deb_tree/lib" -name matka_sdl.so)
[ -n "$sdl_module" ] || fail "matka-sdl has no matka_sdl.so"
hardening-check "${hardening_options[@]}" --nofortify "$sdl_module" || fail "hardening-check fails on the SDL module"

# check_tree ROOT BINDIR: what both installations must hold.
check_tree() {
    local root=$1 binary=$1/$2/matka
    echo "-- the installed tree $root" >&2
    [ -x "$binary" ] || fail "no $binary"
    local desktop=$root/share/applications/$app_id.desktop
    desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
    grep -qx 'Exec=matka --window' "$desktop" || fail "the desktop entry does not start the window"
    grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry names another icon"
    local metainfo=$root/share/metainfo/$app_id.metainfo.xml
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate: $metainfo"
    grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$metainfo" || fail "the metainfo's release is not $version"

    local man=$root/share/man/man6/matka.6
    [ -f "$man" ] || man=$man.gz
    [ -f "$man" ] || fail "no man page under $root/share/man/man6"
    local warnings
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man --warnings on $man: $warnings"
    zcat -f "$man" | grep -q "^\.TH MATKA 6 \"[0-9-]*\" \"matka $version\"" || fail "the man page is not of version $version"

    local size dimensions
    for size in 16 24 32 48 64 128 256; do
        local icon=$root/share/icons/hicolor/${size}x${size}/apps/$app_id.png
        [ -f "$icon" ] || fail "no $icon"
        # The PNG signature, then IHDR's width and height as 32-bit big-endian numbers.
        dimensions=$(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }')
        [ "$(head -c 4 "$icon" | od -An -tx1 | tr -d ' ')" = 89504e47 ] || fail "$icon is no PNG"
        [ "$dimensions" = "${size}x${size}" ] || fail "$icon is $dimensions"
    done
    # The guide, under the name the man page's FILES gives it.
    local readme
    readme=$(zcat -f "$man" | sed -n 's/^\.RI ( \(README[^ ]*\) :$/\1/p')
    [ -n "$readme" ] || fail "the man page's FILES names no README"
    [ -f "$root/share/doc/matka/$readme" ] || fail "the man page names $readme, which is not in $root/share/doc/matka"

    [ "$("$binary" --version)" = "matka $version" ] || fail "$binary --version says '$("$binary" --version)'"
    # The window comes from the SDL module: found where it is installed, it
    # gets as far as looking for a display.
    local window_says code=0
    window_says=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=no-such-display "$binary" --window --mute 2>&1) ||
        code=$?
    [ "$code" -eq 2 ] && grep -q 'no display' <<<"$window_says" ||
        fail "$binary --window without a display: exit code $code, '$window_says'"
    # A piped game: the keys come from the pipe, the screen goes to a
    # terminal; the end of input ends it with exit code 0.
    code=0
    printf '11\n\n' | TERM=xterm-256color python3 "$source/tests/install/in_pty.py" "$work/screen.log" "$binary" ||
        code=$?
    [ "$code" -eq 0 ] || { cat -v "$work/screen.log" | tail -c 2000 >&2; fail "a piped game ended with exit code $code"; }
    grep -q 'Tervetuloa' "$work/screen.log" || fail "the piped game drew no welcome"
}

check_tree "$cmake_tree" bin
check_tree "$deb_tree" games
[ -f "$deb_tree/share/doc/matka/copyright" ] || fail "the package has no copyright file"
# The public server's recipe, as examples: nothing of it is enabled.
for file in matka-play matka-play.conf matka-sshd_config matka-sshd.service; do
    [ -f "$deb_tree/share/doc/matka/examples/$file" ] || fail "the package has no example $file"
done
[ -x "$deb_tree/share/doc/matka/examples/matka-play" ] || fail "the example wrapper matka-play is not executable"

# The browser edition: the page and the files of its version's folder, to
# be served as they are (tests/web/check.sh plays the page itself).
echo "-- the browser package" >&2
dpkg-deb -x "$web_deb" "$work/web"
site=$work/web/usr/share/matka-web
version=$(sed -n 's|.*<script type="module" src="\(v[0-9a-f]*\)/matka\.js".*|\1|p' "$site/index.html")
[ -n "$version" ] || fail "index.html does not load the version's matka.js"
for file in index.html sw.js "$version/loader.js" "$version/matka.js" "$version/matka.wasm"; do
    [ -f "$site/$file" ] || fail "matka-web has no $file"
    if [ -x "$site/$file" ]; then fail "matka-web's $file is executable"; fi
done
[ "$(head -c 4 "$site/$version/matka.wasm" | od -An -tx1 | tr -d ' ')" = 0061736d ] || fail "matka.wasm is no WebAssembly"
web_readme=$work/web/usr/share/doc/matka-web/README.Debian
[ -f "$web_readme" ] || web_readme=$web_readme.gz
[ -f "$web_readme" ] || fail "matka-web has no README.Debian"
zcat -f "$web_readme" | grep -q '/usr/share/matka-web' || fail "matka-web's README.Debian does not say where the files are"
if grep -q '@STYLE\|@ASSETS' "$site/index.html"; then fail "index.html still has its placeholders"; fi

for package in "$deb" "$sdl_deb" "$web_deb"; do
    echo "install check: $(basename "$package"), $(stat -c %s "$package") bytes, installed size $(dpkg-deb -f "$package" Installed-Size) KiB" >&2
done
