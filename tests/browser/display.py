"""An X display of its own for a browser in a window (Xvfb, from Debian's xvfb), and the keyboard's
focus given to a window on it with xdotool: with no window manager on the display nothing has the
focus otherwise.

    from display import focus_windows, start_xvfb
    xvfb, display = start_xvfb(1000, 900)     # the process and its ":N", once it takes clients
    focus_windows(display, pid=browser_pid)    # or window_class="MiniBrowser"
    xvfb.terminate()"""

import os
import subprocess
import time


def start_xvfb(width, height, **options):
    """Starts Xvfb with a screen of width x height; it writes the display number it took to a pipe
    once it accepts clients. options go to Popen."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **options)
    os.close(write)
    with os.fdopen(read) as displays:
        number = displays.readline().strip()
    if not number:
        xvfb.kill()
        xvfb.wait()
        raise RuntimeError("Xvfb did not start")
    return xvfb, ":" + number


def focus_windows(display, pid=None, window_class=None, tries=50):
    """Gives the keyboard's focus to each window shown of the process, or of the window class,
    once one is shown."""
    environment = {**os.environ, "DISPLAY": display}
    search = ["--pid", str(pid)] if pid is not None else ["--class", window_class]
    for _ in range(tries):
        windows = subprocess.run(["xdotool", "search", "--onlyvisible", *search], env=environment,
                                 capture_output=True, text=True).stdout.split()
        for window in windows:
            subprocess.run(["xdotool", "windowfocus", "--sync", window], env=environment,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)
        if windows:
            return
        time.sleep(0.1)
    raise RuntimeError(f"no window of {pid or window_class} shown")
