#!/usr/bin/env python3
"""input_flood.py MATKA: the real program under endless or huge input, as
whole processes. Reports, for each case, the wall time, the CPU time and the
peak resident memory (VmHWM), so that memory flat and time linear can be
read off the figures.

- plain play reading one line of N bytes of "a" without a line end, N from
  250 KB to 16 MB: time should grow linearly, memory not at all;
- plain play reading /dev/zero for 3 and for 10 seconds: memory the same;
- the full-screen terminal with 20 MB of "a" typed into its terminal at
  the menu, as fast as the terminal takes them: memory flat while the
  flood lasts, and a Ctrl+C typed behind it still breaks;
- Enter held at the menu (30 a second) for 0.3, 1 and 3 seconds, then
  Ctrl+C: how long after the Ctrl+C "*Break*" shows.
"""
import fcntl
import os
import pty
import resource
import select
import signal
import struct
import subprocess
import sys
import termios
import time

MEGABYTE = 1000 * 1000


def peak_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def report(name, wall, cpu, peak):
    print(f"{name:44s} {wall:7.2f} s wall {cpu:7.2f} s cpu  peak {peak / 1024:6.1f} MB", flush=True)


def watched(process, seconds=None):
    """Waits for the process (or kills it after `seconds`), sampling its peak."""
    peak = 0
    deadline = None if seconds is None else time.monotonic() + seconds
    while process.poll() is None:
        try:
            peak = max(peak, peak_kb(process.pid))
        except OSError:
            break
        if deadline is not None and time.monotonic() >= deadline:
            process.kill()
            process.wait()
            break
        time.sleep(0.02)
    return peak


def plain_line(matka, size):
    path = f"/tmp/matka_flood_{os.getpid()}"
    with open(path, "wb") as out:
        out.write(b"a" * size)
    cpu = children_cpu()
    start = time.monotonic()
    with open(path, "rb") as stdin:
        process = subprocess.Popen([matka, "--mute"], stdin=stdin, stdout=subprocess.DEVNULL)
        peak = watched(process)
    os.remove(path)
    report(f"plain, one line of {size / MEGABYTE:g} MB", time.monotonic() - start, children_cpu() - cpu, peak)


def plain_zero(matka, seconds):
    cpu = children_cpu()
    start = time.monotonic()
    with open("/dev/zero", "rb") as stdin:
        process = subprocess.Popen([matka, "--mute"], stdin=stdin, stdout=subprocess.DEVNULL)
        peak = watched(process, seconds)
    report(f"plain, /dev/zero for {seconds} s", time.monotonic() - start, children_cpu() - cpu, peak)


def terminal_flood(matka, size):
    master, slave = pty.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 80, 0, 0))
    env = dict(os.environ, TERM="xterm-256color")
    cpu = children_cpu()
    start = time.monotonic()
    process = subprocess.Popen([matka, "--mute"], stdin=slave, stdout=slave, stderr=slave,
                               start_new_session=True, env=env)
    os.close(slave)
    os.set_blocking(master, False)
    flood = b"a" * size + b"\x03"
    written = 0
    output = b""
    peak = 0
    broke_at = None
    while process.poll() is None:
        readable, writable, _ = select.select([master], [master] if written < len(flood) else [], [], 0.05)
        if master in readable:
            try:
                output = (output + os.read(master, 65536))[-4096:]
            except OSError:
                break
        if master in writable:
            try:
                written += os.write(master, flood[written:written + 65536])
            except BlockingIOError:
                pass
        try:
            peak = max(peak, peak_kb(process.pid))
        except OSError:
            break
        if broke_at is None and b"*Break*" in output:
            broke_at = time.monotonic()
            os.write(master, b"x")
        if time.monotonic() - start > 600:
            process.kill()
            break
    process.wait()
    os.close(master)
    wall = time.monotonic() - start
    report(f"terminal, {size / MEGABYTE:g} MB of a typed, then Ctrl+C", wall, children_cpu() - cpu, peak)
    if broke_at is None:
        print("    no *Break* seen", flush=True)


def start_in_terminal(matka):
    master, slave = pty.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 80, 0, 0))
    env = dict(os.environ, TERM="xterm-256color")
    process = subprocess.Popen([matka, "--mute"], stdin=slave, stdout=slave, stderr=slave,
                               start_new_session=True, env=env)
    os.close(slave)
    return process, master


def read_until(master, needle, seconds):
    """Reads the terminal until `needle` shows (True) or `seconds` pass."""
    seen = b""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        readable, _, _ = select.select([master], [], [], 0.01)
        if readable:
            try:
                seen = (seen + os.read(master, 65536))[-4096:]
            except OSError:
                return False
            if needle in seen:
                return True
    return False


def settle(master, quiet, limit):
    """Reads until the program has drawn something and then been quiet."""
    drawn = False
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        readable, _, _ = select.select([master], [], [], quiet)
        if not readable:
            if drawn:
                return
            continue
        try:
            drawn = bool(os.read(master, 65536)) or drawn
        except OSError:
            return


def held_enter_then_break(matka, seconds):
    process, master = start_in_terminal(matka)
    settle(master, 0.1, 10)  # the first screen, while the welcome tune plays
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        os.write(master, b"\r")
        read_until(master, b"\xff\xff", 1 / 30)  # reads on, for a thirtieth of a second
    pressed = time.monotonic()
    os.write(master, b"\x03")
    broke = read_until(master, b"*Break*", 120)
    took = time.monotonic() - pressed
    process.kill()
    process.wait()
    os.close(master)
    shown = f"{took:.3f} s" if broke else "not within 120 s"
    print(f"terminal, Enter held {seconds:g} s, then Ctrl+C: *Break* after {shown}", flush=True)


def main():
    matka = sys.argv[1]
    for size in (250 * 1000, MEGABYTE, 4 * MEGABYTE, 16 * MEGABYTE):
        plain_line(matka, size)
    for seconds in (3, 10):
        plain_zero(matka, seconds)
    terminal_flood(matka, 20 * MEGABYTE)
    for seconds in (0.3, 1, 3):
        held_enter_then_break(matka, seconds)


if __name__ == "__main__":
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    main()
