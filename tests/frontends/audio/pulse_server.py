"""A private PulseAudio daemon with one null sink, for the sound-server test
and the idle benchmark: its own runtime folder and socket, so it touches no
other sound server on the machine. Clients reach it through `env`."""

import os
import subprocess
import time

RATE = 48000


class SoundServer:
    def __init__(self, folder, sink="matka_test"):
        self.folder = folder
        self.sink = sink
        self.monitor = sink + ".monitor"
        self.socket = os.path.join(folder, "native")
        self.env = dict(os.environ, HOME=folder, XDG_RUNTIME_DIR=folder, PULSE_RUNTIME_PATH=folder,
                        PULSE_STATE_PATH=folder, PULSE_SERVER="unix:" + self.socket)
        self.env.pop("SSH_CONNECTION", None)
        self.env.pop("DISPLAY", None)
        self.log = open(os.path.join(folder, "pulseaudio.log"), "w")
        self.process = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
             "--load=module-native-protocol-unix socket=%s auth-anonymous=1" % self.socket,
             "--load=module-null-sink sink_name=%s rate=%d channels=1" % (self.sink, RATE),
             "--log-target=stderr"],
            env=self.env, stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)

    def game_env(self):
        """The environment of a game that plays through this server. Under
        LeakSanitizer the sound libraries' own memory at exit is not the
        game's: sound_libraries.supp leaves it out."""
        env = dict(self.env, SDL_AUDIODRIVER="pulseaudio")
        suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sound_libraries.supp")
        env["LSAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("LSAN_OPTIONS"), "suppressions=" + suppressions]))
        return env

    def ready(self):
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                return False
            if os.path.exists(self.socket) and subprocess.run(
                    ["pactl", "info"], env=self.env, stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL).returncode == 0:
                return True
            time.sleep(0.05)
        return False

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()
