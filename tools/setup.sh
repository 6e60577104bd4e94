# Sourced by ./play and ./test: installs the Debian packages the build needs
# (only those missing), then configures and builds one build folder.
# Needs nothing but bash and apt-get.

# The Debian packages, one list a purpose under tools/packages/: build.txt is
# what playing needs; ./test takes every list.
matka_package_list() {
    local name
    for name in "$@"; do
        sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "tools/packages/$name.txt"
    done
}

# Every list there, for ./test.
matka_all_package_lists() {
    local file
    for file in tools/packages/*.txt; do
        basename "$file" .txt
    done
}

# matka_missing_packages LIST...: the packages of those lists not installed.
matka_missing_packages() {
    local package missing=()
    for package in $(matka_package_list "$@"); do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    echo "${missing[@]}"
}

# matka_install_packages LIST...: installs what those lists name and is missing.
matka_install_packages() {
    local missing
    missing=$(matka_missing_packages "$@")
    [ -z "$missing" ] && return 0
    echo "matka: installing $missing" >&2
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "matka: these Debian packages are missing and I can neither run apt-get as root nor use sudo:" >&2
            echo "  $missing" >&2
            echo "Install them with apt-get as root, then try again." >&2
            return 1
        fi
    fi
    # Two installs at once (two checkouts set up side by side) wait for
    # each other's lock instead of failing.
    # shellcheck disable=SC2086
    if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends $missing; then
        "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update
        # shellcheck disable=SC2086
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends $missing
    fi
}

# matka_configure DIR [cmake options...]: configured again only when the
# options differ from last time.
matka_configure() {
    local dir=$1
    shift
    local wanted="${CXX:-} $*"
    if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$dir/.matka-configured" 2>/dev/null)" != "$wanted" ]; then
        cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
        echo "$wanted" > "$dir/.matka-configured"
    fi
}

# matka_build DIR [cmake options...]: configure once, then build what changed.
matka_build() {
    matka_configure "$@"
    cmake --build "$1"
}

# The two lines ninja prints when there is nothing to build.
matka_without_idle_chatter() {
    grep -v -E -e '^\[[0-9]+/[0-9]+\] Re-checking globbed directories\.\.\.$' -e '^ninja: no work to do\.$' || true
}

# matka_build_target DIR TARGET [cmake options...]: configure once, then build
# TARGET and what it needs, saying nothing when nothing changed (the steps of
# a real build, and its errors, still show). The build's exit status is kept.
matka_build_target() {
    local dir=$1 target=$2
    shift 2
    matka_configure "$dir" "$@"
    cmake --build "$dir" --target "$target" 2>&1 | matka_without_idle_chatter
    return "${PIPESTATUS[0]}"
}
