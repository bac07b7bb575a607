#!/usr/bin/python3
"""Measures the game in a browser tab and prints the figures:
- the sizes of the game's .wasm and .js, raw and gzipped;
- the time from navigation to the game's first frame in headless Chromium, the median of five
  fresh loads (a new browser each time), beside a page that loads xterm.js alone in the same run;
  and again for a second load in each of those browsers, the game's from its service worker;
- the CPU the page uses, on a first visit in a headless Chromium past its own start (median of
  three): during the title, beside the xterm.js-alone page for as long; from the title's end to
  the first question; waiting at that question, while the page becomes an app (its manifest
  read, its service worker keeping the site) and once it is one; during the title of the game
  that Play again starts; and once during the title in a browser started with the page, whose own start (a
  tenth of a core for its first seconds, whatever the page) weighs most there. Each figure gives
  the page's own process (the renderer) and the browser's processes that all its tabs share.
  Headless Chromium draws without a GPU, so every frame costs more than in a desktop browser;
- the CPU that Firefox ESR (in a window on Xvfb, as on a player's desktop, and headless, as the
  tests run it) and WebKitGTK (MiniBrowser on Xvfb) use while the game waits at its first
  question with the terminal focused, once the page is an app, beside what each uses showing a
  blank page (median of three first visits each, each browser past its own start and its work on
  the page just loaded, over a minute): all the browser's processes together. The difference is
  the game's own. Headless Firefox blinks the focused field's caret without end, where a
  desktop's stops it after some seconds (GTK's cursor blink timeout, 10 s by default), and each
  blink is a frame drawn: its figure is the tests' browser's, not a player's.

- the time a reload takes to come back to where a player left a 14-day game (the tab's kept keys
  played again), in headless Chromium, median of five reloads: the replay itself, and from the
  reload's navigation until the game waits again, its screen checked against the terminal
  build's (expected_screens of the native build with its tests, $SWEETSIP_BUILD or build/).

- the time the teacher's page (class.html) takes to check 30 ledgers of 14-day games (the
  terminal build's --ledger), each played again in the page's workers, from the files picked to
  the last check shown, and the longest the page went meanwhile without answering, in headless
  Chromium, median of three.

With --engines it measures Firefox and WebKit alone; with --reload, the reload alone; with
--class-check, the class's check alone. With --levers it prints instead what each
size lever of the build (cmake/browser.cmake) saves: the game built without each in turn, and
without them all, in a folder of its own beside the site's build folder (a full build each, some
minutes).

Builds the site first (scripts/build_web.sh, into $SWEETSIP_WEB_BUILD/site as it does). Debian's
selenium needs Debian's python, hence /usr/bin/python3."""

import argparse
import gzip
import json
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
from display import focus_windows, start_xvfb  # noqa: E402
from firefox import Firefox  # noqa: E402
from webkit import WebKit  # noqa: E402
BUILD = os.path.join(ROOT, os.environ.get("SWEETSIP_WEB_BUILD", "build-web"))  # as build_web.sh takes it
SITE = os.path.join(BUILD, "site")
LEVERS = ["filesystem", "Oz", "emmalloc", "asyncify-remove"]  # as SWEETSIP_WEB_WITHOUT names them
MOST_GZIPPED = 110_000  # the game's .wasm and .js together, in bytes
LOADS = 5
RUNS = 3
# The title: five frames, each up for 800 ms. The margin keeps the next screen out of the window.
TITLE_SECONDS = 4.0
TITLE_MARGIN = 0.05
# Firefox and WebKit: how long a browser may take to settle after its start (Firefox's first
# twenty seconds cost some percent of a core whatever it shows), how long its own work on a page
# just loaded goes on (Firefox: some percent of a core for half a minute, a blank page's too), and
# how long the wait is measured: a minute, since Firefox does its own disk work about once a
# minute (about half a second of CPU on its I/O threads, whatever it shows), and a shorter span
# holds that burst or not by chance.
ENGINE_SETTLING = 40
ENGINE_AFTER_LOAD = 30
ENGINE_WAITING = 60.0
ENGINES = ["Firefox ESR in a window", "Firefox ESR, headless", "WebKitGTK"]
ENGINE_NOTES = {"Firefox ESR, headless": " (the tests' Firefox: its caret blinks without end, a desktop's stops)"}
# A 14-day game left at its last question: no rules, a name, the days, a goal, the difficulty;
# each day the stand open, a chore in turn (so that no parent closes it), one of each supply and a
# price; and the question whether to play again.
NATIVE_BUILD = os.path.join(ROOT, os.environ.get("SWEETSIP_BUILD", "build"))
LONG_GAME_SEED = "2718"
LONG_GAME = ["no", "Sam", "14", "100", "1"] + [answer for day in range(14)
                                               for answer in ("no", str(day % 3 + 1), "1", "1", "1", "50")]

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


def gzipped_game(folder):
    """The game's .wasm and .js in the folder, gzipped together, in bytes."""
    return sum(len(gzip.compress(open(os.path.join(folder, name), "rb").read(), 9))
               for name in ("sweetsipcorner.wasm", "sweetsipcorner.js"))


def sizes():
    for name in ("sweetsipcorner.wasm", "sweetsipcorner.js"):
        data = open(os.path.join(SITE, name), "rb").read()
        print(f"{name}: {len(data) / 1024:.1f} KiB raw, {len(gzip.compress(data, 9)) / 1024:.1f} KiB gzipped")
    both = gzipped_game(SITE)
    print(f"game together: {both / 1024:.1f} KiB gzipped, {both:,} bytes (at most {MOST_GZIPPED:,})")


def levers():
    """What each size lever saves: the game built with all of them, then without each in turn
    and without any. Without the file-system lever the game's printf no longer reaches the
    screen; only its size counts here."""
    folder = BUILD + "-levers"
    environment = dict(os.environ, NODE_PATH=os.environ.get("NODE_PATH", "/usr/share/nodejs"))

    def built_without(without):
        subprocess.run(["emcmake", "cmake", "-S", ROOT, "-B", folder, "-DCMAKE_BUILD_TYPE=Release",
                        "-DSWEETSIP_WEB_WITHOUT=" + ";".join(without)], check=True, env=environment,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", folder, "-j", "2", "--target", "sweetsipcorner"], check=True, env=environment,
                       stdout=subprocess.DEVNULL)
        return gzipped_game(folder)
    every = built_without([])
    print(f"game together with every size lever: {every:,} bytes gzipped")
    for lever in LEVERS:
        size = built_without([lever])
        print(f"  without {lever}: {size:,} bytes; {lever} saves {size - every:,}")
    none = built_without(LEVERS)
    print(f"  without any: {none:,} bytes; all together save {none - every:,}")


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
    """The CPU seconds each type of process used until `until()` returned, and the seconds it took."""
    before, started = cpu_seconds(driver), time.monotonic()
    until()
    after, elapsed = cpu_seconds(driver), time.monotonic() - started
    return {kind: after[kind] - before.get(kind, 0) for kind in after}, elapsed


def settled_chromium():
    """Headless Chromium past its own start (its processes have used under 1 % of a core for a
    second, or 15 s have gone by), as a player's browser is when they open the page. A browser's
    first seconds cost about a tenth of a core whatever page it shows."""
    driver = start_chromium()
    driver.get("about:blank")
    for _ in range(15):
        if sum(cpu_used(driver, lambda: time.sleep(1))[0].values()) < 0.01:
            break
    return driver


def sleep_until_title_ends(driver):
    """Sleeps until the title's last frame has been up for its time, from the first frame on."""
    shown = driver.execute_script("return (performance.now() - window.game.firstFrameDrawn) / 1000")
    time.sleep(max(0, TITLE_SECONDS - TITLE_MARGIN - shown))


def page_cpu(url, whole=True, settled=True):
    """CPU used on a first visit to a page: during the title; for the game's page (whole) also
    from the end of the title to the first question waiting, waiting there for as long as the
    title, and during the title of the game that Play again starts once Ctrl-D has ended the
    first (the page warm)."""
    driver = settled_chromium() if settled else start_chromium()
    try:
        driver.get(url)
        wait_for(driver, "window.game.firstFrameDrawn !== undefined", 5)
        used = {"title": cpu_used(driver, lambda: sleep_until_title_ends(driver))}
        if not whole:
            return used
        used["first question"] = cpu_used(driver, lambda: wait_for(driver, "window.game.keyWaits", 20))
        used["waiting"] = cpu_used(driver, lambda: time.sleep(TITLE_SECONDS))
        # The page becomes an app at the first question (its manifest, its service worker keeping
        # the site): once that is done, waiting costs what waiting alone does.
        driver.execute_async_script("navigator.serviceWorker.ready.then(() => setTimeout(arguments[0], 1000))")
        used["waiting, an app"] = cpu_used(driver, lambda: time.sleep(TITLE_SECONDS))
        driver.execute_script("window.terminal.input('\\x04', true)")
        wait_for(driver, "!document.getElementById('play-again').hidden", 50)
        driver.execute_script("window.terminal.input('\\r', true)")
        wait_for(driver, "window.game.firstFrameDrawn !== undefined", 5)
        used["replayed title"] = cpu_used(driver, lambda: sleep_until_title_ends(driver))
        return used
    finally:
        driver.quit()


def process_tree_seconds(root):
    """CPU time so far of a process and every process under it."""
    ticks = os.sysconf("SC_CLK_TCK")
    parents, seconds = {}, {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        parents[int(pid)] = int(fields[1])
        seconds[int(pid)] = (int(fields[11]) + int(fields[12])) / ticks
    total = 0
    for pid, used in seconds.items():
        ancestor = pid
        while ancestor and ancestor != root:
            ancestor = parents.get(ancestor)
        total += used if ancestor else 0
    return total


def engine_waiting(engine, url, game=True):
    """The share of one core that a browser, all its processes, uses while the game waits at its
    first question with the terminal focused, once the page is an app (game), or while it shows a
    page with nothing on it (the browser's own, whatever it shows): the browser first past its own
    start (under 1 % of a core for a second), as settled_chromium is, and past its own work on a
    page just loaded. engine is one of ENGINES."""
    xvfb = None
    if engine == "WebKitGTK":
        browser = WebKit()
        driver, root = browser.driver, browser.driver.service.process.pid
    elif engine == "Firefox ESR, headless":
        browser = Firefox()
        driver, root = browser, browser.process.pid
    else:  # in a window, as on a player's desktop
        xvfb, display = start_xvfb(1280, 1024)
        browser = Firefox(headless=False, env={"DISPLAY": display})
        driver, root = browser, browser.process.pid

    def share(seconds):
        before, started = process_tree_seconds(root), time.monotonic()
        time.sleep(seconds)
        return (process_tree_seconds(root) - before) / (time.monotonic() - started)
    try:
        if xvfb:
            focus_windows(display, pid=root)
        for _ in range(ENGINE_SETTLING):
            if share(1) < 0.01:
                break
        driver.get(url)
        if game:
            wait_for(driver, "window.game.keyWaits", 20)
            driver.execute_async_script("navigator.serviceWorker.ready.then(() => setTimeout(arguments[0], 1000))")
        time.sleep(ENGINE_AFTER_LOAD)
        return share(ENGINE_WAITING)
    finally:
        browser.quit()
        if xvfb:
            xvfb.terminate()
            xvfb.wait()


def report_cpu(name, runs, as_share=True):
    """The median run by the whole figure, as a share of one core or in milliseconds: the page's
    own process (the renderer) beside the browser's processes that all its tabs share."""
    def figure(seconds, elapsed):
        return f"{100 * seconds / elapsed:.1f} %" if as_share else f"{1000 * seconds:.0f} ms"

    def total(run):
        return sum(run[0].values()) / (run[1] if as_share else 1)
    used, elapsed = sorted(runs, key=total)[len(runs) // 2]
    page = used.get("renderer", 0)
    others = ", ".join(f"{kind} {figure(seconds, elapsed)}" for kind, seconds in sorted(used.items())
                       if kind != "renderer" and seconds > 0)
    print(f"  {name}: {figure(sum(used.values()), elapsed)}"
          + (" of one core" if as_share else " of CPU") + f"; the page's process {figure(page, elapsed)},"
          f" the browser's {figure(sum(used.values()) - page, elapsed)} ({others}); runs: "
          + ", ".join(figure(sum(run[0].values()), run[1]) for run in runs))


def chromium_figures(base):
    """The first frame's time and the CPU during the game's first seconds, in headless Chromium."""
    # Each browser loads its page twice: fresh, then again as a returning player finds it
    # (the game from its service worker's cache, xterm.js alone from the HTTP cache).
    times = {"game": [], "xterm.js alone": [], "game, again": [], "xterm.js alone, again": []}
    for _ in range(LOADS):  # alternately, so both meet the same machine
        for name, url in (("game", base), ("xterm.js alone", base + "alone.html")):
            driver = start_chromium()
            try:
                times[name].append(first_frame(driver, url))
                if name == "game":
                    driver.execute_async_script("navigator.serviceWorker.ready.then(() => arguments[0]())")
                times[name + ", again"].append(first_frame(driver, url))
            finally:
                driver.quit()
    for name, measured in times.items():
        print(f"first frame, {name}: median {statistics.median(measured):.0f} ms of "
              + ", ".join(f"{t:.0f}" for t in measured))
    for again in ("", ", again"):
        ratio = statistics.median(times["game" + again]) / statistics.median(times["xterm.js alone" + again])
        print(f"first frame, game / xterm.js alone{again}: {ratio:.2f}")
    print(f"CPU during the game's first seconds, median of {RUNS} first visits in a headless Chromium past its own start:")
    game = [page_cpu(base) for _ in range(RUNS)]
    alone = [page_cpu(base + "alone.html", whole=False) for _ in range(RUNS)]
    report_cpu(f"the title ({TITLE_SECONDS - TITLE_MARGIN:.2f} s from its first frame)", [run["title"] for run in game])
    report_cpu("xterm.js alone, for as long", [run["title"] for run in alone])
    report_cpu("the first question drawn, from the title's end until it waits", [run["first question"] for run in game],
               as_share=False)
    report_cpu("the game waiting at the first question, for as long as the title, while the page becomes an app",
               [run["waiting"] for run in game])
    report_cpu("the game waiting there, once the page is an app", [run["waiting, an app"] for run in game])
    report_cpu("the title again after Play again, the page warm", [run["replayed title"] for run in game])
    report_cpu("the title in a browser started with the page (one run)", [page_cpu(base, whole=False, settled=False)["title"]])


def engine_figures(base):
    """The CPU that Firefox and WebKit use while the game waits, beside a blank page's."""
    print(f"CPU in the other engines, median of {RUNS} first visits each, each browser past its own start and"
          f" {ENGINE_AFTER_LOAD} s past the page's load, for {ENGINE_WAITING:.0f} s:")
    for engine in ENGINES:
        game, blank = [], []
        for _ in range(RUNS):  # alternately, so both meet the same machine
            game.append(engine_waiting(engine, base))
            blank.append(engine_waiting(engine, base + "blank.html", game=False))
        figures = {name: statistics.median(runs) for name, runs in (("game", game), ("blank", blank))}
        print(f"  {engine}{ENGINE_NOTES.get(engine, '')}: the game waiting at the first question, the terminal focused, once the page is an"
              f" app, {100 * figures['game']:.1f} % of one core (runs: " + ", ".join(f"{100 * run:.1f} %" for run in game)
              + f"); a blank page {100 * figures['blank']:.1f} % (runs: " + ", ".join(f"{100 * run:.1f} %" for run in blank)
              + f"); the game's own {100 * (figures['game'] - figures['blank']):+.1f} %")


def reload_figures(base):
    """How long a reload takes to come back to the last question of a 14-day game."""
    program = os.path.join(NATIVE_BUILD, "tests", "expected_screens")
    if not os.access(program, os.X_OK):
        sys.exit(f"benchmark_web.py: the reload's figure needs {program}: build {NATIVE_BUILD} with -DSWEETSIP_TESTS=ON")
    screens = json.loads(subprocess.run([program, "game", LONG_GAME_SEED, "27", *LONG_GAME], check=True,
                                         capture_output=True, text=True).stdout)
    answers = iter(LONG_GAME)
    keys = "".join(next(answers) + "\r" if screen["kind"] == "read" else " " for screen in screens[:-1])
    last = screens[-1]["rows"]
    assert "play again" in last[last.index(next(row for row in last[::-1] if row.strip()))], "the game is not at its end"
    driver = start_chromium()
    driver.set_script_timeout(60)
    replays, loads = [], []
    try:
        driver.get(base + "?seed=" + LONG_GAME_SEED)
        for _ in range(LOADS):
            driver.execute_script("sessionStorage.setItem('sweetsipcorner-game', JSON.stringify("
                                  "{address: location.pathname + location.search, keys: arguments[0]}))", keys)
            driver.refresh()
            started, ended, waiting = driver.execute_async_script("""
                const done = arguments[0];
                const check = () => window.game && window.game.waitingForKeys
                    ? done([window.game.replayStarted, window.game.replayEnded, performance.now()]) : setTimeout(check, 5);
                check();""")
            shown = driver.execute_async_script("""
                const [rows, done] = arguments;
                window.terminal.write("", () => done(Array.from({length: rows},
                    (_, y) => window.terminal.buffer.active.getLine(y).translateToString(true))));""", len(last))
            assert [row.rstrip() for row in shown] == [row.rstrip() for row in last], "the reload came back to another screen"
            replays.append(ended - started)
            loads.append(waiting)
    finally:
        driver.quit()
    print(f"reload of a 14-day game ({len(keys)} keys kept) in headless Chromium, median of {LOADS}: the replay"
          f" {statistics.median(replays):.0f} ms (" + ", ".join(f"{t:.0f}" for t in replays) + "); from the"
          f" navigation until the game waits again {statistics.median(loads):.0f} ms ("
          + ", ".join(f"{t:.0f}" for t in loads) + ")")


CLASS_SIZE = 30
MOST_CLASS_CHECK_MS = 5000  # a class's worth of 14-day ledgers, checked on the teacher's page


def class_check_figures(base):
    """How long the teacher's page takes to check a class's ledgers (the terminal build's
    --ledger of 14-day games, each of its own seed), and the longest the page went meanwhile
    without answering (a timer asked every 10 ms, late by that much)."""
    program = os.path.join(NATIVE_BUILD, "sweetsipcorner")
    if not os.access(program, os.X_OK):
        sys.exit(f"benchmark_web.py: the class check's figure needs {program}: build {NATIVE_BUILD} first")
    folder = tempfile.mkdtemp()
    driver = start_chromium()
    driver.set_script_timeout(120)
    took, pauses = [], []
    try:
        # The students play side by side: each game spends its time in the title's and the
        # count-ups' sleeps.
        files, players = [], []
        for student in range(CLASS_SIZE):
            path = os.path.join(folder, f"student-{student + 1}.csv")
            answers = ["no", f"Student {student + 1}"] + LONG_GAME[2:] + ["no"]
            player = subprocess.Popen([program, "--seed", str(1000 + student), "--ledger", path],
                                      stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
            player.stdin.write("".join(line + "\n" for line in answers).encode())
            player.stdin.close()
            files.append(path)
            players.append(player)
        assert all(player.wait(timeout=300) == 0 for player in players), "a student's game failed"
        for _ in range(RUNS):
            driver.get(base + "class.html")
            driver.execute_script("""
                window.longestPause = 0;
                let last = performance.now();
                const tick = () => {
                    const now = performance.now();
                    window.longestPause = Math.max(window.longestPause, now - last - 10);
                    last = now;
                    window.ticking = setTimeout(tick, 10);
                };
                tick();
                document.getElementById("files").addEventListener("change", () => { window.picked = performance.now(); });""")
            driver.find_element("id", "files").send_keys("\n".join(files))
            started, ended, pause, checked = driver.execute_async_script("""
                const done = arguments[0];
                const check = () => window.picked && document.getElementById("class-table").dataset.checking === "0"
                    ? done([window.picked, performance.now(), window.longestPause,
                            [...document.querySelectorAll("#class-table tbody tr td:nth-child(10)")].map(cell => cell.textContent)])
                    : setTimeout(check, 5);
                check();""")
            assert checked == ["checked"] * CLASS_SIZE, f"not every ledger checked: {set(checked)}"
            took.append(ended - started)
            pauses.append(pause)
    finally:
        driver.quit()
        shutil.rmtree(folder)
    print(f"class check of {CLASS_SIZE} ledgers of 14 days in headless Chromium, median of {RUNS}:"
          f" {statistics.median(took):.0f} ms (" + ", ".join(f"{t:.0f}" for t in took) + f"; at most"
          f" {MOST_CLASS_CHECK_MS}); the page's longest pause meanwhile {statistics.median(pauses):.0f} ms ("
          + ", ".join(f"{t:.0f}" for t in pauses) + ")")


def main():
    parser = argparse.ArgumentParser(prog="scripts/benchmark_web.py", description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    what = parser.add_mutually_exclusive_group()
    what.add_argument("--engines", action="store_true", help="measures Firefox and WebKit alone")
    what.add_argument("--levers", action="store_true", help="prints what each size lever of the build saves")
    what.add_argument("--reload", action="store_true", help="measures a 14-day game's reload alone")
    what.add_argument("--class-check", action="store_true", help="measures the teacher's page's check alone")
    options = parser.parse_args()
    if options.levers:
        levers()
        return
    engines_only = options.engines
    subprocess.run([os.path.join(ROOT, "scripts", "build_web.sh")], check=True, stdout=subprocess.DEVNULL)
    if not engines_only and not options.reload and not options.class_check:
        sizes()
    folder = tempfile.mkdtemp()
    try:
        shutil.copytree(SITE, folder, dirs_exist_ok=True)
        page = open(os.path.join(SITE, "index.html")).read()
        # Without the game: neither its script nor the early compile of its code, nor the
        # service worker that keeps the site for playing offline.
        alone = re.sub(r"<script>\n// The game's code.*?</script>\n", "", page, flags=re.S)
        alone = re.sub(r'<script src="sweetsipcorner\.js[^"]*"></script>', lambda _: ALONE_SCRIPT, alone)
        alone = re.sub(r"<script>\n[^<]*serviceWorker[^<]*</script>\n", "", alone)
        assert "serviceWorker" not in alone, "the xterm.js-alone page still registers the service worker"
        assert "sweetsipcorner" not in alone.split("<body>")[0], "the xterm.js-alone page still loads the game"
        open(os.path.join(folder, "alone.html"), "w").write(alone)
        open(os.path.join(folder, "blank.html"), "w").write("<!DOCTYPE html><title>blank</title>\n")
        server, base = serve(folder)
        if options.class_check:
            class_check_figures(base)
        else:
            if not engines_only and not options.reload:
                chromium_figures(base)
            if not engines_only:
                reload_figures(base)
            if not engines_only and not options.reload:
                class_check_figures(base)
            if not options.reload:
                engine_figures(base)
        server.shutdown()
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
