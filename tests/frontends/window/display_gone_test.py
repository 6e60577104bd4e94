#!/usr/bin/env python3
"""The window when its display goes away: the real program plays in a window
on a private Xvfb server, the server is killed under it, and the program must
end with the game's own line and exit status 1, not Xlib's message.

Usage: display_gone_test.py MATKA_BINARY
Exit 77 (skipped) where Xvfb or xwininfo is not installed.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77


def start_xvfb(folder):
    """A server on a display number of its own choosing; (process, name)."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                              stderr=open(os.path.join(folder, "xvfb.log"), "w"))
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    return server, ":" + number


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    matka = sys.argv[1]
    for tool in ("Xvfb", "xwininfo"):
        if shutil.which(tool) is None:
            print("SKIPPED: %s is not installed (Debian's xvfb and x11-utils)" % tool)
            return SKIP
    folder = tempfile.mkdtemp(prefix="matka-display-gone-")
    server, display = start_xvfb(folder)
    game = None
    try:
        if not display[1:]:
            print("SKIPPED: Xvfb did not start")
            return SKIP
        env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
        env.pop("WAYLAND_DISPLAY", None)
        game = subprocess.Popen([matka, "--window", "--mute"], env=env, stdin=subprocess.PIPE,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        deadline = time.monotonic() + 30
        while subprocess.run(["xwininfo", "-display", display, "-name", "matka"], stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL).returncode != 0:
            if time.monotonic() > deadline or game.poll() is not None:
                print("FAILED: the window never appeared: " + game.stderr.read().decode(errors="replace"))
                return 1
            time.sleep(0.1)
        server.terminate()
        server.wait(30)
        said = game.stderr.read().decode(errors="replace")
        game.wait(30)
        want = "matka: the window's display (%s) went away; the game ended\n" % display
        if game.returncode != 1 or said != want:
            print("FAILED: exit status %d and on standard error:\n%s\nwanted exit status 1 and:\n%s"
                  % (game.returncode, said, want))
            return 1
        print("the display went away: one line of the game's own, exit status 1")
        return 0
    finally:
        if game is not None and game.poll() is None:
            game.kill()
            game.wait()
        if server.poll() is None:
            server.kill()
            server.wait()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
