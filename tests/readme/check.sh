#!/usr/bin/env bash
# The README's "Running one test" examples, run as written: each must pass
# and run at least one test.
set -euo pipefail
cd "$(dirname "$0")/../.."
failed=0
while IFS= read -r line; do
    command=${line%%#*}
    command=${command%"${command##*[![:space:]]}"}
    case "$command" in
        ''|'```'|./test) continue ;;
    esac
    if ! output=$(bash -c "$command" 2>&1); then
        echo "README example failed: $command" >&2
        printf '%s\n' "$output" | tail -20 >&2
        failed=1
    elif grep -q -e 'No tests were found' -e 'Running 0 tests' <<<"$output"; then
        echo "README example runs no test: $command" >&2
        failed=1
    else
        echo "ok: $command" >&2
    fi
done < <(sed -n '/^## Running one test/,/^## /p' README.md | sed -n '/^```/,/^```/p')
exit "$failed"
