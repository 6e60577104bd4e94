#!/usr/bin/env python3
"""One-line faults at random, and whether the suite catches each.

    tools/mutate.py [--seed N] [--count N] [--workers W] [--jobs J] [--rev REV]

Takes the committed tree of REV (default HEAD) of this repository, copies it
into fresh folders under a mktemp directory (one per worker, each with its
own build), and makes COUNT faults, each a change to one line, chosen at
random with SEED among every change the rules below allow in:

    src/console, src/game, src/scenes  the console core, engine and story
    src/text, the plain writer         the text the front ends are given
    the key decoders                   console/byte_keys, terminal/key_decoding
    src/frontends/signals              the stop signals

The faults: a comparison or logical operator turned (< and <=, == and !=,
&& and ||, ...), + and - swapped, ++ and -- swapped, a ! dropped, true and
false swapped, a whole number one up or one down, a statement dropped, and
in a string one character changed to its neighbour or dropped (the story's
text). Each fault is built (RelWithDebInfo, without -Werror: a fault that
only warns is still a fault) and the whole CTest suite is run on it, first
failure ending the run: a failing or hanging test catches it. A fault that
does not compile is left out of the score.

What it does not run (say so with its figures): the tests/*/check.sh
suites (the page in a browser, SSH, the screen reader, installing), the
sanitizer and Clang builds that ./test adds, and the benchmarks (whose
build-time game run is left out so that a fault that hangs the game cannot
hang a build). A fault only those would catch counts as survived here.

Not part of ./test: it takes minutes per worker. Keep WORKERS x JOBS to the
cores you may use (six on the shared machine: --workers 2 --jobs 3).
The report (text and JSON) goes to the work directory, whose path it prints;
--keep leaves the directory in place. Every survivor is to be read by hand:
equivalent (no behaviour can tell it apart) or a missing test.
"""

import argparse
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from dataclasses import asdict, dataclass, field

AREAS = [
    ("console", re.compile(r"^src/console/.*\.(cpp|h)$")),
    ("game", re.compile(r"^src/game/.*\.(cpp|h)$")),
    ("scenes", re.compile(r"^src/scenes/.*\.(cpp|h)$")),
    ("text", re.compile(r"^src/text/.*\.(cpp|h)$|^src/frontends/plain/plain_writer\.(cpp|h)$")),
    ("decoder", re.compile(r"^src/frontends/terminal/key_decoding\.(cpp|h)$")),
    ("signals", re.compile(r"^src/frontends/signals/.*\.(cpp|h)$")),
]


def area_of(path):
    for name, pattern in AREAS:
        if pattern.match(path):
            return name
    return None


@dataclass
class Mutant:
    id: int
    path: str
    line: int  # 1-based
    kind: str
    before: str
    after: str
    status: str = "pending"  # caught, survived, not_compiled, build_timeout
    caught_by: list = field(default_factory=list)
    seconds: float = 0.0


# Operators on code (outside strings and comments). Binary ones need the
# blanks around them that this code base always writes, which keeps the
# template brackets and the shifts out.
SWAPS = [
    ("relational", " <= ", " < "),
    ("relational", " < ", " <= "),
    ("relational", " >= ", " > "),
    ("relational", " > ", " >= "),
    ("equality", " == ", " != "),
    ("equality", " != ", " == "),
    ("logical", " && ", " || "),
    ("logical", " || ", " && "),
    ("arithmetic", " + ", " - "),
    ("arithmetic", " - ", " + "),
    ("increment", "++", "--"),
    ("increment", "--", "++"),
]


def code_spans(line):
    """The line split into (is_code, text) pieces: strings and characters
    literals apart, a // comment dropped."""
    pieces, i, start = [], 0, 0
    while i < len(line):
        c = line[i]
        if line.startswith("//", i):
            pieces.append((True, line[start:i]))
            return pieces, i
        if c in "\"'":
            pieces.append((True, line[start:i]))
            j = i + 1
            while j < len(line) and line[j] != c:
                j += 2 if line[j] == "\\" else 1
            pieces.append((False, line[i:j + 1]))
            i = start = j + 1
            continue
        i += 1
    pieces.append((True, line[start:]))
    return pieces, len(line)


def candidates_in_line(line, starts_statement=True):
    """Every (kind, new line) one fault can make of this line."""
    stripped = line.strip()
    if (not stripped or stripped.startswith(("//", "#", "/*", "*")) or "static_assert" in stripped
            or stripped.startswith(("namespace", "using ", "template", "}  // namespace"))):
        return []
    pieces, _ = code_spans(line)
    out = []
    offset = 0
    for is_code, text in pieces:
        if is_code:
            for kind, old, new in SWAPS:
                for m in re.finditer(re.escape(old), text):
                    if old in ("++", "--") and (text[m.start() - 1:m.start()] in "+-" or text[m.end():m.end() + 1] in "+-"):
                        continue
                    at = offset + m.start()
                    out.append((kind, line[:at] + new + line[at + len(old):]))
            for m in re.finditer(r"\btrue\b|\bfalse\b", text):
                at = offset + m.start()
                flipped = "false" if m.group() == "true" else "true"
                out.append(("boolean", line[:at] + flipped + line[m.end() + offset:]))
            for m in re.finditer(r"!(?!=)", text):
                at = offset + m.start()
                out.append(("negation", line[:at] + line[at + 1:]))
            for m in re.finditer(r"(?<![\w.])(\d+)(?![\w.])", text):
                at, end = offset + m.start(), offset + m.end()
                value = int(m.group(1))
                out.append(("number", line[:at] + str(value + 1) + line[end:]))
                if value > 0:
                    out.append(("number", line[:at] + str(value - 1) + line[end:]))
        elif text.startswith('"') and len(text) > 2:
            body_start = offset + 1
            body = text[1:-1]
            k = 0
            while k < len(body):
                if body[k] == "\\":
                    k += 2
                    continue
                ch = body[k]
                at = body_start + k
                if ch.isascii() and ch.isalpha():
                    base = "a" if ch.islower() else "A"
                    neighbour = chr((ord(ch) - ord(base) + 1) % 26 + ord(base))
                    out.append(("string", line[:at] + neighbour + line[at + 1:]))
                elif ch.isascii() and ch.isdigit():
                    out.append(("string", line[:at] + str((int(ch) + 1) % 10) + line[at + 1:]))
                elif ch.isascii():
                    out.append(("string", line[:at] + line[at + 1:]))
                k += 1
        offset += len(text)
    # A statement dropped: a call, an assignment to what is already
    # declared, a step (++x), or a return, break or continue without value.
    # Only a statement that starts its line (after a ; { } or ) before it).
    code = line.split("//")[0].strip()
    statement = (code in ("return;", "break;", "continue;")
                 or re.match(r"^[\w:.\[\]>-]+(<[^;]*>)?\(.*\);$", code)
                 or re.match(r"^(\+\+|--)[\w.\[\]>-]+;$|^[\w.\[\]>-]+(\+\+|--);$", code)
                 or re.match(r"^[\w.\[\]>()-]+ [-+*/|&]?= .*;$", code))
    if statement and not code.startswith(("return ", "case ")) and starts_statement:
        indent = line[:len(line) - len(line.lstrip())]
        out.append(("statement", indent + "\n" if line.endswith("\n") else indent))
    seen, unique = set(), []
    for kind, new in out:
        if new != line and new not in seen:
            seen.add(new)
            unique.append((kind, new))
    return unique


def all_candidates(tree, rng):
    files = subprocess.run(["git", "ls-files"], cwd=tree, capture_output=True, text=True).stdout.split()
    result = []
    for path in sorted(files):
        if not area_of(path) or not os.path.isfile(os.path.join(tree, path)):
            continue
        with open(os.path.join(tree, path), encoding="utf-8") as f:
            lines = f.readlines()
        in_block_comment = False
        previous = ";"
        for number, line in enumerate(lines, 1):
            s = line.strip()
            if in_block_comment:
                in_block_comment = "*/" not in s
                continue
            if s.startswith("/*"):
                in_block_comment = "*/" not in s
                continue
            starts = previous == "" or previous[-1] in ";{}):" or previous.endswith("else")
            found = candidates_in_line(line, starts)
            # A text's every character is a fault of its own, which would
            # make nearly every fault a text's: two of them a line.
            strings = [c for c in found if c[0] == "string"]
            if len(strings) > 2:
                keep = rng.sample(strings, 2)
                found = [c for c in found if c[0] != "string" or c in keep]
            for kind, new in found:
                result.append((path, number, kind, line, new))
            code = line.split("//")[0].strip()
            if code and not code.startswith("#"):
                previous = code
    return result


def run(cmd, cwd, timeout, log=None):
    try:
        p = subprocess.run(cmd, cwd=cwd, capture_output=True, text=True, timeout=timeout)
        if log is not None:
            log.write(p.stdout + p.stderr)
        return p.returncode, p.stdout + p.stderr
    except subprocess.TimeoutExpired as e:
        return None, (e.stdout or b"").decode(errors="replace") if isinstance(e.stdout, bytes) else (e.stdout or "")


def failed_tests(output):
    names = re.findall(r"^\s*\d+ - (\S+) \((?:Failed|Timeout|SEGFAULT|Subprocess aborted|Exception|Child aborted|[^)]*)\)",
                       output, re.M)
    return names


class Worker:
    def __init__(self, root, index, rev, repo, jobs, test_jobs, last):
        self.dir = os.path.join(root, f"tree{index}")
        self.last = last
        self.build = os.path.join(self.dir, "build")
        self.jobs, self.test_jobs = jobs, test_jobs
        os.makedirs(self.dir)
        archive = subprocess.run(["git", "-C", repo, "archive", rev], capture_output=True, check=True).stdout
        subprocess.run(["tar", "-x", "-C", self.dir], input=archive, check=True)
        # The benchmarks, whose build plays the game, are left out.
        bench = os.path.join(self.dir, "bench", "CMakeLists.txt")
        if os.path.exists(bench):
            os.remove(bench)
        # A git repository of its own, so that `git ls-files` lists the tree.
        subprocess.run(["git", "init", "-q"], cwd=self.dir, check=True)
        subprocess.run(["git", "add", "-A"], cwd=self.dir, check=True)

    def prepare(self):
        code, out = run(["cmake", "-S", ".", "-B", "build", "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                         "-DMATKA_WERROR=OFF"], self.dir, 600)
        if code != 0:
            return False, out
        code, out = run(["cmake", "--build", "build", "-j", str(self.jobs)], self.dir, 3600)
        if code != 0:
            return False, out
        code, out = self.suite()
        return code == 0, out

    def suite(self):
        # The slow tests (the story's whole games, in the tunes' own time)
        # last, so that a fault a quick test catches costs no wait for them.
        base = ["ctest", "--test-dir", "build", "-j", str(self.test_jobs), "--timeout", "60", "--stop-on-failure"]
        code, out = run(base + ["-E", self.last], self.dir, 1800)
        if code != 0:
            return code, out
        code, more = run(base + ["-R", self.last], self.dir, 1800)
        if code != 0 and "No tests were found" in more:
            code = 0
        return code, out + more

    def try_mutant(self, mutant):
        path = os.path.join(self.dir, mutant.path)
        with open(path, encoding="utf-8") as f:
            lines = f.readlines()
        original = lines[mutant.line - 1]
        assert original == mutant.before, (mutant.path, mutant.line)
        lines[mutant.line - 1] = mutant.after
        start = time.monotonic()
        try:
            with open(path, "w", encoding="utf-8") as f:
                f.writelines(lines)
            code, out = run(["cmake", "--build", "build", "-j", str(self.jobs)], self.dir, 900)
            if code is None:
                mutant.status = "build_timeout"
            elif code != 0:
                mutant.status = "not_compiled"
            else:
                code, out = self.suite()
                if code == 0:
                    mutant.status = "survived"
                else:
                    mutant.status = "caught"
                    mutant.caught_by = failed_tests(out) or (["(suite timed out)"] if code is None else ["(ctest failed)"])
        finally:
            lines[mutant.line - 1] = original
            with open(path, "w", encoding="utf-8") as f:
                f.writelines(lines)
            mutant.seconds = round(time.monotonic() - start, 1)


def report(mutants, args, out_dir):
    done = [m for m in mutants if m.status != "pending"]
    scored = [m for m in done if m.status in ("caught", "survived")]
    caught = [m for m in scored if m.status == "caught"]
    lines = [f"seed {args.seed}, rev {args.rev}, {len(done)} of {len(mutants)} faults tried",
             f"caught {len(caught)} of {len(scored)} that compiled"
             + (f" ({100.0 * len(caught) / len(scored):.1f}%)" if scored else ""),
             f"not compiled {sum(m.status == 'not_compiled' for m in done)}, "
             f"build timed out {sum(m.status == 'build_timeout' for m in done)}", ""]
    for area, _ in AREAS:
        inside = [m for m in scored if area_of(m.path) == area]
        if inside:
            lines.append(f"  {area:8} caught {sum(m.status == 'caught' for m in inside)} of {len(inside)}")
    lines.append("")
    lines.append("survivors (read each: equivalent, or a test missing):")
    for m in done:
        if m.status == "survived":
            lines.append(f"  #{m.id} {m.path}:{m.line} [{m.kind}]")
            lines.append(f"      - {m.before.strip()}")
            lines.append(f"      + {m.after.strip()}")
    lines.append("")
    lines.append("all:")
    for m in done:
        by = (" by " + ", ".join(m.caught_by[:3])) if m.caught_by else ""
        lines.append(f"  #{m.id} {m.status}{by} {m.path}:{m.line} [{m.kind}] {m.seconds}s")
    text = "\n".join(lines) + "\n"
    with open(os.path.join(out_dir, "report.txt"), "w", encoding="utf-8") as f:
        f.write(text)
    with open(os.path.join(out_dir, "report.json"), "w", encoding="utf-8") as f:
        json.dump({"seed": args.seed, "rev": args.rev, "mutants": [asdict(m) for m in mutants]}, f, indent=1)
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--seed", type=int, default=int(time.time()))
    parser.add_argument("--count", type=int, default=100)
    parser.add_argument("--workers", type=int, default=2)
    parser.add_argument("--jobs", type=int, default=3, help="build jobs for each worker")
    parser.add_argument("--test-jobs", type=int, default=0,
                        help="CTest jobs for each worker (default: --jobs); the story's games mostly sleep")
    parser.add_argument("--rev", default="HEAD")
    parser.add_argument("--last", default=r"^Story\.", help="tests run after all the others (a regex)")
    parser.add_argument("--repo", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--from", dest="first", type=int, default=1,
                        help="begin at this fault of the seed's choice (to go on with a run)")
    parser.add_argument("--list", action="store_true", help="only show the faults chosen")
    parser.add_argument("--keep", action="store_true", help="leave the work directory")
    parser.add_argument("--deadline", type=float, default=0, help="stop starting faults after this many minutes")
    args = parser.parse_args()

    root = tempfile.mkdtemp(prefix="matka-mutate-")
    print(f"work directory {root}", flush=True)
    workers = [Worker(root, i, args.rev, args.repo, args.jobs, args.test_jobs or args.jobs, args.last)
               for i in range(1 if args.list else max(1, args.workers))]
    rng = random.Random(args.seed)
    pool = all_candidates(workers[0].dir, rng)
    rng.shuffle(pool)
    mutants = [Mutant(i + 1, p, n, k, before, after) for i, (p, n, k, before, after) in enumerate(pool[:args.count])]
    mutants = mutants[max(0, args.first - 1):]
    print(f"{len(pool)} possible faults; {len(mutants)} chosen with seed {args.seed}", flush=True)
    if args.list:
        for m in mutants:
            print(f"#{m.id} {m.path}:{m.line} [{m.kind}]\n    - {m.before.strip()}\n    + {m.after.strip()}")
        shutil.rmtree(root)
        return 0

    ready = []
    def prepare(worker):
        ok, out = worker.prepare()
        if ok:
            ready.append(worker)
        else:
            print(f"{worker.dir}: the unchanged tree does not build and pass:\n{out[-3000:]}", flush=True)
    threads = [threading.Thread(target=prepare, args=(w,)) for w in workers]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    if not ready:
        return 1
    print(f"{len(ready)} worker(s) ready", flush=True)

    lock = threading.Lock()
    queue = list(mutants)
    stop_at = time.monotonic() + args.deadline * 60 if args.deadline else None

    # SIGTERM or SIGINT: the faults being tried are finished, no more start.
    def stop_starting(number, frame):
        with lock:
            queue.clear()
        print("stopping: the faults being tried are finished first", flush=True)
    signal.signal(signal.SIGTERM, stop_starting)
    signal.signal(signal.SIGINT, stop_starting)

    def work(worker):
        while True:
            with lock:
                if not queue or (stop_at and time.monotonic() > stop_at):
                    return
                mutant = queue.pop(0)
            worker.try_mutant(mutant)
            with lock:
                by = (" by " + mutant.caught_by[0]) if mutant.caught_by else ""
                print(f"#{mutant.id} {mutant.status}{by} {mutant.path}:{mutant.line} [{mutant.kind}] "
                      f"{mutant.seconds}s", flush=True)
                report(mutants, args, root)

    threads = [threading.Thread(target=work, args=(w,)) for w in ready]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    print(report(mutants, args, root))
    print(f"report: {root}/report.txt")
    if not args.keep:
        for w in workers:
            shutil.rmtree(w.dir, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
