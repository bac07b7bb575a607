"""The page at every window size and on touch screens, in headless Chromium: the underscores of
the store box and of a banner drawn whole at every size and pixel ratio (read from the screen's
pixels), a seeded day played by taps on a phone showing what the terminal build shows, the
answer field taking composed words exactly, keys typed anywhere reaching the game, the
font and keys measured at phone and tablet sizes, and nothing the page adds (a note, Play
again, a scrollbar) moving the terminal or cutting a row, nor a key, nor a word on a key.

Run by scripts/checks/browser.sh, as test_browser.py is, with the same SWEETSIP_SITE and
SWEETSIP_BUILD."""

import os
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from chromium import serve, start_chromium
from test_browser import BUILD, READ_SCREEN, SEED, WAIT_FOR_KEY_WAIT, difference, expected

SITE = os.environ.get("SWEETSIP_SITE", "build-web/site")
# A one-day game as a phone plays it: the difficulty by its word key.
ONE_DAY = ["no", "Sam", "1", "100", "Easy", "no", "1", "1", "2", "2", "50", "no"]
# The same with the rules read first: every pause of a game.
RULES_DAY = ["yes"] + ONE_DAY[1:]
# Phones held sideways, in CSS px.
SIDEWAYS = [(844, 390, 3), (740, 360, 3), (667, 375, 3)]
WINDOWS = [(1280, 800), (1280, 720), (1100, 700), (1366, 768), (1440, 900), (1920, 1080), (844, 390), (600, 420),
           (768, 1024)]
PHONE = (844, 390, 3)
TABLET = (768, 1024, 2)
UPRIGHT = (390, 844, 3)

# The largest share of one pixel row of a clip of the screen drawn in a colour (or a darker
# shade of it, as the edges of a glyph are), for every pixel row.
COLOUR_ROWS = """
const [url, colour, done] = arguments;
const image = new Image();
image.onload = () => {
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, image.width, image.height).data;
    const shares = [];
    for (let y = 0; y < image.height; y++) {
        let count = 0;
        for (let x = 0; x < image.width; x++) {
            const pixel = data.slice((y * image.width + x) * 4, (y * image.width + x) * 4 + 3);
            const strength = Math.max(...pixel);
            const shade = (value, i) => Math.abs(value - colour[i] * strength / 255) <= 48;
            if (strength >= 64 && pixel.every(shade)) count++;
        }
        shares.push(count / image.width);
    }
    done(shares);
};
image.src = url;
"""

# Until the font has stayed the same for a few frames: the page fits it over the next frames.
SETTLED = """
const done = arguments[arguments.length - 1];
let last = -1, same = 0;
const check = () => {
    const size = window.terminal ? window.terminal.options.fontSize : 0;
    same = size === last ? same + 1 : 0;
    last = size;
    if (same >= 3) done(size); else requestAnimationFrame(check);
};
check();
"""

# The phone's keyboard opened: what is seen of the page is that many CSS px from its top.
KEYBOARD_OPEN = """
const [height, done] = arguments;
Object.defineProperty(visualViewport, "height", { get: () => height, configurable: true });
visualViewport.dispatchEvent(new Event("resize"));
requestAnimationFrame(() => requestAnimationFrame(done));
"""

# Sets the terminal's font, once it is drawn.
SET_FONT = """
const [size, done] = arguments;
window.terminal.options.fontSize = size;
requestAnimationFrame(() => requestAnimationFrame(done));
"""

# The font of the terminal's rows in CSS px, as drawn.
FONT_SIZE = "return parseFloat(getComputedStyle(document.querySelector('.xterm-rows')).fontSize)"

# Records what reaches the game from the page's terminal, whatever sent it.
RECORD_SENT = "window.sent = []; window.terminal.onData(data => window.sent.push(data));"


def setUpModule():
    global server, base
    server, base = serve(SITE)


def tearDownModule():
    server.shutdown()
    server.server_close()


class PageTest(unittest.TestCase):
    """One browser for all the cases of a class; each case opens the page afresh."""
    phone = None

    @classmethod
    def setUpClass(cls):
        cls.driver = start_chromium(console_log=True, phone=cls.phone)
        cls.driver.set_script_timeout(60)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def open(self, query=""):
        self.driver.get(base + query)
        self.waits = 0
        self.wait_for_key_wait()

    def wait_for_key_wait(self):
        self.waits = self.driver.execute_async_script(WAIT_FOR_KEY_WAIT, self.waits + 1)

    def screen(self):
        return self.driver.execute_async_script(READ_SCREEN)

    def resize(self, width, height, ratio):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": self.phone is not None})
        self.driver.execute_async_script(SETTLED)

    def sent(self):
        return self.driver.execute_script("return window.sent")

    def console_errors(self):
        return [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]


class WindowSizeTest(PageTest):
    def colour_drawn_across(self, row, column, columns, colour):
        """The largest share of a pixel row, from the top of the cell row to half a row below it,
        drawn in the colour across the columns."""
        box = self.driver.execute_script("""
            const [row, column, columns] = arguments;
            const element = document.querySelector(".xterm-rows").children[row];
            element.scrollIntoView({ block: "center" });
            const rect = element.getBoundingClientRect(), width = rect.width / window.terminal.cols;
            return { x: rect.left + column * width, y: rect.top, width: columns * width, height: rect.height * 1.5,
                     scale: 1 };
        """, row, column, columns)
        shot = self.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png", "clip": box})
        return max(self.driver.execute_async_script(COLOUR_ROWS, "data:image/png;base64," + shot["data"], colour))

    # Every window size at pixel ratios 1 and 2; for the store box also every font size the page
    # may choose (the font's underscore falls below its rounded metrics at some and not at others).
    WINDOW_SIZES = [(width, height, ratio, None) for width, height in WINDOWS for ratio in (1, 2)]
    FONT_SIZES = [(1920, 1080, ratio, font) for font in range(10, 33) for ratio in (1, 2)]

    def test_underscores_show_whole_at_every_window_size_and_pixel_ratio(self):
        screens = expected("game", str(SEED), "27", *ONE_DAY)
        # The store box's top edge in bright green, and the top of the YOU LOSE banner in white.
        edges = {8: (10, 0, 34, [0, 255, 0], self.WINDOW_SIZES + self.FONT_SIZES),
                 14: (0, 8, 6, [255, 255, 255], self.WINDOW_SIZES)}
        self.assertEqual(screens[8]["rows"][10][:34], "_" * 34)
        self.assertEqual(screens[14]["rows"][0][8:14], "_" * 6)
        self.open(f"?seed={SEED}")
        field = self.driver.find_element(By.CSS_SELECTOR, ".xterm-helper-textarea")
        answers = iter(ONE_DAY)
        for step, want in enumerate(screens[:15]):
            if step:
                self.wait_for_key_wait()
            self.assertEqual(difference(self.screen(), want), "", f"at wait {step}")
            if step in edges:
                row, column, columns, colour, sizes = edges[step]
                for width, height, ratio, font in sizes:
                    with self.subTest(wait=step, window=f"{width}x{height}", ratio=ratio, font=font):
                        self.resize(width, height, ratio)
                        if font:
                            self.driver.execute_async_script(SET_FONT, font)
                        self.assertGreater(self.colour_drawn_across(row, column, columns, colour), 0.9)
                self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
            field.send_keys(next(answers) + Keys.ENTER if want["kind"] == "read" else " ")
        self.assertEqual(self.console_errors(), [])

    def test_keys_typed_after_a_click_beside_the_terminal_reach_the_game(self):
        self.open()
        self.driver.execute_script(RECORD_SENT)
        self.driver.find_element(By.ID, "hint").click()
        ActionChains(self.driver).send_keys("no" + Keys.ENTER).perform()
        self.wait_for_key_wait()
        self.assertEqual("".join(self.sent()), "no\r")
        self.assertTrue(self.screen()["rows"][0].startswith("Please enter a name:"))


class PhoneTest(PageTest):
    phone = PHONE

    def setUp(self):
        self.resize(*PHONE)

    def tap(self, element):
        """A finger's tap at the middle of the element."""
        x, y = self.driver.execute_script("""
            arguments[0].scrollIntoView({ block: "nearest" });
            const rect = arguments[0].getBoundingClientRect();
            return [rect.left + rect.width / 2, rect.top + rect.height / 2];""", element)
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                    {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def key(self, name):
        return self.driver.find_element(By.CSS_SELECTOR, f"#keys [data-key='{name}']")

    def sideways_layout(self):
        """Where the grid, the answer field, its label and each key shown stand, and the font."""
        return self.driver.execute_script("""
            const place = element => { const r = element.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
            const shown = [...document.querySelectorAll("#keys button")].filter(key => key.checkVisibility({ visibilityProperty: true }));
            return { grid: place(document.querySelector(".xterm-screen")), field: place(document.getElementById("answer")),
                     label: place(document.querySelector("label[for=answer]")), view: [0, 0, innerWidth, innerHeight],
                     font: parseFloat(getComputedStyle(document.querySelector(".xterm-rows")).fontSize),
                     keys: Object.fromEntries(shown.map(key => [key.dataset.key, place(key)])) };""")

    def type_in_answer_field(self, text):
        """As a phone keyboard types a word: composed, then committed; then its Enter."""
        self.tap(self.driver.find_element(By.ID, "answer"))
        self.driver.execute_cdp_cmd("Input.imeSetComposition", {"text": text, "selectionStart": len(text),
                                                                "selectionEnd": len(text)})
        self.driver.execute_cdp_cmd("Input.insertText", {"text": text})
        for kind in ("keyDown", "keyUp"):
            self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": kind, "key": "Enter", "code": "Enter",
                                                                   "windowsVirtualKeyCode": 13, "text": "\r"})

    def test_a_seeded_day_with_the_rules_played_by_taps_held_sideways(self):
        # Every pause goes on by a tap on the terminal; the whole grid, the answer field and its
        # label and every key are in view beside one another at every wait, each key in one place.
        screens = expected("game", str(SEED), "27", *RULES_DAY)
        for phone in SIDEWAYS:
            with self.subTest(phone=phone):
                # A browser of each size: chromedriver gives a page its phone's size again at
                # every navigation, over a size set before it (and, on a busy machine, after the
                # page has fitted itself to that size).
                self.driver = start_chromium(console_log=True, phone=phone)
                try:
                    self.driver.set_script_timeout(60)
                    self.play_by_taps(screens, RULES_DAY, self.check_sideways_layout)
                finally:
                    self.driver.quit()
                    del self.driver  # the class's browser again

    def check_sideways_layout(self, step, want):
        def inside(inner, outer):
            return inner[0] >= outer[0] and inner[1] >= outer[1] and inner[2] <= outer[2] and inner[3] <= outer[3]

        def apart(one, other):
            return one[2] <= other[0] or other[2] <= one[0] or one[3] <= other[1] or other[3] <= one[1]
        layout = self.sideways_layout()
        self.assertGreaterEqual(layout["font"], 11)
        for name in ("grid", "field", "label"):
            self.assertTrue(inside(layout[name], layout["view"]), f"the {name} out of view at wait {step}")
        for name, place in layout["keys"].items():
            self.assertTrue(inside(place, layout["view"]), f"{name} out of view at wait {step}")
            self.assertTrue(apart(place, layout["grid"]), f"{name} covers the terminal at wait {step}")
            self.assertGreaterEqual(min(place[2] - place[0], place[3] - place[1]), 44, name)
        # The pad as at the first wait; the difficulty words, at their question, in a place of their own.
        first = self.first_layout.setdefault("keys", layout["keys"])
        for name, place in layout["keys"].items():
            if name in first:
                self.assertEqual(place, first[name], f"{name} moved at wait {step}")
            else:
                self.assertTrue(all(apart(place, pad) for pad in first.values()), f"{name} on the pad")

    def play_by_taps(self, screens, answers, check=None):
        answers = iter(answers)
        self.first_layout = {}
        self.open(f"?seed={SEED}")
        terminal = self.driver.find_element(By.ID, "terminal")
        for step, want in enumerate(screens):
            if want["keyInCountUp"]:  # a tap once the count-up has begun ends it at once
                time.sleep(0.3)
                self.tap(terminal)
                tapped = time.monotonic()
            if step:
                self.wait_for_key_wait()
            if want["keyInCountUp"]:
                self.assertLess(time.monotonic() - tapped, 1.5, "the tap did not cut the count-up short")
            self.assertEqual(difference(self.screen(), want), "", f"at wait {step} ({want['kind']})")
            if check:
                check(step, want)
            if want["kind"] == "pause":
                self.tap(terminal)
                continue
            answer = next(answers)
            if answer == "Sam":
                self.type_in_answer_field(answer)
            elif answer.isdigit():
                for digit in answer:
                    self.tap(self.key(digit))
                self.tap(self.key("Enter"))
            else:
                self.assertTrue(self.key(answer).is_displayed(), f"no key for {answer!r} at wait {step}")
                self.tap(self.key(answer))
        self.wait_until_ended()
        self.assertEqual(self.console_errors(), [])

    def wait_until_ended(self):
        again = self.driver.find_element(By.ID, "play-again")
        for _ in range(100):
            if again.is_displayed():
                return
            time.sleep(0.05)
        self.fail("the game did not end")

    def test_a_tap_goes_on_at_a_pause_and_types_nothing_at_a_question(self):
        # The rules shown: two pages, each ended by a pause.
        pages = expected("keys", os.path.join(BUILD, "sweetsipcorner"), "27", "yes\r", " ")
        self.driver.get(base)
        self.driver.execute_script(RECORD_SENT)
        terminal = self.driver.find_element(By.ID, "terminal")
        self.tap(terminal)  # during the title: nothing to go on from
        self.waits = 0
        self.wait_for_key_wait()
        self.tap(terminal)  # at the rules question
        time.sleep(0.3)
        self.assertEqual(self.sent(), [])
        self.assertFalse(self.key("Easy").is_displayed())  # the difficulty words only at their question
        self.tap(self.key("yes"))
        self.wait_for_key_wait()
        self.assertEqual(difference(self.screen(), pages[0]), "")
        self.tap(terminal)
        self.wait_for_key_wait()
        self.assertEqual(self.sent(), ["yes\r", " "])
        self.assertEqual(difference(self.screen(), pages[1]), "")

    def test_the_answer_field_sends_composed_words_exactly_as_one_line(self):
        self.open()
        self.driver.execute_script(RECORD_SENT)
        for text in ("Ann", "Mary Ann"):
            self.type_in_answer_field(text)
            self.wait_for_key_wait()
            self.assertEqual(self.sent()[-1], text + "\r")
            self.assertEqual(self.driver.find_element(By.ID, "answer").get_attribute("value"), "")
        self.assertEqual(len(self.sent()), 2)
        self.assertTrue(self.screen()["rows"][0].startswith("Please enter a name: Mary Ann"))

    def test_with_the_phone_keyboard_open_the_question_and_the_answer_field_stay_in_view(self):
        screens = expected("game", str(SEED), "27", *ONE_DAY)
        self.open(f"?seed={SEED}")
        field = self.driver.find_element(By.ID, "answer")
        for step, answer in enumerate(ONE_DAY[:7] + [" ", "1"]):  # up to the water, past the day's pause
            field.send_keys(answer + Keys.ENTER)
            self.wait_for_key_wait()
            if step == 6:
                self.tap(field)
                self.driver.execute_async_script(KEYBOARD_OPEN, 160)
                self.driver.execute_async_script(SETTLED)
        self.assertEqual(difference(self.screen(), screens[9]), "")
        self.assertGreaterEqual(self.driver.execute_script(FONT_SIZE), 11)
        seen = self.driver.execute_script("""
            const cursor = document.querySelector(".xterm-rows").children[window.terminal.buffer.active.cursorY];
            return [cursor, document.getElementById("answer")].map(element => element.getBoundingClientRect())
                .every(rect => rect.top >= 0 && rect.bottom <= 160);""")
        self.assertTrue(seen, "the question's row or the answer field is hidden under the keyboard")

    def test_the_font_and_the_keys_at_phone_and_tablet_sizes(self):
        self.open()
        # Held sideways: readable, no title or hint, and every key a named target of 44x44 at least.
        self.assertGreaterEqual(self.driver.execute_script(FONT_SIZE), 11)
        # The title is a heading for screen readers alone; the game's number and its controls stay in sight.
        self.assertLessEqual(self.driver.find_element(By.ID, "title").size["height"], 1)
        seen = self.driver.execute_script("""
            return ["game-name", "share", "new-game"].every(id => {
                const rect = document.getElementById(id).getBoundingClientRect();
                return rect.height > 0 && rect.top >= 0 && rect.bottom <= innerHeight && rect.left >= 0 && rect.right <= innerWidth;
            });""")
        self.assertTrue(seen, "the game's number, Share or New game is out of sight")
        self.assertFalse(self.driver.find_element(By.ID, "turn-sideways").is_displayed())
        names = ["Enter", "Backspace", "Next", "yes", "no", *"0123456789."]
        shown = [button for button in self.driver.find_elements(By.CSS_SELECTOR, "#keys button")
                 if button.is_displayed()]
        self.assertEqual([button.accessible_name for button in shown], names)
        for button in shown:
            self.assertGreaterEqual(button.size["width"], 44, button.accessible_name)
            self.assertGreaterEqual(button.size["height"], 44, button.accessible_name)
        self.assertTrue(self.driver.find_element(By.CSS_SELECTOR, "label[for=answer]").is_displayed())
        # The Text view switch is reached (scrolled to beside the terminal) and works.
        text_view = self.driver.find_element(By.ID, "text-view")
        for pressed in ("true", "false"):
            self.tap(text_view)
            self.assertEqual(text_view.get_attribute("aria-pressed"), pressed)
        # Upright the 80 columns cannot be read: the page says so, and the game still plays.
        self.resize(390, 844, 3)
        self.assertTrue(self.driver.find_element(By.ID, "turn-sideways").is_displayed())
        self.tap(self.key("no"))
        self.wait_for_key_wait()
        self.assertTrue(self.screen()["rows"][0].startswith("Please enter a name:"))
        self.resize(*TABLET)
        self.assertGreaterEqual(self.driver.execute_script(FONT_SIZE), 15)
        self.assertFalse(self.driver.find_element(By.ID, "turn-sideways").is_displayed())

    def test_the_pad_types_into_the_answer_field_held_upright(self):
        # The terminal is too small to read there: digits show in the field, which Enter sends.
        self.open()
        self.resize(*UPRIGHT)
        self.driver.execute_script(RECORD_SENT)
        field = self.driver.find_element(By.ID, "answer")
        self.tap(self.key("no"))
        self.wait_for_key_wait()
        self.type_in_answer_field("Sam")
        self.wait_for_key_wait()
        for key in ("1", "4", "Backspace", "Backspace", "Backspace", "2"):
            self.tap(self.key(key))
        self.assertEqual((field.get_attribute("value"), self.sent()), ("2", ["no\r", "Sam\r", "\x7f"]))
        self.tap(self.key("Enter"))
        self.wait_for_key_wait()
        self.assertEqual((field.get_attribute("value"), self.sent()[-1]), ("", "2\r"))
        self.assertTrue(self.screen()["rows"][1].startswith("How many days would you like to run the stand for? 2"))


# A phone turned, as it tells the page: its resize once the new size is laid out (the size set
# through DevTools is laid out a frame or two after the resize it sends).
LAID_OUT = """
const done = arguments[0];
requestAnimationFrame(() => requestAnimationFrame(() => { dispatchEvent(new Event("resize")); done(); }));
"""

# Where each part of the page stands: the terminal's box and grid, each row of the grid, the keys
# shown and how each one's label lies, and the game's number and Share.
PLACES = """
const place = element => { const r = element.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
const inside = (inner, outer) => inner[0] >= outer[0] - 0.5 && inner[1] >= outer[1] - 0.5 && inner[2] <= outer[2] + 0.5
                                 && inner[3] <= outer[3] + 0.5;
const view = [0, 0, document.documentElement.clientWidth, innerHeight], box = place(document.getElementById("terminal"));
const rows = [...document.querySelector(".xterm-rows").children].map(place);
const keys = {}, labels = [];
for (const key of document.querySelectorAll("#keys button")) {
    if (!key.checkVisibility({ visibilityProperty: true })) continue;
    keys[key.dataset.key] = place(key);
    // Each word of the label on one line, and the label within its key.
    const range = document.createRange();
    for (const word of key.textContent.matchAll(/\\S+/g)) {
        range.setStart(key.firstChild, word.index);
        range.setEnd(key.firstChild, word.index + word[0].length);
        const lines = new Set([...range.getClientRects()].map(rect => Math.round(rect.top)));
        if (lines.size > 1) labels.push(`${key.dataset.key}: "${word[0]}" broken`);
    }
    range.selectNodeContents(key);
    if (key.scrollWidth > key.clientWidth || !inside(place(range), place(key))) labels.push(`${key.dataset.key}: cut`);
}
// The grid as it stands in its box, however far the box is scrolled to the cursor's rows.
const grid = place(document.querySelector(".xterm-screen")), scrolled = document.getElementById("terminal").scrollTop;
return { box, grid: [grid[0], grid[1] + scrolled, grid[2], grid[3] + scrolled], keys, labels, view,
         rowsOut: rows.flatMap((row, y) => inside(row, view) && inside(row, box) ? [] : [y]),
         barOut: ["game-name", "share"].filter(id => !inside(place(document.getElementById(id)), view)) };
"""


class StillTerminalTest(unittest.TestCase):
    """A seeded day played at every size at once: at each moment (Share pressed, every wait, the
    game's end with its banner, Play again shown) the page is put at each size of the page's
    tests, and there the terminal's box and grid stand where they stood at the first wait, every
    row in sight, each key in its place with its label whole, and the game's number and Share in
    view on a touch screen. (The short windows below, at the smallest readable font, scroll the
    grid's rows by design: there the box and grid alone are held.)"""
    DESKTOP = [(1280, 900), (1280, 720), (1366, 768), (1920, 1080), (1100, 700), (844, 390), (600, 420)]
    SCROLLED = {(844, 390), (600, 420)}
    TOUCH = [(844, 390), (740, 360), (667, 375), UPRIGHT[:2], TABLET[:2]]

    def test_nothing_the_page_adds_moves_the_terminal_or_cuts_a_row(self):
        screens = expected("game", str(SEED), "27", *ONE_DAY)
        for phone, sizes in ((None, self.DESKTOP), (PHONE, self.TOUCH)):
            with self.subTest(touch=phone is not None):
                self.driver = start_chromium(console_log=True, phone=phone)
                try:
                    self.driver.set_script_timeout(60)
                    self.play_at_every_size(screens, phone is not None, sizes)
                finally:
                    self.driver.quit()

    def at_every_size(self, moment, touch, sizes):
        for width, height in sizes:
            self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": 1, "mobile": touch})
            self.driver.execute_async_script(LAID_OUT)
            # Until the page stands still: the font settled and two readings a few frames apart the same.
            places = None
            for _ in range(20):
                self.driver.execute_async_script(SETTLED)
                places, last = self.driver.execute_script(PLACES), places
                if places == last:
                    break
            first = self.first.setdefault((width, height), places)
            where = f"{moment} at {width}x{height}"
            self.assertEqual((places["box"], places["grid"]), (first["box"], first["grid"]), f"the terminal moved, {where}")
            if (width, height) not in self.SCROLLED or touch:
                self.assertEqual(places["rowsOut"], [], f"rows out of sight, {where}: the grid at {places['grid']}, "
                                                        f"its box at {places['box']}, the view {places['view']}")
            self.assertEqual(places["labels"], [], f"a label not whole, {where}")
            for name, place in places["keys"].items():
                self.assertEqual(place, first["keys"].get(name, place), f"{name} moved, {where}")
            if touch:
                self.assertEqual(places["barOut"], [], f"out of view, {where}")

    def play_at_every_size(self, screens, touch, sizes):
        self.first = {}
        self.driver.get(base + f"?seed={SEED}")
        waits = self.driver.execute_async_script(WAIT_FOR_KEY_WAIT, 1)
        # Share where the clipboard is refused: the longest note, the address to copy by hand.
        self.driver.execute_script("navigator.clipboard.writeText = () => Promise.reject(new DOMException('refused'))")
        self.at_every_size("at the first wait", touch, sizes)
        self.driver.find_element(By.ID, "share").click()
        self.assertIn("?seed=", self.driver.find_element(By.ID, "share-status").get_attribute("textContent"))
        answers = iter(ONE_DAY)
        for step, want in enumerate(screens):
            if step:
                waits = self.driver.execute_async_script(WAIT_FOR_KEY_WAIT, waits + 1)
            self.assertEqual(difference(self.driver.execute_async_script(READ_SCREEN), want), "", f"at wait {step}")
            self.at_every_size(f"at wait {step}" if step else "with Share's note", touch, sizes)
            sent = next(answers) + "\r" if want["kind"] == "read" else " "
            self.driver.execute_script("window.terminal.input(arguments[0])", sent)
        again = self.driver.find_element(By.ID, "play-again")
        for _ in range(200):
            if again.is_displayed():
                break
            time.sleep(0.05)
        self.assertTrue(again.is_displayed(), "the game did not end")
        self.assertIn("Thanks for playing!", "".join(self.driver.execute_async_script(READ_SCREEN)["rows"]))
        self.at_every_size("at the game's end", touch, sizes)


if __name__ == "__main__":
    unittest.main(verbosity=2)
