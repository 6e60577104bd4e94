"""The loopback test's players (run by tests/ssh/check.sh against its own
sshd): a few dozen scripted players at once, hostile and careless ones
among them, then the checks. Prints one line a failed check and the closing
count; exits 1 when any check failed."""

import argparse
import asyncio
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ssh_players import (Player, Tally, client_port, maps_mention, proportional_set_size_kb, session_processes,
                         ssh_command)

WELCOME = "Tervetuloa".encode()
# Single words: curses may draw the blanks between words apart from them.
HIDDEN = "salaisen".encode()
BREAK = b"*Break*"
HIT_ANY_KEY = b"return"  # of "Hit any key to return to system"
TOO_LARGE = b"matka can use a terminal of at most"
TOO_SMALL = b"matka needs a terminal of 80x30"
FAREWELL = "Taisit nukahtaa! Peli loppui, kun et painanut mitään.".encode()
FULL = b"The server is full"

# Far above what one game needs (about 1 MB of PSS), far below what curses'
# cells of a huge window took (86 MB) or a key flood grew to (45 MB).
MEMORY_BOUND_KB = 16 * 1024
# Ctrl+C must be taken at once, not after the keys typed ahead of it have
# played their tunes (a minute, held long enough): this checks a hang, not
# a speed.
BREAK_BOUND_S = 1.0

tally = Tally()
check = tally.check


class Game:
    def __init__(self, args):
        self.args = args
        self.players = []
        self.matka_of = {}  # player name -> matka's pid

    def player(self, name, **options):
        player = Player(name, ssh_command(self.args.port, self.args.user, self.args.key), **options)
        self.players.append(player)
        return player

    def find_matka(self, player):
        port = client_port(player.pid)
        for pid, (name, client) in session_processes(self.args.places).items():
            if name == os.path.basename(self.args.game)[:15] and client == port:
                self.matka_of[player.name] = pid
                return pid
        return None

    async def ctrl_c_breaks(self, player, what):
        start = len(player.data)
        sent = time.monotonic()
        player.type(b"\x03")
        try:
            await player.expect(BREAK, timeout=60, start=start)
            took = time.monotonic() - sent
        except (asyncio.TimeoutError, EOFError):
            took = None
        check(took is not None and took < BREAK_BOUND_S,
              f"{player.name}: Ctrl+C {what} breaks within {BREAK_BOUND_S} s (took {took})")

    async def leaves_cleanly(self, player, timeout=30):
        code = await player.finish(timeout)
        check(code == 0, f"{player.name}: ssh exits with 0 (it gave {code})")
        check(player.terminal_given_back(), f"{player.name}: the terminal is given back")

    async def quit_at_prompt(self, player):
        start = len(player.data)
        await self.ctrl_c_breaks(player, "at a prompt")
        await player.expect(HIT_ANY_KEY, start=start)
        player.type(b"x")
        await self.leaves_cleanly(player)


async def first_screen(game, player, arrived):
    try:
        await player.expect(player.first, timeout=60)
        check(True, "")
        game.find_matka(player)
        return True
    except (asyncio.TimeoutError, EOFError) as error:
        check(False, f"{player.name}: sees the first screen ({error})")
        return False
    finally:
        arrived.release()


async def ctrl_c_quits(game, player, what):
    """Types Ctrl+C and checks that the game then leaves cleanly, and soon."""
    sent = time.monotonic()
    player.type(b"\x03")
    await game.leaves_cleanly(player)
    took = time.monotonic() - sent
    check(took < BREAK_BOUND_S + 1, f"{what} (took {took:.2f} s)")


async def play(game, kind, index, arrived, everyone_in):
    name = f"{kind}-{index}"
    options = {}
    if kind == "unknown-term":
        # Unknown, and two building blocks of terminfo that describe no
        # whole terminal (infocmp knows them, the game could not draw).
        options["term"] = ("matka-unknown-terminal", "xterm+256color", "vt100+fnkeys")[index]
    if kind == "huge":
        options["rows"], options["columns"] = (1000, 1000) if index == 0 else (65535, 65535)
    player = game.player(name, **options)
    player.first = TOO_LARGE if kind == "huge" else WELCOME
    if not await first_screen(game, player, arrived):
        return
    await everyone_in.wait()
    matka = game.matka_of.get(name)
    if kind in ("trip", "unknown-term"):
        await player.quiet(0.3)  # the first screen drawn, the prompt waiting
        player.type(b"11\r")
        await player.expect(HIDDEN)
        player.type(b"\r")
        await player.quiet(1.0)  # the menu again
        check(matka is not None and not maps_mention(matka, "SDL"), f"{name}: no sound libraries over SSH")
        await game.quit_at_prompt(player)
    elif kind == "huge":
        size = proportional_set_size_kb(matka) if matka else None
        check(size is not None and size < MEMORY_BOUND_KB,
              f"{name}: a huge window costs under {MEMORY_BOUND_KB} kB ({size} kB)")
        await ctrl_c_quits(game, player, f"{name}: Ctrl+C behind the size message quits at once")
    elif kind == "killed":
        player.type(b"1\r")  # a tune starts
        await asyncio.sleep(0.3)
        player.kill()
        await player.finish()
    elif kind == "flood":
        before = proportional_set_size_kb(matka) if matka else None
        sent = await player.flood(b"a" * 4096, 6.0)
        after = proportional_set_size_kb(matka) if matka else None
        grown = after - before if before is not None and after is not None else None
        check(grown is not None and grown < 1024,
              f"{name}: {sent >> 20} MB of keys grow the game by under 1 MB ({grown} kB)")
        # The keys still on their way (sshd holds up to its channel window
        # of them) come first: the break ends the game, in its time.
        start = len(player.data)
        sent_at = time.monotonic()
        player.type(b"\x03")
        await player.expect(BREAK, timeout=120, start=start)
        print(f"info: {name}: {sent >> 20} MB of keys grew the game by {grown} kB; Ctrl+C after them took "
              f"{time.monotonic() - sent_at:.1f} s", flush=True)
        await player.expect(HIT_ANY_KEY, start=start)
        player.type(b"x")
        await game.leaves_cleanly(player)
    elif kind == "held-enter":
        await player.quiet(0.3)
        end = time.monotonic() + 1.0
        while time.monotonic() < end:  # a key held down: 30 a second
            player.type(b"\r")
            await asyncio.sleep(1 / 30)
        await game.quit_at_prompt(player)
    elif kind == "resizer":
        for rows, columns in ((40, 100), (50, 120), (30, 80)):
            player.resize(rows, columns)
            await asyncio.sleep(0.1)
        player.type(b"11\r")
        await player.expect(HIDDEN)
        start = len(player.data)
        player.resize(25, 80)
        await player.expect(TOO_SMALL, start=start)
        await ctrl_c_quits(game, player, f"{name}: the first Ctrl+C after shrinking quits")
    elif kind == "idle":
        await player.expect(FAREWELL, timeout=game.args.idle_seconds + 30)
        await game.leaves_cleanly(player)
        check(player.data.rfind(FAREWELL) > player.data.rfind(b"\x1b[?1049l"),
              f"{name}: the farewell stands on the terminal's own screen")


async def run(command, timeout=60, stdin=b""):
    """A client without a terminal: its exit code and everything it said."""
    process = await asyncio.create_subprocess_exec(*command, stdin=asyncio.subprocess.PIPE,
                                                   stdout=asyncio.subprocess.PIPE, stderr=asyncio.subprocess.STDOUT)
    try:
        said, _ = await asyncio.wait_for(process.communicate(stdin), timeout)
    except asyncio.TimeoutError:
        process.kill()
        said, _ = await process.communicate()
        return None, said
    return process.returncode, said


async def nothing_but_the_game(args):
    """The account runs the game and nothing else: not a command, not sftp,
    not a forwarded port."""
    ssh = ssh_command(args.port, args.user, args.key)
    client, target = ssh[:-1], ssh[-1]
    plain = [word for word in client if word != "-tt"] + ["-T"]
    code, said = await run(plain + [target, "cat", "/etc/passwd"])
    check(code == 0 and WELCOME in said and b"root:" not in said,
          f"a command is answered with the game, plain (exit {code}, said {said[:200]!r})")
    options = [word for word in client[1:] if word not in ("-tt", "-p", str(args.port))]
    sftp = ["sftp", "-b", "-", "-P", str(args.port)] + options + [target]
    code, said = await run(sftp, stdin=b"ls /\n")
    check(code not in (0, None) and b"etc" not in said, f"sftp gets no files (exit {code}, said {said[:200]!r})")
    code, said = await run(plain + ["-N", "-o", "ExitOnForwardFailure=yes", "-R", "0:127.0.0.1:9", target],
                           timeout=20)
    check(code not in (0, None), f"a forwarded port is refused (exit {code}, said {said[:200]!r})")


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--key", default="")
    parser.add_argument("--places", required=True)
    parser.add_argument("--idle-seconds", type=float, required=True)
    parser.add_argument("--recordings", required=True)
    parser.add_argument("--players", type=int, required=True)
    parser.add_argument("--game", required=True)
    args = parser.parse_args()

    kinds = {"trip": 8, "unknown-term": 3, "huge": 3, "killed": 3, "flood": 2, "held-enter": 3, "resizer": 3,
             "idle": 2}
    assert sum(kinds.values()) == args.players, "the server's place count is the number of players"
    game = Game(args)
    arrived = asyncio.Semaphore(0)
    everyone_in = asyncio.Event()
    tasks = []
    for kind, count in kinds.items():
        for index in range(count):
            tasks.append(asyncio.create_task(play(game, kind, index, arrived, everyone_in)))
    for _ in range(args.players):
        await arrived.acquire()

    # Every place is taken: one more player is told so, in one line.
    latecomer = game.player("latecomer")
    try:
        await latecomer.expect(FULL, timeout=60)
        check(await latecomer.finish() == 1, "latecomer: a full server ends the session with 1")
    except (asyncio.TimeoutError, EOFError) as error:
        check(False, f"latecomer: hears that the server is full ({error})")
    everyone_in.set()

    results = await asyncio.gather(*tasks, return_exceptions=True)
    for kind_task, result in zip(tasks, results):
        if isinstance(result, BaseException):
            check(False, f"a player's script stopped: {result!r}")

    await nothing_but_the_game(args)

    # Nothing is left behind, the killed players' games included.
    deadline = time.monotonic() + 10
    while session_processes(args.places) and time.monotonic() < deadline:
        await asyncio.sleep(0.1)
    left = session_processes(args.places)
    check(not left, f"no process of a session is left behind ({left})")
    recordings = [name for name in os.listdir(args.recordings) if name.endswith(".ttyrec")]
    check(len(recordings) == args.players, f"every game is recorded ({len(recordings)} of {args.players})")
    for player in game.players:
        player.close()
    return tally.report("ssh loopback")


sys.exit(asyncio.run(main()))
