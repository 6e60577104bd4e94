"""The public server's second round of checks (run by tests/ssh/check.sh on
a server of its own): every session ends (idle plain and terminal sessions,
a connection that opens no session, a stopped client), a recording at its
cap keeps its game, one game per address, the log lines, a watcher who sees
a game live and cannot type into it, and the day's best shared by two games
and started afresh on a new day. Each case connects from an address of its
own (127.0.0.N), so the per-address limit of 1 holds for each apart."""

import argparse
import asyncio
import os
import re
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ssh_players import Player, Tally, session_processes, ssh_command

WELCOME = "Tervetuloa".encode()
HIDDEN = "salaisen".encode()
FAREWELL = "Taisit nukahtaa".encode()
NAME_PROMPT = b"Kirjoita nimesi"
SHORT_OF_RECORD = b"paras olisi ollut"
RMCUP = b"\x1b[?1049l"

tally = Tally()
check = tally.check


def command(args, user, address, *extra):
    ssh = ssh_command(args.port, user, args.key)
    return ssh[:-1] + ["-b", address, *extra, ssh[-1]]


def player(args, name, address, user=None, **options):
    return Player(name, command(args, user or args.user, address), **options)


def log_lines():
    with open(ARGS.log, errors="replace") as f:
        return f.read().splitlines()


def place_of(address):
    for line in reversed(log_lines()):
        found = re.search(rf"start place=(\d+) from={re.escape(address)} ", line)
        if found:
            return found.group(1)
    return None


def game_pids(address):
    return [pid for pid, (name, _) in session_processes(ARGS.places).items() if name == "matka"
            and address_of(pid) == address]


def address_of(pid):
    try:
        with open(f"/proc/{pid}/environ", "rb") as f:
            for entry in f.read().split(b"\0"):
                if entry.startswith(b"SSH_CONNECTION="):
                    return entry.split(b"=", 1)[1].split()[0].decode()
    except OSError:
        pass
    return None


async def answer(p, keys, quiet=0.3):
    await p.quiet(quiet)
    p.type(keys)


async def client_ends(name, words, bound):
    """A client without a terminal, left alone: it must end within `bound` s."""
    started = time.monotonic()
    process = await asyncio.create_subprocess_exec(*words, stdin=asyncio.subprocess.PIPE,
                                                   stdout=asyncio.subprocess.DEVNULL,
                                                   stderr=asyncio.subprocess.DEVNULL)
    try:
        await asyncio.wait_for(process.wait(), bound)
        took = time.monotonic() - started
    except asyncio.TimeoutError:
        process.kill()
        await process.wait()
        took = None
    check(took is not None, f"{name}: ends within {bound} s (took {took})")
    if took is not None:
        print(f"info: {name} ended after {took:.1f} s", flush=True)


async def idle_plain(args):
    await client_ends("an idle ssh -T", command(args, args.user, "127.0.0.2", "-T"), args.idle_seconds + 20)


async def unused_connection(args):
    await client_ends("ssh -N", command(args, args.user, "127.0.0.3", "-T", "-N"), 30)


async def idle_terminal(args):
    p = player(args, "idle", "127.0.0.12")
    await p.expect(FAREWELL, timeout=args.idle_seconds + 30)
    check(await p.finish() == 0, "idle: the session ends with 0")
    p.close()


async def stopped_client(args):
    p = player(args, "stopped", "127.0.0.4")
    await p.expect(WELCOME, timeout=60)
    await p.quiet(0.3)
    os.kill(p.pid, signal.SIGSTOP)
    stopped = time.monotonic()
    while game_pids("127.0.0.4") and time.monotonic() - stopped < 60:
        await asyncio.sleep(0.2)
    took = time.monotonic() - stopped
    bound = args.alive_bound
    check(took < bound, f"stopped: the game of a stopped client ends within {bound} s (took {took:.1f})")
    print(f"info: a stopped client's game ended {took:.1f} s after the stop", flush=True)
    os.kill(p.pid, signal.SIGCONT)
    p.close()


async def capped_recording(args):
    p = player(args, "capped", "127.0.0.5")
    await p.expect(WELCOME, timeout=60)
    place = place_of("127.0.0.5")
    recording = None
    for line in open(os.path.join(args.places, place)):
        if line.startswith("recording="):
            recording = line.strip().split("=", 1)[1]
    cap = args.recording_kb * 1024
    for i in range(400):  # every resize redraws the whole screen
        p.resize(30 + i % 2, 80)
        await asyncio.sleep(0.02)
        if recording and os.path.getsize(recording) >= cap:
            break
    await p.quiet(0.5)
    start = len(p.data)
    p.type(b"11\r")
    try:
        await p.expect(HIDDEN, start=start)
        going = True
    except (asyncio.TimeoutError, EOFError):
        going = False
    check(going, "capped: the game goes on past the recording's cap")
    size = os.path.getsize(recording) if recording else None
    check(size == cap, f"capped: the recording stops at its cap of {cap} bytes ({size})")
    p.type(b"\x03")
    await p.expect(b"return")
    p.type(b"x")
    check(await p.finish() == 0, "capped: the session ends with 0")
    p.close()


async def one_game_per_address(args):
    first = player(args, "first", "127.0.0.6")
    await first.expect(WELCOME, timeout=60)
    # The operator's list of who plays: the place, the length, the score
    # and the client's address.
    who = await asyncio.create_subprocess_exec(args.wrapper, "--who", stdout=asyncio.subprocess.PIPE,
                                               env=dict(os.environ, MATKA_PLAY_PLACES=args.places))
    listing = (await who.communicate())[0].decode(errors="replace")
    place = place_of("127.0.0.6")
    check(re.search(rf"^{place}\s+\S+ \S+\s+0:00:\d\d\s+0\s+127\.0\.0\.6$", listing, re.M) is not None,
          f"--who lists the game at place {place} with its length, score and address ({listing!r})")
    second = player(args, "second", "127.0.0.6")
    try:
        await second.expect(b"Your address has 1 games in progress", timeout=30)
        said = True
    except (asyncio.TimeoutError, EOFError):
        said = False
    check(said, f"second: a second game from one address is refused in one line ({bytes(second.data[-200:])!r})")
    check(await second.finish() == 1, "second: the refusal ends with 1")
    first.type(b"\x03")
    await first.expect(b"return")
    first.type(b"x")
    await first.finish()
    first.close()
    second.close()


async def watching(args):
    p = player(args, "watched", "127.0.0.7")
    await p.expect(WELCOME, timeout=60)
    place = place_of("127.0.0.7")

    async def choose(viewer):
        start = len(viewer.data)
        await viewer.expect(b"Watch which game?", start=start)
        listing = viewer.data[start:].decode(errors="replace")
        found = re.search(rf"^\s*(\d+)\.\s+{place}\s", listing, re.M)
        check(found is not None, f"watcher: the game at place {place} is on the list ({listing!r})")
        return found.group(1).encode() if found else b"0"

    viewer = player(args, "watcher", "127.0.0.8", user=args.watcher)
    number = await choose(viewer)
    start = len(viewer.data)
    viewer.type(number + b"\r")
    await viewer.expect(WELCOME, start=start)
    # The viewer's keys reach no game.
    await p.quiet(0.5)
    before = len(p.data)
    viewer.type(b"11\r")
    await asyncio.sleep(1.0)
    check(len(p.data) == before, "watcher: what the viewer types does not reach the game")
    start = len(viewer.data)
    await answer(p, b"11\r")
    try:
        await viewer.expect(HIDDEN, start=start, timeout=10)
        live = True
    except (asyncio.TimeoutError, EOFError):
        live = False
    check(live, f"watcher: sees the game's screen change as its player types ({bytes(p.data[-300:])!r})")
    start = len(viewer.data)
    viewer.type(b"q")
    await viewer.expect(b"Watch which game?", start=start)
    check(viewer.data.find(RMCUP, start) >= 0, "watcher: q gives the terminal back before the list")
    # Followed again, until the game ends.
    viewer.data.clear()
    viewer.type(b"\r")
    await viewer.finish()
    viewer.close()
    viewer = player(args, "watcher-2", "127.0.0.8", user=args.watcher)
    number = await choose(viewer)
    viewer.type(number + b"\r")
    await p.quiet(0.3)
    p.type(b"\x03")
    await p.expect(b"return")
    p.type(b"x")
    await p.finish()
    try:
        await viewer.expect(b"That game has ended.", timeout=10)
        ended = True
    except (asyncio.TimeoutError, EOFError):
        ended = False
    check(ended, "watcher: the game's end ends the watching")
    viewer.type(b"\r")
    check(await viewer.finish() == 0, "watcher: leaving ends the session with 0")
    p.close()
    viewer.close()


async def day_best(args):
    # Yesterday's record (as the file keeps it) is not today's.
    yesterday = time.strftime("%Y-%m-%d", time.localtime(time.time() - 86400))
    with open(args.best, "w") as f:
        f.write(f"day {yesterday}\npoints 999\nname {b'Eilinen'.hex()}\n")
    today = player(args, "today", "127.0.0.11")
    await today.expect(WELCOME, timeout=60)
    for keys in (b"2\r", b"3\r", b"\r"):
        await answer(today, keys)
    start = len(today.data)
    await today.expect(NAME_PROMPT, start=start)
    check(b"999" not in today.data and SHORT_OF_RECORD not in today.data,
          "today: yesterday's best is not today's (the first death is a record)")
    today.type(b"Aamu\r")
    await today.expect(b"Mit", start=start)
    today.type(b"\x03")
    await today.expect(b"return")
    today.type(b"x")
    await today.finish()
    today.close()

    # Two games at once: one sets a record, the other is shown it.
    setter = player(args, "setter", "127.0.0.9")
    other = player(args, "other", "127.0.0.10")
    await setter.expect(WELCOME, timeout=60)
    await other.expect(WELCOME, timeout=60)
    for keys in (b"11\r", b"\r", b"2\r", b"3\r", b"\r"):
        await answer(setter, keys)
    await setter.expect(NAME_PROMPT)
    setter.type(b"Vukko\r")
    await setter.quiet(0.5)
    for keys in (b"2\r", b"3\r", b"\r"):
        await answer(other, keys)
    start = len(other.data)
    try:
        await other.expect(SHORT_OF_RECORD, start=start)
        shown = True
    except (asyncio.TimeoutError, EOFError):
        shown = False
    check(shown, "other: the record of the game beside it is the one to beat")
    await answer(other, b"3\r", 0.5)
    try:
        await other.expect(b"Vukko", start=start)
        named = True
    except (asyncio.TimeoutError, EOFError):
        named = False
    check(named, "other: the day's best shown is the other game's, with its holder's name")
    for p in (setter, other):
        p.type(b"\x03")
    for p in (setter, other):
        await p.expect(b"return")
        p.type(b"x")
        await p.finish()
        p.close()


async def watcher_gets_only_the_viewer(args):
    """The viewers' account has the players' safeguards: a command is the
    viewer, sftp gets no files."""
    process = await asyncio.create_subprocess_exec(*command(args, args.watcher, "127.0.0.13", "-T"),
                                                   "cat", "/etc/passwd", stdin=asyncio.subprocess.DEVNULL,
                                                   stdout=asyncio.subprocess.PIPE, stderr=asyncio.subprocess.STDOUT)
    said, _ = await asyncio.wait_for(process.communicate(), 60)
    check(b"root:" not in said and (b"Games in progress" in said or b"No game" in said),
          f"watcher: a command is answered with the viewer ({said[:200]!r})")
    ssh = command(args, args.watcher, "127.0.0.13")
    options = [word for word in ssh[1:-1] if word not in ("-tt", "-p", str(args.port), "-b", "127.0.0.13")]
    process = await asyncio.create_subprocess_exec("sftp", "-b", "-", "-P", str(args.port), *options, ssh[-1],
                                                   stdin=asyncio.subprocess.PIPE, stdout=asyncio.subprocess.PIPE,
                                                   stderr=asyncio.subprocess.STDOUT)
    said, _ = await asyncio.wait_for(process.communicate(b"ls /\n"), 60)
    check(process.returncode != 0 and b"etc" not in said, f"watcher: sftp gets no files ({said[:200]!r})")


async def settings_refused(args):
    """A setting that cannot work is one line before any game, exit 1."""
    missing = os.path.join(args.places, "missing")
    for settings, said in (({"MATKA_PLAY_PLACES": missing}, f"the folder of places {missing} is missing"),
                           ({"MATKA_PLAY_RECORDINGS": missing}, f"the folder of recordings {missing} is missing"),
                           ({"MATKA_PLAY_TRANSCRIPTS": missing}, f"the folder of transcripts {missing} is missing"),
                           ({"MATKA_PLAY_BEST": missing + "/best"}, "the folder of the day's best"),
                           ({"MATKA_PLAY_PER_ADDRESS": "two"}, "MATKA_PLAY_PER_ADDRESS must be a whole number")):
        environment = dict(os.environ, MATKA_PLAY_PLACES=args.places, MATKA_PLAY_LOG_SOCKET="/nonexistent",
                           MATKA_PLAY_GAME="/bin/false")
        environment.update(settings)
        process = await asyncio.create_subprocess_exec(args.wrapper, stdin=asyncio.subprocess.DEVNULL,
                                                       stdout=asyncio.subprocess.PIPE,
                                                       stderr=asyncio.subprocess.PIPE, env=environment)
        out, err = await process.communicate()
        lines = err.decode(errors="replace").splitlines()
        check(process.returncode == 1 and out == b"" and len(lines) == 1 and said in lines[0],
              f"{settings}: one line and exit 1 (exit {process.returncode}, said {err!r})")


async def main():
    global ARGS
    parser = argparse.ArgumentParser()
    for name in ("--user", "--watcher", "--places", "--log", "--best", "--wrapper"):
        parser.add_argument(name, required=True)
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--key", default="")
    parser.add_argument("--idle-seconds", type=float, required=True)
    parser.add_argument("--recording-kb", type=int, required=True)
    parser.add_argument("--alive-bound", type=float, required=True)
    parser.add_argument("--only", default="", help="the cases to run, by name (all unless told)")
    ARGS = args = parser.parse_args()
    cases = [idle_plain, unused_connection, idle_terminal, stopped_client, capped_recording, one_game_per_address,
             watching, watcher_gets_only_the_viewer, day_best, settings_refused]
    if args.only:
        cases = [case for case in cases if case.__name__ in args.only.split(",")]
    results = await asyncio.gather(*(case(args) for case in cases), return_exceptions=True)
    for case, result in zip(cases, results):
        if isinstance(result, BaseException):
            check(False, f"{case.__name__} stopped: {result!r}")

    # The log lines, each with its place and the client's address.
    await asyncio.sleep(1)
    lines = log_lines()
    for pattern, what in () if args.only else ((r"matka-play: start place=\d+ from=127\.0\.0\.9 port=\d+", "a start"),
                          (r"matka-play: end place=\d+ from=127\.0\.0\.9 .* status=0 seconds=\d+", "an end"),
                          (r"matka-play: refused: address place=- from=127\.0\.0\.6 ", "a refusal"),
                          (r"matka-play: idle-end place=\d+ from=127\.0\.0\.12 .* status=0 seconds=\d+", "an idle end"),
                          (r"matka-play: idle-end place=\d+ from=127\.0\.0\.2 .* status=0 seconds=\d+",
                           "an idle end without a terminal"),
                          (r"matka-play: recording-capped place=\d+ from=127\.0\.0\.5 ", "a capped recording")):
        check(any(re.search(pattern, line) for line in lines), f"the log has {what} ({pattern})")
    return tally.report("ssh features")


sys.exit(asyncio.run(main()))
