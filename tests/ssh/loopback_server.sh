# Sourced by tests/ssh/check.sh and bench/ssh_load.sh: Debian's sshd on
# 127.0.0.1, on a free port, with the public server's recipe (data/ssh) set
# up by the README's own steps (root-owned home, the players' and viewers'
# accounts with empty passwords, the drop-in included as Debian's
# sshd_config includes it, Debian's lines after it), a throwaway host key,
# and a socket of its own for the wrapper's log lines. Needs root.
#
#   matka_ssh_missing            what is missing to run it (empty: nothing)
#   matka_ssh_start DIR GAME SETTINGS...
#                                DIR: a new folder for everything;
#                                GAME: the matka binary; SETTINGS: the
#                                wrapper's MATKA_PLAY_*=value settings, over
#                                the drop-in's own.
#                                Sets MATKA_SSH_PORT, MATKA_SSH_USER,
#                                MATKA_SSH_WATCHER, MATKA_SSH_KEY (empty),
#                                MATKA_SSH_PID, MATKA_SSH_HOME,
#                                MATKA_SSH_PLACES, MATKA_SSH_LOG (the log
#                                lines, one a line).
#   matka_ssh_session_pids       the processes still running in sessions
#   matka_ssh_stop               ends sshd and every session, removes the accounts

matka_ssh_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

matka_ssh_missing() {
    local tool
    if [ "$(id -u)" -ne 0 ]; then
        echo "the server's accounts and folders are made as the README makes them, which needs root"
        return
    fi
    for tool in /usr/sbin/sshd ssh ssh-keygen python3 perl flock tput logger mkfifo ttyrec useradd userdel passwd; do
        command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed"; return; }
    done
}

# matka_ssh_bench_build: builds the game the benchmarks play and prints its
# build folder: Release, or with MATKA_BENCH_BUILD=build the RelWithDebInfo
# build the tests use.
matka_ssh_bench_build() {
    local build=${MATKA_BENCH_BUILD:-build-release}
    if [ "$build" = build ]; then
        matka_build_target build matka -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMATKA_WERROR=ON >&2
    else
        matka_build_target "$build" matka -DCMAKE_BUILD_TYPE=Release -DMATKA_WERROR=ON >&2
    fi
    echo "$build"
}

matka_ssh_free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# The README's steps for a public server, as written, with this server's
# folder for /var/lib/matka-play, $dir/bin for /usr/local/lib/matka, the
# checkout's data/ssh for the package's examples and throwaway account
# names; only installing packages and reloading the system's sshd are left
# out.
matka_ssh_readme_steps() {
    local dir=$1
    awk '/^On a fresh Debian machine, as root/ { found = 1 } found && /^```$/ { if (inside) exit; inside = 1; next } inside' \
        "$matka_ssh_root/README.md" |
        grep -v -e '^apt-get ' -e '^ssh ' -e 'systemctl reload' |
        sed -e "s|/var/lib/matka-play|$dir/home|g" \
            -e "s|/usr/local/lib/matka/|$dir/bin/|g" \
            -e "s|/usr/share/doc/matka/examples/|$matka_ssh_root/data/ssh/|g" \
            -e "s|/etc/ssh/sshd_config.d/|$dir/sshd_config.d/|g" \
            -e "s/\([ ]\)play\([ ;:]\|$\)/\1$MATKA_SSH_USER\2/g" \
            -e "s/\([ ]\)watch\([ ;:]\|$\)/\1$MATKA_SSH_WATCHER\2/g"
}

# useradd waits for no one: another useradd holding the lock fails it.
matka_ssh_retry() {
    local try
    for try in 1 2 3 4 5 6 7 8 9 10; do
        "$@" 2>/dev/null && return 0
        sleep 0.5
    done
    "$@"
}

# What Debian's own sshd_config says after its Include of the drop-ins.
MATKA_SSH_DEBIAN_LINES='KbdInteractiveAuthentication no
UsePAM yes
X11Forwarding yes
PrintMotd no
AcceptEnv LANG LC_*
Subsystem sftp /usr/lib/openssh/sftp-server'

# MATKA_SSH_ALIVE="INTERVAL COUNT" replaces the drop-in's keepalive figures.
matka_ssh_start() {
    local dir=$1 game=$2
    shift 2
    mkdir -p "$dir/bin" "$dir/sshd_config.d"
    chmod 755 "$dir"
    MATKA_SSH_PID=
    MATKA_SSH_LOGGER_PID=
    MATKA_SSH_USER=matka-ssh-$$
    MATKA_SSH_WATCHER=matka-watch-$$
    MATKA_SSH_KEY=
    MATKA_SSH_HOME=$dir/home
    MATKA_SSH_PLACES=$dir/home/places
    MATKA_SSH_LOG=$dir/log.txt
    MATKA_SSH_MADE_USERS=

    # The steps' useradd lines, retried, then the rest as written.
    local steps line
    steps=$(matka_ssh_readme_steps "$dir")
    grep -q '^useradd ' <<<"$steps" || { echo "matka_ssh: the README's steps were not found" >&2; return 1; }
    while IFS= read -r line; do
        case $line in
            useradd*)
                eval "matka_ssh_retry $line" || { echo "matka_ssh: $line failed" >&2; return 1; }
                MATKA_SSH_MADE_USERS="$MATKA_SSH_MADE_USERS ${line##* }"
                ;;
        esac
    done <<<"$steps"
    bash -euc "$(grep -v '^useradd ' <<<"$steps")" >/dev/null || { echo "matka_ssh: the README's steps failed:" >&2; echo "$steps" >&2; return 1; }
    mkdir -p /run/sshd  # sshd's privilege separation needs it; Debian's service makes it at boot.
    ssh-keygen -q -t ed25519 -N '' -f "$dir/host_key"
    install -m 755 "$game" "$dir/bin/$(basename "$game")"

    # The system log, for the wrapper's lines: a datagram socket of our own.
    python3 -c '
import socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM)
s.bind(sys.argv[1])
open(sys.argv[1] + ".ready", "w").close()
with open(sys.argv[2], "ab", buffering=0) as log:
    while True:
        log.write(s.recv(65536).rstrip(b"\n") + b"\n")
' "$dir/log.sock" "$MATKA_SSH_LOG" &
    MATKA_SSH_LOGGER_PID=$!
    local _
    for _ in $(seq 50); do [ -e "$dir/log.sock.ready" ] && break; sleep 0.1; done
    chmod 666 "$dir/log.sock"

    # The drop-in as the steps installed it, for these accounts and paths,
    # with the settings given here in place of its own.
    local conf=$dir/sshd_config.d/matka-play.conf
    sed -i -e "s|/usr/local/lib/matka/|$dir/bin/|g" -e "s|/var/lib/matka-play|$dir/home|g" "$conf"
    local settings
    settings=$(python3 - "$(grep -m1 '^    SetEnv ' "$conf")" \
        "MATKA_PLAY_GAME=$dir/bin/$(basename "$game")" "MATKA_PLAY_LOG_SOCKET=$dir/log.sock" "$@" <<'PY'
import sys
values = {}
for word in sys.argv[1].split()[1:] + sys.argv[2:]:
    key, value = word.split("=", 1)
    values[key] = value
print(" ".join(f"{key}={value}" for key, value in values.items()))
PY
)
    sed -i -e "s|^Match User play,watch\$|Match User $MATKA_SSH_USER,$MATKA_SSH_WATCHER|" \
        -e "s|^Match User watch\$|Match User $MATKA_SSH_WATCHER|" \
        -e "s|^    SetEnv .*|    SetEnv $settings|" "$conf"
    if [ -n "${MATKA_SSH_ALIVE:-}" ]; then
        sed -i -e "s|^    ClientAliveInterval .*|    ClientAliveInterval ${MATKA_SSH_ALIVE% *}|" \
            -e "s|^    ClientAliveCountMax .*|    ClientAliveCountMax ${MATKA_SSH_ALIVE#* }|" "$conf"
    fi
    grep -q "^Match User $MATKA_SSH_WATCHER\$" "$conf" || { echo "matka_ssh: the drop-in has no Match User watch" >&2; return 1; }

    local port
    for _ in 1 2 3 4 5; do
        port=$(matka_ssh_free_port)
        {
            echo "Port $port"
            echo "ListenAddress 127.0.0.1"
            echo "HostKey $dir/host_key"
            echo "PidFile none"
            echo "LogLevel INFO"
            echo "MaxAuthTries 3"
            echo "Include $dir/sshd_config.d/*.conf"
            echo "$MATKA_SSH_DEBIAN_LINES"
        } >"$dir/sshd_config"
        /usr/sbin/sshd -t -f "$dir/sshd_config" || return 1
        : >"$dir/sshd.log"
        /usr/sbin/sshd -D -f "$dir/sshd_config" -E "$dir/sshd.log" &
        MATKA_SSH_PID=$!
        for _ in $(seq 100); do
            grep -q "Server listening on 127.0.0.1 port $port" "$dir/sshd.log" && { MATKA_SSH_PORT=$port; return 0; }
            kill -0 "$MATKA_SSH_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill "$MATKA_SSH_PID" 2>/dev/null
        wait "$MATKA_SSH_PID" 2>/dev/null
        MATKA_SSH_PID=
    done
    echo "matka_ssh: sshd did not start:" >&2
    cat "$dir/sshd.log" >&2
    return 1
}

# Every process a session started carries the wrapper's settings, this
# server's folder of places among them; and sshd's own processes of a
# session are sshd's children.
matka_ssh_session_pids() {
    python3 - "MATKA_PLAY_PLACES=$MATKA_SSH_PLACES" "${MATKA_SSH_PID:-0}" <<'PY'
import os, sys
mark, server = sys.argv[1].encode(), sys.argv[2]
for pid in filter(str.isdigit, os.listdir("/proc")):
    try:
        with open(f"/proc/{pid}/environ", "rb") as f:
            marked = mark in f.read().split(b"\0")
        with open(f"/proc/{pid}/stat") as f:
            parent = f.read().rsplit(")", 1)[1].split()[1]
    except OSError:
        continue
    if marked or parent == server:
        print(pid)
PY
}

matka_ssh_stop() {
    local pid
    if [ -n "${MATKA_SSH_PLACES:-}" ]; then
        for pid in $(matka_ssh_session_pids); do
            kill -KILL "$pid" 2>/dev/null || true
        done
    fi
    if [ -n "${MATKA_SSH_PID:-}" ]; then
        kill "$MATKA_SSH_PID" 2>/dev/null || true
        wait "$MATKA_SSH_PID" 2>/dev/null || true
        MATKA_SSH_PID=
    fi
    if [ -n "${MATKA_SSH_LOGGER_PID:-}" ]; then
        kill "$MATKA_SSH_LOGGER_PID" 2>/dev/null || true
        wait "$MATKA_SSH_LOGGER_PID" 2>/dev/null || true
        MATKA_SSH_LOGGER_PID=
    fi
    local user
    for user in ${MATKA_SSH_MADE_USERS:-}; do
        matka_ssh_retry userdel "$user" || true
    done
    MATKA_SSH_MADE_USERS=
}
