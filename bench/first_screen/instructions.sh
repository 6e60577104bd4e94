#!/usr/bin/env bash
# The first screen as instructions executed (callgrind), for matka and the
# bare ncurses program side by side: a steady figure beside run.sh's timed
# one, which a busy machine moves. Each program runs once under callgrind in
# the same 80x30 pseudo-terminal until its first screen is up, and is then
# ended by SIGTERM. Counted from the first instruction (the dynamic linker's)
# up to the first frame: for the C program up to the end of its refresh
# (its getch and end cost nearly nothing), for matka up to the console's
# first wait, which comes right after the first screen is drawn; the start
# of the sound and the key bindings come after it, and are the second
# figure.
#   bench/first_screen/instructions.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
command -v valgrind >/dev/null || { echo "valgrind is not installed (apt-get install valgrind)" >&2; exit 77; }
cmake --build "$build" --target matka first_screen_bench bare_ncurses >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
total() { callgrind_annotate "$1" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'; }
count() {  # NAME SPLIT COMMAND...: the run cut in two where SPLIT says
    local name=$1 split=$2
    shift 2
    "$build/bench/first_screen_bench" --end-with-sigterm 1 \
        -- "$name" valgrind --tool=callgrind "$split" --callgrind-out-file="$out/$name.out" "$@" >/dev/null
}
count bare --dump-after=wrefresh "$build/bench/bare_ncurses"
count muted '--dump-before=*run_on*lambda*' "$build/matka" --mute
bare=$(total "$out/bare.out.1")
muted=$(total "$out/muted.out.1")
after=$(total "$out/muted.out")
printf '%-34s %10s instructions\n' "bare ncurses, to its first frame" "$bare" \
    "matka --mute, to its first frame" "$muted" "matka --mute, after it to the end" "$after"
awk -v b="$bare" -v m="$muted" 'BEGIN { printf "matka --mute / bare ncurses: %.3f\n", m / b }'
