#!/usr/bin/env bash
# The public server's recipe (data/ssh) on a real sshd on 127.0.0.1, with a
# throwaway host key and account, and a few dozen scripted players in real
# ssh pseudo-terminals: a killed client, huge windows, a key flood, Enter
# held then Ctrl+C, idle players past the timeout, an unknown TERM, a full
# server; then a command, sftp and a forwarded port, which get the game or
# nothing. Skipped, saying why, where sshd cannot be run.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/setup.sh
source tests/ssh/loopback_server.sh

missing=$(matka_ssh_missing)
if [ -n "$missing" ]; then
    echo "SKIPPED tests/ssh: $missing (tools/packages/ssh.txt lists what it needs)" >&2
    exit 0
fi
matka_build_target build matka -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMATKA_WERROR=ON >&2

players=27
idle_minutes=0.25  # 15 s: the idle players' wait
work=$(mktemp -d "${TMPDIR:-/tmp}/matka-ssh-check.XXXXXX")
chmod 755 "$work"
finish() {
    matka_ssh_stop
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT TERM HUP

# Another build of the game can be tried: MATKA_SSH_CHECK_GAME=/path/to/matka.
game=${MATKA_SSH_CHECK_GAME:-$PWD/build/matka}
server=$work/server
matka_ssh_start "$server" "$game" \
    MATKA_PLAY_PLAYERS=$players MATKA_PLAY_IDLE_MINUTES=$idle_minutes MATKA_PLAY_PER_ADDRESS=0 MATKA_PLAY_BEST=

status=0
python3 tests/ssh/loopback_test.py --port "$MATKA_SSH_PORT" --user "$MATKA_SSH_USER" --key "$MATKA_SSH_KEY" \
    --places "$MATKA_SSH_PLACES" --idle-seconds 15 --recordings "$MATKA_SSH_HOME/recordings" --players "$players" --game "$game" || status=$?
if [ "$status" -ne 0 ]; then
    echo "sshd's log:" >&2
    tail -n 40 "$server/sshd.log" >&2
fi
matka_ssh_stop

# The second round, on a server of its own: one game an address, a small
# recording cap, and keepalives two seconds apart, two of them unanswered
# (the drop-in's own figures are measured by bench/ssh_vanish.sh): a stopped
# client's game ends in about 12 s, well within 20 s, and before the 30 s
# of the idle timeout.
server=$work/features
recording_kb=16
MATKA_SSH_ALIVE="2 2" matka_ssh_start "$server" "$game" \
    MATKA_PLAY_PLAYERS=12 MATKA_PLAY_IDLE_MINUTES=0.5 MATKA_PLAY_PER_ADDRESS=1 \
    MATKA_PLAY_RECORDING_KB=$recording_kb
features=0
python3 tests/ssh/features_test.py --port "$MATKA_SSH_PORT" --user "$MATKA_SSH_USER" --watcher "$MATKA_SSH_WATCHER" \
    --key "$MATKA_SSH_KEY" --places "$MATKA_SSH_PLACES" --log "$MATKA_SSH_LOG" --best "$MATKA_SSH_HOME/best/best" \
    --wrapper "$server/bin/matka-play" --idle-seconds 30 --recording-kb "$recording_kb" --alive-bound 20 || features=$?
if [ "$features" -ne 0 ]; then
    echo "sshd's log:" >&2
    tail -n 40 "$server/sshd.log" >&2
    echo "the wrapper's log:" >&2
    cat "$MATKA_SSH_LOG" >&2
    status=1
fi

# The separate sshd of the examples, for the game alone, is a configuration
# sshd takes.
sed -e "s|/etc/ssh/matka/|$server/sshd_config.d/|g" -e "s|^HostKey .*|HostKey $server/host_key|" \
    data/ssh/matka-sshd_config >"$server/separate_config"
/usr/sbin/sshd -t -f "$server/separate_config" || { echo "FAILED: the separate sshd's configuration" >&2; status=1; }
exit "$status"
