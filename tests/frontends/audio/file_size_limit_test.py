#!/usr/bin/env python3
"""Sound under a file-size limit: the real program, started with
`ulimit -f 1` (as the public server's wrapper starts every game), connects to
a real sound server at its first tune. The sound server's client library
asks for a memory file much larger than such a limit allows; that refusal
must leave the game playing (silent, or through the server without shared
memory), never end it by SIGXFSZ.

Usage: file_size_limit_test.py MATKA_BINARY
Exit 77 (skipped) where no sound server can be run here.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from pulse_server import SoundServer

SKIP = 77


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    matka = sys.argv[1]
    for tool in ("pulseaudio", "pactl"):
        if shutil.which(tool) is None:
            print("SKIPPED: %s is not installed (Debian's pulseaudio and pulseaudio-utils)" % tool)
            return SKIP
    folder = tempfile.mkdtemp(prefix="matka-file-size-limit-")
    server = SoundServer(folder)
    try:
        if not server.ready():
            print("SKIPPED: the PulseAudio daemon did not start here")
            return SKIP
        env = server.game_env()
        game = subprocess.Popen(["sh", "-c", 'ulimit -f 1; exec "$0" --plain', matka], env=env,
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        # The welcome tune starts with the first screen; the input is held
        # open past its first notes, then its end ends the game.
        time.sleep(2)
        game.stdin.close()
        shown = game.stdout.read().decode(errors="replace")
        said = game.stderr.read().decode(errors="replace")
        game.wait(30)
        if game.returncode != 0:
            print("FAILED: exit status %d (a negative one is the signal that ended it)\n%s" % (game.returncode, said))
            return 1
        if "J\u00e4\u00e4n kotiin" not in shown:
            print("FAILED: the menu never came:\n" + shown[-1000:])
            return 1
        print("the game played to the end of its input under `ulimit -f 1`, exit status 0")
        return 0
    finally:
        server.stop()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
