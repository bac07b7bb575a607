"""The page in the other engines players meet: Firefox ESR (Gecko, over WebDriver BiDi, firefox.py)
and WebKitGTK (WebKit, through WebKitWebDriver on an Xvfb display, webkit.py). In each, headless
and with a keyboard: the seeded day of test_browser.py, every screen as the terminal build shows
it (text, colours, cursor), the player's name typed into the Answer field; then, the server
stopped, the page played again from its service worker; and no error in the console.

The touch screen tests stay in Chromium (test_mobile.py): WebKitGTK cannot play one here.

Run by scripts/checks/browser.sh, as test_browser.py is, with the same SWEETSIP_SITE and
SWEETSIP_BUILD."""

import os
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from chromium import serve
from firefox import Firefox
from test_browser import ONE_DAY, READ_SCREEN, ROWS, SEED, SITE, WAIT_FOR_COUNT_UP, difference, expected
from test_offline import WAIT_FOR_SERVICE_WORKER
from webkit import WebKit

NAME = "Sam"  # the answer typed into the Answer field
FOCUS = "document.querySelector(arguments[0]).focus();"
# Until the game waits for a key with nothing typed ahead, having told the page of that many
# waits at least (each adds an entry to the log). These drivers send keys one event at a time,
# and the game waits again between them: a count of its waits for keys would run ahead.
WAIT_FOR_WAIT = """
const [waits, done] = arguments;
const check = () => {
    const game = window.game, told = document.getElementById("transcript").childElementCount;
    if (game && game.waitingForKeys && game.typedKeys === "" && told >= waits) done(told);
    else setTimeout(check, 20);
};
check();
"""

FORGET_KEPT_GAME = """
const done = arguments[arguments.length - 1];
try { sessionStorage.clear(); } catch (e) {}
done();
"""


class EngineTest:
    """The checks, the same in each engine; a subclass starts its browser and types."""

    def setUp(self):
        self.server, self.base = serve(SITE)
        self.addCleanup(self.server.server_close)
        self.addCleanup(self.server.shutdown)
        self.start()
        self.addCleanup(self.quit)

    def wait_for_key_wait(self):
        self.waits = self.execute_async_script(WAIT_FOR_WAIT, self.waits + 1)

    def screen(self):
        return self.execute_async_script(READ_SCREEN)

    def test_a_seeded_day_the_answer_field_and_offline_play(self):
        screens = expected("game", str(SEED), str(ROWS), *ONE_DAY)
        answers = iter(ONE_DAY)
        self.load(f"?seed={SEED}")
        for step, want in enumerate(screens):
            if want["keyInCountUp"]:  # a key once the count-up has begun ends it at once
                self.execute_async_script(WAIT_FOR_COUNT_UP)
                self.type(" ")
            self.wait_for_key_wait()
            self.assertEqual(difference(self.screen(), want), "", f"at wait {step} ({want['kind']})")
            answer = next(answers) if want["kind"] == "read" else " "
            if answer == NAME:
                self.type_in_answer_field(answer + Keys.ENTER)
            else:
                self.type(answer if answer == " " else answer + Keys.ENTER)
        self.assertEqual(self.console_errors(), [])
        # Offline: the site kept by its service worker plays with the server gone.
        self.execute_async_script(WAIT_FOR_SERVICE_WORKER)
        self.server.shutdown()
        self.server.server_close()
        # The tab keeps the game just played, which a load of its address would bring back.
        self.execute_async_script(FORGET_KEPT_GAME)
        self.load(f"?seed={SEED}")
        self.wait_for_key_wait()
        self.type("no" + Keys.ENTER)
        self.wait_for_key_wait()
        self.assertEqual(difference(self.screen(), screens[1]), "", "offline, the name's question")
        self.assertEqual(self.console_errors(), [])

    def load(self, query):
        self.get(self.base + query)
        self.waits = 0
        self.catch_console()


class FirefoxTest(EngineTest, unittest.TestCase):
    def start(self):
        self.browser = Firefox()
        self.get = self.browser.get
        self.execute_async_script = self.browser.execute_async_script

    def quit(self):
        self.browser.quit()

    def catch_console(self):
        pass  # the browser tells its console over BiDi

    def console_errors(self):
        return self.browser.console_errors()

    def type(self, keys):
        self.browser.execute_script(FOCUS, ".xterm-helper-textarea")
        self.browser.send_keys(keys)

    def type_in_answer_field(self, keys):
        self.browser.execute_script(FOCUS, "#answer")
        self.browser.send_keys(keys)


class WebKitTest(EngineTest, unittest.TestCase):
    def start(self):
        self.browser = WebKit()
        self.browser.driver.set_script_timeout(60)
        self.get = self.browser.driver.get
        self.execute_async_script = self.browser.driver.execute_async_script

    def quit(self):
        self.browser.quit()

    def catch_console(self):
        self.browser.catch_console()

    def console_errors(self):
        return self.browser.console_errors()

    def type(self, keys):
        self.browser.driver.find_element(By.CSS_SELECTOR, ".xterm-helper-textarea").send_keys(keys)

    def type_in_answer_field(self, keys):
        self.browser.driver.find_element(By.ID, "answer").send_keys(keys)


if __name__ == "__main__":
    unittest.main(verbosity=2)
