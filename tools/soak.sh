#!/usr/bin/env bash
# The soak: the real program, built with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan, as ./test builds it), in a
# pseudo-terminal fed KEYS random keys, escape sequences, invalid bytes,
# bursts of Esc, resizes and suspend/resume, ending with Ctrl+C
# (tests/frontends/terminal/soak_main.cpp). Passes when every run of the
# program ended with exit code 0 and the terminal as before, and no
# sanitizer wrote a report.
#   tools/soak.sh [KEYS] [SEED]      (default: a million keys, seed 1)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
matka_install_packages $(matka_all_package_lists)
keys=${1:-1000000}
seed=${2:-1}

matka_configure build-asan -DCMAKE_BUILD_TYPE=Debug -DMATKA_WERROR=ON -DMATKA_SANITIZE=address,undefined
cmake --build build-asan --target matka terminal_soak | matka_without_idle_chatter

reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
export ASAN_OPTIONS="log_path=$reports/asan:detect_leaks=1"
export UBSAN_OPTIONS="log_path=$reports/ubsan:print_stacktrace=1"
status=0
build-asan/tests/frontends/terminal/terminal_soak build-asan/matka "$keys" "$seed" || status=$?
for report in "$reports"/*; do
    [ -e "$report" ] || continue
    # The soak driver is built with the sanitizers too; its own reports count as well.
    echo "soak: a sanitizer report:" >&2
    cat "$report" >&2
    status=1
done
[ "$status" = 0 ] && echo "soak: no sanitizer report" >&2
exit "$status"
