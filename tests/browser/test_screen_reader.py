"""The page with a real screen reader: Orca listens while Firefox ESR plays a seeded one-day game,
each answer typed as a player types it, as key presses on the X display that pass through Orca
into the page. What Orca speaks is held to the game's own transcript (the terminal build's, from
build/tests/expected_screens):
- on opening the page, the field that the focus lands on at the first question, told by that
  question, then the first entry, which ends with it; never a field told as "Terminal input";
- at every wait, the entry that the page's log gained, whole, in order, once, and
  speech-dispatcher says it; nothing else between, but the keys typed (which Orca echoes),
  so the answers that the log shows after their questions are not told again;
- each entry bare: Orca says a live region's own name before each of its entries, and the log's
  name ("Game text") is its region's, which Orca does not say.

The desktop around it (screen_reader.py) takes some seconds to start, the game about a minute.
Run by scripts/checks/browser.sh with the same SWEETSIP_SITE and SWEETSIP_BUILD as the others."""

import os
import subprocess
import time
import unittest

from chromium import serve
from firefox import Firefox
from screen_reader import ScreenReader
from test_browser import ONE_DAY, SEED, SITE, WAIT_FOR_KEY_WAIT, expected

LOG_NAME = "Game text"  # the name of the region that holds the page's log


def is_key_echo(utterance):
    """Orca's echo of a key pressed (the key's name and its locking state, a blank last), of a
    character typed (the character alone, as it says it when the key's echo comes too late), or
    its word for the mode that typing in a field puts it in."""
    return (utterance.endswith(" ") and len(utterance.split()) <= 2 or len(utterance.strip()) == 1
            or utterance == "Focus mode")


class ScreenReaderTest(unittest.TestCase):
    def setUp(self):
        self.server, self.base = serve(SITE)
        self.addCleanup(self.server.server_close)
        self.addCleanup(self.server.shutdown)
        self.reader = ScreenReader().__enter__()
        self.addCleanup(self.reader.stop)
        # Firefox tells assistive technology about its pages only when asked to.
        self.browser = Firefox(headless=False, env={**self.reader.env, "GNOME_ACCESSIBILITY": "1"})
        self.addCleanup(self.browser.quit)
        self.reader.focus_window(self.browser.process.pid)

    def press(self, *arguments):
        """Keys on the X display, as a player's keyboard sends them (xdotool type or key)."""
        subprocess.run(["xdotool", *arguments], env={**os.environ, **self.reader.env}, check=True, timeout=30)

    def said_since(self, start, ready, what, timeout=30):
        """Orca's utterances from the start-th on, once ready(them) holds."""
        deadline = time.monotonic() + timeout
        while True:
            said = self.reader.said()[start:]
            if ready(said):
                return said
            if time.monotonic() > deadline:
                self.fail(f"Orca did not say {what} in {timeout} s; it said:\n" + "\n".join(map(repr, said)))
            time.sleep(0.1)

    def check_spoken(self, entries, timeout=10):
        """speech-dispatcher has said the last of the entries, as often as it was told: Orca's
        speech reaches the synthesizer, and nothing Orca said after it cancelled it. (Typing on
        before then would: a key's echo interrupts speech.) Its first line is compared: the
        generic output module now and then mangles the rest while it takes out Orca's markup."""
        head = entries[-1].split("\n")[0]
        told = sum(entry.split("\n")[0] == head for entry in entries)
        deadline = time.monotonic() + timeout
        while sum(text.split("\n")[0] == head for text in self.reader.spoken()) < told:
            if time.monotonic() > deadline:
                self.fail(f"speech-dispatcher did not say {head!r}; it said:\n"
                          + "\n".join(map(repr, self.reader.spoken()[-10:])))
            time.sleep(0.1)

    def test_orca_tells_the_first_question_and_every_wait_whole(self):
        screens = expected("game", str(SEED), "27", *ONE_DAY)
        told = expected("transcript", str(SEED), "27", *ONE_DAY)
        entries = [entry["text"] for entry in told]
        answers = iter(ONE_DAY)
        start = len(self.reader.said())
        self.browser.get(self.base + f"?seed={SEED}")

        # On opening: the field the focus lands on at the first question, told by the question,
        # then the first entry, which ends with it.
        said = self.said_since(start, lambda said: entries[0] in said, "the first entry")
        opening = f"{told[0]['question']} entry"
        landed = any(text.startswith(opening) for text in said[:said.index(entries[0])])
        self.assertTrue(landed, f"Orca did not tell the focused field as {opening!r} before the first entry;"
                      " it said:\n" + "\n".join(map(repr, said)))
        start += said.index(entries[0]) + 1
        self.check_spoken(entries[:1])
        for step, want in enumerate(screens):
            if step > 0:
                said = self.said_since(start, bool, f"the entry of wait {step}")
                self.assertEqual(said[0], entries[step], f"at wait {step}")
                start += 1
                self.check_spoken(entries[:step + 1])
            # Typed once the game waits for it (a key typed before a pause would be dropped).
            self.browser.execute_async_script(WAIT_FOR_KEY_WAIT, step + 1)
            if want["kind"] == "read":
                self.press("type", "--delay", "20", next(answers))
                self.press("key", "Return")
            else:
                self.press("key", "space")
            # Between this entry and the next, Orca says only the keys typed.
            said = self.said_since(start, lambda said: entries[step + 1] in said, f"the entry after wait {step}")
            between = said[:said.index(entries[step + 1])]
            self.assertEqual([text for text in between if not is_key_echo(text)], [], f"after wait {step}")
            start += len(between)
        said = self.said_since(start, lambda said: bool(said), "the end")
        self.assertEqual(said[0], entries[-1], "at the end")
        self.check_spoken(entries)
        self.assertFalse([text for text in self.reader.said() if "Terminal input" in text])
        self.assertFalse([text for text in self.reader.said() if text.startswith(LOG_NAME)])
        self.assertEqual(self.browser.console_errors(), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
