#!/usr/bin/env bash
# How long a vanished client's game lives on the public server with the
# drop-in's own keepalive figures (tests/ssh/check.sh scales them down):
# bench/ssh_vanish.sh [ROUNDS] stops a client (SIGSTOP, as a frozen network
# or a suspended laptop looks to sshd) after the first screen, that many
# times (3 unless told), and prints the seconds until every process of its
# session is gone. A benchmark, not a test: it asserts nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
source tests/ssh/loopback_server.sh

missing=$(matka_ssh_missing)
[ -z "$missing" ] || { echo "bench/ssh_vanish.sh: $missing" >&2; exit 1; }
build=$(matka_ssh_bench_build)
work=$(mktemp -d "${TMPDIR:-/tmp}/matka-ssh-vanish.XXXXXX")
chmod 755 "$work"
trap 'matka_ssh_stop; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM HUP

# An idle timeout far beyond the keepalives', so that only they can end it.
matka_ssh_start "$work/server" "$PWD/$build/matka" MATKA_PLAY_IDLE_MINUTES=30 >/dev/null
grep -E '^\s*ClientAlive' "$work/server/sshd_config.d/matka-play.conf" >&2
python3 - "$MATKA_SSH_PORT" "$MATKA_SSH_USER" "$MATKA_SSH_PLACES" "${1:-3}" <<'PY'
import asyncio, os, signal, sys, time
sys.path.insert(0, "tests/ssh")
from ssh_players import Player, session_processes, ssh_command

async def main():
    port, user, places, rounds = int(sys.argv[1]), sys.argv[2], sys.argv[3], int(sys.argv[4])
    for round in range(rounds):
        player = Player(f"vanishing-{round}", ssh_command(port, user))
        await player.expect("Tervetuloa".encode(), timeout=60)
        await player.quiet(0.5)
        os.kill(player.pid, signal.SIGSTOP)
        stopped = time.monotonic()
        while session_processes(places) and time.monotonic() - stopped < 600:
            await asyncio.sleep(0.2)
        print(f"a stopped client's session ended after {time.monotonic() - stopped:.1f} s", flush=True)
        os.kill(player.pid, signal.SIGCONT)
        player.close()

asyncio.run(main())
PY
