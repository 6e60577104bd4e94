"""The load benchmark's players (run by bench/ssh_load.sh against its own
sshd): N players over ssh at once, in the mix of a public server: 40% play
all nine destinations, 20% a few and then Ctrl+C, 20% sit idle, 10% are
killed in the middle of a tune, 10% resize their window as they play; 0.5
to 2 s of thought before each answer. Prints PSS per player (matka and
sshd), CPU per player playing and idle, Enter-to-screen p50/p99 (the first
byte of the answer's screen after an Enter) and the errors."""

import argparse
import asyncio
import os
import random
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "ssh"))
from ssh_players import (Player, client_port, proportional_set_size_kb, session_processes,
                         session_sshd_processes, ssh_command)

WELCOME = "Tervetuloa".encode()
BREAK = b"*Break*"
HIT_ANY_KEY = b"return"  # of "Hit any key to return to system"



def trip_legs():
    """Each destination by its way to success (tests/story/winning_trip.keys):
    the menu pick, then every answer."""
    parts, part = {}, ""
    keys = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "story", "winning_trip.keys")
    with open(keys, encoding="utf-8") as file:
        for line in file.read().rstrip("\n").split("\n"):
            if line.startswith("## "):
                part = line[3:].split(":")[0]
            elif not line.startswith("#"):
                parts[part] = parts.get(part, "") + line + "\n"
    return [parts[leg] for leg in ("africa", "usa", "england", "sweden", "japan", "sahara", "timbuktu", "canary", "mexico")]


LEGS = trip_legs()
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


class Load:
    def __init__(self, args):
        self.args = args
        self.errors = []
        self.latencies = []
        self.kind_of_port = {}
        self.cpu = {}  # matka pid -> [kind, first seen, last seen, ticks at first, ticks at last]
        self.done = asyncio.Event()

    def error(self, what):
        self.errors.append(what)
        print(f"error: {what}", file=sys.stderr, flush=True)

    async def answer(self, player, line, rng):
        for key in line:
            if key == "\n":
                start = len(player.data)
                sent = time.monotonic()
                player.type(b"\r")
                await player.output_after(start)
                self.latencies.append(time.monotonic() - sent)
                await player.quiet(0.3, timeout=120)
                await asyncio.sleep(rng.uniform(0.5, 2.0))
            else:
                player.type(key.encode())
                await asyncio.sleep(0.05)

    async def leave(self, player):
        start = len(player.data)
        player.type(b"\x03")
        await player.expect(BREAK, timeout=120, start=start)
        await player.expect(HIT_ANY_KEY, start=start)
        player.type(b"x")
        code = await player.finish(60)
        if code != 0:
            self.error(f"{player.name}: ssh exited with {code}")

    async def play(self, kind, index, arrived):
        rng = random.Random(index)
        player = Player(f"{kind}-{index}", ssh_command(self.args.port, self.args.user, self.args.key or None))
        try:
            try:
                await player.expect(WELCOME, timeout=120)
                self.kind_of_port[client_port(player.pid)] = kind
            finally:
                arrived.release()
            await asyncio.sleep(rng.uniform(0.5, 2.0))
            if kind == "trip":
                for leg in LEGS:
                    await self.answer(player, leg, rng)
                await self.leave(player)
            elif kind == "few":
                for leg in LEGS[:2]:
                    await self.answer(player, leg, rng)
                await self.leave(player)
            elif kind == "idle":
                await self.done.wait()
                await self.leave(player)
            elif kind == "killed":
                player.type(b"1\r")
                await asyncio.sleep(rng.uniform(0.1, 1.0))
                player.kill()
                await player.finish()
            elif kind == "resizer":
                sizes = [(40, 100), (30, 80), (50, 132), (31, 81)]
                for number, leg in enumerate(LEGS[:3]):
                    player.resize(*sizes[number % len(sizes)])
                    await self.answer(player, leg, rng)
                player.resize(30, 80)
                await self.leave(player)
        except (asyncio.TimeoutError, EOFError) as problem:
            self.error(str(problem))
        finally:
            player.close()

    def sample_cpu(self):
        now = time.monotonic()
        for pid, (name, port) in session_processes(self.args.places).items():
            if name != "matka":
                continue
            try:
                with open(f"/proc/{pid}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            ticks = int(fields[11]) + int(fields[12])
            entry = self.cpu.setdefault(pid, [self.kind_of_port.get(port), now, now, ticks, ticks])
            entry[0] = entry[0] or self.kind_of_port.get(port)
            entry[2], entry[4] = now, ticks

    async def sampler(self):
        while not self.done.is_set():
            self.sample_cpu()
            await asyncio.sleep(1.0)


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))] if ordered else float("nan")


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--key", default="")
    parser.add_argument("--places", required=True)
    parser.add_argument("--server-pid", type=int, required=True)
    parser.add_argument("--players", type=int, required=True)
    args = parser.parse_args()

    n = args.players
    counts = {"trip": n * 4 // 10, "few": n * 2 // 10, "killed": n // 10, "resizer": n // 10}
    counts["idle"] = n - sum(counts.values())
    load = Load(args)
    arrived = asyncio.Semaphore(0)
    started = time.monotonic()
    tasks = [asyncio.create_task(load.play(kind, index, arrived))
             for kind, count in counts.items() for index in range(count)]
    for _ in range(n):
        await arrived.acquire()
    connected = time.monotonic() - started
    sampler = asyncio.create_task(load.sampler())

    # Memory once everyone is in and the first answers are being given.
    await asyncio.sleep(3)
    sessions = session_processes(args.places)
    games = [pid for pid, (name, _) in sessions.items() if name == "matka"]
    sshds = session_sshd_processes(args.server_pid)
    matka_kb = sum(proportional_set_size_kb(pid) or 0 for pid in games)
    sshd_kb = sum(proportional_set_size_kb(pid) or 0 for pid in sshds)
    # The wrapper's own: the recorder, the recording's copier, the end's waiter.
    beside = [pid for pid, (name, _) in sessions.items() if name != "matka" and pid not in sshds]
    beside_kb = sum(proportional_set_size_kb(pid) or 0 for pid in beside)
    playing = len(games)

    # The idle players leave once the last trip is over.
    active = [task for task, kind in zip(tasks, [k for k, c in counts.items() for _ in range(c)]) if kind != "idle"]
    await asyncio.gather(*active)
    load.done.set()
    await sampler
    await asyncio.gather(*tasks)
    load.sample_cpu()

    def cpu_percent(kind):
        shares = [(ticks_last - ticks_first) / CLOCK_TICKS / (last - first)
                  for who, first, last, ticks_first, ticks_last in load.cpu.values() if who == kind and last > first]
        return 100 * sum(shares) / len(shares) if shares else float("nan")

    # The wrapper's waiters log each end just after it: a few seconds' grace.
    deadline = time.monotonic() + 5
    while session_processes(args.places) and time.monotonic() < deadline:
        await asyncio.sleep(0.1)
    left = session_processes(args.places)
    if left:
        load.error(f"left running: {left}")
    print(f"players: {n} (connected in {connected:.1f} s; {playing} games running at the memory sample)")
    print(f"PSS per player: matka {matka_kb / max(playing, 1) / 1024:.2f} MB, sshd {sshd_kb / max(playing, 1) / 1024:.2f} MB, "
          f"recorder and wrapper {beside_kb / max(playing, 1) / 1024:.2f} MB ({len(beside)} processes), "
          f"together {(matka_kb + sshd_kb + beside_kb) / max(playing, 1) / 1024:.2f} MB")
    print(f"CPU per player (% of a core): playing {cpu_percent('trip'):.3f}, idle {cpu_percent('idle'):.3f}")
    print(f"Enter to screen: p50 {1000 * percentile(load.latencies, 0.5):.2f} ms, "
          f"p99 {1000 * percentile(load.latencies, 0.99):.2f} ms ({len(load.latencies)} Enters)")
    print(f"errors: {len(load.errors)}")
    return 0


sys.exit(asyncio.run(main()))
