# Sourced by ./play and ./test: installs the Debian packages the build needs
# (only those missing), then configures and builds one build folder.
# Needs nothing but bash and apt-get.

MATKA_PACKAGES=(
    g++ cmake ninja-build pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    libncurses-dev libsdl2-dev libvterm-dev
    console-data zlib1g-dev
)

matka_missing_packages() {
    local package missing=()
    for package in "${MATKA_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    echo "${missing[@]}"
}

matka_install_packages() {
    local missing
    missing=$(matka_missing_packages)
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
    # shellcheck disable=SC2086
    if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing; then
        "${sudo[@]}" apt-get update
        # shellcheck disable=SC2086
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
    fi
}

# matka_build DIR [cmake options...]: configure once, then build what changed.
matka_build() {
    local dir=$1
    shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    fi
    cmake --build "$dir"
}
