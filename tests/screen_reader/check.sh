#!/usr/bin/env bash
# The page with a real screen reader: Debian's Orca in Chromium (not
# headless, its accessibility on) under Xvfb, what Orca says taken from
# speech-dispatcher's log (tests/screen_reader/page_checks.py). Builds the
# page and the native game (plain play says what must be heard). Each
# check's record of what Orca said lands in build-screen-reader/.
# Skipped, saying why, only where it cannot run: not Linux, or no Debian
# packages to install it from.
set -euo pipefail
cd "$(dirname "$0")/../.."

skip() {
    echo "screen reader check skipped: $*"
    exit 0
}

[ "$(uname -s)" = Linux ] || skip "Orca and speech-dispatcher run on Linux only, this is $(uname -s)"
command -v apt-get >/dev/null 2>&1 || command -v orca >/dev/null 2>&1 ||
    skip "no apt-get to install Orca, speech-dispatcher and Xvfb from (tools/packages/screen-reader.txt)"

source tools/setup.sh
matka_install_packages build web web-test screen-reader
site=$(tools/web-build.sh --werror)
matka_build_target build matka -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMATKA_WERROR=ON

root=$PWD
out=$root/build-screen-reader
mkdir -p "$out"
cd tests/screen_reader
# Orca allows one of itself a user: it will not start beside another, and
# with --replace it kills the others. So the checks run in a process
# namespace of their own (and Orca without --replace), where Orca sees only
# this run's processes and never a screen reader the user has running or a
# run of these checks beside it; when the checks end, the kernel ends
# whatever they started (the X server, the buses, Orca, Chromium and their
# helpers), however the run ends.
namespace=()
for candidate in "unshare --pid --fork --mount-proc" "unshare --user --map-root-user --pid --fork --mount-proc"; do
    # shellcheck disable=SC2086
    if $candidate true 2>/dev/null; then
        read -r -a namespace <<<"$candidate --kill-child"
        break
    fi
done
if [ ${#namespace[@]} -eq 0 ]; then
    # Without a namespace the checks' processes are one process group,
    # ended as a whole; an Orca of this user already running is no one's to
    # stop.
    if pgrep -u "$(id -u)" -x orca >/dev/null 2>&1; then
        skip "an Orca of this user is running and there is no process namespace (unshare) to run another beside it"
    fi
    namespace=(setsid)
fi
# Their temporary folders go into one of this run's, removed however the
# run ends.
scratch=$(mktemp -d)
TMPDIR=$scratch "${namespace[@]}" python3 page_checks.py "$site" "$root/build/matka" "$out" "$@" &
checks=$!
trap 'kill -KILL -- "-$checks" "$checks" 2>/dev/null || true; rm -rf "$scratch"' EXIT INT TERM
status=0
wait "$checks" || status=$?
trap - EXIT INT TERM
kill -KILL -- "-$checks" 2>/dev/null || true
rm -rf "$scratch"
exit "$status"
