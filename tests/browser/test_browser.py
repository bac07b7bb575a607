"""The game in a real browser: headless Chromium, driven through Selenium, loads the built site
from a static server on 127.0.0.1 that these tests start and stop, and plays it by key presses.
At every wait the page's terminal must show what the terminal build shows for the same seed and
keys (build/tests/expected_screens gives those screens).

Run by scripts/checks/browser.sh, which builds the site and the native tools first. Paths come
from SWEETSIP_SITE, SWEETSIP_BUILD and SWEETSIP_SHOTS (where the screenshots go)."""

import json
import os
import subprocess
import time
import unittest
import urllib.parse

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from chromium import serve, start_chromium

SITE = os.environ.get("SWEETSIP_SITE", "build-web/site")
BUILD = os.environ.get("SWEETSIP_BUILD", "build")
SHOTS = os.environ.get("SWEETSIP_SHOTS", "build-web/screenshots")
ROWS = 27
SEED = 42
# A one-day game: no rules, a name, one day, a goal, the difficulty, the stand open, a chore,
# sugar, water and lemons, a price, and no second game.
ONE_DAY = ["no", "Sam", "1", "100", "1", "no", "1", "1", "2", "2", "50", "no"]
# Up to the first day's forecast, where the seed has chosen the starting cash and the weather.
TO_THE_FORECAST = ONE_DAY[:5]
# Keys typed at a question: as Selenium presses them, and the bytes a terminal sends for them.
EDITING_KEYS = [
    (Keys.ESCAPE * 50, "\x1b" * 50),
    (Keys.ENTER, "\r"),  # on a blank answer: nothing happens
    ("ab" + Keys.BACKSPACE, "ab\x7f"),
    ("q" * 100, "q" * 100),  # longer than its field, which shows the tail
    (Keys.CONTROL + "u" + Keys.NULL, "\x15"),
    (Keys.BACKSPACE * 3 + "yes", "\x7f\x7f\x7fyes"),
]


def expected(*arguments):
    output = subprocess.run([os.path.join(BUILD, "tests", "expected_screens"), *arguments],
                            check=True, capture_output=True, text=True, timeout=120).stdout
    return json.loads(output)


def game_numbers(ansi):
    """The game numbers colours with bit 0 blue and bit 2 red; a terminal the other way round."""
    if ansi < 0:
        return ansi
    return (ansi & 0b1010) | ((ansi & 1) << 2) | ((ansi & 4) >> 2)


# Reads the page's terminal once everything written to it is drawn: the text of every cell, the
# colours as palette indexes (-1 the default, -2 anything else) and the cursor.
READ_SCREEN = """
const done = arguments[arguments.length - 1];
const term = window.terminal;
term.write("", () => {
    const buffer = term.buffer.active;
    const colour = (cell, fg) => (fg ? cell.isFgDefault() : cell.isBgDefault()) ? -1
        : !(fg ? cell.isFgPalette() : cell.isBgPalette()) ? -2 : (fg ? cell.getFgColor() : cell.getBgColor());
    const screen = {rows: [], fg: [], bg: [], cursor: [buffer.cursorX, buffer.cursorY]};
    for (let y = 0; y < term.rows; y++) {
        const line = buffer.getLine(buffer.viewportY + y);
        screen.rows.push(line.translateToString(false));
        const fg = [], bg = [];
        for (let x = 0; x < term.cols; x++) {
            const cell = line.getCell(x);
            fg.push(colour(cell, true));
            bg.push(colour(cell, false));
        }
        screen.fg.push(fg);
        screen.bg.push(bg);
    }
    done(screen);
});
"""

# Waits until the game waits for a key with nothing typed ahead (at least `waits` times so far).
WAIT_FOR_KEY_WAIT = """
const [waits, done] = arguments;
const check = () => {
    const game = window.game;
    if (game && game.waitingForKeys && game.typedKeys === "" && game.keyWaits >= waits) done(game.keyWaits);
    else setTimeout(check, 20);
};
check();
"""

# Until the day's count-up has begun (its row is drawn): a key pressed then cuts it short, where
# a key pressed a fixed time after the pause before may, on a busy machine, come before it.
WAIT_FOR_COUNT_UP = """
const done = arguments[arguments.length - 1];
const term = window.terminal;
const check = () => term.write("", () => {
    const buffer = term.buffer.active;
    for (let y = 0; y < term.rows; y++) {
        if (buffer.getLine(buffer.viewportY + y).translateToString(true).startsWith("Sales for the day:")) return done();
    }
    setTimeout(check, 20);
});
check();
"""


def difference(screen, want):
    """Where the page's screen differs from the terminal's, as the player sees it; "" if nowhere."""
    for y in range(ROWS):
        if screen["rows"][y] != want["rows"][y]:
            return f"row {y}: {screen['rows'][y].rstrip()!r}, the terminal shows {want['rows'][y].rstrip()!r}"
        for x, ch in enumerate(want["rows"][y]):
            if game_numbers(screen["bg"][y][x]) != want["bg"][y][x]:
                return f"the background at ({x}, {y})"
            if ch != " " and game_numbers(screen["fg"][y][x]) != want["fg"][y][x]:
                return f"the text colour at ({x}, {y})"
    if screen["cursor"] != want["cursor"]:
        return f"the cursor at {screen['cursor']}, the terminal has it at {want['cursor']}"
    return ""


def setUpModule():
    global server, base
    server, base = serve(SITE)
    os.makedirs(SHOTS, exist_ok=True)


def tearDownModule():
    server.shutdown()
    server.server_close()


class BrowserTest(unittest.TestCase):
    def setUp(self):
        self.driver = start_chromium(console_log=True)
        self.driver.set_script_timeout(60)
        self.waits = 0

    def tearDown(self):
        self.driver.quit()

    def open(self, query=""):
        self.driver.get(base + query)

    def wait_for_key_wait(self, next_wait=True):
        """Until the game waits for a key: a new wait, or (next_wait False) any after the keys typed."""
        self.waits = self.driver.execute_async_script(WAIT_FOR_KEY_WAIT, self.waits + 1 if next_wait else 0)

    def screen(self):
        return self.driver.execute_async_script(READ_SCREEN)

    def type(self, keys):
        self.driver.find_element(By.CSS_SELECTOR, ".xterm-helper-textarea").send_keys(keys)

    def wait_until_shown(self, element):
        for _ in range(100):
            if element.is_displayed():
                return
            time.sleep(0.05)
        self.fail(f"{element.get_attribute('id')} never shown")

    def shoot(self, name):
        self.driver.save_screenshot(os.path.join(SHOTS, name + ".png"))

    def console_errors(self):
        return [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]

    def test_a_seeded_day_shows_what_the_terminal_shows_at_every_wait(self):
        screens = expected("game", str(SEED), str(ROWS), *ONE_DAY)
        answers = iter(ONE_DAY)
        self.open(f"?seed={SEED}")
        for step, want in enumerate(screens):
            if want["keyInCountUp"]:  # a key once the count-up has begun ends it at once
                self.driver.execute_async_script(WAIT_FOR_COUNT_UP)
                self.type(" ")
                pressed = time.monotonic()
            self.wait_for_key_wait()
            if want["keyInCountUp"]:
                self.assertLess(time.monotonic() - pressed, 1.5, "the key did not cut the count-up short")
            found = difference(self.screen(), want)
            self.assertEqual(found, "", f"at wait {step} ({want['kind']})")
            if want["rows"][0].startswith("The weather today is") and want["kind"] == "read":
                self.shoot("day")
            self.type(next(answers) + Keys.ENTER if want["kind"] == "read" else " ")
        self.shoot("results")
        # The last answer ends the game: its screen stays up, and the page offers another.
        again = self.driver.find_element(By.ID, "play-again")
        self.wait_until_shown(again)
        self.assertIn("Thanks for playing!", "".join(self.screen()["rows"]))
        again.click()
        self.waits = 0
        self.wait_for_key_wait()
        self.assertEqual(difference(self.screen(), screens[0]), "")
        self.assertEqual(self.console_errors(), [])

    def test_editing_keys_at_a_question_do_as_on_the_terminal(self):
        screens = expected("keys", os.path.join(BUILD, "sweetsipcorner"), str(ROWS), *(sent for _, sent in EDITING_KEYS))
        self.open()
        self.wait_for_key_wait()
        for (keys, sent), want in zip(EDITING_KEYS, screens):
            self.type(keys)
            time.sleep(0.3)  # the rest of an escape sequence is waited for a tenth of a second
            self.wait_for_key_wait(next_wait=False)
            self.assertEqual(difference(self.screen(), want), "", f"after {sent!r}")
        self.assertEqual(self.console_errors(), [])

    def test_a_game_ended_early_stays_up_and_another_follows(self):
        # Ctrl-D ends the input: as on a terminal, the game answers what is left and ends.
        ended = expected("keys", os.path.join(BUILD, "sweetsipcorner"), str(ROWS), "\x04")[0]
        self.open()
        self.wait_for_key_wait()
        question = self.screen()
        self.type(Keys.CONTROL + "d")
        again = self.driver.find_element(By.ID, "play-again")
        self.wait_until_shown(again)
        self.assertEqual(self.screen()["rows"], ended["rows"])
        self.type(Keys.ENTER)
        self.waits = 0
        self.wait_for_key_wait()
        self.assertFalse(again.is_displayed())
        self.assertEqual(difference(self.screen(), question), "")
        self.assertEqual(self.console_errors(), [])

    def test_a_game_number_the_game_cannot_take_is_told_in_place_of_the_terminal(self):
        # Letters, a sign, one past the largest, nothing, and an 8-bit control that would start an
        # escape sequence if it reached the terminal.
        for query in ("27x18", "-1", "4294967296", "", "%C2%9B2J%1B[31m"):
            with self.subTest(seed=query):
                self.open("?seed=" + query)
                told = self.driver.find_element(By.ID, "bad-number")
                self.wait_until_shown(told)
                self.assertEqual(told.find_element(By.TAG_NAME, "p").text,
                                 "No game has the number in this address. A game's number is a whole number from 0 to 4294967295.")
                # The first thing seen, large, and where the focus is, for a screen reader to tell it.
                self.assertFalse(self.driver.find_element(By.ID, "terminal").is_displayed())
                self.assertLess(told.rect["y"], 200)
                self.assertGreaterEqual(float(told.value_of_css_property("font-size")[:-2]), 24)
                self.assertEqual(self.driver.switch_to.active_element, told)
                self.assertEqual(told.get_attribute("role"), "alert")
        # Its one control plays a game of a new number.
        told.find_element(By.XPATH, ".//button[normalize-space()='Play a new game']").click()
        for _ in range(100):
            if "?seed=" in self.driver.current_url:
                break
            time.sleep(0.05)
        self.assertRegex(self.seed_in_address(), r"^[0-9]+$")
        self.wait_for_key_wait()
        self.assertEqual(difference(self.screen(), expected("game", str(SEED), str(ROWS), "no")[0]), "")
        self.assertFalse(self.driver.find_element(By.ID, "bad-number").is_displayed())

    def game_name(self):
        return self.driver.find_element(By.ID, "game-name").text

    def seed_in_address(self):
        return self.driver.current_url.split("?seed=", 1)[1]

    def play_to_the_forecast(self, seed):
        """From the game's start to the first day's forecast, each wait as the terminal shows game `seed`."""
        answers = iter(TO_THE_FORECAST)
        self.waits = 0
        for step, want in enumerate(expected("game", seed, str(ROWS), *TO_THE_FORECAST)):
            self.wait_for_key_wait()
            self.assertEqual(difference(self.screen(), want), "", f"game {seed}, at wait {step}")
            if want["kind"] == "pause":
                self.type(" ")
            elif (answer := next(answers, None)) is not None:
                self.type(answer + Keys.ENTER)
            else:
                return
        self.fail("the game ended before its forecast")

    def test_a_game_is_named_by_its_seed_everywhere_and_played_again(self):
        # Without a seed the clock picks one: the address carries it, the page shows it, the game plays it.
        self.open()
        seed = self.seed_in_address()
        self.assertRegex(seed, r"^[0-9]+$")
        self.assertEqual(self.game_name(), f"Game {seed}")
        self.play_to_the_forecast(seed)
        # The game ended, Play again plays the same game.
        self.type(Keys.CONTROL + "d")
        again = self.driver.find_element(By.ID, "play-again")
        self.wait_until_shown(again)
        again.click()
        self.play_to_the_forecast(seed)
        self.assertEqual(self.game_name(), f"Game {seed}")
        # New game, once the player says so: another number, in the address (so a reload plays
        # it again) and shown.
        self.driver.find_element(By.ID, "new-game").click()
        self.driver.find_element(By.CSS_SELECTOR, '#leave-game button[value="leave"]').click()
        for _ in range(100):
            if self.seed_in_address() != seed:
                break
            time.sleep(0.05)
        fresh = self.seed_in_address()
        self.assertNotEqual(fresh, seed)
        self.assertEqual(self.game_name(), f"Game {fresh}")
        self.play_to_the_forecast(fresh)
        self.driver.refresh()
        self.assertEqual((self.seed_in_address(), self.game_name()), (fresh, f"Game {fresh}"))
        # A seed written with leading zeros is its number, in the address too.
        self.open("?seed=0042")
        self.assertEqual((self.seed_in_address(), self.game_name()), (str(SEED), f"Game {SEED}"))
        self.assertEqual(self.console_errors(), [])

    def test_share_copies_the_games_address_or_shows_it_where_the_clipboard_is_refused(self):
        address = base + f"?seed={SEED}"
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": base.rstrip("/"), "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.open(f"?seed={SEED}#more")
        share, status = self.driver.find_element(By.ID, "share"), self.driver.find_element(By.ID, "share-status")
        self.assertEqual(status.get_attribute("role"), "status")
        share.click()
        self.assertEqual(self.driver.execute_async_script("navigator.clipboard.readText().then(arguments[0])"), address)
        self.assertEqual(status.text, f"The address of Game {SEED} is copied: paste it to share the game.")
        self.driver.execute_script("navigator.clipboard.writeText = () => Promise.reject(new DOMException('refused'))")
        share.click()
        self.assertEqual(status.text, f"Copy this address to share Game {SEED}: {address}")

    def test_a_class_link_sets_the_challenge_in_every_game(self):
        query = f"?seed={SEED}&days=1&goal=100&difficulty=Medium"
        link = base + query
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": base.rstrip("/"), "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.open(query)
        self.assertEqual(self.game_name(), f"Game {SEED} · 1 day · goal $100 · Medium")
        self.driver.find_element(By.ID, "share").click()
        self.assertEqual(self.driver.execute_async_script("navigator.clipboard.readText().then(arguments[0])"), link)
        # The game answers the days, the goal and the difficulty itself: after the name the next
        # wait is the first day's forecast, as the terminal shows it for those answers typed.
        typed = ["no", "Sam"]
        screens = expected("game", str(SEED), str(ROWS), *typed, "1", "100", "Medium")
        for game in ("first", "played again"):
            self.waits = 0
            for answer, want in zip(typed + [None], screens[:2] + screens[-1:]):
                self.wait_for_key_wait()
                self.assertEqual(difference(self.screen(), want), "", game)
                if answer:
                    self.type(answer + Keys.ENTER)
            self.type(Keys.CONTROL + "d")
            again = self.driver.find_element(By.ID, "play-again")
            self.wait_until_shown(again)
            if game == "first":
                again.click()
        # New game keeps the challenge with a fresh number a teacher can read out.
        self.driver.find_element(By.ID, "new-game").click()
        for _ in range(100):
            if self.address_query()["seed"] != str(SEED):
                break
            time.sleep(0.05)
        fresh = self.address_query()
        self.assertEqual({**fresh, "seed": "1"}, {"seed": "1", "days": "1", "goal": "100", "difficulty": "Medium"})
        self.assertTrue(1 <= int(fresh["seed"]) <= 99999, fresh)
        self.assertEqual(self.game_name(), f"Game {fresh['seed']} · 1 day · goal $100 · Medium")
        # Without a number in the address the page picks one of at most five digits.
        for _ in range(5):
            self.open()
            self.assertTrue(1 <= int(self.address_query()["seed"]) <= 99999, self.driver.current_url)
        self.assertEqual(self.console_errors(), [])

    def address_query(self):
        return dict(urllib.parse.parse_qsl(urllib.parse.urlsplit(self.driver.current_url).query))

    def test_a_challenge_the_game_cannot_take_is_told_with_the_same_game_without_it(self):
        refusals = [
            ("days=2.5", "The days in this link must be a whole number of days from 1 to 2147483647."),
            ("goal=%2450", "The goal in this link must be an amount of dollars of at least 1, such as 50 or 12.5."),
            ("difficulty=very+hard", "The difficulty in this link must be one word: Easy, Medium, Hard, Expert or any other."),
        ]
        for setting, told in refusals:
            with self.subTest(setting=setting):
                self.open(f"?seed={SEED}&{setting}&days=1")
                line = self.driver.find_element(By.ID, "challenge-error")
                self.wait_until_shown(line)
                self.assertEqual(line.get_attribute("role"), "alert")
                self.assertEqual(line.text, f"{told} Play Game {SEED} without it")
                self.assertEqual("".join(self.screen()["rows"]).strip(), "", "the terminal shows the game's own error")
        # The control plays the same number and the rest of the challenge.
        line.find_element(By.TAG_NAME, "button").click()
        self.waits = 0
        self.wait_for_key_wait()
        self.assertEqual(difference(self.screen(), expected("game", str(SEED), str(ROWS), "no")[0]), "")
        self.assertEqual(self.address_query(), {"seed": str(SEED), "days": "1"})
        self.assertEqual(self.game_name(), f"Game {SEED} · 1 day")
        self.assertEqual(self.driver.find_elements(By.ID, "challenge-error"), [])
        self.assertEqual(self.console_errors(), [])

    def test_the_title_leaves_the_page_free(self):
        self.open()
        self.driver.execute_cdp_cmd("Performance.enable", {})
        self.driver.execute_async_script("""
            const done = arguments[0];
            const check = () => window.game && window.game.firstFrameDrawn !== undefined ? done() : setTimeout(check, 10);
            check();""")
        before = self.busy_seconds()
        started = time.monotonic()
        time.sleep(1)
        self.shoot("title")
        # A resize while the title plays is followed at once: the font fits the new window.
        font = self.driver.execute_script("return window.terminal.options.fontSize")
        self.driver.set_window_size(600, 500)
        time.sleep(0.5)
        waits = self.driver.execute_script("return window.game.keyWaits || 0")
        self.assertEqual(waits, 0, "the title was over before the resize was seen")
        self.assertLess(self.driver.execute_script("return window.terminal.options.fontSize"), font)
        self.wait_for_key_wait()
        busy = self.busy_seconds() - before
        elapsed = time.monotonic() - started
        # Sleeping in a busy loop would keep the page's thread busy the whole title.
        self.assertLess(busy / elapsed, 0.25, f"{busy:.2f} s busy in {elapsed:.2f} s of title")
        self.assertEqual(self.console_errors(), [])

    def busy_seconds(self):
        """The time the page's main thread has spent on tasks (script, layout, paint) so far."""
        metrics = self.driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
        return next(metric["value"] for metric in metrics if metric["name"] == "TaskDuration")


if __name__ == "__main__":
    unittest.main(verbosity=2)
