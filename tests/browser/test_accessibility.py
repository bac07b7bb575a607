"""The page as assistive technology meets it: headless Chromium's accessibility tree, read through
DevTools (Accessibility.getFullAXTree), and axe-core's rules run in the page.

A seeded one-day game is played through the answer field. At every wait, and at the end, the
page's log gains exactly one entry, the game's own transcript of that wait (the terminal
build's, from build/tests/expected_screens); the answer field is named by the question; the
terminal's grid tells nothing of its own. The page breaks none of axe-core's WCAG 2.2 AA and
best-practice rules, with its text view hidden or shown, at 320 px and on a phone held sideways,
where the page's heading names the game; and the keyboard's focus goes round every control.

Run by scripts/checks/browser.sh after test_browser.py, with the same SWEETSIP_SITE and
SWEETSIP_BUILD, and AXE (axe.min.js, from tests/browser/node_modules)."""

import os
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from chromium import open_afresh, serve, start_chromium
from test_browser import ONE_DAY, SEED, SITE, WAIT_FOR_COUNT_UP, WAIT_FOR_KEY_WAIT, expected

AXE = os.environ.get("AXE", os.path.join(os.path.dirname(__file__), "node_modules", "axe-core", "axe.min.js"))
AXE_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"]

RUN_AXE = """
const [tags, done] = arguments;
axe.run(document, {runOnly: {type: "tag", values: tags}})
   .then(found => done(found.violations.map(rule => `${rule.id}: ${rule.nodes.map(node => node.target).join(" ")}`)));
"""


class AccessibilityTree:
    """One reading of the page's accessibility tree: the nodes assistive technology is given."""

    def __init__(self, driver):
        self.nodes = {node["nodeId"]: node for node in driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]}

    @staticmethod
    def role(node):
        return node["role"]["value"]

    @staticmethod
    def name(node):
        return node.get("name", {}).get("value", "")

    def children(self, node):
        """The exposed children, through the ignored nodes between."""
        for child_id in node.get("childIds", []):
            child = self.nodes.get(child_id)
            if child is None:
                continue
            if child.get("ignored"):
                yield from self.children(child)
            else:
                yield child

    def text(self, node):
        if self.role(node) == "StaticText":
            return self.name(node)
        return "".join(self.text(child) for child in self.children(node))

    def exposed(self, role):
        return [node for node in self.nodes.values() if not node.get("ignored") and self.role(node) == role]

    def log_entries(self):
        (log,) = self.exposed("log")
        return [self.text(entry) for entry in self.children(log)]

    def text_outside_log(self):
        """Every text exposed outside the log and the labels (the answer field's is the question), one a line."""
        inside = set()
        stack = self.exposed("log") + self.exposed("LabelText")
        while stack:
            node = stack.pop()
            inside.add(node["nodeId"])
            stack.extend(self.nodes[child] for child in node.get("childIds", []) if child in self.nodes)
        return "\n".join(self.name(node) for node in self.exposed("StaticText") if node["nodeId"] not in inside)


def setUpModule():
    global server, base, driver
    server, base = serve(SITE)
    driver = start_chromium(console_log=True)
    driver.set_script_timeout(60)


def tearDownModule():
    driver.quit()
    server.shutdown()
    server.server_close()


class AccessibilityTest(unittest.TestCase):
    def wait_for_key_wait(self, waits):
        return driver.execute_async_script(WAIT_FOR_KEY_WAIT, waits)

    def screen_rows(self):
        return driver.execute_script("""
            const buffer = window.terminal.buffer.active;
            return Array.from({length: window.terminal.rows}, (_, y) => buffer.getLine(y).translateToString(true));""")

    def answer(self, text):
        driver.find_element(By.ID, "answer").send_keys(text + Keys.ENTER)

    def check_told(self, step, told, answered):
        """The log holds the entries told up to this wait, each question followed by its answer,
        the grid none of its rows, and the answer field and whatever field has the focus are
        named by the question waited at (by the answer field's own word at the end of a game)."""
        for _ in range(40):  # the tree follows the page's changes within a frame or two
            tree = AccessibilityTree(driver)
            if len(tree.log_entries()) > step:
                break
            time.sleep(0.05)
        self.assertEqual(tree.log_entries(), [entry["text"] + (f" {answer}" if answer else "")
                                              for entry, answer in zip(told[:step + 1], answered + [""])],
                         f"at wait {step}")
        name = told[step]["question"] or "Answer"
        self.assertEqual(driver.find_element(By.ID, "answer").accessible_name, name)
        if step < len(told) - 1:
            self.assertEqual(driver.switch_to.active_element.accessible_name, name, f"the focused field at wait {step}")
        outside = tree.text_outside_log()
        for row in self.screen_rows():
            if len(row.strip()) >= 8:
                self.assertNotIn(row.strip(), outside, f"at wait {step}: a row of the grid is exposed")

    def test_a_seeded_day_is_told_once_at_every_wait(self):
        """The first answers are typed where the page puts the focus: the first during the title,
        into the answer field, whose text goes on to the game as the focus moves to the terminal
        at the first question; the second in the terminal. The rest go in the answer field, where
        a pause goes on at a key (Space, which would otherwise go into the field) and the field
        keeps the focus."""
        screens = expected("game", str(SEED), "27", *ONE_DAY)
        told = expected("transcript", str(SEED), "27", *ONE_DAY)
        self.assertEqual(len(told), len(screens) + 1, "an entry at every wait and one at the end")
        answers = iter(ONE_DAY)
        answered = []  # after each entry told so far: its answer, "" at a pause
        in_terminal = 2
        open_afresh(driver, base + f"?seed={SEED}")
        self.assertEqual(driver.switch_to.active_element.get_attribute("id"), "answer", "the focus during the title")
        typed_ahead = next(answers)
        ActionChains(driver).send_keys(typed_ahead).perform()
        for step, want in enumerate(screens):
            if want["keyInCountUp"]:  # as a player may, cut the count-up short
                driver.execute_async_script(WAIT_FOR_COUNT_UP)
                self.answer("")
            self.wait_for_key_wait(step + 1)
            self.check_told(step, told, answered)
            answer = (typed_ahead if step == 0 else next(answers)) if want["kind"] == "read" else ""
            if step < in_terminal:
                self.assertEqual(driver.switch_to.active_element.get_attribute("class"), "xterm-helper-textarea")
                ActionChains(driver).send_keys((answer if step > 0 else "") + Keys.ENTER).perform()
            elif want["kind"] == "pause":
                field = driver.find_element(By.ID, "answer")
                field.send_keys(Keys.SPACE)
                self.assertEqual((field.get_attribute("value"), driver.switch_to.active_element.get_attribute("id")),
                                 ("", "answer"), "Space at a pause goes into the answer field or takes its focus")
            else:
                self.answer(answer)
            answered.append(answer)
        for _ in range(100):
            if driver.find_element(By.ID, "play-again").is_displayed():
                break
            time.sleep(0.05)
        self.check_told(len(screens), told, answered)
        self.assertEqual([entry["message"] for entry in driver.get_log("browser") if entry["level"] == "SEVERE"], [])

    def heading(self, browser=None):
        """What a screen reader hears of the page's one heading."""
        (heading,) = AccessibilityTree(browser or driver).exposed("heading")
        return AccessibilityTree.name(heading)

    def axe_violations(self, browser=None):
        browser = browser or driver
        if not browser.execute_script("return typeof axe !== 'undefined'"):
            with open(AXE, encoding="utf-8") as source:
                browser.execute_script(source.read())
        return browser.execute_async_script(RUN_AXE, AXE_TAGS)

    def test_no_rule_is_broken_with_the_text_view_hidden_or_shown_even_at_320_pixels(self):
        open_afresh(driver, base + f"?seed={SEED}")
        self.wait_for_key_wait(1)
        for step, answer in enumerate(ONE_DAY[:4]):  # up to the longest question, the difficulty
            self.answer(answer)
            self.wait_for_key_wait(step + 2)
        self.assertEqual(self.axe_violations(), [], "with the text view hidden")
        self.assertEqual(self.heading(), f"Sweetsipcorner Game {SEED}")
        switch = driver.find_element(By.ID, "text-view")
        log = driver.find_element(By.ID, "transcript")
        self.assertFalse(log.is_displayed() and log.size["height"] > 1, "the log is seen before it is asked for")
        switch.click()
        self.assertEqual(switch.get_attribute("aria-pressed"), "true")
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": 320, "height": 640, "deviceScaleFactor": 1, "mobile": False})
        try:
            time.sleep(0.3)
            self.assertGreater(log.size["height"], 50)
            overflow = driver.execute_script("""
                const page = document.documentElement, log = document.getElementById("transcript");
                return [page.scrollWidth - page.clientWidth, log.scrollWidth - log.clientWidth].map(over => Math.max(over, 0));""")
            self.assertEqual(overflow, [0, 0], "the page or the log scrolls sideways at 320 px")
            self.assertEqual(self.axe_violations(), [], "with the text view shown at 320 px")
            self.assertEqual(self.heading(), f"Sweetsipcorner Game {SEED}")
        finally:
            driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        driver.refresh()  # the text view stays shown at the next visit, until switched off
        switch = driver.find_element(By.ID, "text-view")
        self.assertEqual(switch.get_attribute("aria-pressed"), "true")
        switch.click()
        self.assertEqual(switch.get_attribute("aria-pressed"), "false")
        self.assertFalse(driver.find_element(By.ID, "transcript").size["height"] > 1)

    def test_the_log_is_found_by_its_regions_name_and_has_none_of_its_own(self):
        # A screen reader says a live region's own name before each entry it tells.
        open_afresh(driver, base + f"?seed={SEED}")
        self.wait_for_key_wait(1)
        tree = AccessibilityTree(driver)
        (log,) = tree.exposed("log")
        self.assertEqual((AccessibilityTree.name(log), log.get("description", {}).get("value", "")), ("", ""))
        (region,) = [node for node in tree.exposed("region") if AccessibilityTree.name(node) == "Game text"]
        self.assertIn(log["nodeId"], [child["nodeId"] for child in tree.children(region)])

    def test_no_rule_is_broken_on_a_phone_held_sideways(self):
        # The touch keys show, and the title gives its room to the terminal.
        phone = start_chromium(phone=(844, 390, 2))
        try:
            phone.set_script_timeout(60)
            phone.get(base + f"?seed={SEED}")
            phone.execute_async_script(WAIT_FOR_KEY_WAIT, 1)
            # At each size a phone is held sideways at, the keys beside the terminal.
            for width, height in ((844, 390), (740, 360), (667, 375)):
                phone.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": width, "height": height, "deviceScaleFactor": 3, "mobile": True})
                self.assertEqual(self.axe_violations(phone), [], f"at {width}x{height}")
            self.assertEqual(self.heading(phone), f"Sweetsipcorner Game {SEED}")
        finally:
            phone.quit()

    def test_the_ledger_fits_a_phone_held_either_way_and_breaks_no_rule(self):
        # Rows handed to the page as the game hands them, each as its day ends.
        header = ("\ufeffrun,game,seed,name,difficulty,days,goal,day,weather,stand,chore,event,sugar_price,"
                  "water_price,lemon_price,sugar_bought,water_bought,lemons_bought,glass_price,glasses_sold,"
                  "income,start_cash,cash,answers\r\n")
        rows = [f'1,1,{SEED},Ann,Easy,3,100,{day},sunny,open,Mom: Go to school.,"The stand next door sold out, '
                f'so the street is yours.",0.52,0.10,0.21,1.00,8.00,4.00,0.40,{10 + day},{4 + day}.00,15.00,'
                f'{19 + day}.00,"1\n1 8 4\n40"\r\n' for day in (1, 2, 3)]
        phone = start_chromium(phone=(844, 390, 2))
        try:
            phone.set_script_timeout(60)
            phone.get(base + f"?seed={SEED}")
            phone.execute_async_script(WAIT_FOR_KEY_WAIT, 1)
            for row in [header] + rows:
                phone.execute_script("takeLedgerRow(arguments[0])", row)
            phone.execute_async_script("""
                const done = arguments[arguments.length - 1];
                const check = () => document.querySelectorAll("#ledger-table tbody tr").length === 3
                    ? done() : setTimeout(check, 20);
                check();""")
            for width, height in ((844, 390), (667, 375), (390, 844)):
                phone.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": width, "height": height, "deviceScaleFactor": 3, "mobile": True})
                across = phone.execute_script(
                    "return [document.documentElement.scrollWidth, document.documentElement.clientWidth]")
                self.assertLessEqual(across[0], across[1], f"the page runs wider than the phone at {width}x{height}")
                self.assertEqual(self.axe_violations(phone), [], f"at {width}x{height}")
        finally:
            phone.quit()

    def test_an_answer_longer_than_the_game_keeps_is_told_once(self):
        # 5,000 characters from the answer field reach the game in pieces, and it keeps 4,096 of
        # them: the log tells the name's question, then the next question, and nothing between.
        open_afresh(driver, base + f"?seed={SEED}")
        self.wait_for_key_wait(1)
        self.answer("no")
        self.wait_for_key_wait(2)
        field = driver.find_element(By.ID, "answer")
        driver.execute_script("arguments[0].value = arguments[1]", field, "A" * 5000)
        field.send_keys(Keys.ENTER)
        self.wait_for_key_wait(3)
        time.sleep(0.5)  # an entry more would come within a frame or two
        # Read from the page: an empty entry is no node of the accessibility tree, yet a gap in the text view.
        entries = driver.execute_script("return [...document.getElementById('transcript').children].map(entry => entry.textContent)")
        self.assertNotIn("", entries)
        self.assertEqual(len(entries), 3, [entry[:60] for entry in entries])
        self.assertTrue(entries[1].startswith("Please enter a name:"), entries[1][:60])
        self.assertTrue(entries[2].endswith("How many days would you like to run the stand for?"), entries[2][:60])

    def test_tab_goes_round_every_control(self):
        open_afresh(driver, base)
        self.wait_for_key_wait(1)
        controls = driver.execute_script("""
            return Array.from(document.querySelectorAll("button, input, textarea, select, a[href], [tabindex]"))
                .filter(element => element.tabIndex >= 0 && !element.disabled && element.getClientRects().length > 0)
                .map(element => element.id || element.className);""")
        focused = []
        driver.execute_script("document.activeElement.blur()")
        for _ in range(2 * len(controls) + 2):
            ActionChains(driver).send_keys(Keys.TAB).perform()
            focused.append(driver.execute_script("const element = document.activeElement; return element.id || element.className"))
        self.assertEqual(sorted(set(focused) - {""}), sorted(controls), "Tab does not reach every control, or only them")
        self.assertEqual(focused[:len(controls)], focused[len(controls) + 1:2 * len(controls) + 1],
                         "Tab does not go round the controls in one order")


if __name__ == "__main__":
    unittest.main(verbosity=2)
