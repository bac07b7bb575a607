"""What the browser tests and the benchmark share: a static server for a folder on 127.0.0.1,
and headless Chromium driven through Selenium (Debian's chromium and chromium-driver)."""

import functools
import http.server
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


def serve(folder, port=0):
    """Serves the folder on 127.0.0.1 (a free port, or the one given) until .shutdown(); returns the server and its address."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


def start_chromium(console_log=False, phone=None):
    """A fresh headless Chromium (run as root, it needs --no-sandbox) whose window shows every row;
    with phone=(width, height, pixel ratio), one that plays a touch screen of that size."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--window-size=900,800", "--disable-gpu",
                     "--disable-dev-shm-usage"):
        options.add_argument(argument)
    if phone:
        width, height, ratio = phone
        options.add_experimental_option("mobileEmulation", {"deviceMetrics": {
            "width": width, "height": height, "pixelRatio": ratio, "touch": True, "mobile": True}})
    if console_log:
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def open_afresh(driver, address):
    """Opens the page at address in the driver's tab as a new game: the tab's session keeps the
    game played last in it, which the page would otherwise play again at the same address."""
    driver.execute_script("try { sessionStorage.clear(); } catch (e) {}")
    driver.get(address)
