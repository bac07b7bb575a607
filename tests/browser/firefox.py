"""Firefox ESR driven over WebDriver BiDi, which it has built in: no geckodriver, only Debian's
firefox-esr and python3-websocket.

    from firefox import Firefox
    browser = Firefox()                          # headless, a fresh profile, a window of 900x800
    browser = Firefox(headless=False, env={"DISPLAY": ":99", "GTK_MODULES": "gail:atk-bridge"})
    browser.get("http://127.0.0.1:8000/")        # waits until the page has loaded
    browser.execute_script("return document.title")
    browser.execute_async_script("const done = arguments[0]; setTimeout(() => done(1), 100);")
    browser.send_keys("yes" + "\\ue007")         # to whatever has the focus (WebDriver key codes:
                                                 # selenium's Keys.ENTER and the like work too)
    browser.console_errors()                     # the errors so far: console.error and uncaught ones
    browser.set_viewport(844, 390, 3)
    browser.save_screenshot("day.png")
    browser.quit()                               # ends the process by its id, removes the profile

Values go in and out as JSON: arguments and results are what JSON carries (numbers, strings,
lists, dicts, None). A script that throws raises FirefoxError with the page's message.

How it is driven, and why:
- Firefox is started with --remote-debugging-port 0 and prints the websocket address it listens
  on to its standard error, which is read until that line comes.
- The connection sends no Origin header: Firefox refuses a websocket that has one.
- The first tab never gets the keyboard focus, so a second tab is opened and driven instead.
- One thread reads the socket: answers go to the command waiting for them, the console's
  entries are kept for console_errors()."""

import base64
import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import threading

import websocket

# Preferences of the fresh profile: nothing of a first run (welcome pages, default-browser
# questions, updates, reports) comes between the test and the page.
PREFERENCES = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.startup.page": 0,
    "browser.aboutwelcome.enabled": False,
    "browser.tabs.warnOnClose": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "app.normandy.enabled": False,
    "extensions.update.enabled": False,
    "browser.safebrowsing.update.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
}


class FirefoxError(Exception):
    pass


class Firefox:
    def __init__(self, headless=True, env=None, width=900, height=800, binary="/usr/bin/firefox-esr",
                 preferences=None, timeout=60):
        """Starts Firefox with a fresh profile and opens the tab it drives. env is added to this
        process's environment (DISPLAY for a headed window); preferences to the profile's."""
        self.timeout = timeout
        self.profile = tempfile.mkdtemp(prefix="sweetsip-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as prefs:
            for name, value in {**PREFERENCES, **(preferences or {})}.items():
                prefs.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        arguments = [binary, "--remote-debugging-port", "0", "--profile", self.profile, "--no-remote",
                     "--new-instance", "--width", str(width), "--height", str(height)]
        if headless:
            arguments.append("--headless")
        environment = {**os.environ, **(env or {})}
        if headless:
            environment.pop("DISPLAY", None)
        self.process = subprocess.Popen(arguments, env=environment, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                                        start_new_session=True)
        self.socket = None
        try:
            address = self._read_address()
            # The rest of its standard error is read and dropped, so that Firefox never blocks on a full pipe.
            threading.Thread(target=self._drain, daemon=True).start()
            self.socket = websocket.create_connection(address + "/session", suppress_origin=True,
                                                      timeout=timeout)
            self._next_id = 0
            self._answers = {}
            self._arrived = threading.Condition()
            self._console = []
            threading.Thread(target=self._read, daemon=True).start()
            self.command("session.new", {"capabilities": {"alwaysMatch": {"acceptInsecureCerts": True}}})
            self.command("session.subscribe", {"events": ["log.entryAdded"]})
            self.context = self.command("browsingContext.create", {"type": "tab"})["context"]
            self.command("browsingContext.activate", {"context": self.context})
        except BaseException:
            self.quit()
            raise

    # -- the connection --------------------------------------------------------------------

    def _read_address(self):
        lines = []
        for line in self.process.stderr:
            lines.append(line)
            found = re.search(r"WebDriver BiDi listening on (ws://\S+)", line)
            if found:
                return found.group(1)
        raise FirefoxError("Firefox ended without a WebDriver BiDi address:\n" + "".join(lines[-20:]))

    def _drain(self):
        for _ in self.process.stderr:
            pass

    def _read(self):
        while True:
            try:
                message = json.loads(self.socket.recv())
            except Exception:
                message = {"closed": True}
            with self._arrived:
                if "closed" in message:
                    self._answers["closed"] = message
                    self._arrived.notify_all()
                    return
                if message.get("type") == "event":
                    if message["method"] == "log.entryAdded":
                        self._console.append(message["params"])
                elif "id" in message:
                    self._answers[message["id"]] = message
                    self._arrived.notify_all()

    def command(self, method, params, timeout=None):
        """Sends one BiDi command and returns its result; an error answer raises FirefoxError."""
        with self._arrived:
            self._next_id += 1
            number = self._next_id
        self.socket.send(json.dumps({"id": number, "method": method, "params": params}))
        with self._arrived:
            if not self._arrived.wait_for(lambda: number in self._answers or "closed" in self._answers,
                                          timeout or self.timeout):
                raise FirefoxError(f"{method}: no answer in {timeout or self.timeout} s")
            if number not in self._answers:
                raise FirefoxError(f"{method}: the connection closed")
            answer = self._answers.pop(number)
        if answer.get("type") == "error":
            raise FirefoxError(f"{method}: {answer.get('error')}: {answer.get('message')}")
        return answer["result"]

    # -- the page --------------------------------------------------------------------------

    def get(self, url):
        """Loads the address in the driven tab and waits until its load event."""
        self.command("browsingContext.navigate", {"context": self.context, "url": url, "wait": "complete"})

    def refresh(self):
        self.command("browsingContext.reload", {"context": self.context, "wait": "complete"})

    def _call(self, function, arguments, timeout=None):
        result = self.command("script.callFunction", {
            "functionDeclaration": function,
            "arguments": [{"type": "string", "value": json.dumps(arguments)}],
            "target": {"context": self.context},
            "awaitPromise": True,
            "resultOwnership": "none",
        }, timeout)
        if result["type"] == "exception":
            details = result["exceptionDetails"]
            raise FirefoxError(details.get("text") or json.dumps(details))
        return json.loads(result["result"]["value"])

    def execute_script(self, body, *arguments, timeout=None):
        """Runs a function body with arguments[] as given; returns what it returns."""
        return self._call("""async function (passed) {
            const result = await (function () {\n""" + body + """\n}).apply(window, JSON.parse(passed));
            return JSON.stringify(result === undefined ? null : result);
        }""", list(arguments), timeout)

    def execute_async_script(self, body, *arguments, timeout=None):
        """Runs a function body whose last argument is a callback; returns what it is called with."""
        return self._call("""function (passed) {
            return new Promise((resolve, reject) => {
                const done = result => resolve(JSON.stringify(result === undefined ? null : result));
                try { (function () {\n""" + body + """\n}).apply(window, [...JSON.parse(passed), done]); }
                catch (error) { reject(error); }
            });
        }""", list(arguments), timeout)

    def send_keys(self, text):
        """Presses and lets go of each key in turn, at whatever has the focus. WebDriver key codes
        (U+E000 to U+F8FF, as selenium's Keys) are the special keys; a modifier stays down until
        the next U+E000 (Keys.NULL) or the end, as in WebDriver's Element Send Keys."""
        modifiers = {"\ue008", "\ue009", "\ue00a", "\ue03d", "\ue050", "\ue051", "\ue052", "\ue053"}
        actions, held = [], []
        for key in text:
            if key == "\ue000":
                actions += [{"type": "keyUp", "value": down} for down in reversed(held)]
                held = []
            elif key in modifiers:
                actions.append({"type": "keyDown", "value": key})
                held.append(key)
            else:
                actions += [{"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]
        actions += [{"type": "keyUp", "value": down} for down in reversed(held)]
        self.command("input.performActions", {"context": self.context, "actions": [
            {"type": "key", "id": "keyboard", "actions": actions}]})

    def click(self, x, y):
        """A mouse click at the viewport's point (CSS px)."""
        self.command("input.performActions", {"context": self.context, "actions": [
            {"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": [
                {"type": "pointerMove", "x": int(x), "y": int(y)},
                {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}]})

    def tap(self, x, y):
        """A touch at the viewport's point (CSS px)."""
        self.command("input.performActions", {"context": self.context, "actions": [
            {"type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"}, "actions": [
                {"type": "pointerMove", "x": int(x), "y": int(y)},
                {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}]})

    def set_viewport(self, width, height, pixel_ratio=None):
        params = {"context": self.context, "viewport": {"width": width, "height": height}}
        if pixel_ratio:
            params["devicePixelRatio"] = pixel_ratio
        self.command("browsingContext.setViewport", params)

    def save_screenshot(self, path):
        data = self.command("browsingContext.captureScreenshot", {"context": self.context})["data"]
        with open(path, "wb") as image:
            image.write(base64.b64decode(data))

    def console_errors(self):
        """The console's errors so far, as text: console.error calls and uncaught exceptions."""
        with self._arrived:
            return [entry.get("text") or "" for entry in self._console if entry.get("level") == "error"]

    def quit(self):
        """Ends the session and the Firefox process (its process group, by id) and removes the profile."""
        if self.socket:
            try:
                self.command("session.end", {}, timeout=5)
            except Exception:
                pass
            try:
                self.socket.close()
            except Exception:
                pass
            self.socket = None
        if self.process.poll() is None:
            try:
                os.killpg(self.process.pid, signal.SIGTERM)
                self.process.wait(timeout=10)
            except (ProcessLookupError, subprocess.TimeoutExpired):
                try:
                    os.killpg(self.process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                self.process.wait()
        self.process.stderr.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.quit()
