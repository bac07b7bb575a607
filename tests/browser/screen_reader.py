"""A desktop with the Orca screen reader listening, for the tests: a virtual X display (Xvfb), a
session D-Bus, AT-SPI's accessibility bus, speech-dispatcher and Orca, from Debian's xvfb,
dbus-daemon, at-spi2-core, speech-dispatcher and orca.

    with ScreenReader() as reader:               # every process started, Orca speaking
        browser = Firefox(headless=False, env=reader.env)
        reader.focus_window(browser.process.pid) # the X focus, there being no window manager
        ...
        reader.said()                            # what Orca said so far, one string an utterance
        reader.spoken()                          # what speech-dispatcher was given to say

How, and why:
- Each process is started by this module, with a HOME, XDG folders and a runtime folder of its
  own and GSETTINGS_BACKEND=memory, so nothing of the machine's user (settings, a running Orca,
  another session bus) is read or changed; each is ended by its process id, and so is anything
  it started that is still running then.
- speech-dispatcher loads no output module where there is no sound device, and Orca then has no
  speech: it is given ALSA's null device. Its one output module is the generic one, whose
  command appends each utterance to a file instead of saying it, at once (speech is not timed).
- Orca refuses to start beside another Orca of the same user, and `orca --replace` would end
  every Orca of the user by name: a running Orca is reported instead, and Orca is only ever
  ended by its own process id.
- Orca's own log (`--debug-file`) holds its lines in a buffer for seconds; Orca is started
  through a small launcher that gives it a log written line by line. Its "SPEECH OUTPUT:" lines
  are what it said.
- The processes' own logs are in a folder that is removed at the end, or kept and named where
  SWEETSIP_KEEP_ORCA is set."""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

# Orca started with its log written line by line (a file opened line-buffered as its debug file;
# its own --debug-file opens one with a buffer of several kilobytes).
ORCA_LAUNCHER = """
import runpy, sys
from orca import debug
debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1)
sys.argv = ["orca"]
runpy.run_path("/usr/bin/orca", run_name="__main__")
"""

# speech-dispatcher's settings: ALSA's null device and one generic output module (the punctuation
# options of the module must not be empty, or it says nothing). Each utterance goes to the capture
# script whole (the module would cut it at every delimiter of its own: a character never said is
# given), then a record separator.
SPEECHD_CONF = """\
AudioOutputMethod "alsa"
AudioALSADevice "null"
LogLevel 3
AddModule "capture" "sd_generic" "capture.conf"
DefaultModule capture
LanguageDefaultModule "en" "capture"
"""
CAPTURE_CONF = """\
GenericExecuteSynth "{script} \\'$DATA\\'"
GenericCmdDependency "sh"
GenericPunctNone "none"
GenericPunctSome "some"
GenericPunctMost "most"
GenericPunctAll "all"
GenericMaxChunkLength 100000
GenericDelimiters "\x1f"
AddVoice "en" "MALE1" "capture"
GenericLanguage "en" "en" "utf-8"
"""
CAPTURE_SCRIPT = """#!/bin/sh
printf '%s\\036\\n' "$1" >> {file}
"""
SEPARATOR = "\x1e\n"


class ScreenReaderError(Exception):
    pass


def other_orcas():
    """Orca processes of this user already running (Orca refuses to start beside one)."""
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True, text=True)
    return [int(pid) for pid in found.stdout.split()]


def process_tree(pid):
    """The process and every process under it, deepest first, as running now."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                parent = int(stat.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(parent, []).append(int(entry))
    tree, stack = [], [pid]
    while stack:
        current = stack.pop()
        tree.append(current)
        stack.extend(children.get(current, []))
    return list(reversed(tree))


def end_process(process, timeout=5):
    """Ends a started process and everything still running under it, each by its id."""
    pids = process_tree(process.pid) if process.poll() is None else []
    for pid in pids:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    try:
        process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        pass
    deadline = time.monotonic() + timeout
    for pid in pids:
        while time.monotonic() < deadline and os.path.exists(f"/proc/{pid}") and not is_zombie(pid):
            time.sleep(0.05)
        try:
            if os.path.exists(f"/proc/{pid}") and not is_zombie(pid):
                os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    if process.poll() is None:
        process.wait()


def is_zombie(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] == "Z"
    except OSError:
        return True


class ScreenReader:
    def __init__(self, width=1280, height=1024, timeout=30):
        self.timeout = timeout
        self.width, self.height = width, height
        self.processes = []
        self.folder = tempfile.mkdtemp(prefix="sweetsip-orca-")
        self.speech_file = os.path.join(self.folder, "speech.txt")
        self.orca_log = os.path.join(self.folder, "orca.log")
        self._said, self._read_to = [], 0  # Orca's utterances so far, and where its log was read to
        self.env = {}

    # -- starting ---------------------------------------------------------------------------

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exception):
        self.stop()

    def _start(self, arguments, env, log, **options):
        """Starts one process, its standard error (and output, unless piped) to the log of that name."""
        with open(os.path.join(self.folder, log + ".log"), "w") as out:
            options.setdefault("stdout", out)
            process = subprocess.Popen(arguments, env=env, stdin=subprocess.DEVNULL, stderr=out,
                                       start_new_session=True, **options)
        self.processes.append(process)
        return process

    def start(self):
        running = other_orcas()
        if running:
            raise ScreenReaderError(f"an Orca of this user already runs (process {running}): Orca would not start")
        home = os.path.join(self.folder, "home")
        runtime = os.path.join(self.folder, "runtime")
        for folder in (home, runtime):
            os.makedirs(folder, mode=0o700)
        base = {key: os.environ[key] for key in ("PATH", "LANG", "LC_ALL") if key in os.environ}
        env = {**base, "HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
               "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
               "XDG_CACHE_HOME": os.path.join(home, ".cache"), "XDG_RUNTIME_DIR": runtime,
               "GSETTINGS_BACKEND": "memory"}
        env.setdefault("LANG", "C.UTF-8")

        # The display: Xvfb writes the number it took to the pipe once it accepts clients.
        read_end, write_end = os.pipe()
        self._start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.width}x{self.height}x24",
                     "-nolisten", "tcp"], env, "xvfb", pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            display = pipe.readline().strip()
        if not display:
            raise ScreenReaderError("Xvfb gave no display number")
        env["DISPLAY"] = ":" + display

        # The session bus, which prints its address once it listens.
        bus = self._start(["dbus-daemon", "--session", "--nofork", "--nosyslog", "--print-address=1"], env, "dbus",
                          stdout=subprocess.PIPE, text=True)
        address = bus.stdout.readline().strip()
        if not address:
            raise ScreenReaderError("dbus-daemon gave no address")
        env["DBUS_SESSION_BUS_ADDRESS"] = address

        # The accessibility bus, at once rather than when first asked for.
        self._start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env, "at-spi")

        # speech-dispatcher with its settings here, listening where its clients look for it
        # ($XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock).
        config = os.path.join(self.folder, "speechd")
        os.makedirs(os.path.join(config, "modules"))
        script = os.path.join(self.folder, "capture.sh")
        with open(script, "w") as out:
            out.write(CAPTURE_SCRIPT.format(file=self.speech_file))
        os.chmod(script, 0o755)
        with open(os.path.join(config, "speechd.conf"), "w") as out:
            out.write(SPEECHD_CONF)
        with open(os.path.join(config, "modules", "capture.conf"), "w") as out:
            out.write(CAPTURE_CONF.format(script=script))
        open(self.speech_file, "w").close()
        self._start(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config,
                     "--log-dir", self.folder], env, "speechd")
        socket = os.path.join(runtime, "speech-dispatcher", "speechd.sock")
        self._wait(lambda: os.path.exists(socket), "speech-dispatcher's socket")

        open(self.orca_log, "w").close()
        self._start(["/usr/bin/python3", "-c", ORCA_LAUNCHER, self.orca_log], env, "orca-output")
        self._wait(lambda: "SPEECH OUTPUT" in self.orca_text(), "Orca's first speech")
        self.env = {key: env[key] for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "HOME", "XDG_CONFIG_HOME",
                                              "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR",
                                              "GSETTINGS_BACKEND")}

    def _wait(self, ready, what, timeout=None):
        deadline = time.monotonic() + (timeout or self.timeout)
        while not ready():
            for process in self.processes:
                if process.poll() is not None:
                    raise ScreenReaderError(f"{process.args[0]} ended ({process.returncode}) before {what}:\n"
                                            + self.logs())
            if time.monotonic() > deadline:
                raise ScreenReaderError(f"no {what} in {timeout or self.timeout} s:\n" + self.logs())
            time.sleep(0.05)

    def logs(self):
        """The last lines of every process's own log, for a failure's message."""
        text = []
        for name in sorted(os.listdir(self.folder)):
            path = os.path.join(self.folder, name)
            if name.endswith(".log") and os.path.isfile(path):
                with open(path, errors="replace") as log:
                    text.append(f"--- {name}\n" + "".join(log.readlines()[-15:]))
        return "\n".join(text)

    # -- what Orca says ------------------------------------------------------------------------

    def orca_text(self):
        with open(self.orca_log, errors="replace") as log:
            return log.read()

    def said(self):
        """What Orca sent to be spoken, as its log has it: one string an utterance. (A record of
        the log is a timed line and the lines under it, indented; a speech record ends with the
        voice it was said in. The log is read on from the last whole record read.)"""
        with open(self.orca_log, "rb") as log:
            log.seek(self._read_to)
            records = re.split(rb"^(?=\d\d:\d\d:\d\d\.\d+ - )", log.read(), flags=re.M)
        for record in records[1:-1]:  # the last may not be whole yet
            self._read_to += len(record)
            found = re.match(r"\S+ - SPEECH OUTPUT: '(.*)'(?: voice=\S+)? ?\{[^{}]*\}\n?$",
                             record.decode(errors="replace"), re.S)
            if found:
                self._said.append(found.group(1).replace("\n" + " " * 18, "\n"))
        self._read_to += len(records[0]) if len(records) > 1 else 0
        return list(self._said)

    def spoken(self):
        """What speech-dispatcher was given to say: one string an utterance."""
        with open(self.speech_file, errors="replace") as capture:
            return [utterance for utterance in capture.read().split(SEPARATOR) if utterance]

    # -- the window ------------------------------------------------------------------------

    def focus_window(self, pid=None, window_class=None, timeout=None):
        """Gives the X focus to the first window shown of the process, or of the window class
        (no window manager does)."""
        deadline = time.monotonic() + (timeout or self.timeout)
        search = ["--pid", str(pid)] if pid is not None else ["--class", window_class]
        while True:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", *search],
                                   env={**os.environ, **self.env}, capture_output=True, text=True)
            windows = found.stdout.split()
            if windows:
                subprocess.run(["xdotool", "windowfocus", "--sync", windows[0]], env={**os.environ, **self.env},
                               check=True, capture_output=True, timeout=10)
                return windows[0]
            if time.monotonic() > deadline:
                raise ScreenReaderError(f"no window of {pid or window_class} shown")
            time.sleep(0.2)

    # -- stopping ----------------------------------------------------------------------------

    def stop(self):
        """Ends every process started here, the last first, each by its id; removes the folder."""
        for process in reversed(self.processes):
            end_process(process)
            for stream in (process.stdout, process.stderr):
                if stream:
                    stream.close()
        self.processes = []
        if os.environ.get("SWEETSIP_KEEP_ORCA"):
            print("kept", self.folder)
        else:
            shutil.rmtree(self.folder, ignore_errors=True)
