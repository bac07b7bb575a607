// The page: an xterm.js terminal of 80x27 whose font fits the window, with the game in it.
// The game's own backend reads the terminal's keys and writes its frames; the page only makes
// the terminal, starts a game and offers the next one when a game ends.
"use strict";

// xterm's own colours, so the sixteen console colours look as they do in a terminal.
const theme = {
    background: "#000000", foreground: "#e5e5e5", cursor: "#e5e5e5",
    black: "#000000", red: "#cd0000", green: "#00cd00", yellow: "#cdcd00",
    blue: "#0000ee", magenta: "#cd00cd", cyan: "#00cdcd", white: "#e5e5e5",
    brightBlack: "#7f7f7f", brightRed: "#ff0000", brightGreen: "#00ff00", brightYellow: "#ffff00",
    brightBlue: "#5c5cff", brightMagenta: "#ff00ff", brightCyan: "#00ffff", brightWhite: "#ffffff",
};
const box = document.getElementById("terminal");
const playAgain = document.getElementById("play-again");
// A steady cursor, as a terminal's own default: a blinking one keeps the tab drawing twice a
// second while the game waits (a tenth of a core where the browser draws without a GPU).
const term = new Terminal({ cols: 80, rows: 27, scrollback: 0, cursorBlink: false, theme,
                            fontFamily: "DejaVu Sans Mono, Menlo, Consolas, monospace" });
term.open(box);

const answer = document.getElementById("answer");
const keys = document.getElementById("keys");
const turnSideways = document.getElementById("turn-sideways");
// A touch screen: the key row shows (page.css), the terminal's hidden field never opens the
// on-screen keyboard (the answer field does that), and a tap on the terminal goes on at a pause.
const touch = matchMedia("(pointer: coarse)");
const portrait = matchMedia("(orientation: portrait)");
// A phone held sideways (page.css): the answer field and the keys stand beside the terminal,
// which takes the width they leave and the whole height.
const sideways = matchMedia("(pointer: coarse) and (orientation: landscape) and (max-height: 500px)");
const padWidth = 3 * 44 + 2 * 2;  // CSS px: the narrowest pad of keys beside it (page.css)
const readableFont = 11;  // CSS px: the smallest font a phone held sideways is read at

// The largest font at which the whole grid fits its box (the window less the title, the answer
// field and the keys), but never below a readable size while the 80 columns fit across: on a
// short screen (a phone held sideways, or with its keyboard open) the box scrolls to the
// cursor's rows instead. xterm.js measures its cells after a change of font, so the fit is
// checked again on the next frames until it holds.
function fitFont(passes = 3) {
    if (besideKeys()) return fitBesideKeys();
    const grid = box.querySelector(".xterm-screen");
    const size = scale => Math.max(4, Math.floor(term.options.fontSize * scale * 0.98));
    const across = size(box.clientWidth / grid.offsetWidth);
    const fitted = Math.max(size(Math.min(box.clientWidth / grid.offsetWidth, box.clientHeight / grid.offsetHeight)),
                            Math.min(across, readableFont));
    turnSideways.hidden = !(touch.matches && portrait.matches && across < readableFont);
    if (fitted === term.options.fontSize || passes === 0) return keepCursorInView();
    term.options.fontSize = fitted;
    requestAnimationFrame(() => fitFont(passes - 1));
}

// Held sideways, the whole grid fits the height and the width the pad of keys leaves, with no
// room to spare: the font is the largest that fits, found by trying one size after another from
// a scaled guess (the cells' rounding to device pixels puts a guess a size over or short).
// page.css places the rest of the page beside the grid's width.
function fitBesideKeys(largest = Infinity, tries = 8) {
    const grid = box.querySelector(".xterm-screen");
    const width = document.documentElement.clientWidth - padWidth, height = box.clientHeight;
    const font = term.options.fontSize;
    const fits = grid.offsetWidth <= width && grid.offsetHeight <= height;
    if (!fits) largest = font - 1;
    let next = fits ? Math.min(font + 1, largest) : font - 1;
    if (tries === 8) {  // the first try: as far as the scaled guess
        const guess = Math.floor(font * Math.min(width / grid.offsetWidth, height / grid.offsetHeight));
        next = fits ? Math.max(next, guess) : Math.min(next, guess);
    }
    document.documentElement.style.setProperty("--terminal-width", `${grid.offsetWidth}px`);
    turnSideways.hidden = true;
    if (next === font || next < 4 || tries === 0) return;
    term.options.fontSize = next;
    requestAnimationFrame(() => fitBesideKeys(largest, tries - 1));
}

// Where the grid is taller than its box, the rows of the question and its answer stay in view.
function keepCursorInView() {
    if (box.scrollHeight <= box.clientHeight) return;
    const row = box.querySelector(".xterm-screen").offsetHeight / term.rows;
    const cursor = term.buffer.active.cursorY;
    const top = (cursor - 2) * row, bottom = (cursor + 2) * row;
    if (top < box.scrollTop) box.scrollTop = top;
    else if (bottom > box.scrollTop + box.clientHeight) box.scrollTop = bottom - box.clientHeight;
}

// The keys stand beside the terminal: held sideways, unless the phone's keyboard is open.
function besideKeys() {
    return sideways.matches && !document.body.classList.contains("typing");
}

fitFont();
window.addEventListener("resize", () => fitFont());
// The page keeps the terminal's room whatever it adds; should its box's height change all the
// same (a browser's own bar), the font fits it again rather than a row being cut. Held sideways
// the box is the screen's height, and its width follows the font's: there the font fits again at
// a resize, and again once the new size is laid out (which a phone may do after the event).
let boxHeight = box.clientHeight;
new ResizeObserver(() => {
    if (box.clientHeight === boxHeight) return;
    boxHeight = box.clientHeight;
    if (!besideKeys()) fitFont();
}).observe(box);
window.addEventListener("resize", () => requestAnimationFrame(() => { if (besideKeys()) fitFont(); }));
// Held sideways on a narrow phone, the game's number, Share and New game stand at the right of
// the line above the terminal (page.css), and the question takes the rest of it.
const gameBarShown = [document.querySelector("#game-bar h1"), document.getElementById("share"),
                      document.getElementById("new-game")];
new ResizeObserver(() => {
    const width = gameBarShown.reduce((sum, element) => sum + element.offsetWidth, 0);
    document.documentElement.style.setProperty("--game-bar-width", `${width + 8}px`);
}).observe(gameBarShown[0]);
touch.addEventListener("change", () => fitFont());
// The on-screen keyboard narrows what is seen of the page, not the page: the room left above it
// is given to the terminal and the answer field, the question's rows scrolled into it.
if (window.visualViewport) {
    visualViewport.addEventListener("resize", () => {
        // (A pinch's zoom narrows it too, by its scale, and leaves the layout as it is.)
        const typing = document.activeElement === answer
            && visualViewport.height * visualViewport.scale < window.innerHeight * 0.8;
        document.body.classList.toggle("typing", typing);
        document.documentElement.style.setProperty("--seen-height", `${visualViewport.height}px`);
        fitFont();
        if (typing) answer.scrollIntoView({ block: "nearest" });
    });
}
if (touch.matches) term.textarea.setAttribute("inputmode", "none");
// The terminal's hidden field, which takes the keys, is named as the answer field is: by the
// question the game waits at, so a screen reader tells the question whenever it tells the field
// (on coming back to the window, on moving to it, when asked where it is), not "Terminal input".
term.textarea.removeAttribute("aria-label");
term.textarea.setAttribute("aria-labelledby", "answer-label");

// A game starts with the focus in the answer field, named by its own word while the title plays
// (a field from the start, so that a screen reader opens the page in its mode for typing rather
// than reading the whole page aloud). At the first question the focus moves on to the terminal's
// field, named by that question: a screen reader tells a field as the focus lands on it, and not
// when its name changes. What was typed into the answer field meanwhile goes on to the game.
function focusForTitle() {
    if (!touch.matches) answer.focus();
}
function focusForFirstQuestion() {
    if (touch.matches || document.activeElement !== answer) return;
    term.focus();
    sendAnswer("");
}
box.addEventListener("click", () => {
    if (!touch.matches) term.focus();
    else if (goesOn()) term.input(" ");
});

// What the game waits at, as it tells the page at every wait (Module.onTranscript): the question
// asked, the pause's request, or "" at a game's end; and the kind of wait, "question", "pause"
// or "end".
let waitingAt = "";
let waitKind = "";
const pauseRequest = "Press any key to continue . . .";

// A key now goes on: the game waits for one against the clock (the count-up, which a key cuts
// short), or waits for a key that answers no question (a pause, whatever it says). (During the
// title and the banners it only sleeps: a key then would be typed ahead into the next answer.)
function goesOn() {
    const game = window.game;
    if (ended || !game || !game.keysArrived) return false;
    return !game.waitingForKeys || waitKind === "pause";
}

// The answer field: what it holds goes to the game as one line on Enter (or the phone
// keyboard's Send), so a keyboard that composes words, or dictation, gives exactly its text.
// Without the Enter (ending ""), what was typed ahead goes on as keys, if there is any.
function sendAnswer(ending = "\r") {
    const text = answer.value + ending;
    answer.value = "";
    if (text) term.input(text);
}
document.getElementById("answer-form").addEventListener("submit", event => {
    event.preventDefault();
    sendAnswer();
});

// The keys under the terminal on a touch screen (beside it held sideways, page.css places
// them by data-key): each button is named by its key and sends what that key sends; a word
// answers its question whole. Enter sends what the answer field holds. The difficulty words
// keep a place of their own, shown while the game asks for a difficulty. Backspace shows as its
// symbol, which fits the narrowest key whole.
const keyRow = [["Enter", null], ["Backspace", "\x7f", "\u232b"], ["Next", " "], ["yes", "yes\r"], ["no", "no\r"],
                ..."0123456789.".split("").map(digit => [digit, digit])];
const difficultyWords = ["Easy", "Medium", "Hard", "Expert"];
const difficultyKeys = document.createElement("div");
difficultyKeys.className = "difficulty-words";
function makeKey(name, sends, into, shown = name) {
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = shown;
    if (shown !== name) button.setAttribute("aria-label", name);
    button.dataset.key = name;
    // A key press takes no focus: the terminal, or the answer field and its keyboard, keep it.
    button.addEventListener("mousedown", event => event.preventDefault());
    button.addEventListener("click", () => {
        if (sends === null) sendAnswer();
        else if (!typesIntoAnswer(sends)) term.input(sends);
    });
    into.append(button);
}
// Held upright the terminal is too small to read: the digits, the point and Backspace type into
// the answer field, which shows them large and which Enter sends (where a key goes on, at a
// pause, they go on as ever). True where the key was typed there.
function typesIntoAnswer(sends) {
    if (!(touch.matches && portrait.matches) || goesOn() || !/^[0-9.\x7f]$/.test(sends)) return false;
    if (sends !== "\x7f") answer.value += sends;
    else if (answer.value) answer.value = answer.value.slice(0, -1);
    else return false;  // nothing in the field: Backspace goes to the game's own line
    return true;
}
for (const [name, sends, shown] of keyRow) makeKey(name, sends, keys, shown);
for (const word of difficultyWords) makeKey(word, word + "\r", difficultyKeys);
keys.append(difficultyKeys);
// The game waits: the difficulty words show while it asks for a difficulty.
function waitsAt(question, kind = "") {
    waitingAt = question;
    waitKind = kind;
    keys.classList.toggle("asks-difficulty", question.includes("name of a given difficulty"));
}

// After what the game wrote is drawn (once a frame at most): the cursor's rows in view.
let afterWriteDue = false;
term.onWriteParsed(() => {
    if (afterWriteDue) return;
    afterWriteDue = true;
    requestAnimationFrame(() => {
        afterWriteDue = false;
        keepCursorInView();
    });
});

// Keys typed anywhere on the page (a click on the hint or the margin leaves the focus there) go
// to the game as the terminal would send them, but for the answer field's own and a control's
// Enter or space, which work the control.
const namedKeys = { Enter: "\r", Backspace: "\x7f", Escape: "\x1b" };
document.addEventListener("keydown", event => {
    const target = event.target;
    if (event.defaultPrevented || target === term.textarea || event.isComposing || leaveGame.open) return;
    // In the answer field keys make the answer, but where a key goes on (a pause, the count-up)
    // one goes on from there too, as at a terminal, and the field keeps the focus.
    const goingOn = target === answer && goesOn();
    if (target === answer && !goingOn) return;
    if (event.altKey || event.metaKey) return;
    if (!goingOn && target.closest("button, a, input, textarea, select") && (event.key === "Enter" || event.key === " ")) return;
    let sends = namedKeys[event.key] ?? ([...event.key].length === 1 ? event.key : null);
    if (event.ctrlKey) {
        // Control and a letter, as a terminal sends it; a copy of selected text stays a copy.
        if (!/^[a-z]$/i.test(event.key) || !getSelection().isCollapsed) return;
        sends = String.fromCharCode(event.key.toUpperCase().charCodeAt(0) - 64);
    }
    if (sends === null) return;
    event.preventDefault();
    if (!touch.matches && !goingOn) term.focus();
    term.input(sends);
});
// Tab and Shift-Tab move the focus on through the page, as everywhere else, and never into the
// game (where a blank does what Tab does): the terminal does not hold the keyboard's focus.
term.attachCustomKeyEventHandler(event => event.key !== "Tab");

/*** The game's number ***/

// ?seed=N plays the game of seed N, as --seed N does on a terminal. Without one the clock picks
// the number, and the address is made to carry it: the address, the number shown and the number
// shared are always the same game, which a reload plays again.
const gameName = document.getElementById("game-name");
const share = document.getElementById("share");
const shareStatus = document.getElementById("share-status");
const mostSeed = 4294967295;
let seed = new URLSearchParams(location.search).get("seed");  // as given, until named

// ?days=D&goal=G&difficulty=WORD set a class's challenge, as --days, --goal and --difficulty do at
// a terminal: the game answers those questions itself, in every game. Each value goes to the game
// as given, which refuses one its question would not take whole.
const challenge = new Map();
for (const setting of ["days", "goal", "difficulty"]) {
    const value = new URLSearchParams(location.search).get(setting);
    if (value !== null) challenge.set(setting, value);
}
// The level each difficulty word plays, as the game reads it; any other word plays a random
// starting cash.
const levels = { Easy: "Easy", easy: "Easy", Medium: "Medium", medium: "Medium", Hard: "Hard", hard: "Hard",
                 Expert: "Expert", expert: "Expert" };

// The challenge in words, for the heading: "7 days", "goal $50", "Medium".
function challengeWords() {
    const words = [];
    const days = Number(challenge.get("days")), goal = Number(challenge.get("goal"));
    if (challenge.has("days") && Number.isFinite(days)) words.push(days === 1 ? "1 day" : `${days} days`);
    if (challenge.has("goal") && Number.isFinite(goal)) words.push("goal $" + goal);
    if (challenge.has("difficulty")) words.push(levels[challenge.get("difficulty")] ?? "random cash");
    return words;
}

// The game's command line: its number and the challenge.
function gameArguments() {
    const list = ["--seed", seed];
    for (const [setting, value] of challenge) list.push("--" + setting, value);
    return list;
}
let ended = false;

// A seed as the game takes it (decimal digits, 0 to 4294967295), written without leading zeros;
// null for anything else, which the game itself refuses.
function seedOf(text) {
    return text !== null && /^[0-9]+$/.test(text) && Number(text) <= mostSeed ? String(Number(text)) : null;
}

// A number of at most five digits, 1 to 99999, which a teacher can read out to a class; never
// the one played now.
function freshSeed() {
    let picked;
    do picked = String(1 + Math.floor(Math.random() * 99999)); while (picked === seed);
    return picked;
}

// This page's address for game `number`, with the challenge: the class link.
function gameAddress(number) {
    const address = new URL(location.href);
    const query = new URLSearchParams({ seed: number });
    for (const [setting, value] of challenge) query.set(setting, value);
    address.search = "?" + query;
    address.hash = "";
    return address.href;
}

// The game played from now on is `number`: shown beside the title with its challenge (read
// with the page's heading), "Game 2718 · 7 days · goal $50 · Medium", and put into the address.
function nameGame(number) {
    seed = number;
    gameName.textContent = ["Game " + number, ...challengeWords()].join(" · ");
    gameName.hidden = share.hidden = false;
    if (location.href !== gameAddress(number)) history.replaceState(null, "", gameAddress(number));
}

// Share copies the address to the clipboard and says so; where the clipboard is refused (a page
// served over plain HTTP has none), the address is shown to be copied by hand.
share.addEventListener("click", async () => {
    const address = gameAddress(seed);
    try {
        await navigator.clipboard.writeText(address);
        shareStatus.textContent = `The address of Game ${seed} is copied: paste it to share the game.`;
    } catch {
        const shown = document.createElement("span");
        shown.className = "address";
        shown.textContent = address;
        shareStatus.replaceChildren(`Copy this address to share Game ${seed}: `, shown);
    }
});
// A fresh game is a fresh page at its own address: the game running now ends with it. A game
// under way is left only once the player says so, in a dialog that takes the focus and gives it
// back (Escape keeps the game); one that has ended or taken no key yet loses nothing.
const leaveGame = document.getElementById("leave-game");
function startNewGame() {
    forgetKeptGame();
    location.assign(gameAddress(freshSeed()));
}
document.getElementById("new-game").addEventListener("click", () => {
    if (ended || !window.game?.keysTaken) return startNewGame();
    document.getElementById("leave-question").textContent = `Leave Game ${seed} and start a new game?`;
    const focused = document.activeElement;
    leaveGame.returnValue = "";
    leaveGame.showModal();
    leaveGame.addEventListener("close", () => {
        if (leaveGame.returnValue === "leave") return startNewGame();
        if (focused === term.textarea) term.focus();
        else focused?.focus();
    }, { once: true });
});

// A game number the game cannot take is told in the terminal's place, first and large, in the
// page's own words (never showing what the address holds), with a game of a new number to play.
const badNumber = document.getElementById("bad-number");
function refuseSeed() {
    seed = null;
    document.body.classList.add("bad-number");
    badNumber.hidden = false;
    badNumber.focus();
}
document.getElementById("play-new-game").addEventListener("click", startNewGame);
if (seedOf(seed) !== null) nameGame(seedOf(seed));

// A challenge's value the game cannot take ends it at once (status 2), its first error line
// naming the option: the page says what that setting takes, in the game's words, and offers the
// same game without it. False for any other refusal.
let gameError = "";
function refuseSetting() {
    const refused = /^sweetsipcorner: option '--(days|goal|difficulty)' needs (.*?)(, not '.*')?$/s.exec(gameError);
    if (!refused) return false;
    const [, setting, needs] = refused;
    const line = document.createElement("p");
    line.id = "challenge-error";
    line.setAttribute("role", "alert");
    const without = document.createElement("button");
    without.type = "button";
    without.textContent = `Play Game ${seed} without it`;
    without.addEventListener("click", () => {
        challenge.delete(setting);
        nameGame(seed);
        play();
    });
    line.append(`The ${setting} in this link must be ${needs}. `, without);
    playAgain.before(line);
    return true;
}

/*** The page as an app, and the game loaded into it ***/

// Once the game first waits for the player, the page becomes an app that can be installed (its
// manifest) and keeps every file of the site for playing offline (sw.js). Both set the browser
// to work for a while (the icons, the files fetched again and hashed): after the title, not
// during its frames.
let madeAnApp = false;
function makeAnApp() {
    if (madeAnApp) return;
    madeAnApp = true;
    document.head.append(document.getElementById("app-links").content.cloneNode(true));
    if (!("serviceWorker" in navigator)) return;
    navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).then(registration => {
        const worker = registration.installing || registration.waiting;
        if (!worker) return registration.active || offlineNotSetUp();
        worker.addEventListener("statechange", () => {
            if (worker.state === "redundant" && !registration.active) offlineNotSetUp();
        });
    }, offlineNotSetUp);
}

// The worker could not keep the site (a host that changes the files' bytes, a full disk): the
// game plays on while online, and the page says so once.
function offlineNotSetUp() {
    document.getElementById("offline-note").textContent =
        "Offline play could not be set up on this site; the game plays while online.";
}

// The game's code did not load (a file cut short, the network gone): said in an alert, with a
// way to try again that fetches it afresh.
function failedToLoad() {
    const alert = document.getElementById("load-error");
    if (alert.childElementCount > 0) return;
    const retry = document.createElement("button");
    retry.type = "button";
    retry.textContent = "Try again";
    retry.addEventListener("click", () => {
        if (typeof createSweetsip !== "function") return location.reload();
        alert.replaceChildren();
        window.sweetsipCode = compileGame("reload");
        play();
    });
    alert.replaceChildren("The game could not be loaded. ", retry);
}

// A game from its start, or (replayed, the keys it took before) from where the player left it.
function play(replayed = "") {
    ended = false;
    playAgain.hidden = true;
    document.getElementById("challenge-error")?.remove();
    gameError = "";
    if (seed === null) nameGame(freshSeed());
    if (!replayed) forgetKeptGame();
    waitsAt("");
    term.reset();
    focusForTitle();
    let firstWait = true;
    window.game = {
        terminal: term,
        arguments: gameArguments(),
        printErr: line => { gameError ||= line; },  // the first line says what was refused
        replayKeys: replayed,
        onKeysTaken: keys => { if (!window.game.replaying) keepKeys(keptAddress(), keys); },
        onExit: status => {
            ended = true;
            playAgain.hidden = false;
            if (status === 2 && refuseSetting()) return;
            if (status === 2) refuseSeed();
        },
        // The game's words at every wait, for the log that assistive technology reads
        // (transcript.js); while replayed, the log takes them out of sight and hearing, up to
        // the wait the player left, which it tells.
        onTranscript: (entry, question, kind) => {
            const replaying = window.game.replayKeys.length > 0;
            transcriptLog.hidden = replaying;
            nameAnswerField(question);
            if (firstWait) focusForFirstQuestion();
            firstWait = false;
            tellTranscript(entry, question);
            waitsAt(question, kind);
            if (!replaying) makeAnApp();
        },
        onAnswer: tellAnswer,
        // Each day's row of the ledger as the day ends, after the header of each game (ledger.js).
        ledgerRow: takeLedgerRow,
        // The code compiled while the page loaded (index.html), instantiated for this game.
        instantiateWasm: (imports, receive) => {
            window.sweetsipCode.then(code => WebAssembly.instantiate(code, imports).then(game => [game, code]))
                .then(([game, code]) => receive(game, code), failedToLoad);
            return {};
        },
    };
    if (typeof createSweetsip !== "function") return failedToLoad();  // sweetsipcorner.js did not load
    createSweetsip(window.game);
}
// The game kept in the tab is this page's, at this address: two copies of the site in two
// folders of one host share the tab's session storage, not their games.
function keptAddress() {
    return location.pathname + location.search;
}
playAgain.addEventListener("click", () => play());
term.onData(data => { if (ended && data === "\r") play(); });
window.terminal = term;
if (seed !== null && seedOf(seed) === null) refuseSeed();
else play(keptKeys(keptAddress()));
