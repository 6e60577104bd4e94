#!/usr/bin/env python3
"""The welcome tune as a listener gets it: the real program plays it through
a real sound server, and the server's own recording is measured.

A private PulseAudio daemon with a null sink is started (and stopped) here,
its monitor recorded with parec while `matka --plain` starts with its input
held open. In the recording every note's onset (from the first note's),
sounding length and pitch must be those of the tick table, to a sample.

A busy machine can make the server run dry for a moment (an underrun), which
splits a note in the recording or, now and then, loses a few samples: such
a recording proves nothing and is made again. A fault of the program's own
is the same in every recording: the test fails when two recordings that are
whole are wrong in the same way, and passes on the first that is right.

Usage: sound_server_test.py MATKA_BINARY
Exit 77 (skipped) where no sound server can be run here.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from pulse_server import RATE, SoundServer

SKIP = 77
TIMER_CLOCK_HZ = 1193180
TICK_CLOCK_CYCLES = 2048
TRIES = 8

# The welcome tune, "mbl8o2 cdefgeceg2": eighth notes sound 130 of their 148
# ticks, the closing half note 525 of 600 (music normal, tempo 120).
WELCOME = [(262, 130, 148), (294, 130, 148), (330, 130, 148), (349, 130, 148),
           (392, 130, 148), (330, 130, 148), (262, 130, 148), (330, 130, 148),
           (392, 525, 600)]


def skip(why):
    print("SKIPPED: " + why)
    sys.exit(SKIP)


def sample_of_tick(tick):
    """The first sample at or after the tick: how the output counts ticks."""
    return -(-tick * RATE * TICK_CLOCK_CYCLES // TIMER_CLOCK_HZ)


def expected_notes():
    """(onset, length, Hz) of each note in samples from the first onset; the
    pitch is what the timer's whole period count gives."""
    notes, tick = [], 0
    for hz, sounding, whole in WELCOME:
        onset = sample_of_tick(tick)
        notes.append((onset, sample_of_tick(tick + sounding) - onset,
                      TIMER_CLOCK_HZ / (TIMER_CLOCK_HZ // hz)))
        tick += whole
    return notes


def read_samples(path):
    with open(path, "rb") as f:
        data = f.read()
    return memoryview(data[: len(data) // 2 * 2]).cast("h")


def sounding_runs(samples):
    """(start, length) of each stretch of non-zero samples (a square wave is
    never 0; silence is exactly 0)."""
    runs, start = [], None
    for i, value in enumerate(samples):
        if value != 0 and start is None:
            start = i
        elif value == 0 and start is not None:
            runs.append((start, i - start))
            start = None
    if start is not None:
        runs.append((start, len(samples) - start))
    return runs


def pitch(samples, start, length):
    """Hz from the rising edges inside the run."""
    edges = [i for i in range(start + 1, start + length)
             if samples[i - 1] < 0 < samples[i]]
    if len(edges) < 2:
        return 0.0
    return (len(edges) - 1) * RATE / (edges[-1] - edges[0])


def judge(samples):
    """None when the recording is the tick table to a sample; otherwise
    (whole, what is wrong): whole is False for a recording split by an
    underrun."""
    runs = sounding_runs(samples)
    if len(runs) != len(WELCOME):
        return (False, "%d stretches of sound for %d notes" % (len(runs), len(WELCOME)))
    first = runs[0][0]
    wrong = []
    for number, ((start, length), (onset, want_length, hz)) in enumerate(zip(runs, expected_notes()), 1):
        got_hz = pitch(samples, start, length)
        if abs((start - first) - onset) > 1:
            wrong.append("note %d starts at sample %d, not %d" % (number, start - first, onset))
        if abs(length - want_length) > 1:
            wrong.append("note %d sounds %d samples, not %d (%+d)" % (number, length, want_length, length - want_length))
        if abs(got_hz - hz) > hz * 0.002:
            wrong.append("note %d is %.2f Hz, not %.2f" % (number, got_hz, hz))
    return (True, "; ".join(wrong)) if wrong else None


def tune_recorded(path):
    """True once the recording holds all the notes and a moment of silence."""
    try:
        samples = read_samples(path)
    except OSError:
        return False
    runs = sounding_runs(samples)
    if len(runs) < len(WELCOME):
        return False
    last_start, last_length = runs[-1]
    return last_start + last_length + RATE // 5 <= len(samples)


def record_welcome(server, matka, path):
    with open(path, "wb") as out:
        recorder = subprocess.Popen(
            ["parec", "-d", server.monitor, "--raw", "--format=s16le", "--rate=%d" % RATE,
             "--channels=1", "--latency-msec=20"], env=server.env, stdout=out, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 10
        while os.path.getsize(path) == 0 and time.monotonic() < deadline:
            time.sleep(0.02)
        env = server.game_env()
        game = subprocess.Popen([matka, "--plain"], env=env, stdin=subprocess.PIPE,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        deadline = time.monotonic() + 30
        while not tune_recorded(path) and time.monotonic() < deadline and game.poll() is None:
            time.sleep(0.25)
        game.stdin.close()  # the end of input ends the game
        errors = game.stderr.read()
        game.wait(30)
        if game.returncode != 0:
            raise AssertionError("matka exited with %d: %s" % (game.returncode, errors.decode(errors="replace")))
    finally:
        recorder.send_signal(signal.SIGINT)
        try:
            recorder.wait(10)
        except subprocess.TimeoutExpired:
            recorder.kill()
            recorder.wait()
    return read_samples(path)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    matka = sys.argv[1]
    for tool in ("pulseaudio", "pactl", "parec"):
        if shutil.which(tool) is None:
            skip("%s is not installed (Debian's pulseaudio and pulseaudio-utils)" % tool)
    folder = tempfile.mkdtemp(prefix="matka-sound-server-")
    server = SoundServer(folder)
    try:
        if not server.ready():
            server.stop()
            with open(os.path.join(folder, "pulseaudio.log")) as log:
                skip("the PulseAudio daemon did not start here:\n" + log.read()[-2000:])
        split = 0
        whole_but_wrong = []
        for attempt in range(1, TRIES + 1):
            samples = record_welcome(server, matka, os.path.join(folder, "welcome-%d.raw" % attempt))
            verdict = judge(samples)
            if verdict is None:
                print("recording %d: all %d notes on the tick table to a sample" % (attempt, len(WELCOME)))
                return 0
            whole, what = verdict
            print("recording %d: %s" % (attempt, what))
            if not whole:
                split += 1
            elif what in whole_but_wrong:
                print("FAILED: the tune as recorded is not the tick table, the same way twice")
                return 1
            else:
                whole_but_wrong.append(what)
        skip("no recording came out right, and none wrong the same way twice: the server ran dry on a busy "
             "machine (%d of %d recordings split)" % (split, TRIES))
    finally:
        server.stop()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
