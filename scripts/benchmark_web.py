#!/usr/bin/python3
"""Measures the game in a browser tab and prints the figures:
- the sizes of the game's .wasm and .js, raw and gzipped;
- the time from navigation to the game's first frame in headless Chromium, the median of five
  fresh loads (a new browser each time), beside a page that loads xterm.js alone in the same run;
- the CPU time the page's processes use during the title, beside the xterm.js-alone page for as
  long, the game's page waiting at its first question for as long, and the title of the game
  that Play again starts. The first title follows the page's load, whose own warming up (even a
  page of plain text takes about a tenth of a core for its first seconds in headless Chromium,
  which draws without a GPU) weighs most; the replayed title shows the game's own share.

Builds the site first (scripts/build_web.sh). Debian's selenium needs Debian's python, hence
/usr/bin/python3."""

import gzip
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "browser"))
from chromium import serve, start_chromium  # noqa: E402
SITE = os.path.join(ROOT, "build-web", "site")
LOADS = 5

# The same page with xterm.js alone: the terminal is made and fitted as for the game, and one
# line stands in for the game's first frame.
ALONE_SCRIPT = """<script>
function createSweetsip(game) {
    game.terminal.write("xterm.js alone\\r\\n", () => { game.firstFrameDrawn = performance.now(); });
}
</script>"""


def first_frame(driver, url):
    driver.get(url)
    return driver.execute_async_script("""
        const done = arguments[0];
        const check = () => window.game && window.game.firstFrameDrawn !== undefined
            ? done(window.game.firstFrameDrawn) : setTimeout(check, 5);
        check();""")


def sizes():
    for name in ("sweetsipcorner.wasm", "sweetsipcorner.js"):
        data = open(os.path.join(SITE, name), "rb").read()
        print(f"{name}: {len(data) / 1024:.1f} KiB raw, {len(gzip.compress(data, 9)) / 1024:.1f} KiB gzipped")
    both = sum(len(gzip.compress(open(os.path.join(SITE, n), "rb").read(), 9)) for n in ("sweetsipcorner.wasm", "sweetsipcorner.js"))
    print(f"game together: {both / 1024:.1f} KiB gzipped")


def cpu_seconds(driver):
    """CPU time so far of the browser's processes (children of the driver), by their type."""
    ticks = os.sysconf("SC_CLK_TCK")
    parents, stats = {}, {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
            command = open(f"/proc/{pid}/cmdline").read().replace("\0", " ").split()
        except OSError:
            continue
        parents[int(pid)] = int(fields[1])
        kind = next((arg[7:] for arg in command if arg.startswith("--type=")), "browser")
        stats[int(pid)] = (kind, (int(fields[11]) + int(fields[12])) / ticks)
    totals = {}
    for pid, (kind, seconds) in stats.items():
        ancestor = parents.get(pid)
        while ancestor and ancestor != driver.service.process.pid:
            ancestor = parents.get(ancestor)
        if ancestor:
            totals[kind] = totals.get(kind, 0) + seconds
    return totals


def wait_for(driver, condition, poll_ms):
    driver.execute_async_script(f"""
        const done = arguments[0];
        const check = () => window.game && ({condition}) ? done() : setTimeout(check, {poll_ms});
        check();""")


def cpu_used(driver, until):
    """CPU used by each type of process until `until()` returns, and the seconds it took."""
    before, started = cpu_seconds(driver), time.monotonic()
    until()
    after, elapsed = cpu_seconds(driver), time.monotonic() - started
    return {kind: after[kind] - before.get(kind, 0) for kind in after}, elapsed


def cpu_during_title(url, seconds=None):
    """CPU used from the first frame to the first question (or for `seconds`), by process type;
    for the game's page also for as long again once the first question waits, and during the
    title of the game that Play again starts once Ctrl-D has ended the first (the page warm)."""
    driver = start_chromium()
    try:
        driver.get(url)
        wait_for(driver, "window.game.firstFrameDrawn !== undefined", 5)
        if seconds is not None:
            return cpu_used(driver, lambda: time.sleep(seconds)), None, None
        title = cpu_used(driver, lambda: wait_for(driver, "window.game.keyWaits", 250))
        question = cpu_used(driver, lambda: time.sleep(title[1]))
        driver.execute_script("window.terminal.input('\\x04', true)")
        wait_for(driver, "!document.getElementById('play-again').hidden", 50)
        driver.execute_script("window.terminal.input('\\r', true)")
        wait_for(driver, "window.game.firstFrameDrawn !== undefined", 5)
        replayed = cpu_used(driver, lambda: wait_for(driver, "window.game.keyWaits", 250))
        return title, question, replayed
    finally:
        driver.quit()


def report_cpu(name, used, elapsed):
    parts = ", ".join(f"{kind} {100 * seconds / elapsed:.1f} %" for kind, seconds in sorted(used.items()) if seconds > 0)
    print(f"  {name}: {100 * sum(used.values()) / elapsed:.1f} % of one core ({parts})")


def main():
    subprocess.run([os.path.join(ROOT, "scripts", "build_web.sh")], check=True, stdout=subprocess.DEVNULL)
    sizes()
    folder = tempfile.mkdtemp()
    try:
        shutil.copytree(SITE, folder, dirs_exist_ok=True)
        page = open(os.path.join(SITE, "index.html")).read()
        # Without the game: neither its script nor the early compile of its code.
        alone = re.sub(r"<script>\n// The game's code.*?</script>\n", "", page, flags=re.S)
        alone = alone.replace('<script src="sweetsipcorner.js"></script>', ALONE_SCRIPT)
        assert "sweetsipcorner" not in alone.split("<body>")[0], "the xterm.js-alone page still loads the game"
        open(os.path.join(folder, "alone.html"), "w").write(alone)
        server, base = serve(folder)
        times = {"game": [], "xterm.js alone": []}
        for _ in range(LOADS):  # alternately, so both meet the same machine
            for name, url in (("game", base), ("xterm.js alone", base + "alone.html")):
                driver = start_chromium()
                try:
                    times[name].append(first_frame(driver, url))
                finally:
                    driver.quit()
        for name, measured in times.items():
            print(f"first frame, {name}: median {statistics.median(measured):.0f} ms of "
                  + ", ".join(f"{t:.0f}" for t in measured))
        ratio = statistics.median(times["game"]) / statistics.median(times["xterm.js alone"])
        print(f"first frame, game / xterm.js alone: {ratio:.2f}")
        title, question, replayed = cpu_during_title(base)
        print(f"CPU during the title ({title[1]:.2f} s from the first frame to the first question):")
        report_cpu("game", *title)
        report_cpu("xterm.js alone, for as long", *cpu_during_title(base + "alone.html", title[1])[0])
        report_cpu("game waiting at the first question, for as long", *question)
        report_cpu(f"the title again after Play again, the page warm ({replayed[1]:.2f} s)", *replayed)
        server.shutdown()
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
