# Sourced by tests/ssh/check.sh and bench/ssh_load.sh: Debian's sshd on
# 127.0.0.1, on a free port, with the public server's recipe (data/ssh), a
# throwaway host key and a throwaway account. As root the account is a new
# user with an empty password, as on a real server; otherwise it is the
# current user with a throwaway key (sshd itself then runs as that user).
#
#   matka_ssh_missing            what is missing to run it (empty: nothing)
#   matka_ssh_start DIR GAME SETTINGS...
#                                DIR: a new folder for everything;
#                                GAME: the matka binary; SETTINGS: the
#                                wrapper's MATKA_PLAY_*=value settings.
#                                The game and the wrapper are run from
#                                copies in DIR, which the account can reach
#                                wherever the checkout is.
#                                Sets MATKA_SSH_PORT, MATKA_SSH_USER,
#                                MATKA_SSH_KEY (empty for no key),
#                                MATKA_SSH_PID, MATKA_SSH_PLACES.
#                                (MATKA_SSH_USE_PAM=no: sshd without PAM.)
#   matka_ssh_session_pids       the processes still running in sessions
#   matka_ssh_stop               ends sshd and every session, removes the account

matka_ssh_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

matka_ssh_missing() {
    local tool
    for tool in /usr/sbin/sshd ssh ssh-keygen python3 flock infocmp ttyrec; do
        command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed"; return; }
    done
    if [ "$(id -u)" -eq 0 ]; then
        for tool in useradd userdel passwd; do
            command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed"; return; }
        done
    fi
}

matka_ssh_free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

matka_ssh_make_account() {
    local dir=$1
    if [ "$(id -u)" -ne 0 ]; then
        MATKA_SSH_USER=$(id -un)
        MATKA_SSH_KEY=$dir/client_key
        ssh-keygen -q -t ed25519 -N '' -f "$MATKA_SSH_KEY"
        cp "$MATKA_SSH_KEY.pub" "$dir/authorized_keys"
        return
    fi
    MATKA_SSH_KEY=
    MATKA_SSH_USER=matka-ssh-$$
    mkdir -p "$dir/home"
    # useradd waits for no one: another useradd holding the lock fails it.
    local try
    for try in 1 2 3 4 5 6 7 8 9 10; do
        useradd --system --no-create-home --home-dir "$dir/home" --shell /bin/sh "$MATKA_SSH_USER" 2>/dev/null && break
        sleep 0.5
    done
    id "$MATKA_SSH_USER" >/dev/null 2>&1 || { echo "matka_ssh: cannot create the account $MATKA_SSH_USER" >&2; return 1; }
    MATKA_SSH_MADE_USER=$MATKA_SSH_USER
    passwd -q -d "$MATKA_SSH_USER" >/dev/null
    chown "$MATKA_SSH_USER" "$dir/home"
    touch "$dir/home/.hushlogin"
}

matka_ssh_start() {
    local dir=$1 game=$2
    shift 2
    mkdir -p "$dir"
    chmod 755 "$dir"
    MATKA_SSH_PID=
    MATKA_SSH_MADE_USER=
    matka_ssh_make_account "$dir" || return 1
    MATKA_SSH_PLACES=$dir/places
    mkdir -p "$MATKA_SSH_PLACES" "$dir/recordings" "$dir/transcripts"
    if [ "$(id -u)" -eq 0 ]; then
        chown "$MATKA_SSH_USER" "$MATKA_SSH_PLACES" "$dir/recordings" "$dir/transcripts"
        # sshd's privilege separation needs it; Debian's service makes it at boot.
        mkdir -p /run/sshd
    fi
    ssh-keygen -q -t ed25519 -N '' -f "$dir/host_key"
    mkdir -p "$dir/bin"
    install -m 755 "$game" "$dir/bin/$(basename "$game")"
    install -m 755 "$matka_ssh_root/data/ssh/matka-play" "$dir/bin/matka-play"

    # The recipe as shipped, for this account, this wrapper and these settings.
    local settings="MATKA_PLAY_GAME=$dir/bin/$(basename "$game") MATKA_PLAY_PLACES=$MATKA_SSH_PLACES $*"
    sed -e "s|^Match User play\$|Match User $MATKA_SSH_USER|" \
        -e "s|ForceCommand exec /usr/local/lib/matka/matka-play\$|ForceCommand exec $dir/bin/matka-play|" \
        -e "s|^    SetEnv .*|    SetEnv $settings|" \
        "$matka_ssh_root/data/ssh/matka-play.conf" >"$dir/matka-play.conf"
    grep -q "^Match User $MATKA_SSH_USER\$" "$dir/matka-play.conf" || { echo "matka_ssh: the recipe has no Match User play" >&2; return 1; }

    local try port
    for try in 1 2 3 4 5; do
        port=$(matka_ssh_free_port)
        {
            echo "Port $port"
            echo "ListenAddress 127.0.0.1"
            echo "HostKey $dir/host_key"
            echo "PidFile none"
            echo "LogLevel INFO"
            echo "MaxAuthTries 3"
            if [ "$(id -u)" -eq 0 ]; then
                echo "UsePAM ${MATKA_SSH_USE_PAM:-yes}"
            else
                echo "UsePAM no"
                echo "StrictModes no"
                echo "AuthorizedKeysFile $dir/authorized_keys"
            fi
            echo "Include $dir/matka-play.conf"
        } >"$dir/sshd_config"
        /usr/sbin/sshd -t -f "$dir/sshd_config" || return 1
        : >"$dir/sshd.log"
        /usr/sbin/sshd -D -f "$dir/sshd_config" -E "$dir/sshd.log" &
        MATKA_SSH_PID=$!
        local wait
        local _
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
    if [ -n "${MATKA_SSH_MADE_USER:-}" ]; then
        local try
        for try in 1 2 3 4 5 6 7 8 9 10; do
            userdel "$MATKA_SSH_MADE_USER" 2>/dev/null && break
            id "$MATKA_SSH_MADE_USER" >/dev/null 2>&1 || break
            sleep 0.5
        done
        MATKA_SSH_MADE_USER=
    fi
}
