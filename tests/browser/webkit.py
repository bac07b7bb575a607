"""WebKitGTK driven through WebKitWebDriver (Debian's webkit2gtk-driver) and selenium: the
MiniBrowser that comes with libwebkit2gtk-4.1, started with --automation on an Xvfb display of
its own.

    from webkit import WebKit
    browser = WebKit()          # Xvfb, WebKitWebDriver, MiniBrowser, its window focused
    browser.driver.get(url)     # a selenium WebDriver from here on
    browser.catch_console()     # after each load: the console's errors kept for console_errors()
    browser.console_errors()
    browser.quit()              # the driver, then Xvfb, each by its process id

- With no window manager on the display nothing has the keyboard's focus: the window is given
  it with xdotool windowfocus.
- WebKitWebDriver hands no console to a test: a catcher added to the page once it has loaded
  keeps console.error's calls and the uncaught errors in window.consoleErrors."""

import os
import signal
import subprocess

from selenium import webdriver
from selenium.webdriver.webkitgtk.options import Options

from display import focus_windows, start_xvfb

MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

CATCH_CONSOLE = """
if (!window.consoleErrors) {
    window.consoleErrors = [];
    window.addEventListener("error", event => window.consoleErrors.push(String(event.message)));
    window.addEventListener("unhandledrejection", event => window.consoleErrors.push(String(event.reason)));
    const error = console.error;
    console.error = (...parts) => { window.consoleErrors.push(parts.map(String).join(" ")); error.apply(console, parts); };
}
"""


class WebKit:
    def __init__(self, width=900, height=800):
        self.xvfb, self.display = start_xvfb(width + 100, height + 100, start_new_session=True)
        self.driver = None
        try:
            os.environ["DISPLAY"] = self.display  # WebKitWebDriver starts MiniBrowser with its own environment
            options = Options()
            options.binary_location = MINIBROWSER
            options.add_argument("--automation")
            self.driver = webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver", options=options)
            self.driver.set_window_size(width, height)
            self.focus_window()
        except BaseException:
            self.quit()
            raise

    def focus_window(self):
        """Gives MiniBrowser's window the keyboard's focus (there is no window manager to)."""
        focus_windows(self.display, window_class="MiniBrowser")

    def catch_console(self):
        self.driver.execute_script(CATCH_CONSOLE)

    def console_errors(self):
        return self.driver.execute_script("return window.consoleErrors || []")

    def quit(self):
        if self.driver:
            try:
                self.driver.quit()
            except Exception:
                pass
            self.driver = None
        if self.xvfb.poll() is None:
            os.killpg(self.xvfb.pid, signal.SIGTERM)
            try:
                self.xvfb.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(self.xvfb.pid, signal.SIGKILL)
                self.xvfb.wait()
