"""No game is lost in the browser tab: a reload comes back to the wait the player left (the
tab's session keeps the game's keys, which the page plays again at its start), only in that tab,
and only until Play again or New game; New game asks first while a game is under way.

Run by scripts/checks/browser.sh as test_browser.py is, with the same SWEETSIP_SITE and
SWEETSIP_BUILD."""

import time
import unittest
from urllib.parse import parse_qs, urlsplit

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from chromium import serve, start_chromium
from test_browser import (READ_SCREEN, ROWS, SEED, SITE, WAIT_FOR_COUNT_UP, WAIT_FOR_KEY_WAIT, difference,
                          expected)

# Two days, the first closed: no rules, a name, two days, a goal, the difficulty, the stand
# closed; then the second day open (a chore, sugar, water and lemons, a price), and no second game.
TWO_DAYS = ["no", "Sam", "2", "100", "1", "yes", "no", "1", "1", "2", "2", "50", "no"]
# The waits of that game a reload is tried at: the pauses after closing the stand, the second
# day's first question after the closed day, a question with the day's answers on the screen, and
# the pause after the count-up that a key cut short.
PAUSE_AFTER_CLOSING, AFTER_A_CLOSED_DAY, AMID_THE_DAY, AFTER_THE_COUNT_UP = 6, 8, 12, 16


def setUpModule():
    global server, base
    server, base = serve(SITE)


def tearDownModule():
    server.shutdown()
    server.server_close()


class KeptGameTest(unittest.TestCase):
    def setUp(self):
        self.driver = start_chromium(console_log=True)
        self.driver.set_script_timeout(60)
        self.waits = 0

    def tearDown(self):
        self.driver.quit()

    def wait_for_key_wait(self):
        self.waits = self.driver.execute_async_script(WAIT_FOR_KEY_WAIT, self.waits + 1)

    def reloaded(self, how=None):
        """The page loaded again (a reload, or `how`), up to its first wait for a key."""
        (how or self.driver.refresh)()
        self.waits = 0
        self.wait_for_key_wait()

    def screen(self):
        return self.driver.execute_async_script(READ_SCREEN)

    def type(self, keys):
        self.driver.find_element(By.CSS_SELECTOR, ".xterm-helper-textarea").send_keys(keys)

    def answer(self, want, answer):
        self.type(answer + Keys.ENTER if want["kind"] == "read" else " ")

    def seed_in_address(self):
        return parse_qs(urlsplit(self.driver.current_url).query)["seed"][0]

    def play(self, screens, answers, reload_at=()):
        """Plays the waits in order, each as the terminal shows it, up to the question after the
        last answer; at each wait in reload_at, the page is reloaded first and must come back to
        that screen."""
        answers = iter(answers)
        for step, want in enumerate(screens):
            if want["keyInCountUp"]:  # a key once the count-up has begun ends it at once
                self.driver.execute_async_script(WAIT_FOR_COUNT_UP)
                self.type(" ")
            self.wait_for_key_wait()
            self.assertEqual(difference(self.screen(), want), "", f"at wait {step}")
            if step in reload_at:
                self.reloaded()
                self.assertEqual(difference(self.screen(), want), "", f"reloaded at wait {step}")
            if want["kind"] == "read" and (answer := next(answers, None)) is None:
                return  # the answers are over: the game has shown all it shows for them
            self.answer(want, answer if want["kind"] == "read" else None)

    def test_a_reload_comes_back_to_the_wait_left_and_the_game_plays_on_from_there(self):
        cases = [
            ("a game", f"?seed={SEED}", TWO_DAYS,
             {PAUSE_AFTER_CLOSING, AFTER_A_CLOSED_DAY, AMID_THE_DAY, AFTER_THE_COUNT_UP}),
            # The days the class's link sets are answered by the game itself, and again after a
            # reload: they are not kept as the player's keys.
            ("a class's game", f"?seed={SEED}&days=2", TWO_DAYS[:2] + TWO_DAYS[3:], {2, AFTER_A_CLOSED_DAY - 1}),
        ]
        for name, query, answers, reload_at in cases:
            with self.subTest(name):
                screens = expected("game", str(SEED), str(ROWS), *TWO_DAYS)
                if "days=" in query:  # no wait at the days' question
                    del screens[2]
                self.driver.get(base + query)
                self.waits = 0
                self.play(screens, answers, reload_at)
        self.assertEqual(self.console_errors(), [])

    def test_keys_typed_during_the_replay_go_to_the_wait_it_ends_at(self):
        screens = expected("game", str(SEED), str(ROWS), *TWO_DAYS[:4])
        self.driver.get(base + f"?seed={SEED}")
        self.play(screens[:3], TWO_DAYS)
        # Typed as the page loads again, before and during the replay: nothing lost, nothing
        # out of order, nothing answering a question already answered.
        self.driver.refresh()
        self.driver.switch_to.active_element.send_keys("100")
        self.waits = 0
        self.wait_for_key_wait()
        self.type(Keys.ENTER)
        self.wait_for_key_wait()
        self.assertEqual(difference(self.screen(), screens[4]), "")

    def test_only_this_tab_and_only_this_game_come_back(self):
        screens = expected("game", str(SEED), str(ROWS), *TWO_DAYS[:2])
        self.driver.get(base + f"?seed={SEED}")
        self.play(screens[:2], TWO_DAYS)
        self.wait_for_key_wait()
        # Another tab at the same address starts the game from its title.
        first_tab = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        self.reloaded(lambda: self.driver.get(base + f"?seed={SEED}"))
        self.assertEqual(difference(self.screen(), screens[0]), "", "a fresh tab")
        self.driver.close()
        self.driver.switch_to.window(first_tab)
        # Play again starts afresh, and what it plays is kept from then on.
        self.type(Keys.CONTROL + "d")
        again = self.driver.find_element(By.ID, "play-again")
        for _ in range(100):
            if again.is_displayed():
                break
            time.sleep(0.05)
        again.click()
        self.waits = 0
        self.wait_for_key_wait()
        self.reloaded()
        self.assertEqual(difference(self.screen(), screens[0]), "", "reloaded after Play again")
        self.answer(screens[0], "no")
        self.wait_for_key_wait()
        self.reloaded()
        self.assertEqual(difference(self.screen(), screens[1]), "", "the game after Play again, reloaded")
        # So does New game, at its own number.
        self.new_game().click()
        self.driver.find_element(By.CSS_SELECTOR, '#leave-game button[value="leave"]').click()
        self.wait_for_new_number(str(SEED))
        self.reloaded()
        self.assertEqual(difference(self.screen(), screens[0]), "", "reloaded after New game")

    def new_game(self):
        return self.driver.find_element(By.ID, "new-game")

    def wait_for_new_number(self, old):
        for _ in range(200):
            if self.seed_in_address() != old:
                return
            time.sleep(0.05)
        self.fail("New game kept the game's number")

    def dialog_open(self):
        return self.driver.execute_script("return document.getElementById('leave-game').open")

    def eventually(self, look, want):
        """What look() gives once it gives want, or at the end of a few seconds."""
        for _ in range(100):
            if (seen := look()) == want:
                break
            time.sleep(0.05)
        return seen

    def active_id(self):
        return self.driver.execute_script("const a = document.activeElement; return a.id || a.textContent")

    def test_new_game_asks_first_while_a_game_is_under_way(self):
        screens = expected("game", str(SEED), str(ROWS), *TWO_DAYS[:3])
        self.driver.get(base + f"?seed={SEED}")
        self.play(screens[:1], TWO_DAYS)
        self.wait_for_key_wait()
        # By the keyboard: Enter on New game asks, with the focus in the dialog on keeping the game.
        self.new_game().send_keys(Keys.ENTER)
        self.assertTrue(self.dialog_open())
        self.assertEqual(self.driver.find_element(By.ID, "leave-question").text,
                         f"Leave Game {SEED} and start a new game?")
        self.assertEqual(self.active_id(), "Keep playing")
        # Escape keeps the game, as it was, and gives the focus back; the game takes answers on.
        self.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
        self.assertFalse(self.dialog_open())
        self.assertEqual(self.eventually(self.active_id, "new-game"), "new-game")
        self.assertEqual(self.seed_in_address(), str(SEED))
        self.assertEqual(difference(self.screen(), screens[1]), "")
        self.answer(screens[1], TWO_DAYS[1])
        self.wait_for_key_wait()
        self.assertEqual(difference(self.screen(), screens[2]), "")
        # Saying so starts a game of a new number.
        self.new_game().send_keys(Keys.ENTER)
        self.driver.switch_to.active_element.send_keys(Keys.SHIFT + Keys.TAB)
        self.assertEqual(self.active_id(), "Start a new game")
        self.driver.switch_to.active_element.send_keys(Keys.ENTER)
        self.wait_for_new_number(str(SEED))
        self.waits = 0
        self.wait_for_key_wait()
        self.assertEqual(self.driver.find_element(By.ID, "game-name").text, f"Game {self.seed_in_address()}")
        self.assertEqual(difference(self.screen(), screens[0]), "")
        # Nothing is under way at the first question, nor once a game has ended: no question.
        fresh = self.seed_in_address()
        self.new_game().send_keys(Keys.ENTER)
        self.wait_for_new_number(fresh)
        fresh = self.seed_in_address()
        self.waits = 0
        self.wait_for_key_wait()
        self.type(Keys.CONTROL + "d")
        self.driver.execute_async_script("""
            const done = arguments[0];
            const check = () => document.getElementById('play-again').hidden ? setTimeout(check, 20) : done();
            check();""")
        self.new_game().send_keys(Keys.ENTER)
        self.wait_for_new_number(fresh)
        self.assertFalse(self.dialog_open())
        self.assertEqual(self.console_errors(), [])

    def console_errors(self):
        return [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]


if __name__ == "__main__":
    unittest.main(verbosity=2)
