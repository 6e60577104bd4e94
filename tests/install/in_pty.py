#!/usr/bin/env python3
"""in_pty.py LOG COMMAND...: runs COMMAND with its standard output and error
on a new 80x30 pseudo-terminal (its controlling terminal), standard input
as given, and writes what it drew to LOG. Exits with COMMAND's exit code,
or 124 when it is still running after two minutes.

The full-screen game needs its output to be a terminal; this lets a check
pipe keys into the installed binary the way a player's script does."""
import fcntl
import os
import pty
import select
import struct
import subprocess
import sys
import termios
import time

TIMEOUT_SECONDS = 120


def main():
    log_path, command = sys.argv[1], sys.argv[2:]
    master, slave = pty.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 80, 0, 0))
    process = subprocess.Popen(
        command,
        stdout=slave,
        stderr=slave,
        start_new_session=True,
        preexec_fn=lambda: fcntl.ioctl(1, termios.TIOCSCTTY, 0),
    )
    os.close(slave)
    drawn = bytearray()
    deadline = time.monotonic() + TIMEOUT_SECONDS
    while time.monotonic() < deadline:
        ready, _, _ = select.select([master], [], [], 0.2)
        if not ready:
            if process.poll() is not None:
                break
            continue
        try:
            data = os.read(master, 65536)
        except OSError:  # EIO: the last writer closed the terminal
            break
        if not data:
            break
        drawn += data
    with open(log_path, "wb") as log:
        log.write(drawn)
    try:
        return process.wait(timeout=max(0.0, deadline - time.monotonic()))
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        return 124


if __name__ == "__main__":
    sys.exit(main())
