#!/usr/bin/env python3
"""Wake-ups of matka idle at its first prompt, with sound on.

The game runs in an 80x30 pseudo-terminal with a real sound device: a
private PulseAudio daemon with a null sink (or, where PulseAudio cannot run,
SDL's disk driver). Once the welcome tune has played and the game waits at
"? ", the context switches of every thread (/proc/PID/task/*/status) are
counted over an idle stretch. `--mute` is measured beside it, and the
silent clock of `--mute` while the welcome tune plays.

    bench/idle_wakeups.py [MATKA_BINARY] [SECONDS]
"""

import os
import pty
import select
import shutil
import struct
import sys
import tempfile
import time
import fcntl
import termios

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "frontends", "audio"))
from pulse_server import SoundServer  # noqa: E402

SETTLE_SECONDS = 8  # the welcome tune (3.1 s) and the closing of the device 1.5 s after it


def switches(pid):
    """thread name -> voluntary + involuntary context switches so far."""
    counts = {}
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/status" % (pid, task)) as status:
                fields = dict(line.split(":", 1) for line in status if ":" in line)
        except OSError:
            continue
        name = "%s (%s)" % (fields["Name"].strip(), task)
        counts[name] = int(fields["voluntary_ctxt_switches"]) + int(fields["nonvoluntary_ctxt_switches"])
    return counts


def drain(fd, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        ready, _, _ = select.select([fd], [], [], max(0.0, end - time.monotonic()))
        if ready:
            try:
                os.read(fd, 65536)
            except OSError:
                return


def measure(matka, args, env, seconds, settle=SETTLE_SECONDS):
    pid, fd = pty.fork()
    if pid == 0:
        os.execve(matka, [matka] + args, env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 80, 0, 0))
    try:
        drain(fd, settle)
        before = switches(pid)
        drain(fd, seconds)
        after = switches(pid)
    finally:
        os.kill(pid, 15)
        drain(fd, 0.5)
        os.waitpid(pid, 0)
    per_thread = {name: after[name] - before.get(name, 0) for name in after}
    return sum(per_thread.values()), per_thread


def main():
    matka = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/matka")
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10
    env = dict(os.environ, TERM="xterm-256color")
    env.pop("SSH_CONNECTION", None)
    folder = tempfile.mkdtemp(prefix="matka-idle-")
    server = None
    if shutil.which("pulseaudio") and shutil.which("pactl"):
        server = SoundServer(folder)
        if server.ready():
            env = dict(server.env, TERM="xterm-256color", SDL_AUDIODRIVER="pulseaudio")
            device = "PulseAudio null sink"
        else:
            server.stop()
            server = None
    if server is None:
        env.update(SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE="/dev/null")
        device = "SDL disk driver"
    try:
        print("idle at the first prompt for %g s, after the welcome tune (%s):" % (seconds, device))
        for label, args in (("sound on", []), ("--mute", ["--mute"])):
            total, per_thread = measure(matka, args, env, seconds)
            detail = ", ".join("%s %d" % item for item in sorted(per_thread.items()))
            print("  %-9s %6d wake-ups (%.1f a second)   [%s]" % (label, total, total / seconds, detail))
        # The silent clock while a tune plays: the welcome tune's first 2.5 s.
        total, per_thread = measure(matka, ["--mute"], env, 2.5, settle=0.3)
        detail = ", ".join("%s %d" % item for item in sorted(per_thread.items()))
        print("during the welcome tune, --mute: %d wake-ups in 2.5 s (%.1f a second)   [%s]" % (total, total / 2.5, detail))
    finally:
        if server is not None:
            server.stop()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
