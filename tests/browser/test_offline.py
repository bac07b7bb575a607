"""The page as an installed app: headless Chromium finds it installable; once visited, it plays a
day from its service worker's cache with the server stopped and the browser's HTTP cache off;
after the site is rebuilt with a change, one reload serves the new build's files and nothing of
the old, and the new build is what then plays offline.

Run by scripts/checks/browser.sh once the site is built. Paths come from SWEETSIP_SITE and
SWEETSIP_BUILD, as for test_browser.py, whose seeded day this plays offline."""

import os
import pathlib
import re
import shutil
import subprocess
import tempfile
import time
import unittest

import test_browser
from chromium import serve, start_chromium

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


def build_of(folder):
    return re.search(r'^const build = "(\w+)";$', pathlib.Path(folder, "sw.js").read_text(), re.M).group(1)


def rebuild(site, folder):
    """The site again with a change to page.js, named anew as scripts/build_web.sh names it."""
    shutil.copytree(site, folder)
    for name in ("index.html", "manifest.webmanifest"):
        path = pathlib.Path(folder, name)
        path.write_text(re.sub(r"\?v=\w+", "", path.read_text()))
    with open(os.path.join(folder, "page.js"), "a") as page:
        page.write(REBUILT)
    return subprocess.run([NAME_SITE, folder], check=True, capture_output=True, text=True).stdout.strip()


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
        for _ in range(100):
            if self.driver.execute_async_script(CACHES) == [f"sweetsipcorner-{new}"]:
                break
            time.sleep(0.1)
        self.assertEqual(self.driver.execute_async_script(CACHES), [f"sweetsipcorner-{new}"])
        self.go_offline()
        self.driver.refresh()
        self.assertTrue(self.driver.execute_async_script(LOADED)["rebuilt"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
