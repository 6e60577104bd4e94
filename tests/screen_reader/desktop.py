"""A desktop with a screen reader, for the page's checks: an X server
(Xvfb), a D-Bus session with the accessibility bus, speech-dispatcher
speaking through espeak-ng into a null sound card, Orca, and Chromium (not
headless) with its accessibility on, all under one temporary folder and
cleaned up when the desktop closes.

What Orca says is read from speech-dispatcher's protocol log: every SPEAK
that a client sends is there, with its text, whether or not a later one cut
it short. Keys go in with xdotool through the X server's test extension, as
a keyboard would send them: Chromium gets them as key events from X, and
Orca hears them through the accessibility bus, as it hears a person type.
"""
import html
import http.server
import os
import re
import shutil
import signal
import subprocess
import threading
import time

# One entry of the protocol log: what a client sent, up to its length.
_ENTRY = re.compile(r"\d+:DATA:\|(.*?)\n\| \(\d+\)$", re.S | re.M)
_MARK = re.compile(r"<mark [^>]*/>")
_TAG = re.compile(r"</?speak>")


def utterance_text(ssml):
    """The words of one SPEAK as a listener hears them (the marks Orca puts
    in for its own progress taken out, whitespace run together)."""
    text = html.unescape(_TAG.sub("", _MARK.sub("", ssml)))
    return " ".join(text.split())


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".html": "text/html; charset=utf-8",
        ".js": "text/javascript; charset=utf-8",
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def serve(folder):
    """Serves FOLDER on 127.0.0.1 on a port the system picks: (server, url)."""

    def handler(*args, **kwargs):
        return _QuietHandler(*args, directory=folder, **kwargs)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


class StartFailed(Exception):
    pass


class Desktop:
    def __init__(self, folder, log=print):
        self.folder = folder
        self.log = log
        self.processes = []  # (name, Popen), in the order started
        self.env = dict(os.environ)
        home = os.path.join(folder, "home")
        runtime = os.path.join(folder, "run")
        for path in (home, runtime):
            os.makedirs(path, mode=0o700, exist_ok=True)
        # Nothing of the machine's own session: a home, a runtime folder and
        # a session bus of our own, so that runs side by side never meet.
        for name in ("DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY", "SPEECHD_ADDRESS",
                     "AT_SPI_BUS_ADDRESS", "XAUTHORITY", "GTK_MODULES"):
            self.env.pop(name, None)
        self.env.update(
            HOME=home,
            XDG_RUNTIME_DIR=runtime,
            XDG_CONFIG_HOME=os.path.join(home, ".config"),
            XDG_CACHE_HOME=os.path.join(home, ".cache"),
            XDG_DATA_HOME=os.path.join(home, ".local", "share"),
            LANG="C.UTF-8",
            NO_AT_BRIDGE="0",
        )
        # Orca runs on the system's Python (its modules are Debian's).
        self.env["PATH"] = "/usr/bin:/bin:" + self.env.get("PATH", "")
        # No sound card here: ALSA's null device takes espeak-ng's sound.
        with open(os.path.join(home, ".asoundrc"), "w") as f:
            f.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        self.speech_log = os.path.join(folder, "speechd", "protocol.log")

    # ---- starting and stopping -------------------------------------------

    def _start(self, name, argv, **kwargs):
        out = open(os.path.join(self.folder, name + ".log"), "wb")
        process = subprocess.Popen(argv, env=self.env, stdin=subprocess.DEVNULL, stdout=out,
                                   stderr=subprocess.STDOUT, **kwargs)
        out.close()
        self.processes.append((name, process))
        return process

    def _wait(self, what, ready, timeout, process=None):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if ready():
                return
            if process is not None and process.poll() is not None:
                raise StartFailed(f"{what} ended with code {process.returncode} before it was ready "
                                  f"(see {self.folder})")
            time.sleep(0.05)
        raise StartFailed(f"{what} was not ready after {timeout} s (see {self.folder})")

    def start(self, url, ready):
        """Starts the desktop with Chromium showing URL, and waits until
        ready(utterances) holds. Under load Orca now and then hangs for
        good while Chromium starts (its log stops at the new window's
        activation, and it never speaks again); the desktop is then started
        once more, its first logs kept in attempt-1/."""
        try:
            self._start_once(url, ready)
        except StartFailed as error:
            self.log(f"screen reader: starting again, {error}")
            self.screenshot(os.path.join(self.folder, "screen.png"))
            self.orca_stack(os.path.join(self.folder, "orca-stack.txt"))
            self.close()
            self.processes = []
            kept = os.path.join(self.folder, "attempt-1")
            os.makedirs(kept)
            for name in os.listdir(self.folder):
                if name.endswith(".log") or name in ("speechd", "screen.png", "orca-stack.txt"):
                    shutil.move(os.path.join(self.folder, name), kept)
                elif name in ("bus", "speechd.sock", "display", "run"):
                    # sockets that would look ready before their server is
                    path = os.path.join(self.folder, name)
                    shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)
            os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700)
            self._start_once(url, ready)

    def _start_once(self, url, ready):
        display_file = os.path.join(self.folder, "display")
        read_end, write_end = os.pipe()
        self._start("xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                                    "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as f:
            number = f.readline().strip()
        if not number:
            raise StartFailed("Xvfb did not report its display")
        with open(display_file, "w") as f:
            f.write(number)
        self.env["DISPLAY"] = ":" + number

        bus = os.path.join(self.folder, "bus")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + bus
        dbus = self._start("dbus", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                    "--address=unix:path=" + bus])
        self._wait("the D-Bus session", lambda: os.path.exists(bus), 10, dbus)

        self._start_speech()
        orca_prefs = os.path.join(self.folder, "orca")
        os.makedirs(orca_prefs, exist_ok=True)
        orca = self._start("orca", ["orca", "-u", orca_prefs,
                                    "--debug-file=" + os.path.join(self.folder, "orca-debug.log")])
        self._wait("Orca", lambda: any("Screen reader on" in u for u in self.utterances()), 30, orca)

        self._start_chromium(url)
        # No window manager here to give the new window the keyboard's focus
        # (as one would on a desktop): it is given here, once it shows.
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--class", "chromium"],
                                env=self.env, check=True, capture_output=True, text=True, timeout=60).stdout.split()
        subprocess.run(["xdotool", "windowfocus", "--sync", window[-1]], env=self.env, check=True, timeout=30)
        self._wait("the page", lambda: ready(self.utterances()), 45, self.processes[-1][1])

    def _start_speech(self):
        config = os.path.join(self.folder, "speechd")
        os.makedirs(config, exist_ok=True)
        with open(os.path.join(config, "speechd.conf"), "w") as f:
            f.write(f'LogLevel 3\nLogDir "{config}"\n'
                    f'CustomLogFile "protocol" "{self.speech_log}"\n'
                    'AudioOutputMethod "alsa"\n'
                    'AddModule "espeak-ng" "sd_espeak-ng" "/etc/speech-dispatcher/modules/espeak-ng.conf"\n'
                    'DefaultModule espeak-ng\n')
        socket = os.path.join(self.folder, "speechd.sock")
        self.env["SPEECHD_ADDRESS"] = "unix_socket:" + socket
        speechd = self._start("speech-dispatcher", ["speech-dispatcher", "--run-single", "--timeout", "0",
                                                    "--config-dir", config, "--socket-path", socket,
                                                    "--log-dir", config])
        self._wait("speech-dispatcher", lambda: os.path.exists(socket), 20, speechd)

    def _start_chromium(self, url):
        profile = os.path.join(self.folder, "chromium")
        os.makedirs(os.path.join(profile, "Default"), exist_ok=True)
        # The page is Finnish and Chromium's own language English: without
        # this, a translation offer comes up and takes Orca's attention.
        with open(os.path.join(profile, "Default", "Preferences"), "w") as f:
            f.write('{"translate": {"enabled": false}, "browser": {"has_seen_welcome_page": true}}')
        argv = ["chromium", "--user-data-dir=" + profile, "--force-renderer-accessibility",
                "--no-first-run", "--no-default-browser-check", "--test-type", "--password-store=basic",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-features=Translate,MediaRouter", "--noerrdialogs",
                "--window-position=0,0", "--window-size=1280,1000", "--autoplay-policy=no-user-gesture-required"]
        if os.geteuid() == 0:
            argv.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
        self._start("chromium", argv + [url])

    def close(self):
        """Ends everything started here, last started first; then anything
        they started that still names this run's folder (the accessibility
        bus, Chromium's crash handler)."""
        for name, process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
        deadline = time.monotonic() + 5
        for name, process in reversed(self.processes):
            try:
                process.wait(max(0.1, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        for pid in self._leftovers():
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass

    def _leftovers(self):
        mine = []
        marker = self.folder.encode()
        for entry in os.listdir("/proc"):
            if not entry.isdigit() or int(entry) == os.getpid():
                continue
            try:
                with open(f"/proc/{entry}/cmdline", "rb") as f:
                    cmdline = f.read()
                with open(f"/proc/{entry}/environ", "rb") as f:
                    environ = f.read()
            except OSError:
                continue
            if marker in cmdline or (b"XDG_RUNTIME_DIR=" + marker) in environ:
                mine.append(int(entry))
        return mine

    # ---- what Orca said --------------------------------------------------

    def said(self):
        """Every utterance so far, in the order speech-dispatcher got them,
        as (how, text): "speak" for text, "char" for one character (Orca
        says the character at the caret that way), "key" for a key's name."""
        try:
            with open(self.speech_log, encoding="utf-8", errors="replace") as f:
                log = f.read()
        except FileNotFoundError:
            return []
        said = []
        for match in _ENTRY.finditer(log):
            data = match.group(1).rstrip("\r\n")
            if data.startswith("<speak>"):
                said.append(("speak", utterance_text(data)))
            elif data.startswith("CHAR ") or data.startswith("KEY "):
                how, _, what = data.partition(" ")
                said.append((how.lower(), " " if what == "space" else what))
        return said

    def utterances(self):
        """The texts of said()."""
        return [text for _, text in self.said()]

    def wait_for(self, done, since=0, timeout=20):
        """Polls the utterances after the first SINCE until done(list) holds;
        returns that list, or None after TIMEOUT seconds."""
        deadline = time.monotonic() + timeout
        while True:
            said = self.utterances()[since:]
            if done(said):
                return said
            if time.monotonic() > deadline:
                return None
            time.sleep(0.1)

    def wait_quiet(self, quiet=2.0, timeout=30):
        """Waits until nothing new has been said for QUIET seconds."""
        deadline = time.monotonic() + timeout
        count, since = len(self.utterances()), time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.1)
            now = len(self.utterances())
            if now != count:
                count, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return True
        return False

    # ---- keys ------------------------------------------------------------

    def keys(self, *names):
        """Presses and releases each key (X key names: Left, Home, BackSpace,
        Return, space, 1), one after the other, as a person would."""
        subprocess.run(["xdotool", "key", "--delay", "150", *names], env=self.env, check=True)

    def type(self, text):
        """Types TEXT key by key."""
        subprocess.run(["xdotool", "type", "--delay", "150", text], env=self.env, check=True)

    def orca_stack(self, path):
        """Where Orca is, if it still runs (for a check that heard nothing)."""
        orca = [process for name, process in self.processes if name == "orca" and process.poll() is None]
        if orca and shutil.which("gdb"):
            with open(path, "w") as f:
                subprocess.run(["gdb", "-p", str(orca[0].pid), "-batch", "-ex", "thread apply all bt"],
                               stdout=f, stderr=subprocess.STDOUT, timeout=60, check=False)

    def screenshot(self, path):
        if shutil.which("import"):
            subprocess.run(["import", "-window", "root", path], env=self.env, check=False)
