"""The ledger in the page and the teacher's page, class.html, in headless Chromium.

The ledgers come from the terminal build (SWEETSIP_BUILD's sweetsipcorner --ledger, answers
piped in): the page's game must write the same bytes for the same seed and answers, and the
board's check, which plays each ledger again through the page's WebAssembly, must find every
field of them as the terminal wrote it. A spreadsheet's re-saving (semicolons and decimal
commas, no byte-order mark, LF, quotes everywhere, numbers written anew) still checks; an edited
figure and a removed row are found; a file that is no ledger is named and skipped; with the
server gone, the board still reads and checks what is dropped on it. The class
link's QR code is read back by jsQR (tests/browser/node_modules). axe-core finds nothing, and
Tab reaches every control.

Run by scripts/checks/browser.sh with SWEETSIP_SITE and SWEETSIP_BUILD, as test_browser.py."""

import base64
import csv
import io
import os
import subprocess
import tempfile
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

from chromium import serve, start_chromium
from test_accessibility import AXE_TAGS, RUN_AXE, AXE
from test_browser import BUILD, ONE_DAY, SEED, SITE, WAIT_FOR_KEY_WAIT

JSQR = os.path.join(os.path.dirname(__file__), "node_modules", "jsqr", "dist", "jsQR.js")
GAME = os.path.join(BUILD, "sweetsipcorner")


def two_weeks(name, difficulty="Easy"):
    """A 14-day game: each day the stand open, a chore of each family member in turn, sugar,
    water and lemons bought, 25 cents a glass; no second game."""
    days = [["no", str(day % 3 + 1), "1", "2", "2", "25"] for day in range(1, 15)]
    return ["no", name, "14", "20", difficulty] + sum(days, []) + ["no"]


# Runs written by the terminal build: (seed or None, answers). A name typed as a formula, a
# game played again within a run, a game lost in a day, an unseeded game.
RUNS = {
    "ana": (100, two_weeks("Ana")),
    "ben": (102, two_weeks("Ben", "Hard")),
    "formula": (55, ["no", "=1+2", "3", "20", "Hard"] + ["no", "2", "1", "2", "2", "25", "no", "3", "1", "2", "2", "25",
                                                          "no", "1", "1", "2", "2", "25", "yes", "1", "20", "Easy",
                                                          "no", "2", "1", "2", "2", "25", "no"]),
    "one_day": (SEED, ONE_DAY),
    "unseeded": (None, ["no", "Cy", "1", "100", "1", "no", "1", "1", "2", "2", "50", "no"]),
}


def terminal_ledger(seed, answers):
    """The bytes of the ledger the terminal build writes for the seed and answers."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "ledger.csv")
        seeded = ["--seed", str(seed)] if seed is not None else []
        subprocess.run([GAME, *seeded, "--ledger", path], input="".join(line + "\n" for line in answers).encode(),
                       stdout=subprocess.DEVNULL, check=True, timeout=120)
        with open(path, "rb") as written:
            return written.read()


def rows_of(ledger):
    text = ledger.decode("utf-8-sig")
    return list(csv.reader(io.StringIO(text, newline="")))


def as_csv(rows, delimiter=",", line_end="\r\n", bom=True, quote_all=False):
    out = io.StringIO(newline="")
    csv.writer(out, delimiter=delimiter, lineterminator=line_end,
               quoting=csv.QUOTE_ALL if quote_all else csv.QUOTE_MINIMAL).writerows(rows)
    return ("\ufeff" if bom else "").encode() + out.getvalue().encode()


def spreadsheet_numbers(rows, decimal=".", strip_zeros=True):
    """Each number as a spreadsheet writes it again: 0.50 as 0.5, 2.00 as 2, with its decimal mark."""
    header, *body = rows
    text_columns = {"name", "difficulty", "weather", "stand", "chore", "event", "answers"}
    redone = [header]
    for row in body:
        redone.append([field if column in text_columns or field == "" else
                       (f"{float(field):g}" if strip_zeros and "." in field else field).replace(".", decimal)
                       for column, field in zip(header, row)])
    return redone


# Catches what a page saves (a link clicked with a download name): its name and its bytes.
CATCH_DOWNLOADS = """
window.caught = [];
HTMLAnchorElement.prototype.click = function () {
    if (!this.download) return;
    const name = this.download;
    fetch(this.href).then(response => response.arrayBuffer()).then(bytes => {
        let binary = "";
        for (const byte of new Uint8Array(bytes)) binary += String.fromCharCode(byte);
        window.caught.push([name, btoa(binary)]);
    });
};
"""
CAUGHT = """
const done = arguments[0];
const check = () => window.caught.length ? done(window.caught.shift()) : setTimeout(check, 20);
check();
"""
# Until the table shows every check asked answered.
CHECKED = """
const done = arguments[0];
const check = () => document.getElementById("class-table").dataset.checking === "0" ? done(true) : setTimeout(check, 20);
check();
"""
# A file dropped on the page, as a file manager drops it.
DROP = """
const [name, data] = arguments;
const bytes = Uint8Array.from(atob(data), character => character.charCodeAt(0));
const files = new DataTransfer();
files.items.add(new File([bytes], name, {type: "text/csv"}));
document.body.dispatchEvent(new DragEvent("dragover", {dataTransfer: files, bubbles: true, cancelable: true}));
document.body.dispatchEvent(new DragEvent("drop", {dataTransfer: files, bubbles: true, cancelable: true}));
"""
# Until the service worker is in charge, with the site kept.
WAIT_FOR_SERVICE_WORKER = """
const done = arguments[0];
navigator.serviceWorker.ready.then(registration => {
    const worker = registration.active;
    if (worker.state === "activated") done(true);
    else worker.addEventListener("statechange", () => { if (worker.state === "activated") done(true); });
});
"""
# The QR code drawn into a canvas and read by jsQR: the text it holds.
READ_QR = """
const done = arguments[0];
const svg = document.querySelector("#qr svg");
const image = new Image();
image.onload = () => {
    const canvas = document.createElement("canvas");
    canvas.width = canvas.height = 400;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0, 400, 400);
    const read = jsQR(context.getImageData(0, 0, 400, 400).data, 400, 400);
    done(read ? read.data : null);
};
image.src = "data:image/svg+xml;base64," + btoa(new XMLSerializer().serializeToString(svg));
"""


def setUpModule():
    global server, base, driver, ledgers, folder
    server, base = serve(SITE)
    driver = start_chromium(console_log=True)
    driver.set_script_timeout(120)
    ledgers = {name: terminal_ledger(seed, answers) for name, (seed, answers) in RUNS.items()}
    folder = tempfile.TemporaryDirectory()


def tearDownModule():
    driver.quit()
    server.shutdown()
    server.server_close()
    folder.cleanup()


def axe_violations():
    if not driver.execute_script("return typeof axe !== 'undefined'"):
        with open(AXE, encoding="utf-8") as source:
            driver.execute_script(source.read())
    return driver.execute_async_script(RUN_AXE, AXE_TAGS)


class ClassLinkTest(unittest.TestCase):
    def setUp(self):
        driver.get(base + "class.html")

    def field(self, name):
        return driver.find_element(By.ID, name)

    def test_the_class_link_and_its_qr_code(self):
        self.assertRegex(self.field("seed").get_attribute("value"), r"^[1-9][0-9]{4}$", "a game number drawn afresh")
        for name, value in (("days", "7"), ("goal", "25.5"), ("seed", "00123")):
            self.field(name).clear()
            self.field(name).send_keys(value)
        Select(self.field("difficulty")).select_by_value("Hard")
        self.field("seed").send_keys(Keys.ENTER)  # Enter in a field makes the link as the button does
        link = driver.find_element(By.ID, "link")
        want = base + "index.html?seed=123&days=7&goal=25.5&difficulty=Hard"
        self.assertEqual((link.text, link.get_attribute("href")), (want, want))
        self.assertEqual(driver.switch_to.active_element, link, "the focus moves to the link made")
        with open(JSQR, encoding="utf-8") as source:
            driver.execute_script(source.read())
        self.assertEqual(driver.execute_async_script(READ_QR), want)
        driver.find_element(By.ID, "copy").click()
        for _ in range(100):
            status = driver.find_element(By.ID, "copy-status").text
            if status:
                break
            time.sleep(0.05)
        self.assertIn(status, ("The class link is copied.", "The link is selected: copy it with Ctrl-C."))
        self.assertEqual(axe_violations(), [])

    def test_bad_values_are_told_beside_their_field(self):
        cases = [("days", "0"), ("days", "2.5"), ("days", "1001"), ("goal", "0.99"), ("goal", "ten"), ("goal", "1.234"),
                 ("seed", "4294967296"), ("seed", "-1"), ("seed", "")]
        for name, value in cases:
            with self.subTest(field=name, value=value):
                driver.get(base + "class.html")
                self.field(name).clear()
                self.field(name).send_keys(value)
                driver.find_element(By.ID, "make-link").click()
                self.assertTrue(driver.find_element(By.ID, name + "-error").text)
                self.assertEqual(self.field(name).get_attribute("aria-invalid"), "true")
                self.assertEqual(driver.switch_to.active_element, self.field(name), "the focus goes to the bad field")
                self.assertFalse(driver.find_element(By.ID, "class-link").is_displayed())
                others = [other for other in ("days", "goal", "seed") if other != name]
                self.assertEqual([driver.find_element(By.ID, other + "-error").text for other in others], ["", ""])
        self.assertEqual(axe_violations(), [], "with a field told bad")


class BoardTest(unittest.TestCase):
    def write(self, name, data):
        path = os.path.join(folder.name, name)
        with open(path, "wb") as file:
            file.write(data)
        return path

    def pick(self, files):
        """Opens the board afresh and picks the files (name: bytes); returns the table's rows by file."""
        driver.get(base + "class.html")
        driver.execute_script(CATCH_DOWNLOADS)
        driver.find_element(By.ID, "files").send_keys("\n".join(self.write(name, data) for name, data in files.items()))
        driver.execute_async_script(CHECKED)
        return self.table()

    def table(self):
        lines = driver.find_elements(By.CSS_SELECTOR, "#class-table tr")
        heads = [cell.text.rstrip(" ▲▼") for cell in lines[0].find_elements(By.TAG_NAME, "th")]
        return [dict(zip(heads, [cell.text for cell in line.find_elements(By.CSS_SELECTOR, "th, td")])) for line in lines[1:]]

    def test_genuine_ledgers_are_checked_and_tabled_by_profit(self):
        table = self.pick({f"{name}.csv": data for name, data in ledgers.items()})
        by_game = {(line["File"], line["Difficulty"]): line for line in table}
        self.assertEqual(len(table), 6, "a line for each game: the formula run holds two")
        for line in table:
            self.assertEqual(line["Check"], "cannot be checked: no seed" if line["File"] == "unseeded.csv" else "checked", line)
        ana = by_game[("ana.csv", "Easy")]
        self.assertEqual((ana["Name"], ana["Game number"], ana["Days"], ana["Goal"], ana["Starting cash"]),
                         ("Ana", "100", "14", "$20", "$15.00"))
        self.assertEqual(by_game[("formula.csv", "Hard")]["Name"], "=1+2", "the apostrophe guard taken off")
        profits = [float(line["Profit"].replace("$", "")) for line in table]
        self.assertEqual(profits, sorted(profits, reverse=True), "sorted by profit, most first")
        final = rows_of(ledgers["ana"])[-1]
        self.assertEqual(ana["Final cash"], "$" + final[22])
        self.assertEqual(ana["Won or lost"], "won" if float(final[22]) >= 20 else "lost")
        self.assertEqual(by_game[("one_day.csv", "None")]["Won or lost"], "lost")
        # Any heading sorts by its column, from the keyboard too; again, the other way round.
        name_button = driver.find_element(By.XPATH, "//th[@data-key='name']/button")
        name_button.send_keys(Keys.ENTER)
        names = [line["Name"] for line in self.table()]
        self.assertEqual(names, sorted(names, key=str.lower))
        self.assertEqual(driver.find_element(By.XPATH, "//th[@data-key='name']").get_attribute("aria-sort"), "ascending")
        driver.switch_to.active_element.send_keys(Keys.ENTER)
        self.assertEqual([line["Name"] for line in self.table()], sorted(names, key=str.lower, reverse=True))
        # The chart names each game's line.
        shown = driver.find_element(By.CSS_SELECTOR, "#class-chart .chart-names").text
        for name in ("Ana (game 100)", "Ben (game 102)", "Cy (game unnumbered)"):
            self.assertIn(name, shown)
        self.assertEqual(axe_violations(), [])
        # Download class table: the table as shown, a name typed as a formula guarded.
        driver.find_element(By.ID, "download-table").click()
        name, data = driver.execute_async_script(CAUGHT)
        self.assertEqual(name, "sweetsipcorner-class.csv")
        saved = base64.b64decode(data)
        self.assertTrue(saved.startswith(b"\xef\xbb\xbfname,game,difficulty,days,goal,starting_cash,final_cash,profit,result,check,file\r\n"))
        self.assertIn(b"'=1+2,55,Hard,3,20,", saved)
        self.assertEqual(len(rows_of(saved)), 7)

    def test_resaved_ledgers_check_and_changed_ones_do_not(self):
        rows = rows_of(ledgers["ana"])
        edited = [list(row) for row in rows]
        edited[5][22] = f"{float(edited[5][22]) + 1:.2f}"  # day 4's cash, row 6 of the file
        cases = {
            "semicolons.csv": (as_csv(spreadsheet_numbers(rows, decimal=","), delimiter=";", line_end="\n", bom=False), "checked"),
            "quoted.csv": (as_csv(spreadsheet_numbers(rows), quote_all=True), "checked"),
            "tabs.csv": (as_csv(rows, delimiter="\t", line_end="\n"), "checked"),
            "edited.csv": (as_csv(edited), "does not match: row 6 (day 5), cash"),
            "removed.csv": (as_csv(rows[:3] + rows[4:]), "does not match: row 4 (day 4), day"),
        }
        table = self.pick({name: data for name, (data, _) in cases.items()})
        self.assertEqual({line["File"]: line["Check"] for line in table}, {name: check for name, (_, check) in cases.items()})

    def test_files_that_are_no_ledgers_are_named_and_skipped(self):
        header_only = ledgers["ana"].split(b"\r\n")[0] + b"\r\n"
        short_row = ledgers["ana"].replace(b",Easy,", b",Easy", 1)
        files = {"notes.txt": b"Shopping: lemons, sugar\n", "empty.csv": b"", "header.csv": header_only,
                 "short.csv": short_row, "ana.csv": ledgers["ana"], "again.csv": ledgers["ana"]}
        table = self.pick(files)
        self.assertEqual([line["File"] for line in table], ["ana.csv"])
        told = driver.find_element(By.ID, "skipped").text.splitlines()
        self.assertEqual(told, [
            "notes.txt is skipped: it is not a ledger (its first line is not a ledger's header).",
            "empty.csv is skipped: it is not a ledger (it is empty).",
            "header.csv is skipped: it is not a ledger (it has no days).",
            "short.csv is skipped: it is not a ledger (row 2 has 23 fields, not 24).",
            "again.csv is skipped: it was read already.",
        ])


    def test_files_dropped_are_read_and_checked_offline(self):
        """Opened once, the board works with the server gone: the page, its libraries and the
        game its check plays all come from the service worker."""
        own_server, own_base = serve(SITE)
        try:
            driver.get(own_base + "class.html")
            driver.execute_async_script(WAIT_FOR_SERVICE_WORKER)
        finally:
            own_server.shutdown()
            own_server.server_close()
        driver.refresh()
        driver.execute_script(DROP, "ana.csv", base64.b64encode(ledgers["ana"]).decode())
        driver.execute_async_script(CHECKED)
        self.assertEqual([(line["File"], line["Check"]) for line in self.table()], [("ana.csv", "checked")])


class PageLedgerTest(unittest.TestCase):
    def test_the_ledger_grows_below_the_terminal_and_saves_the_terminals_bytes(self):
        driver.get(base + f"?seed={SEED}")
        driver.execute_script(CATCH_DOWNLOADS)
        waits = driver.execute_async_script(WAIT_FOR_KEY_WAIT, 1)
        ledger = driver.find_element(By.ID, "ledger")
        terminal = driver.find_element(By.ID, "terminal")
        self.assertFalse(ledger.is_displayed(), "no ledger before the first day ends")
        where = terminal.rect
        answers = list(ONE_DAY)
        while answers:
            pause = driver.execute_script("return waitKind") == "pause"
            driver.find_element(By.ID, "answer").send_keys(" " if pause else answers.pop(0) + Keys.ENTER)
            if answers:
                waits = driver.execute_async_script(WAIT_FOR_KEY_WAIT, waits + 1)
        for _ in range(200):
            if ledger.is_displayed():
                break
            time.sleep(0.05)
        self.assertEqual(terminal.rect, where, "the terminal moved for the ledger")
        row = rows_of(ledgers["one_day"])[1]
        self.assertEqual(driver.find_element(By.ID, "ledger-caption").text, f"Game {SEED}: Sam, a goal of $100 in 1 day (None)")
        cells = [cell.text for cell in driver.find_elements(By.CSS_SELECTOR, "#ledger-table tbody tr:first-child > *")]
        self.assertEqual([cells[0], cells[1], cells[2], cells[3], cells[6], cells[8]], [row[7], row[8], row[9], row[10], row[19], "$" + row[22]])
        self.assertIn("Chart of Sam's cash", driver.find_element(By.CSS_SELECTOR, "#ledger-chart svg").get_attribute("aria-label"))
        driver.find_element(By.ID, "download-ledger").click()
        name, data = driver.execute_async_script(CAUGHT)
        self.assertEqual((name, base64.b64decode(data)), (f"sweetsipcorner-game-{SEED}.csv", ledgers["one_day"]))
        self.assertEqual(axe_violations(), [], "with the ledger shown")
        # Printed: the ledger alone.
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
        try:
            shown = driver.execute_script("""return ["main", "#ledger", "#ledger-table", "#ledger-chart svg", ".ledger-controls"]
                .map(selector => getComputedStyle(document.querySelector(selector)).display !== "none")""")
            self.assertEqual(shown, [False, True, True, True, False])
        finally:
            driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})

    def test_tab_goes_round_every_control_of_the_teachers_page(self):
        driver.get(base + "class.html")
        driver.find_element(By.ID, "make-link").click()
        controls = driver.execute_script("""
            return Array.from(document.querySelectorAll("button, input, select, a[href]"))
                .filter(element => element.tabIndex >= 0 && !element.disabled && element.getClientRects().length > 0)
                .map(element => element.id || element.textContent);""")
        driver.execute_script("document.activeElement.blur()")
        focused = []
        for _ in range(len(controls) + 1):
            ActionChains(driver).send_keys(Keys.TAB).perform()
            focused.append(driver.execute_script(
                "const element = document.activeElement; return element === document.body ? '' : element.id || element.textContent"))
        self.assertEqual(sorted(set(focused) - {""}), sorted(controls))


if __name__ == "__main__":
    unittest.main()
