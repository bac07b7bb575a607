"""The page as an installed app: headless Chromium finds it installable; once visited, it plays a
day from its service worker's cache with the server stopped and the browser's HTTP cache off;
after the site is rebuilt with a change, one reload serves the new build's files and nothing of
the old, and the new build is what then plays offline.

And the page on hosts that do not serve it as built: one that redirects /index.html to /, two
builds in two folders of one host, a host that rewrites the page or another file, and a game
file cut short. And the site's icon, which browsers ask for beside any file, offline.

Run by scripts/checks/browser.sh once the site is built. Paths come from SWEETSIP_SITE and
SWEETSIP_BUILD, as for test_browser.py, whose seeded day this plays offline."""

import functools
import http.server
import os
import pathlib
import re
import shutil
import subprocess
import tempfile
import threading
import time
import unittest

import test_browser
from chromium import QuietHandler, serve, start_chromium
from selenium.webdriver.common.by import By

NAME_SITE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "name_web_site.sh")
REBUILT = "window.rebuilt = true;\n"  # the change made to page.js

# Until the page's service worker is in charge with its build's files kept.
WAIT_FOR_SERVICE_WORKER = """
const done = arguments[0];
navigator.serviceWorker.ready.then(registration => {
    const worker = registration.active;
    if (worker.state === "activated") done(worker.scriptURL);
    else worker.addEventListener("statechange", () => { if (worker.state === "activated") done(worker.scriptURL); });
});
"""
CACHES = "const done = arguments[0]; caches.keys().then(done);"
# The files the page loaded, once the game's first frame is drawn, and whether it is the rebuilt page.
LOADED = """
const done = arguments[0];
const check = () => window.game && window.game.firstFrameDrawn !== undefined
    ? done({files: performance.getEntriesByType("resource").map(entry => entry.name), rebuilt: window.rebuilt === true})
    : setTimeout(check, 20);
check();
"""

# The site's favicon.ico drawn as an image: its width, or 0 when it does not load as one.
ICON_WIDTH = """
const done = arguments[0];
const icon = new Image();
icon.onload = () => done(icon.naturalWidth);
icon.onerror = () => done(0);
icon.src = "favicon.ico";
"""

# Until the game waits for the player's first answer.
FIRST_WAIT = """
const done = arguments[0];
const check = () => window.game && window.game.keyWaits >= 1 ? done(true) : setTimeout(check, 20);
check();
"""


class RedirectingHandler(QuietHandler):
    """A host that sends /index.html (and any folder's) to its folder, with the query kept."""

    def do_GET(self):
        path, _, query = self.path.partition("?")
        if path.endswith("/index.html"):
            self.send_response(301)
            self.send_header("Location", path[:-len("index.html")] + ("?" + query if query else ""))
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        super().do_GET()


def build_of(folder):
    return re.search(r'^const build = "(\w+)";$', pathlib.Path(folder, "sw.js").read_text(), re.M).group(1)


def rebuild(site, folder):
    """The site again with a change to page.js, named anew as scripts/build_web.sh names it, with
    the site's own service worker (taken back to the form that names it)."""
    shutil.copytree(site, folder)
    worker = pathlib.Path(folder, "sw.js")
    template = re.sub(r'^const build = "\w+";$', 'const build = "BUILD";', worker.read_text(), flags=re.M)
    template = re.sub(r"^const files = \{.*\};$", "const files = FILES;", template, flags=re.M)
    worker.unlink()
    for name in ("index.html", "class.html", "manifest.webmanifest"):
        path = pathlib.Path(folder, name)
        path.write_text(re.sub(r"\?v=\w+", "", path.read_text()))
    with open(os.path.join(folder, "page.js"), "a") as page:
        page.write(REBUILT)
    with tempfile.TemporaryDirectory() as tools:
        os.makedirs(os.path.join(tools, "scripts"))
        os.makedirs(os.path.join(tools, "web"))
        shutil.copy(NAME_SITE, os.path.join(tools, "scripts"))
        pathlib.Path(tools, "web", "sw.js").write_text(template)
        return subprocess.run([os.path.join(tools, "scripts", "name_web_site.sh"), folder],
                              check=True, capture_output=True, text=True).stdout.strip()


class OfflineTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.served = os.path.join(self.folder, "served")
        shutil.copytree(test_browser.SITE, self.served)
        self.server, self.base = serve(self.served)
        self.port = self.server.server_address[1]
        self.driver = start_chromium(console_log=True)
        self.driver.set_script_timeout(60)
        self.driver.execute_cdp_cmd("Network.enable", {})

    def tearDown(self):
        self.driver.quit()
        self.server.shutdown()
        self.server.server_close()
        shutil.rmtree(self.folder)

    def go_offline(self):
        self.server.shutdown()
        self.server.server_close()
        self.driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})

    def serve_again(self, handler=QuietHandler):
        """The served folder, as it is now, on the same port through the handler."""
        self.server.shutdown()
        self.server.server_close()
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", self.port), functools.partial(handler, directory=self.served))
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def plays(self, address):
        """Opens the address and waits for the game's first question; the game's name shown."""
        self.driver.get(address)
        self.driver.execute_async_script(FIRST_WAIT)
        return self.driver.find_element(By.ID, "game-name").text

    def offline_note(self):
        return self.driver.find_element(By.ID, "offline-note").text

    def test_installable_played_offline_and_updated_whole(self):
        self.driver.get(self.base)
        self.assertEqual(self.driver.execute_async_script(WAIT_FOR_SERVICE_WORKER), self.base + "sw.js")
        self.assertEqual(self.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"], [])
        favicon = self.driver.execute_async_script("""
            const done = arguments[0];
            fetch(document.querySelector("link[rel=icon]").href).then(response => done(response.headers.get("content-type")));""")
        self.assertEqual(favicon, "image/svg+xml")

        # The seeded day of the browser tests, with no server and no HTTP cache.
        self.go_offline()
        day = test_browser.BrowserTest("test_a_seeded_day_shows_what_the_terminal_shows_at_every_wait")
        day.driver, day.waits = self.driver, 0
        test_browser.base, test_browser.SHOTS = self.base, self.folder
        day.test_a_seeded_day_shows_what_the_terminal_shows_at_every_wait()

        # A new build on the server: one reload, with the HTTP cache as a browser has it, loads
        # only its files.
        old, new = build_of(self.served), rebuild(test_browser.SITE, os.path.join(self.folder, "rebuilt"))
        self.assertNotEqual(old, new)
        shutil.rmtree(self.served)
        shutil.copytree(os.path.join(self.folder, "rebuilt"), self.served)
        self.server, _ = serve(self.served, self.port)
        self.driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": False})
        self.driver.refresh()
        loaded = self.driver.execute_async_script(LOADED)
        self.assertTrue(loaded["rebuilt"])
        self.assertIn(self.base + f"sweetsipcorner.wasm?v={new}", loaded["files"])
        self.assertEqual([name for name in loaded["files"] if not name.endswith(f"?v={new}")], [])

        # The new build's worker takes over and the old build's files go; offline, the new build plays.
        for _ in range(600):
            if self.driver.execute_async_script(CACHES) == [f"sweetsipcorner {self.base} {new}"]:
                break
            time.sleep(0.1)
        self.assertEqual(self.driver.execute_async_script(CACHES), [f"sweetsipcorner {self.base} {new}"])
        self.go_offline()
        self.driver.refresh()
        self.assertTrue(self.driver.execute_async_script(LOADED)["rebuilt"])

    def test_a_file_opened_offline_has_the_sites_icon(self):
        """Browsers ask for favicon.ico beside a file with no icon link of its own (LICENSES.txt):
        offline the worker answers it with the site's icon, and nothing fails to load."""
        self.driver.get(self.base)
        self.driver.execute_async_script(WAIT_FOR_SERVICE_WORKER)
        self.driver.get_log("browser")  # only what LICENSES.txt logs counts here
        self.go_offline()
        self.driver.get(self.base + "LICENSES.txt")
        self.assertGreater(self.driver.execute_async_script(ICON_WIDTH), 0)
        self.assertEqual([entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"], [])

    def test_a_host_that_redirects_the_page_to_its_folder(self):
        self.serve_again(RedirectingHandler)
        self.assertEqual(self.plays(self.base), f"Game {self.driver.current_url.split('seed=')[1]}")
        self.driver.execute_async_script(WAIT_FOR_SERVICE_WORKER)
        # The worker answers the page's own address with the page, not with the redirect.
        self.assertEqual(self.plays(self.base + "index.html?seed=7"), "Game 7")
        self.go_offline()
        self.assertEqual(self.plays(self.base + "index.html?seed=7"), "Game 7")
        self.assertEqual(self.offline_note(), "")

    def test_two_builds_in_two_folders_of_one_host_keep_their_own_files(self):
        shutil.copytree(test_browser.SITE, os.path.join(self.served, "a"))
        rebuild(test_browser.SITE, os.path.join(self.served, "b"))
        # Caches of builds from before caches were named by their folder: /a/'s old build, which
        # goes, and another folder's, which stays.
        self.driver.get(self.base + "LICENSES.txt")
        self.driver.execute_async_script("""
            const [base, done] = arguments;
            Promise.all([["sweetsipcorner-0a", "a/"], ["sweetsipcorner-0c", "c/"]].map(([name, folder]) =>
                caches.open(name).then(cache => cache.put(base + folder + "index.html", new Response("old")))))
                .then(() => done());""", self.base)
        for folder in ("a", "b"):
            self.plays(self.base + folder + "/")
            self.assertEqual(self.driver.execute_async_script(WAIT_FOR_SERVICE_WORKER), self.base + folder + "/sw.js")
        kept = self.driver.execute_async_script(CACHES)
        self.assertEqual(sorted(name.split()[0:2] for name in kept),
                         [["sweetsipcorner", self.base + "a/"], ["sweetsipcorner", self.base + "b/"], ["sweetsipcorner-0c"]],
                         "a build deleted another's files, or kept its older build's")
        self.go_offline()
        for folder, rebuilt in (("a", False), ("b", True)):
            self.plays(self.base + folder + "/")
            self.assertEqual(self.driver.execute_script("return window.rebuilt === true"), rebuilt)

    def test_a_host_that_rewrites_the_page_keeps_offline_play_and_one_that_rewrites_another_file_is_told(self):
        # A host's comment at the end of the page: the page is kept for playing offline all the same.
        with open(os.path.join(self.served, "index.html"), "a") as page:
            page.write("<!-- served by a host -->\n")
        self.plays(self.base)
        self.driver.execute_async_script(WAIT_FOR_SERVICE_WORKER)
        self.go_offline()
        self.plays(self.base)
        self.assertEqual(self.offline_note(), "")
        # Another file changed: the site cannot be kept whole, which the page says once, and plays.
        shutil.rmtree(self.served)
        shutil.copytree(test_browser.SITE, self.served)
        with open(os.path.join(self.served, "page.js"), "a") as page:
            page.write("/* served by a host */\n")
        self.server, address = serve(self.served)  # another origin, so no worker yet
        self.plays(address)
        for _ in range(100):
            if self.offline_note():
                break
            time.sleep(0.1)
        self.assertEqual(self.offline_note(), "Offline play could not be set up on this site; the game plays while online.")
        self.assertEqual(self.driver.find_element(By.ID, "offline-note").get_attribute("role"), "status")

    def test_a_game_file_cut_short_is_told_with_a_way_to_try_again(self):
        wasm = next(pathlib.Path(self.served).glob("sweetsipcorner.wasm"))
        whole = wasm.read_bytes()
        wasm.write_bytes(whole[:len(whole) // 2])
        self.driver.get(self.base)
        alert = self.driver.find_element(By.ID, "load-error")
        for _ in range(100):
            if alert.text:
                break
            time.sleep(0.1)
        self.assertEqual(alert.get_attribute("role"), "alert")
        self.assertEqual(alert.text, "The game could not be loaded. Try again")
        # The file mended on the server, Try again plays.
        wasm.write_bytes(whole)
        alert.find_element(By.TAG_NAME, "button").click()
        self.driver.execute_async_script(FIRST_WAIT)
        self.assertEqual(alert.text, "")
        self.assertTrue(self.driver.find_element(By.ID, "game-name").text.startswith("Game "))


if __name__ == "__main__":
    unittest.main(verbosity=2)
