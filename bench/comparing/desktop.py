"""A private desktop session for the start-up and idle-memory rows, and the idle-memory measurement.

The session is started once per run of bench/compare and ended with it:
  - Xvfb on a display it picks itself (-displayfd), 1920x1200 at 24 bits, no TCP;
  - a private D-Bus session bus (dbus-daemon --session, as dbus-run-session starts it, but kept for
    the whole run so the measured process is the program alone, not the bus with it);
  - gnome-keyring-daemon on that bus, a throw-away login keyring unlocked with a throw-away password,
    holding the onboarding's answers (stored by pvx_bench_consent, as the onboarding stores them),
    so the application opens on its main content rather than on the onboarding;
  - its own HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME and XDG_RUNTIME_DIR under the scratch
    folder, so the programs never touch the user's files or reach a running Parlavox;
  - no audio server: PulseAudio's client may not spawn one (autospawn = no in the private client.conf)
    and the session's runtime folder has none, so Qt's audio device lists come back empty;
  - the backend and the prompt bundle host pointed at a closed loopback port, so nothing reaches the
    network, and the crash reporter switched off.
"""

import os
import select
import shutil
import signal
import subprocess
import threading
import time
from pathlib import Path

from .measuring import FIRST_WINDOW

CLOSED_PORT = "http://127.0.0.1:9"


def read_line(fd, timeout):
    """The first line written to a pipe within timeout seconds, or None."""
    data = b""
    deadline = time.monotonic() + timeout
    while b"\n" not in data:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            return None
        chunk = os.read(fd, 256)
        if not chunk:
            return None
        data += chunk
    return data.split(b"\n")[0].decode().strip()


class PrivateDesktop:
    def __init__(self, root, consent_program):
        self.root = Path(root)
        self.consent_program = consent_program
        self.processes = []
        self.notes = []
        self.environment = None

    def start(self):
        """None when the session is up; otherwise why the desktop rows cannot run here."""
        for tool in ("Xvfb", "dbus-daemon"):
            if not shutil.which(tool):
                return f"{tool} is not installed (scripts/deps.sh installs it): no start-up or idle rows"
        folders = {name: self.root / name for name in ("home", "config", "data", "cache", "runtime", "logs")}
        for folder in folders.values():
            folder.mkdir(parents=True, exist_ok=True)
        folders["runtime"].chmod(0o700)
        (folders["config"] / "pulse").mkdir(exist_ok=True)
        (folders["config"] / "pulse" / "client.conf").write_text("autospawn = no\n")

        env = {key: value for key, value in os.environ.items()
               if key not in ("WAYLAND_DISPLAY", "SESSION_MANAGER", "DBUS_SESSION_BUS_ADDRESS", "XAUTHORITY",
                              "GNOME_KEYRING_CONTROL", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP")}
        env.update(HOME=str(folders["home"]), XDG_CONFIG_HOME=str(folders["config"]),
                   XDG_DATA_HOME=str(folders["data"]), XDG_CACHE_HOME=str(folders["cache"]),
                   XDG_RUNTIME_DIR=str(folders["runtime"]), QT_QPA_PLATFORM="xcb",
                   PARLAVOX_BACKEND_ROOT=CLOSED_PORT, PARLAVOX_PROMPT_BUNDLE_HOST=CLOSED_PORT,
                   PARLAVOX_CRASH_REPORTER_ADDRESS="")

        display = self.spawn_reporting(["Xvfb", "-displayfd", "{fd}", "-screen", "0", "1920x1200x24", "-nolisten",
                                        "tcp", "-noreset"], env, folders["logs"] / "xvfb.log")
        if display is None:
            return "Xvfb did not start (see its log in the scratch folder): no start-up or idle rows"
        env["DISPLAY"] = ":" + display
        bus = self.spawn_reporting(["dbus-daemon", "--session", "--nofork", "--print-address={fd}"], env,
                                   folders["logs"] / "dbus.log")
        if bus is None:
            return "the private D-Bus session did not start: no start-up or idle rows"
        env["DBUS_SESSION_BUS_ADDRESS"] = bus
        self.environment = env
        self.prepare_keyring(env, folders["logs"])
        return None

    def spawn_reporting(self, argv, env, log):
        """Starts a daemon that writes one line (its display or address) to the descriptor it is given."""
        read_end, write_end = os.pipe()
        argv = [arg.replace("{fd}", str(write_end)) for arg in argv]
        with open(log, "wb") as out:
            process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=out, stderr=out,
                                       pass_fds=(write_end,), start_new_session=True)
        os.close(write_end)
        self.processes.append(process)
        try:
            return read_line(read_end, 15)
        finally:
            os.close(read_end)

    def prepare_keyring(self, env, logs):
        if not shutil.which("gnome-keyring-daemon"):
            self.notes.append("no gnome-keyring-daemon: the application's first window shows the onboarding")
            return
        with open(logs / "keyring.log", "wb") as out:
            keyring = subprocess.Popen(["gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"],
                                       env=env, stdin=subprocess.PIPE, stdout=out, stderr=out,
                                       start_new_session=True)
        self.processes.append(keyring)
        keyring.stdin.write(b"parlavox-bench\n")
        keyring.stdin.close()
        if not os.access(self.consent_program, os.X_OK):
            self.notes.append("no pvx_bench_consent: the application's first window shows the onboarding")
            return
        # The keyring takes a moment to claim its bus name. Asked before that, the bus would start
        # another daemon of its own by activation.
        self.wait_for_name("org.freedesktop.secrets", env)
        for _ in range(50):
            done = subprocess.run([self.consent_program], env=env, capture_output=True, text=True)
            if done.returncode == 0:
                return
            time.sleep(0.2)
        self.notes.append("the keyring did not take the onboarding's answers: the application's first window shows "
                          "the onboarding (" + done.stderr.strip()[-160:] + ")")

    @staticmethod
    def wait_for_name(name, env, timeout=5.0):
        if not shutil.which("dbus-send"):
            return
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            done = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                   "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", f"string:{name}"],
                                  env=env, capture_output=True, text=True)
            if "boolean true" in done.stdout:
                return
            time.sleep(0.05)

    def env(self, **extra):
        return dict(self.environment, **extra)

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


class IdleRow:
    """Memory at rest: each program started in the private session, left alone for settle_s seconds after
    its first window, then its RSS and PSS read from /proc/<pid>/smaps_rollup and its CPU time so far from
    /proc/<pid>/stat, and ended with SIGTERM."""

    def __init__(self, name, ours, reference, goal_mb, settle_s=5.0, window_timeout_s=20.0):
        self.name = name
        self.ours_argv = ours
        self.reference_argv = reference
        self.goal_mb = goal_mb
        self.settle_s = settle_s
        self.window_timeout_s = window_timeout_s
        self.ours = []
        self.reference = []
        self.notes = []
        self.failed = None
        self.skipped = None

    def run(self, rounds, env):
        sides = [(self.ours_argv, self.ours), (self.reference_argv, self.reference)]
        for argv, _ in sides:  # warm-up, as for the other rows: caches, and a first start's files
            self.measure_once(argv, env)
        for r in range(rounds):
            for argv, runs in sides if r % 2 == 0 else list(reversed(sides)):
                runs.append(self.measure_once(argv, env))

    def measure_once(self, argv, env):
        process = subprocess.Popen(argv, env=dict(env, PARLAVOX_STARTUP_TRACE="1"), stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        shown = threading.Event()
        output = []

        def drain():  # the pipe must never fill, whatever the program logs
            for raw in process.stderr:
                text = raw.decode(errors="replace")
                output.append(text)
                if FIRST_WINDOW.search(text):
                    shown.set()

        reader = threading.Thread(target=drain, daemon=True)
        reader.start()
        try:
            if not shown.wait(self.window_timeout_s):
                note = (f"{Path(argv[0]).name} wrote no first-window line: read {self.window_timeout_s:.0f} s after "
                        f"its start plus {self.settle_s:.0f} s")
                if note not in self.notes:
                    self.notes.append(note)
            time.sleep(self.settle_s)
            if process.poll() is not None:
                raise RuntimeError(f"{Path(argv[0]).name} ended by itself with {process.returncode}: "
                                   + "".join(output)[-300:])
            return self.read_memory(process.pid)
        finally:
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
            reader.join(5)

    @staticmethod
    def read_memory(pid):
        fields = {}
        for text in Path(f"/proc/{pid}/smaps_rollup").read_text().splitlines():
            parts = text.split()
            if len(parts) >= 2 and parts[0].endswith(":") and parts[1].isdigit():
                fields[parts[0][:-1]] = int(parts[1])
        stat = Path(f"/proc/{pid}/stat").read_text()
        ticks = stat[stat.rindex(")") + 2:].split()
        cpu = (int(ticks[11]) + int(ticks[12])) / os.sysconf("SC_CLK_TCK")
        return {"rss": fields["Rss"] / 1024.0, "pss": fields["Pss"] / 1024.0, "cpu": cpu}
