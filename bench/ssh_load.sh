#!/usr/bin/env bash
# The public server under load: bench/ssh_load.sh [N...] (50 100 200 unless
# told) runs N ssh players at once on 127.0.0.1 against the recipe (data/ssh)
# on a throwaway sshd, as tests/ssh/check.sh does, and prints PSS per player
# (matka, sshd, and the wrapper's recorder and helpers), CPU per player playing and idle, Enter-to-screen p50 and
# p99, and the errors. A benchmark, not a test: it asserts nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
source tests/ssh/loopback_server.sh

missing=$(matka_ssh_missing)
[ -z "$missing" ] || { echo "bench/ssh_load.sh: $missing" >&2; exit 1; }
build=$(matka_ssh_bench_build)
[ "$(ulimit -n)" -ge 4096 ] || ulimit -n 4096

work=$(mktemp -d "${TMPDIR:-/tmp}/matka-ssh-load.XXXXXX")
chmod 755 "$work"
trap 'matka_ssh_stop; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM HUP

for players in "${@:-50 100 200}"; do
    for n in $players; do
        echo "== $n players" >&2
        # The drop-in's own settings (recordings, transcripts, the shared
        # day's best on), but every player comes from 127.0.0.1.
        matka_ssh_start "$work/$n" "$PWD/$build/matka" MATKA_PLAY_PLAYERS=$((n + 10)) MATKA_PLAY_PER_ADDRESS=0
        python3 bench/ssh_load.py --port "$MATKA_SSH_PORT" --user "$MATKA_SSH_USER" --key "$MATKA_SSH_KEY" \
            --places "$MATKA_SSH_PLACES" --server-pid "$MATKA_SSH_PID" --players "$n"
        matka_ssh_stop
    done
done
