#!/usr/bin/env bash
# The golden record of the story: each tests/story/NAME.keys is played by the
# real program in plain play (--plain --mute --transcript), and its
# transcript, the keys typed after their prompts and every line the game
# printed, is tests/story/NAME.txt.
#
#   tools/golden.sh MATKA [NAME...]          writes the records again
#   tools/golden.sh --check MATKA [NAME...]  compares them byte for byte
#   tools/golden.sh --keys FILE [-PART...]   prints the keys FILE types
#
# A keys file has one typed line per line (an empty line is Enter alone).
# "# ..." is a comment; "## NAME" (or "## NAME: words") starts the part
# called NAME; "< FILE -PART..." types the keys of FILE, leaving out the
# parts named.
set -euo pipefail
story_dir="$(cd "$(dirname "$0")/../tests/story" && pwd)"

# keys FILE [-PART...]: the keys of FILE with the named parts left out.
keys() {
    local file=$1 line part='' skip=0 name
    shift
    [ "${file#/}" = "$file" ] && file="$story_dir/$file"
    [ -f "$file" ] || { echo "golden.sh: no keys file $file" >&2; return 1; }
    while IFS= read -r line || [ -n "$line" ]; do
        case "$line" in
            '## '*)
                part=${line#'## '}
                part=${part%%:*}
                skip=0
                for name in "$@"; do [ "$name" = "-$part" ] && skip=1; done
                ;;
            '#'*) ;;
            '< '*)
                [ "$skip" = 1 ] && continue
                # shellcheck disable=SC2086
                keys ${line#'< '} || return 1
                ;;
            *) [ "$skip" = 1 ] || printf '%s\n' "$line" ;;
        esac
    done <"$file"
}

# play MATKA NAME OUT: the transcript of NAME's game into OUT.
play() {
    local matka=$1 name=$2 out=$3 input status=0
    input=$(mktemp)
    keys "$name.keys" >"$input" || { rm -f "$input"; return 1; }
    : >"$out"
    env -u SSH_CONNECTION "$matka" --plain --mute --transcript "$out" <"$input" >/dev/null || status=$?
    rm -f "$input"
    if [ "$status" != 0 ]; then
        echo "golden.sh: $name: the game ended with exit code $status" >&2
        return 1
    fi
}

check=0
case "${1:-}" in
    --keys)
        shift
        keys "$@"
        exit
        ;;
    --check)
        check=1
        shift
        ;;
esac
if [ $# -lt 1 ]; then
    echo "usage: tools/golden.sh [--check] MATKA [NAME...] | --keys FILE [-PART...]" >&2
    exit 2
fi
matka=$(realpath "$1")
shift
names=("$@")
if [ ${#names[@]} = 0 ]; then
    for file in "$story_dir"/*.keys; do names+=("$(basename "$file" .keys)"); done
fi

failed=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for name in "${names[@]}"; do
    golden="$story_dir/$name.txt"
    if ! play "$matka" "$name" "$scratch/$name.txt"; then
        failed=1
    elif [ "$check" = 1 ]; then
        if [ ! -f "$golden" ]; then
            echo "golden.sh: $name has no record: write it with tools/golden.sh, read it, commit it" >&2
            failed=1
        elif ! diff -u --label "tests/story/$name.txt (the record)" --label "$name (the game now)" \
                "$golden" "$scratch/$name.txt"; then
            echo "golden.sh: $name: the game's text differs from its record (above)" >&2
            failed=1
        fi
    else
        cp "$scratch/$name.txt" "$golden"
    fi
done
exit "$failed"
