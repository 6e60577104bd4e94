"""Players of matka over ssh, each in a pseudo-terminal of its own, for the
loopback test (tests/ssh/check.sh) and the load benchmark (bench/ssh_load.py).

A Player runs the real ssh client on a pty and keeps everything the server
sent; its coroutines wait for texts to appear in it, type keys, resize the
window, or kill the client. All players share one asyncio loop, so a few
hundred of them cost one thread."""

import asyncio
import fcntl
import os
import pty
import signal
import struct
import termios
import time

SMCUP = b"\x1b[?1049h"  # xterm's alternate screen on
RMCUP = b"\x1b[?1049l"  # and off
CNORM = b"\x1b[?25h"  # cursor visible


def ssh_command(port, user, key=None):
    command = ["ssh", "-tt", "-p", str(port), "-o", "BatchMode=yes", "-o", "StrictHostKeyChecking=no",
               "-o", "UserKnownHostsFile=/dev/null", "-o", "GlobalKnownHostsFile=/dev/null",
               "-o", "LogLevel=ERROR", "-o", "ControlPath=none", "-o", "ConnectTimeout=60",
               "-F", "/dev/null"]
    if key:
        command += ["-i", key, "-o", "IdentitiesOnly=yes"]
    return command + [f"{user}@127.0.0.1"]


def window_size(rows, columns):
    return struct.pack("HHHH", rows, columns, 0, 0)


class Player:
    def __init__(self, name, command, term="xterm-256color", rows=30, columns=80):
        self.name = name
        self.data = bytearray()
        self.ended = False
        self.exit_code = None
        self.changed = asyncio.Event()
        self.last_output = time.monotonic()
        environment = dict(os.environ, TERM=term)
        environment.pop("SSH_AUTH_SOCK", None)
        pid, fd = pty.fork()
        if pid == 0:
            try:
                fcntl.ioctl(0, termios.TIOCSWINSZ, window_size(rows, columns))
                os.execvpe(command[0], command, environment)
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd
        os.set_blocking(fd, False)
        asyncio.get_running_loop().add_reader(fd, self._readable)

    def _readable(self):
        try:
            chunk = os.read(self.fd, 65536)
        except BlockingIOError:
            return
        except OSError:
            chunk = b""
        if chunk:
            self.data += chunk
            self.last_output = time.monotonic()
        else:
            self.ended = True
            asyncio.get_running_loop().remove_reader(self.fd)
        self.changed.set()

    async def _next_change(self, deadline):
        self.changed.clear()
        left = deadline - time.monotonic()
        if left <= 0:
            raise asyncio.TimeoutError
        await asyncio.wait_for(self.changed.wait(), left)

    async def expect(self, text, timeout=30, start=0):
        """Waits until `text` (bytes) has arrived at or after `start`; its end."""
        deadline = time.monotonic() + timeout
        while True:
            found = self.data.find(text, start)
            if found >= 0:
                return found + len(text)
            if self.ended:
                raise EOFError(f"{self.name}: the session ended without {text!r}")
            try:
                await self._next_change(deadline)
            except asyncio.TimeoutError:
                raise asyncio.TimeoutError(f"{self.name}: no {text!r} within {timeout} s") from None

    async def output_after(self, start, timeout=30):
        """Waits until anything has arrived after `start`."""
        deadline = time.monotonic() + timeout
        while len(self.data) <= start:
            if self.ended:
                raise EOFError(f"{self.name}: the session ended")
            await self._next_change(deadline)

    async def quiet(self, seconds, timeout=30):
        """Waits until nothing has arrived for `seconds`."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            silent = time.monotonic() - self.last_output
            if silent >= seconds:
                return
            await asyncio.sleep(seconds - silent)
        raise asyncio.TimeoutError(f"{self.name}: output did not stop within {timeout} s")

    def type(self, keys):
        view = memoryview(keys)
        while view:
            try:
                written = os.write(self.fd, view)
            except BlockingIOError:
                time.sleep(0.001)
                continue
            view = view[written:]

    async def flood(self, chunk, seconds):
        """Sends `chunk` again and again for `seconds`, as fast as it is taken."""
        loop = asyncio.get_running_loop()
        end = time.monotonic() + seconds
        sent = 0
        while time.monotonic() < end:
            ready = loop.create_future()
            loop.add_writer(self.fd, lambda: ready.done() or ready.set_result(None))
            try:
                await asyncio.wait_for(ready, max(0.01, end - time.monotonic()))
            except asyncio.TimeoutError:
                pass
            finally:
                loop.remove_writer(self.fd)
            try:
                sent += os.write(self.fd, chunk)
            except (BlockingIOError, OSError):
                await asyncio.sleep(0.001)
        return sent

    def resize(self, rows, columns):
        # The kernel tells ssh, which tells sshd.
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, window_size(rows, columns))

    def kill(self):
        os.kill(self.pid, signal.SIGKILL)

    async def finish(self, timeout=30):
        """Waits for the client to end; its exit code (or -signal)."""
        deadline = time.monotonic() + timeout
        while self.exit_code is None:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.exit_code = os.waitstatus_to_exitcode(status)
                break
            if time.monotonic() > deadline:
                raise asyncio.TimeoutError(f"{self.name}: ssh still runs after {timeout} s")
            await asyncio.sleep(0.02)
        # What was still on its way.
        deadline = time.monotonic() + 2
        while not self.ended and time.monotonic() < deadline:
            try:
                await self._next_change(deadline)
            except asyncio.TimeoutError:
                break
        return self.exit_code

    def close(self):
        try:
            asyncio.get_running_loop().remove_reader(self.fd)
        except (RuntimeError, ValueError):
            pass
        if self.exit_code is None:
            try:
                os.kill(self.pid, signal.SIGKILL)
                os.waitpid(self.pid, 0)
            except (ProcessLookupError, ChildProcessError):
                pass
        try:
            os.close(self.fd)
        except OSError:
            pass

    def terminal_given_back(self):
        """The last alternate screen was left, then the cursor shown."""
        entered = self.data.rfind(SMCUP)
        left = self.data.rfind(RMCUP)
        return entered >= 0 and left > entered and self.data.find(CNORM, left) > left


def proportional_set_size_kb(pid):
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def session_processes(places):
    """pid -> (command name, the client's port) for the processes of every
    session: each carries the wrapper's folder of places in its environment,
    and sshd's SSH_CONNECTION names the client's port."""
    mark = f"MATKA_PLAY_PLACES={places}".encode()
    found = {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/environ", "rb") as f:
                environment = f.read().split(b"\0")
            if mark not in environment:
                continue
            with open(f"/proc/{pid}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        port = None
        for entry in environment:
            if entry.startswith(b"SSH_CONNECTION="):
                port = int(entry.split(b"=", 1)[1].split()[1])
        found[int(pid)] = (stat[stat.index("(") + 1:stat.rindex(")")], port)
    return found


def client_port(pid):
    """The local port of the TCP connection that process `pid` (ssh) holds."""
    inodes = set()
    try:
        for fd in os.listdir(f"/proc/{pid}/fd"):
            target = os.readlink(f"/proc/{pid}/fd/{fd}")
            if target.startswith("socket:["):
                inodes.add(target[8:-1])
        with open(f"/proc/{pid}/net/tcp") as f:
            for line in f.readlines()[1:]:
                fields = line.split()
                if fields[9] in inodes:
                    return int(fields[1].split(":")[1], 16)
    except OSError:
        pass
    return None


def session_sshd_processes(server_pid):
    """The sshd processes of the sessions: the server's children and theirs."""
    children = {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        parent = parent_of(pid)
        if parent is not None:
            children.setdefault(parent, []).append(int(pid))
    found, todo = [], list(children.get(server_pid, []))
    while todo:
        pid = todo.pop()
        try:
            with open(f"/proc/{pid}/comm") as f:
                name = f.read().strip()
        except OSError:
            continue
        if name.startswith("sshd"):
            found.append(pid)
            todo += children.get(pid, [])
    return found


def parent_of(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return int(f.read().rsplit(")", 1)[1].split()[1])
    except OSError:
        return None


def maps_mention(pid, word):
    try:
        with open(f"/proc/{pid}/maps") as f:
            return any(word in line for line in f)
    except OSError:
        return False


# The count of a run of checks: each failure is said when it happens, and
# the closing line counts them all.
class Tally:
    def __init__(self):
        self.passed = 0
        self.failures = []

    def check(self, condition, what):
        if condition:
            self.passed += 1
        else:
            self.failures.append(what)
            print(f"FAILED: {what}", flush=True)

    def report(self, title):
        print(f"{title}: {self.passed} passed, {len(self.failures)} failed", flush=True)
        return 1 if self.failures else 0
