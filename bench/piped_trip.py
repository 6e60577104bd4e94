#!/usr/bin/env python3
"""A scripted game through a pipe, with sound and with --mute, the two
interleaved round by round: the end of a piped game must not wait for the
sound device being looked for. On a machine without a sound card (or with
PULSE_SERVER pointing nowhere) the search goes through SDL's drivers and
ALSA's cards and finds none.

    bench/piped_trip.py [MATKA_BINARY] [ROUNDS]
"""

import os
import statistics
import subprocess
import sys
import time



def trip_part(name):
    """The keys of one part of the winning trip (tests/story/winning_trip.keys)."""
    keys, part = "", ""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "story", "winning_trip.keys")
    with open(path, encoding="utf-8") as file:
        for line in file.read().rstrip("\n").split("\n"):
            if line.startswith("## "):
                part = line[3:].split(":")[0]
            elif not line.startswith("#") and part == name:
                keys += line + "\n"
    return keys


SCRIPTS = {
    "a destination, then the end of input": "1\n",
    "the first destination played through": trip_part("africa"),
}


def trip(command, script):
    start = time.perf_counter()
    result = subprocess.run(command, input=script.encode(), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, check=False)
    return (time.perf_counter() - start) * 1000, result.returncode


def main():
    matka = sys.argv[1] if len(sys.argv) > 1 else "build/matka"
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 21
    for name, script in SCRIPTS.items():
        times = {"sound": [], "--mute": []}
        for _ in range(rounds):
            for label, args in (("sound", []), ("--mute", ["--mute"])):
                took, code = trip([matka] + args, script)
                if code != 0:
                    sys.exit("%s %s exited with %d" % (matka, " ".join(args), code))
                times[label].append(took)
        print("%s (%d rounds): with sound %.1f ms, --mute %.1f ms (medians)"
              % (name, rounds, statistics.median(times["sound"]), statistics.median(times["--mute"])))


if __name__ == "__main__":
    main()
